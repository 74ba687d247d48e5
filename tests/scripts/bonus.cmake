# The video-paid bonuses through the real binary, with watched videos:
#   a run buys the egg, takes 5 minutes of double earnings and claims a bundle of flying money
#   (no taps, so its money is the starting money less the egg plus the reward);
#   restarts after 1 minute away keep the period running, after 6 minutes away it has ended.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)
function(game)
  execute_process(COMMAND ${BIN} --headless --seed 1 --save ${OUT}/save.db ${ARGN}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run (${ARGN}) failed (${rc}): ${err}")
  endif()
endfunction()
include(${SRC}/tests/scripts/save_value.cmake)

# A fresh save past the tutorial, which holds every bonus back.
execute_process(COMMAND sqlite3 ${OUT}/save.db
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('Pressmora.TutorialStep','int',0);")
game(--script ${SRC}/tests/scripts/bonus.txt)
read(${OUT}/save.db ConsecutiveCounter chain)
read(${OUT}/save.db CurrencyKey money)
if(NOT chain EQUAL 1)
  message(FATAL_ERROR "a watched video for double earnings left the chain at '${chain}', not 1")
endif()
# 20 to start, 10 for the egg; the reward is at least the burger's price over 8.
if(money STREQUAL "" OR NOT money GREATER 25)
  message(FATAL_ERROR "the flying money paid nothing: money '${money}'")
endif()

game(--away 60 --frames 30)
read(${OUT}/save.db ConsecutiveCounter chain)
if(NOT chain EQUAL 1)
  message(FATAL_ERROR "a restart 1 minute into the period ended it (chain '${chain}')")
endif()
game(--away 360 --frames 30)
read(${OUT}/save.db ConsecutiveCounter chain)
if(NOT chain EQUAL 0)
  message(FATAL_ERROR "6 minutes later the period still runs (chain '${chain}')")
endif()
message(STATUS "bonus runs: money ${money}")
