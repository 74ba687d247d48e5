# read(db key out): the stored value of key in the save db, empty when the key is absent; a save
# that cannot be read stops the test.
function(read db key out)
  execute_process(COMMAND sqlite3 ${db} "SELECT value FROM kv WHERE key = '${key}'"
                  OUTPUT_VARIABLE v OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE qrc)
  if(NOT qrc EQUAL 0)
    message(FATAL_ERROR "${db} cannot be read")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()
