# The level-up reward through a rewarded video, through the real binary. One script, four runs
# with the same seed, so the money earned before the popup is the same in each:
#   collect: the plain COLLECT pays the reward once (money = base + R)
#   watch:   COLLECT x3 after a watched video pays it three times (base + 3R)
#   close:   a video closed early pays nothing, the popup stays, a new video loads (base)
#   none:    no fill: COLLECT x3 stays grey and does nothing; the loads retry on the back-off
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)
set(script ${SRC}/tests/scripts/triple_reward.txt)
file(READ ${script} text)
string(REPLACE "press TripleButton" "press CollectButton" text "${text}")
file(WRITE ${OUT}/collect.txt "${text}")

function(run name ads script)
  # No offers: a flying bundle would fall in the way of the taps (and show its own video).
  execute_process(COMMAND ${BIN} --headless --seed 3 --region US --ads ${ads} --offers off --log-level debug --script ${script}
                          --save ${OUT}/${name}.db
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${rc}): ${err}")
  endif()
  file(WRITE ${OUT}/${name}.log "${err}")
  execute_process(COMMAND sqlite3 ${OUT}/${name}.db "SELECT CAST(ROUND(value) AS INTEGER) FROM kv WHERE key = 'CurrencyKey'"
                  OUTPUT_VARIABLE money OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${name}_money ${money} PARENT_SCOPE)
  set(${name}_log "${err}" PARENT_SCOPE)
endfunction()

run(collect watch ${OUT}/collect.txt)
run(watch watch ${script})
run(close close ${script})
run(none none ${script})

math(EXPR reward "${collect_money} - ${close_money}")
math(EXPR paid "${watch_money} - ${close_money}")
math(EXPR expected "3 * ${reward}")
if(reward LESS_EQUAL 0 OR NOT paid EQUAL expected)
  message(FATAL_ERROR "collect ${collect_money}, watched x3 ${watch_money}, closed ${close_money}: "
                      "a watched video paid ${paid}, not three times the reward ${reward}")
endif()
if(NOT none_money EQUAL close_money)
  message(FATAL_ERROR "without fill the popup paid something (${none_money}, not ${close_money})")
endif()
# The closed video is answered and replaced: after its close a new load is asked for and fills.
string(FIND "${close_log}" "OnAdClosedCallback" closed)
string(SUBSTRING "${close_log}" ${closed} -1 after_close)
if(closed EQUAL -1 OR NOT after_close MATCHES "Fetch.*OnAdLoadedCallback")
  message(FATAL_ERROR "the closed video was not followed by a new load:\n${close_log}")
endif()
# No fill: the retries wait 1, 2, 4, 8, 10, 10, 15, 30, 60 s (the first retry is at once).
string(REGEX MATCHALL "will wait: [0-9]+ seconds" waits "${none_log}")
string(REPLACE "will wait: " "" waits "${waits}")
string(REPLACE " seconds" "" waits "${waits}")
if(NOT waits STREQUAL "1;2;4;8;10;10;15;30;60")
  message(FATAL_ERROR "the retry delays were '${waits}'")
endif()
string(REGEX MATCHALL "load failed at [0-9.]+ s" fails "${none_log}")
list(LENGTH fails failures)
if(failures LESS 10)
  message(FATAL_ERROR "only ${failures} failed loads in the run without fill")
endif()
# The watched video is in the event record, placed, from its start to its end.
file(READ ${OUT}/watch.db.events.jsonl events)
if(NOT events MATCHES "\"name\":\"rewarded_trigger\",\"params\":{\"placement\":\"popup_levelup\"}.*\"name\":\"rewarded_shown\",\"params\":{\"placement\":\"popup_levelup\"}")
  message(FATAL_ERROR "the watched video's events are missing:\n${events}")
endif()
if(NOT EXISTS ${OUT}/shots/video.png)
  message(FATAL_ERROR "no screenshot of the video")
endif()
message(STATUS "level-up reward ${reward}: collect ${collect_money}, watched x3 ${watch_money}, closed ${close_money}, "
               "no fill ${none_money}; retries ${waits}")
