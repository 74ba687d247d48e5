# One static library per area of the code, with its tests beside it:
#   src/<path>/*.cpp   -> library <target>
#   tests/<path>/*.cpp -> test executable test_<target>, registered with CTest
function(pressmora_area target path)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${path}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} ${scope} ${A_DEPS})
  if(PRESSMORA_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${path}/*.cpp)
    if(tests)
      add_executable(test_${target} ${tests})
      target_include_directories(test_${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      target_link_libraries(test_${target} PRIVATE ${target} ${A_TEST_DEPS} GTest::gtest GTest::gtest_main)
      target_compile_definitions(test_${target} PRIVATE
        PRESSMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PRESSMORA_BUILD_DIR="${PROJECT_BINARY_DIR}")
      gtest_discover_tests(test_${target} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
    endif()
  endif()
endfunction()
