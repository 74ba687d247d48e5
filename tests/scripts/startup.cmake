# The start-up chain through the real binary, as a player meets it: the first scene, the
# splash and the services, then the game. Consent in a consent region (nothing is recorded
# and nothing fetched until it is given, and it is asked once), a start elsewhere that runs
# the whole chain in the first frame, a remote configuration that cannot be reached (the game
# comes after 12 s of game time, with the cached or the built-in document), and the store
# rating prompt's rules in play.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)
# The remote document as a local file: read at every fetch (expiry 0).
file(WRITE ${OUT}/config.json [=[{"game_config": {"DefaultValues": {"first_interstitial_time": 10,
  "interstitial_frequency": 30, "time_interval_after_rewarded_video": 120, "max_game_count_for_ads": 2,
  "abTestsFilter": 0}, "ABTests": {}}}]=])
set(common --headless --seed 3 --remote-config-expiry 0 --log-level debug)

function(run name)
  execute_process(COMMAND ${BIN} ${common} ${ARGN} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed (${rc}): ${err}")
  endif()
  set(log "${err}" PARENT_SCOPE)
endfunction()
include(${SRC}/tests/scripts/save_value.cmake)
function(expect what actual wanted)
  if(NOT "${actual}" STREQUAL "${wanted}")
    message(FATAL_ERROR "${what}: '${actual}', not '${wanted}'")
  endif()
endfunction()
# The analytics lines of a save: how many, and the uptime of the one at index `from`.
function(events db count_out)
  set(lines "")
  if(EXISTS ${db}.events.jsonl)
    file(STRINGS ${db}.events.jsonl lines)
  endif()
  list(LENGTH lines n)
  set(${count_out} ${n} PARENT_SCOPE)
  if(ARGC GREATER 3)
    set(${ARGV3} "" PARENT_SCOPE)
    if(n GREATER ${ARGV2})
      list(GET lines ${ARGV2} line)
      string(JSON up GET "${line}" uptime)
      set(${ARGV3} ${up} PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Region DE, first start, nobody answers the popup: no analytics line, no fetch, no game.
set(de ${OUT}/de.db)
run(consent_waits --region DE --remote-config ${OUT}/config.json --save ${de} --seconds 3
    --screenshot ${OUT}/shots/consent_waiting.png)
events(${de} n)
expect("analytics lines before consent" ${n} 0)
read(${de} RemoteValues.FetchedAt fetched)
expect("a fetch before consent (RemoteValues.FetchedAt)" "${fetched}" "")
read(${de} FirstDay day)
expect("the game before consent (FirstDay)" "${day}" "")
read(${de} ShouldAskForConsent ask)
expect("ShouldAskForConsent before consent" "${ask}" "")

# The same player ticks both boxes and accepts at 2.5 s: recorded, fetched and in the game after.
run(consent_given --region DE --remote-config ${OUT}/config.json --save ${de} --script ${SRC}/tests/scripts/consent.txt)
read(${de} ShouldAskForConsent ask)
expect("ShouldAskForConsent after OK" "${ask}" 0)
read(${de} RemoteValues.FetchedAt fetched)
if(fetched STREQUAL "")
  message(FATAL_ERROR "no fetch after consent")
endif()
read(${de} FirstDay day)
if(day STREQUAL "")
  message(FATAL_ERROR "no game after consent")
endif()
events(${de} n 0 first)
if(n EQUAL 0 OR first LESS 2.5)
  message(FATAL_ERROR "analytics lines before consent was given: ${n} lines, the first at ${first} s")
endif()

# Second start: no popup, the chain runs in the first frame.
events(${de} before)
run(consent_kept --region DE --remote-config ${OUT}/config.json --save ${de} --frames 1)
events(${de} after ${before} first)
if(NOT after GREATER before OR first GREATER 0.02)
  message(FATAL_ERROR "the second start in DE did not start the services in its first frame (${before} -> ${after} lines, first at '${first}' s)")
endif()
string(FIND "${log}" "Showing Consent Popup" asked)
expect("the popup at the second start" ${asked} -1)

# Region US: no popup, and the whole chain in the first frame.
set(us ${OUT}/us.db)
run(us --region US --remote-config ${OUT}/config.json --save ${us} --frames 1 --screenshot ${OUT}/shots/splash.png)
events(${us} n 0 first)
if(n EQUAL 0 OR first GREATER 0.02)
  message(FATAL_ERROR "US: the services did not start in the first frame (${n} lines, first at '${first}' s)")
endif()
string(FIND "${log}" "User is not Applicable for GDPR." free)
if(free EQUAL -1)
  message(FATAL_ERROR "US: the consent service did not find the player free of consent")
endif()

# Unreachable remote configuration (nothing listens there): the game after 12 s of game time,
# with the built-in document on a fresh save and with the one the DE player fetched before.
set(unreachable --region US --remote-config http://127.0.0.1:9/config.json)
run(unreachable_early ${unreachable} --save ${OUT}/far1.db --seconds 11.9)
read(${OUT}/far1.db FirstDay day)
expect("the game before 12 s" "${day}" "")
run(unreachable_late ${unreachable} --save ${OUT}/far2.db --seconds 12.2 --screenshot ${OUT}/shots/unreachable.png)
read(${OUT}/far2.db FirstDay day)
if(day STREQUAL "")
  message(FATAL_ERROR "no game at 12.2 s with the configuration unreachable")
endif()
string(FIND "${log}" "completed by timeout: {" timed)
string(FIND "${log}" "\"abTestsFilter\":50" builtin)
if(timed EQUAL -1 OR builtin EQUAL -1)
  message(FATAL_ERROR "the unreachable configuration did not time out to the built-in document: ${log}")
endif()
run(unreachable_cached ${unreachable} --save ${de} --seconds 12.2)
string(FIND "${log}" "completed by timeout: {" timed)
string(FIND "${log}" "\"abTestsFilter\":0" cached)
if(timed EQUAL -1 OR cached EQUAL -1)
  message(FATAL_ERROR "the unreachable configuration did not time out to the cached document: ${log}")
endif()

# The rating prompt: 200 s, the level condition, once; RATE opens the store page.
set(rate ${OUT}/rating.db)
execute_process(COMMAND sqlite3 ${rate}
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('EggKey','int',0),('UserLevel','int',3),('CurrencyKey','string','1000000000')")
run(rating --region US --remote-config none --save ${rate} --dev-end-tutorial --script ${SRC}/tests/scripts/rating.txt)
read(${rate} Rating.Rated rated)
expect("Rating.Rated" "${rated}" 1)
read(${rate} Rating.InitialPopupShown shown)
expect("Rating.InitialPopupShown" "${shown}" 1)
read(${rate} Rating.WaitCount waits)
expect("Rating.WaitCount after the rated player's request" "${waits}" 1)
string(REGEX MATCHALL "would open https?://[^ \n]*details\\?id=" opened "${log}")
list(LENGTH opened opens)
expect("store pages opened" ${opens} 1)

foreach(f consent_waiting consent consent_warning consent_ready consent_game splash unreachable rating rating_again)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()
message(STATUS "start-up: consent, first-frame chain, unreachable configuration and rating as expected")
