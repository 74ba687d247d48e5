# Offline earnings through the real binary, each case on a save of its own that owns the egg
# (power 4 at level 0): the store is read between runs with sqlite3, the money checked against
# the rate the save gives by the formula. Runs last a few seconds of game time, so the real time
# that passes meanwhile adds a second or so of earnings at most; an operator's crushes add a few
# eggs' worth.
function(seed db)
  file(REMOVE ${db})
  execute_process(COMMAND sqlite3 ${db}
    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
     INSERT INTO kv VALUES('EggKey','int',0),('CurrencyKey','string','100'),('Pressmora.TutorialStep','int',0);
     ${ARGN}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot seed ${db}")
  endif()
endfunction()
# play(db name text [options]): writes the script and runs it on the save.
function(play db name text)
  file(WRITE ${OUT}/${name}.txt "${text}")
  execute_process(COMMAND ${BIN} --headless --seed 5 --script ${OUT}/${name}.txt --save ${db} ${ARGN}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} failed (${rc}): ${err}")
  endif()
endfunction()
# check(db what condition): condition is SQL over v(key) (a stored value as a number).
function(check db what condition)
  execute_process(COMMAND sqlite3 ${db}
    "WITH s(k, x) AS (SELECT key, CAST(value AS REAL) FROM kv) SELECT (${condition}) FROM (SELECT 1)"
    OUTPUT_VARIABLE ok OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  execute_process(COMMAND sqlite3 ${db} "SELECT key || '=' || value FROM kv WHERE key IN
      ('CurrencyKey','UnpaidSeconds','isOfflineEarningsCapped','isOfflineEarningsWithManagerCapped')"
    OUTPUT_VARIABLE state OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT ok STREQUAL "1")
    string(REPLACE "\n" ", " state "${state}")
    message(FATAL_ERROR "${what}: not so (${state})")
  endif()
endfunction()
set(money "(SELECT x FROM s WHERE k = 'CurrencyKey')")
set(unpaid "IFNULL((SELECT x FROM s WHERE k = 'UnpaidSeconds'), 0)")
set(away "0.5 background\n0.6 away %s\n0.7 foreground\n")
set(collect "2.2 press OfflineCollectButton\n2.6 quit\n")

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)

# Three minutes away: nothing paid, 180 s unpaid; three more: offered, and collected.
seed(${OUT}/short.db)
play(${OUT}/short.db short1 "0.5 background\n0.6 away 180\n0.7 foreground\n1.5 quit\n")
check(${OUT}/short.db "3 min away: 180 s unpaid, nothing paid" "${unpaid} BETWEEN 180 AND 182 AND ${money} = 100")
# Leaving scheduled three reminders of what a full absence pays (36000 s x 4).
check(${OUT}/short.db "three reminders on leaving"
      "json_array_length((SELECT value FROM kv WHERE key = 'LocalNotifications.Scheduled')) = 3 AND
       instr((SELECT value FROM kv WHERE key = 'LocalNotifications.Scheduled'), ' 144k. ') > 0")
play(${OUT}/short.db short2 "0.5 background\n0.6 away 180\n0.7 foreground\n2.0 screenshot shots/offline_short.png\n${collect}")
check(${OUT}/short.db "6 min away: 360 s at 4 a second paid" "${unpaid} = 0 AND ${money} - 100 BETWEEN 1440 AND 1452")

# An hour away with the operator hired and machine size 2: 3600 x 4 x 1.1 (single precision).
set(operator "INSERT INTO kv VALUES('PressSpeedUpgradeFactory1Key','int',1),('MachineSizeFactory1Key','int',2);")
seed(${OUT}/hour.db ${operator})
play(${OUT}/hour.db hour "0.1 quit\n")  # the save's first stamp
file(READ ${SRC}/tests/scripts/offline.txt hourScript)
play(${OUT}/hour.db offline "${hourScript}")
check(${OUT}/hour.db "an hour away with the operator: 3600 x 4.4 collected"
      "${unpaid} = 0 AND ${money} - 100 BETWEEN 3600 * 4.4000000953674316 AND 3600 * 4.4000000953674316 + 60")

# The same hour tripled by a video watched to the end (the local provider: loaded after 1 s,
# 5 s long), and only the hour when the player closes the video early.
seed(${OUT}/triple.db)
play(${OUT}/triple.db triple "0.5 background\n0.6 away 3600\n0.7 foreground\n2.5 screenshot shots/offline_video_ready.png\n3.0 press OfflineTripleButton\n5.0 screenshot shots/offline_video.png\n9.5 screenshot shots/offline_tripled.png\n10.0 quit\n" --ads watch)
check(${OUT}/triple.db "an hour tripled by a watched video" "${unpaid} = 0 AND ${money} - 100 BETWEEN 43200 AND 43220")
seed(${OUT}/skipped.db)
play(${OUT}/skipped.db skipped "0.5 background\n0.6 away 3600\n0.7 foreground\n3.0 press OfflineTripleButton\n6.0 press OfflineCollectButton\n6.5 quit\n" --ads close)
check(${OUT}/skipped.db "a video closed early: the popup stays, a collect pays the hour once" "${unpaid} = 0 AND ${money} - 100 BETWEEN 14400 AND 14410")

# Closed without collecting: the seconds stay; the clock set back then adds nothing and takes
# nothing; the next start offers them again.
seed(${OUT}/closed.db ${operator})
play(${OUT}/closed.db closed1 "0.5 background\n0.6 away 3600\n0.7 foreground\n2.2 tap 540 1880\n2.4 screenshot shots/offline_closed.png\n2.6 quit\n")
check(${OUT}/closed.db "closed without collecting: the hour kept" "${unpaid} BETWEEN 3600 AND 3602 AND ${money} < 160")
play(${OUT}/closed.db closed2 "0.5 background\n0.6 clock -7200\n0.7 foreground\n2.0 screenshot shots/offline_set_back.png\n2.6 quit\n")
check(${OUT}/closed.db "the clock set back: nothing added, nothing lost" "${unpaid} BETWEEN 3600 AND 3603 AND ${money} < 220")

# Twenty hours away: the manager's cap of 36000 s; both caps flagged until paid.
seed(${OUT}/capped.db)
play(${OUT}/capped.db capped1 "0.5 background\n0.6 away 72000\n0.7 foreground\n2.0 screenshot shots/offline_capped.png\n2.6 quit\n")
check(${OUT}/capped.db "20 h away: both caps reached"
      "${unpaid} >= 72000 AND (SELECT x FROM s WHERE k = 'isOfflineEarningsCapped') = 1 AND (SELECT x FROM s WHERE k = 'isOfflineEarningsWithManagerCapped') = 1")
play(${OUT}/capped.db capped2 "${collect}")
check(${OUT}/capped.db "20 h away: 36000 x 4 collected"
      "${unpaid} = 0 AND ${money} - 100 BETWEEN 144000 AND 144010 AND (SELECT x FROM s WHERE k = 'isOfflineEarningsWithManagerCapped') = 0")

# Back while the settings are open: paid at once, no popup.
seed(${OUT}/instant.db)
play(${OUT}/instant.db instant "0.3 press SettingsButton\n0.5 background\n0.6 away 3600\n0.7 foreground\n1.5 screenshot shots/offline_instant.png\n2.0 quit\n")
check(${OUT}/instant.db "back with the settings open: paid at once" "${unpaid} = 0 AND ${money} - 100 BETWEEN 14400 AND 14410")

# A cold start an hour after the last quit pays the hour once.
seed(${OUT}/cold.db)
play(${OUT}/cold.db cold1 "0.1 quit\n")
play(${OUT}/cold.db cold2 "${collect}" --away 3600)
check(${OUT}/cold.db "a cold start after an hour: paid once" "${unpaid} = 0 AND ${money} - 100 BETWEEN 14400 AND 14410")

# The wall clock moved ten hours on during an hour away (one boot): one hour.
seed(${OUT}/forward.db)
play(${OUT}/forward.db forward "0.5 background\n0.6 clock +36000\n0.65 away 3600\n0.7 foreground\n${collect}")
check(${OUT}/forward.db "the clock moved on 10 h during an hour away: one hour" "${unpaid} = 0 AND ${money} - 100 BETWEEN 14400 AND 14410")

foreach(f offline_video_ready offline_video offline_tripled offline_counting offline_hour offline_collected offline_short offline_closed offline_set_back offline_capped offline_instant)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()
message(STATUS "offline earnings: short, hour, closed, set back, capped, instant, cold start and forward clock hold")
