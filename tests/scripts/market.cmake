# The market panel through the real binary: locked_floor_market.txt presses the cards and tabs
# of a panel slid away over a locked floor (nothing may be bought), then
# buys the burger back on floor 0. The save has floor 0 only, the level and money for any of
# its products, and no tutorial.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(db ${OUT}/market.db)
execute_process(COMMAND sqlite3 ${db}
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('EggKey','int',0),('UserLevel','int',45),('CurrencyKey','string','20000'),
                        ('Pressmora.TutorialStep','int',0);"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot seed ${db}")
endif()
execute_process(COMMAND ${BIN} --headless --seed 5 --script ${SRC}/tests/scripts/locked_floor_market.txt --save ${db}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "locked_floor_market.txt failed (${rc}): ${err}")
endif()
include(${SRC}/tests/scripts/save_value.cmake)
foreach(key CanKey PhoneKey)
  read(${db} ${key} level)
  if(NOT level STREQUAL "")
    message(FATAL_ERROR "${key} is '${level}': a card of the hidden panel sold it")
  endif()
endforeach()
read(${db} BurgerKey burger)
read(${db} CurrencyKey money)
if(NOT burger STREQUAL "0")
  message(FATAL_ERROR "back on floor 0 the burger was not bought (BurgerKey '${burger}')")
endif()
# 20000 less the burger's 120; a flick may crush an egg or two on the way.
if(money LESS 19880 OR NOT money LESS 20000)
  message(FATAL_ERROR "the money is ${money}, not 20000 less the burger's price")
endif()
foreach(f locked_market back_market)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()
message(STATUS "the hidden panel sold nothing; the burger cost ${money} left")
