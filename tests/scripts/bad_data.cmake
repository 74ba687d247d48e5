# A broken or missing data file stops the game before it plays: exit code non-zero and one line
# on stderr, "pressmora: <file>: <what is wrong>", printed once. Every file follows that rule.
# BIN: the game; SRC: the project; OUT: a scratch folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# file name | what to write ("-" removes it) | what the line must say after the file name
set(cases
  "settings.json|-|cannot be read"
  "sounds.json|-|cannot be read"
  "sounds.json|{\"sounds\": 3|invalid JSON at line 1, column"
  "products.json|{\"VersionKey\": \"A\",}|invalid JSON at line 1, column 20"
  "pools.json|[1]|expected an object"
  "machine_upgrades.json|{}|MachineUpgradeList: missing field"
  "ZarvoFrameworkSettingsAndroid.json|-|cannot be read")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 content)
  list(GET parts 2 expect)
  file(REMOVE_RECURSE ${OUT}/data)
  file(COPY ${SRC}/data/ DESTINATION ${OUT}/data)
  if(content STREQUAL "-")
    file(REMOVE ${OUT}/data/${name})
  else()
    file(WRITE ${OUT}/data/${name} "${content}")
  endif()
  execute_process(COMMAND ${BIN} --headless --frames 5 --data ${OUT}/data --save ${OUT}/save.db
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name} (${content}): the game played on with exit 0: ${err}")
  endif()
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  string(FIND "${err}" "${name}: ${expect}" at)
  if(NOT lines EQUAL 1 OR NOT err MATCHES "^pressmora: " OR at EQUAL -1)
    message(FATAL_ERROR "${name} (${content}): not one line 'pressmora: ... ${name}: ${expect}': ${err}")
  endif()
endforeach()
message(STATUS "every broken data file stops the game with one line")
