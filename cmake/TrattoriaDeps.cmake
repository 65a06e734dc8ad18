# Third-party libraries, all from Debian packages (./play and ./test install them when missing).
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Bullet REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(DETOURCROWD_LIBRARY DetourCrowd REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)

add_library(trattoria_bullet INTERFACE)
target_include_directories(trattoria_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(trattoria_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(trattoria_recast INTERFACE)
target_include_directories(trattoria_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(trattoria_recast INTERFACE ${DETOURCROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(TRATTORIA_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(TRATTORIA_BENCH)
  find_package(benchmark REQUIRED)
endif()
