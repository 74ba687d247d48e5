# Floors through the real binary, from a save with the level and the money for floor 1:
# unlock_floor.txt pays the unlock and flicks between the floors; operator.txt hires floor 0's
# operator and then never taps, so any money it makes is the operator's; evolve.txt upgrades
# the egg across its first evolution threshold; explosion.txt crushes a dynamite on the top floor
# and screenshots every frame of its blast; flick_ends.txt flicks past the bottom of the stack,
# to the locked second floor and back, and then crushes for two minutes.
function(seed db)
  execute_process(COMMAND sqlite3 ${db}
    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
     INSERT INTO kv VALUES('EggKey','int',6),('BurgerKey','int',3),('UserLevel','int',8),
                          ('CurrencyKey','string','20000'),('Pressmora.TutorialStep','int',0);"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot seed ${db}")
  endif()
endfunction()
include(${SRC}/tests/scripts/save_value.cmake)
# play(script db [seed]): the seed is 5 unless given.
function(play script db)
  set(seed 5)
  if(ARGC GREATER 2)
    set(seed ${ARGV2})
  endif()
  # No offers: a flying bundle would fall in the way of the taps.
  execute_process(COMMAND ${BIN} --headless --seed ${seed} --offers off --script ${SRC}/tests/scripts/${script} --save ${db}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}): ${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
seed(${OUT}/unlock.db)
play(unlock_floor.txt ${OUT}/unlock.db)
read(${OUT}/unlock.db UnlockedFactories unlocked)
read(${OUT}/unlock.db IceCreamKey first)
if(NOT unlocked EQUAL 1)
  message(FATAL_ERROR "UnlockedFactories is '${unlocked}', not 1")
endif()
if(NOT first EQUAL 0)
  message(FATAL_ERROR "floor 1's first product is at '${first}', not level 0")
endif()
foreach(f locked shutter open back floor1)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()

seed(${OUT}/operator.db)
play(operator.txt ${OUT}/operator.db)
read(${OUT}/operator.db PressSpeedUpgradeFactory1Key hired)
read(${OUT}/operator.db CurrencyKey money)
if(NOT hired EQUAL 1)
  message(FATAL_ERROR "floor 0's operator was not hired (level '${hired}')")
endif()
# 20000 less the hire (200), and then only the operator's crushes.
if(NOT money GREATER 19900)
  message(FATAL_ERROR "no money came in without taps (${money})")
endif()

seed(${OUT}/evolve.db)
execute_process(COMMAND sqlite3 ${OUT}/evolve.db "UPDATE kv SET value = 3 WHERE key = 'EggKey'")
play(evolve.txt ${OUT}/evolve.db)
read(${OUT}/evolve.db EggKey egg)
if(NOT egg EQUAL 4)
  message(FATAL_ERROR "the egg was not upgraded across its threshold (level '${egg}')")
endif()
foreach(f evolve_swap evolve_star evolved)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()

file(WRITE ${OUT}/explosion.sql
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('EggKey','int',0),('IceCreamKey','int',0),('ChipsKey','int',0),('PiggyBankKey','int',0),
     ('DynamiteKey','int',0),('UserLevel','int',45),('UnlockedFactories','int',3),('CurrencyKey','string','100'),
     ('Pressmora.TutorialStep','int',0);")
execute_process(COMMAND sqlite3 ${OUT}/explosion.db ".read ${OUT}/explosion.sql")
play(explosion.txt ${OUT}/explosion.db 4)
read(${OUT}/explosion.db CurrencyKey blasted)
# A dynamite pays 3.5 billion; the neighbours it takes pay on top.
if(NOT blasted GREATER 3500000100)
  message(FATAL_ERROR "no dynamite went off (${blasted})")
endif()
foreach(i RANGE 0 39)
  string(LENGTH "${i}" n)
  if(n EQUAL 1)
    set(i "0${i}")
  endif()
  if(NOT EXISTS ${OUT}/shots/explosion_${i}.png)
    message(FATAL_ERROR "no screenshot explosion_${i}.png")
  endif()
endforeach()
# A fresh save past the tutorial: no flick may leave the taps without a press to drive.
execute_process(COMMAND sqlite3 ${OUT}/flicks.db
  "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value);
   INSERT INTO kv VALUES('Pressmora.TutorialStep','int',0);")
play(flick_ends.txt ${OUT}/flicks.db 3)
read(${OUT}/flicks.db CurrencyKey flicked)
# Two minutes of taps on the first floor earn about 370; stranded on the locked floor, 10.
if(NOT flicked GREATER 300)
  message(FATAL_ERROR "the taps after the flicks crushed too little (${flicked})")
endif()
foreach(f flick_locked flick_back)
  if(NOT EXISTS ${OUT}/shots/${f}.png)
    message(FATAL_ERROR "no screenshot ${f}.png")
  endif()
endforeach()
message(STATUS "floor 1 unlocked; the operator made ${money}; the egg evolved; the dynamite made ${blasted}; the flicked taps made ${flicked}")
