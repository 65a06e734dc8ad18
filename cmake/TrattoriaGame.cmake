# The game's folders as library targets, one a folder of src/, so that the build itself keeps the
# layers: a folder links only the folders it builds on, and the include check (check_game_layers.sh,
# run as a test) fails on a header taken from any other folder.
#
#   trattoria_game_module(NAME DEPENDS dep1 dep2 ...)
#
# called from src/NAME/CMakeLists.txt, makes the static library game_NAME from the folder's .cpp
# files (an interface library when it has none yet), with src/ and the repository root as include
# roots, linking engine and game_<dep> for every dependency, warnings as errors. A dependency on a
# folder that does not exist yet is left out (a folder still to come never blocks the others).
# Every module joins the aggregate target `game`, which app/ and the tests link.

set(TRATTORIA_GAME_LAYERS_FILE "${PROJECT_BINARY_DIR}/game_layers.txt" CACHE INTERNAL "folder: deps, for the include check")
file(WRITE "${TRATTORIA_GAME_LAYERS_FILE}" "")

function(trattoria_game_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DEPENDS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "trattoria_game_module(${name}): unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(folder "${PROJECT_SOURCE_DIR}/src/${name}")
  set(target game_${name})

  set(deps)
  foreach(dep ${ARG_DEPENDS})
    if(dep STREQUAL name)
      message(FATAL_ERROR "trattoria_game_module(${name}): a folder cannot depend on itself")
    endif()
    if(EXISTS "${PROJECT_SOURCE_DIR}/src/${dep}/CMakeLists.txt")
      list(APPEND deps ${dep})
    elseif(EXISTS "${PROJECT_SOURCE_DIR}/src/${dep}")
      message(FATAL_ERROR "trattoria_game_module(${name}): src/${dep} has no CMakeLists.txt")
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
    trattoria_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
  target_compile_features(${target} ${scope} cxx_std_20)
  target_compile_definitions(${target} ${scope} TRATTORIA_ASSETS_DIR="${TRATTORIA_ASSETS_DIR}")
  target_link_libraries(${target} ${scope} engine)
  foreach(dep ${deps})
    target_link_libraries(${target} ${scope} game_${dep})
  endforeach()

  set_property(GLOBAL APPEND PROPERTY TRATTORIA_GAME_MODULES ${target})
  # One line a folder for the include check: "NAME: dep1 dep2".
  string(REPLACE ";" " " line "${deps}")
  file(APPEND "${TRATTORIA_GAME_LAYERS_FILE}" "${name}: ${line}\n")
endfunction()
