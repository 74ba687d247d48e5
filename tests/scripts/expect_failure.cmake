# Runs a command that must fail with a one-line reason matching EXPECT.
execute_process(COMMAND ${BIN} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, got exit 0")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "the reason does not match '${EXPECT}': ${err}")
endif()
message(STATUS "failed as expected (${rc}): ${err}")
