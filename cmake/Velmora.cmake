# Shared compile settings for every target of the project.
add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
# An edit of a game file relinks the game, its tests and tools: LLVM's linker does it in a third of
# the time of the default one. (Emscripten links with its own.)
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
  if(VELMORA_HAVE_LLD)
    target_link_options(velmora_options INTERFACE -fuse-ld=lld)
  endif()
endif()
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()
if(VELMORA_SANITIZE)
  target_compile_options(velmora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The sanitizers' instrumentation makes GCC's may-be-uninitialised analysis see ghosts (std::regex,
  # std::function); the plain build keeps the warning.
  target_compile_options(velmora_options INTERFACE -Wno-maybe-uninitialized)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(velmora_options INTERFACE
  VELMORA_VERSION="${PROJECT_VERSION}"
  VELMORA_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# velmora_module(NAME DIR <dir> [DEPS ...] [PRIVATE_DEPS ...]): a static library of every .cpp below DIR.
# DEPS are what its public headers include; PRIVATE_DEPS only its .cpp files, so their headers stay
# out of every module above it.
function(velmora_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  # A module's web/ folder is its browser backend: in the browser it replaces the module's
  # *Desktop.cpp files (and the gamepad's rumble, which the phone's vibration stands in for); on the
  # desktop it is left out.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "(Desktop|/HapticsGamepad)\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC velmora_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE velmora_options ${M_DEPS})
  endif()
endfunction()

# velmora_test_suite(NAME DIR <dir> [DEPS ...]): one GoogleTest binary of every .cpp below DIR,
# each test run in its own process so class-wide state never leaks between tests.
function(velmora_test_suite name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_options ${T_DEPS} velmora_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VELMORA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
