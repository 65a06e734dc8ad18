# Warnings are errors in project code only; third-party headers come in as SYSTEM includes.
function(trattoria_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()
