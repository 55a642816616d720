# Warnings are kept clean on both compilers; the project's own targets opt in.
function(unstack_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                           -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Links the C++ runtime into a program that loads no C++ library at run time (the tool, the
# headless game; not the desktop game, whose GL driver brings the shared libstdc++), so that it
# starts without mapping and relocating libstdc++ and libgcc_s. The sanitizers and the fuzz build
# keep the shared runtime they expect.
function(unstack_static_cxx_runtime target)
  if(NOT UNSTACK_SANITIZE AND NOT UNSTACK_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
