function(tavrin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wformat=2
    -Wimplicit-fallthrough -Wno-missing-field-initializers)
  # -Wnull-dereference is left out: at -O3 GCC 12 raises it on glm and stb inlines it cannot see
  # through. GCC 12 also reports std::string concatenations at -O3 as overlapping copies (a known false
  # positive of its -Wrestrict, and at -O2 of -Warray-bounds, the -Wstringop checks and, with the sanitizers, -Wmaybe-uninitialized inside
  # std::regex), so those stay off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-maybe-uninitialized)
  endif()
  if(TAVRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
