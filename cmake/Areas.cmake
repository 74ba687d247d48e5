# One static library per area of the code, with its tests beside it:
#   src/<path>/*.cpp   -> library <target>
#   tests/<path>/*.cpp -> test executable test_<target>, registered with CTest
# RECURSE takes the sources of the subfolders too (a layer of the game is one library);
# NO_TESTS leaves the tests to a shared executable (see pressmora_tests).
# A test executable from the given sources, linked to DEPS and registered with CTest. Fewer,
# larger test executables link faster than one per folder.
function(pressmora_tests target)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  if(NOT T_UNPARSED_ARGUMENTS)
    return()
  endif()
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    PRESSMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PRESSMORA_BUILD_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

function(pressmora_area target path)
  cmake_parse_arguments(A "RECURSE;NO_TESTS" "" "DEPS;TEST_DEPS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${path}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${path}/*.cpp)
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} ${scope} ${A_DEPS})
  if(PRESSMORA_TESTS AND NOT A_NO_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${path}/*.cpp)
    pressmora_tests(test_${target} ${tests} DEPS ${target} ${A_TEST_DEPS})
  endif()
endfunction()
