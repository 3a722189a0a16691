# The web build's libraries: what scripts/web/deps built for wasm32 from Debian's source packages,
# under the same target names the desktop build gets from pkg-config, so no library of ours needs
# to know which build it is in. TAVRIN_WEB_DEPS names the file of prefixes the script wrote.
if(NOT TAVRIN_WEB_DEPS OR NOT EXISTS "${TAVRIN_WEB_DEPS}")
  message(FATAL_ERROR "the web build needs TAVRIN_WEB_DEPS, the prefixes file of scripts/web/deps (scripts/web/build passes it)")
endif()
file(STRINGS "${TAVRIN_WEB_DEPS}" webDeps)
# A library rebuilt into a new prefix configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TAVRIN_WEB_DEPS}")
foreach(line IN LISTS webDeps)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
  set(WEB_PREFIX_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# web_library(TARGET PREFIX INCLUDE_SUBDIRS LIBS...)
function(web_library target prefix)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  if(NOT prefix OR NOT EXISTS "${prefix}")
    message(FATAL_ERROR "${target}: no prefix from scripts/web/deps")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${prefix}/include")
  foreach(sub IN LISTS W_INCLUDES)
    list(APPEND includes "${prefix}/include/${sub}")
  endforeach()
  set(libs "")
  foreach(lib IN LISTS W_LIBS)
    list(APPEND libs "${prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${W_LINK}")
endfunction()

web_library(PkgConfig::SDL2 "${WEB_PREFIX_libsdl2}" INCLUDES SDL2 LIBS SDL2)
web_library(PkgConfig::FREETYPE "${WEB_PREFIX_freetype}" INCLUDES freetype2 LIBS freetype)
web_library(PkgConfig::SDL2_TTF "${WEB_PREFIX_libsdl2-ttf}" INCLUDES SDL2 LIBS SDL2_ttf LINK PkgConfig::FREETYPE PkgConfig::SDL2)
web_library(PkgConfig::SDL2_IMAGE "${WEB_PREFIX_libsdl2-image}" INCLUDES SDL2 LIBS SDL2_image LINK PkgConfig::SDL2)
web_library(PkgConfig::SDL2_MIXER "${WEB_PREFIX_libsdl2-mixer}" INCLUDES SDL2 LIBS SDL2_mixer LINK PkgConfig::SDL2)
web_library(PkgConfig::BULLET "${WEB_PREFIX_bullet}" INCLUDES bullet LIBS BulletDynamics BulletCollision LinearMath)
web_library(PkgConfig::SQLITE "${WEB_PREFIX_sqlite3}" LIBS sqlite3)
# mini-gmp under our <gmpxx.h> of the part of GMP's C++ class the game uses.
web_library(PkgConfig::GMPXX "${WEB_PREFIX_gmp}" LIBS mini-gmp)
set_property(TARGET PkgConfig::GMPXX APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/cmake/web)
# WebGL 2 is OpenGL ES 3.0: emscripten's GL library, only WebGL 2 contexts.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::GLES PROPERTIES INTERFACE_LINK_OPTIONS
  "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2;-sFULL_ES3=0")
# HTTP goes through the browser's fetch (engine/http's web client).
add_library(PkgConfig::CURL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::CURL PROPERTIES INTERFACE_LINK_OPTIONS "-sFETCH=1")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only libraries from Debian's packages. /usr/include as a whole is the host's C library's
# and must stay out of a wasm build, so each library's own folder is linked into the build tree.
set(webHeaders ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${webHeaders})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/setup installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${webHeaders}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${webHeaders})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${webHeaders}
  INTERFACE_COMPILE_DEFINITIONS "GLM_FORCE_PURE")
set(STB_INCLUDE_DIR ${webHeaders}/stb)

# The coroutine library of this libc++ is still the experimental one (engine/core/Coroutine.h);
# the compiler's notice that it will go in LLVM 15 is about the toolchain, not our code.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that awaits another resumes it by a tail call (symmetric transfer), which wasm has
# as its tail-call feature: in every current phone browser (Chrome 112, Safari 18.2, Firefox 121).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
