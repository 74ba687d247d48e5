# A new player's first level through the real binary: from a fresh save past the tutorial, the
# script buys the first product, crushes for two minutes and collects the level-up reward. The
# save must then hold the product as owned, the player at level 1 and some money left.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND sqlite3 ${OUT}/save.db
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('Pressmora.TutorialStep','int',0);" RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
  message(FATAL_ERROR "cannot seed the save")
endif()
# No offers: a flying bundle would fall in the way of the taps.
execute_process(COMMAND ${BIN} --headless --seed 3 --offers off --script ${SRC}/tests/scripts/first_level.txt --save ${OUT}/save.db
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}): ${err}")
endif()
include(${SRC}/tests/scripts/save_value.cmake)
read(${OUT}/save.db EggKey egg)
read(${OUT}/save.db UserLevel level)
read(${OUT}/save.db CurrencyKey money)
if(egg STREQUAL "" OR egg LESS 0)
  message(FATAL_ERROR "the first product is not owned (EggKey '${egg}')")
endif()
if(NOT level EQUAL 1)
  message(FATAL_ERROR "UserLevel is '${level}', not 1")
endif()
if(money STREQUAL "" OR NOT money GREATER 0)
  message(FATAL_ERROR "no money left ('${money}')")
endif()
foreach(f fresh play levelup settings)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()
message(STATUS "first level: EggKey ${egg}, UserLevel ${level}, money ${money}")
