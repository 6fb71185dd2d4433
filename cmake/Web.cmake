# The browser build's libraries, in place of Dependencies.cmake when Emscripten compiles.
# SDL2, Bullet and Recast/Detour come from VELMORA_WEB_PREFIX (built from Debian's source packages by
# web/libs.sh); the header-only ones are the system's own headers, seen through a folder of links so
# that the rest of /usr/include stays out of the browser's sysroot.
set(VELMORA_WEB_PREFIX "" CACHE PATH "Where web/libs.sh installed the libraries built with Emscripten")
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VELMORA_WEB_PREFIX='${VELMORA_WEB_PREFIX}' holds no lib/libSDL2.a: build with ./build.sh web")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann fmt CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the package that brings it (build.sh lists them)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

function(web_interface name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  target_link_libraries(${name} INTERFACE ${W_LIBS})
  target_compile_definitions(${name} INTERFACE ${W_DEFINES})
endfunction()

set(P ${VELMORA_WEB_PREFIX})
web_interface(glm::glm INCLUDES ${web_headers})
web_interface(fmt::fmt INCLUDES ${web_headers} DEFINES FMT_HEADER_ONLY)
web_interface(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
web_interface(CLI11::CLI11 INCLUDES ${web_headers})
web_interface(SDL2::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
# WebGL2 through Emscripten's GLES 3 headers; web/include/epoxy/gl.h stands in for libepoxy.
web_interface(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include)
web_interface(PkgConfig::BULLET INCLUDES ${P}/include/bullet
  LIBS ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
web_interface(PkgConfig::LIBNOTIFY)  # the browser's notifications replace the desktop's
add_library(velmora_recast INTERFACE)
target_link_libraries(velmora_recast INTERFACE ${P}/lib/libDetourCrowd.a ${P}/lib/libDetour.a ${P}/lib/libRecast.a)
target_include_directories(velmora_recast SYSTEM INTERFACE ${P}/include/recastnavigation)
add_library(velmora_stb INTERFACE)
target_include_directories(velmora_stb SYSTEM INTERFACE ${web_headers})

# Exceptions are caught in every lifecycle call, as natively; SIMD128 lets the compiler use the
# browser's 128-bit lanes. web/include stands in for libepoxy and for what Emscripten's libc++ lacks.
add_compile_options(-fexceptions -msimd128 -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
add_link_options(-fexceptions)
