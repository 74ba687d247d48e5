# Mashing through the real binary: a minute of taps at 2, 4 and 8 a second on each floor (the
# press, the hammer, the pipe machine and the heavy press). Tapping faster must never earn
# less. Each save owns one product of the floor, so the money counts the crushes, and the
# floor's line is fast enough that the production interval alone paces the products: every
# run gets the same products at the same times and only the taps differ.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)

# floor, its product, its line speed upgrade
set(floors "0|EggKey|LineSpeedFactory1Key" "1|IceCreamKey|LineSpeedFactory2Key"
           "2|ChipsKey|LineSpeedFactory3Key" "3|PiggyBankKey|LineSpeedFactory4Key")

function(write_script file floor period_ms)
  set(text "")
  set(i 0)
  while(i LESS floor)
    string(APPEND text "${i}.50 flick down\n")
    math(EXPR i "${i} + 1")
  endwhile()
  # Taps from 3 s to 63 s, times written in milliseconds.
  set(t 3000)
  while(t LESS 63000)
    math(EXPR s "${t} / 1000")
    math(EXPR ms "${t} % 1000 + 1000")
    string(SUBSTRING "${ms}" 1 3 ms)
    string(APPEND text "${s}.${ms} tap 540 900\n")
    math(EXPR t "${t} + ${period_ms}")
  endwhile()
  string(APPEND text "33.000 screenshot shots/floor${floor}_${period_ms}.png\n63.500 quit\n")
  file(WRITE ${file} "${text}")
endfunction()

foreach(row IN LISTS floors)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 floor)
  list(GET fields 1 product)
  list(GET fields 2 line)
  set(previous 0)
  foreach(rate 2 4 8)
    math(EXPR period "1000 / ${rate}")
    set(db ${OUT}/floor${floor}_${rate}.db)
    execute_process(COMMAND sqlite3 ${db}
      "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
       INSERT INTO kv VALUES('${product}','int',2),('${line}','int',10),('UserLevel','int',45),
         ('UnlockedFactories','int',3),('CurrencyKey','string','0'),('Pressmora.TutorialStep','int',0);"
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot seed ${db}")
    endif()
    write_script(${OUT}/floor${floor}_${rate}.txt ${floor} ${period})
    execute_process(COMMAND ${BIN} --headless --seed 5 --script ${OUT}/floor${floor}_${rate}.txt --save ${db}
                    WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "floor ${floor} at ${rate} taps a second failed (${rc}): ${err}")
    endif()
    execute_process(COMMAND sqlite3 ${db} "SELECT value FROM kv WHERE key = 'CurrencyKey'"
                    OUTPUT_VARIABLE money OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT money GREATER 0)
      message(FATAL_ERROR "floor ${floor} at ${rate} taps a second earned nothing ('${money}')")
    endif()
    if(money LESS previous)
      message(FATAL_ERROR "floor ${floor}: ${rate} taps a second earned ${money}, less than ${previous} at half the rate")
    endif()
    set(previous ${money})
    string(APPEND summary " floor ${floor} at ${rate}/s: ${money};")
  endforeach()
endforeach()
message(STATUS "a minute of mashing:${summary}")
