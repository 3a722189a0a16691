# The heavy headers almost every file pulls in (JSON, glm, the standard containers, GoogleTest
# for the tests) are compiled once for the whole build, into two precompiled headers that every
# library and every test reuses. On two cores this saves a third of the build.
set(TAVRIN_PCH_HEADERS
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <string> <vector> <map> <memory> <functional> <optional> <algorithm>)
file(WRITE ${CMAKE_BINARY_DIR}/pch/pch.cpp "// holds the shared precompiled header\n")
add_library(tavrin_pch STATIC ${CMAKE_BINARY_DIR}/pch/pch.cpp)
target_link_libraries(tavrin_pch PUBLIC nlohmann_json::nlohmann_json glm::glm Threads::Threads)
target_compile_definitions(tavrin_pch PUBLIC _REENTRANT)
target_precompile_headers(tavrin_pch PRIVATE ${TAVRIN_PCH_HEADERS})
tavrin_warnings(tavrin_pch)
if(TAVRIN_TESTS)
  add_library(tavrin_pch_test STATIC ${CMAKE_BINARY_DIR}/pch/pch.cpp)
  target_link_libraries(tavrin_pch_test PUBLIC nlohmann_json::nlohmann_json glm::glm Threads::Threads GTest::gtest)
  target_compile_definitions(tavrin_pch_test PUBLIC _REENTRANT)
  target_precompile_headers(tavrin_pch_test PRIVATE ${TAVRIN_PCH_HEADERS} <gtest/gtest.h>)
  tavrin_warnings(tavrin_pch_test)
endif()

# Every file must see the same feature macros as the shared header did; _REENTRANT (which SDL
# adds) is a no-op for glibc, so it is simply defined everywhere.
function(tavrin_precompile target)
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  target_precompile_headers(${target} REUSE_FROM tavrin_pch)
endfunction()

option(TAVRIN_UNITY_LIBS "Compile the files of each library together, up to eight to a unit" ON)

# A target's files are compiled together, up to eight to a unit (libraries, and the test programs
# below): the engine and game headers a file includes are parsed once per unit. A file listed under
# ALONE (relative to the calling folder) is compiled on its own: one whose file-local helpers share
# a name with another file's of the same target does.
function(tavrin_unity target alone)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Included into a unit, a file counts to GCC as a header, and its file-local types (in anonymous
  # namespaces, as they should be) would be reported as a header's types with internal linkage.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(file IN LISTS alone)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${target}: ALONE ${file} is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# tavrin_module(NAME DEPS... [ALONE FILE...]) builds one static library from every .cpp below the
# calling folder. Each concern of the engine, the platform layer and the game is one such library,
# so a concern builds and tests on its own; every folder below it is part of it. Libraries do not
# nest (scripts/check-deps refuses one inside another's folder); should a sub-folder have a
# CMakeLists.txt of its own all the same, its sources are left to it rather than built twice.
function(tavrin_module name)
  cmake_parse_arguments(M "" "" "DEPS;ALONE;DESKTOP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # The files in a web/ folder are the browser's side of a concern: only the web build compiles
  # them, and it leaves out the desktop's files they stand in for (listed under DESKTOP).
  if(EMSCRIPTEN)
    foreach(file IN LISTS M_DESKTOP)
      list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(.*/)?web/[^/]*$")
  endif()
  file(GLOB_RECURSE ownLists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${ownLists})
    get_filename_component(ownDir ${list} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${ownDir}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    tavrin_warnings(${name})
    tavrin_precompile(${name})
    if(TAVRIN_UNITY_LIBS)
      tavrin_unity(${name} "${M_ALONE}")
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(tavrin_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Under AddressSanitizer, keeps the GL driver loaded until the leak check (cmake/GlDriverPin.cpp).
function(tavrin_pin_gl_driver target)
  if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/GlDriverPin.cpp)
  endif()
endfunction()

# A test program's files are compiled together, up to eight to a unit: most of a test file's
# compile time goes on the game headers it includes, which every file of the same program shares,
# so a unit parses them once for all its files. This halves the tests' compile time, and takes a
# quarter off a fresh release build and a sixth off an asan one. Switch it off to compile every
# test file alone.
option(TAVRIN_UNITY_TESTS "Compile the files of each test program together, up to eight to a unit" ON)

# tavrin_test(NAME LIBS... [ALONE FILE...]) builds one GoogleTest executable from every .cpp below
# the calling folder and registers its cases with CTest. A file listed under ALONE (relative to the
# folder) is compiled on its own, outside the units: one that defines a helper under the same name
# as another file of the program does.
function(tavrin_test name)
  cmake_parse_arguments(T "" "" "LIBS;ALONE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  if(TAVRIN_UNITY_TESTS)
    tavrin_unity(${name} "${T_ALONE}")
  endif()
  tavrin_pin_gl_driver(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  tavrin_warnings(${name})
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  target_precompile_headers(${name} REUSE_FROM tavrin_pch_test)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()
