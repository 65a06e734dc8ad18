# Warnings are errors in project code only; third-party headers come in as SYSTEM includes.
function(trattoria_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O2/-O3 reports overlapping memcpy inside std::string concatenation that cannot
    # happen (a false positive of the optimiser's range analysis, libstdc++'s own code).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
