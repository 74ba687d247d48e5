# Runs the binary twice with the same seed and script and checks that the runs agree:
# both exit 0, write their screenshots, and end with identical stores.
file(REMOVE_RECURSE ${OUT}/a ${OUT}/b)
file(MAKE_DIRECTORY ${OUT}/a ${OUT}/b)
foreach(run a b)
  execute_process(COMMAND ${BIN} --headless --seed 7 --script ${SRC}/tests/scripts/smoke.txt
                          --save ${OUT}/${run}/save.db --screenshot ${OUT}/${run}/last.png
                  WORKING_DIRECTORY ${OUT}/${run} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}): ${err}")
  endif()
  foreach(f last.png smoke/frame.png save.db)
    if(NOT EXISTS ${OUT}/${run}/${f})
      message(FATAL_ERROR "run ${run} wrote no ${f}")
    endif()
  endforeach()
  # Left out: what holds readings of the wall clock (the real time the run took, the
  # reminders' fire times), which no seed fixes.
  execute_process(COMMAND sqlite3 ${OUT}/${run}/save.db
                          "SELECT key, kind, value FROM kv WHERE key NOT LIKE '%Time%' AND key NOT IN ('UnpaidSeconds', 'LocalNotifications.Scheduled') ORDER BY key"
                  OUTPUT_VARIABLE dump_${run} RESULT_VARIABLE qrc)
  if(NOT qrc EQUAL 0)
    message(FATAL_ERROR "run ${run}: the save is not a database with the kv table")
  endif()
endforeach()
if(NOT dump_a STREQUAL dump_b)
  message(FATAL_ERROR "two runs with the same seed and script ended with different stores:\n${dump_a}\n---\n${dump_b}")
endif()
message(STATUS "smoke runs agree")
