# scripts/check-layers on a small tree with one include against the table: it must fail and
# name the file, the line and both layers; the same tree without that include passes, and so
# does the project itself.
file(REMOVE_RECURSE ${OUT})
file(WRITE ${OUT}/src/model/economy/Price.h "#pragma once\n#include \"common/Helper.h\"\n#include \"engine/core/Math.h\"\n")
file(WRITE ${OUT}/src/views/PriceLabel.h "#pragma once\n#include \"model/economy/Price.h\"\n")
file(WRITE ${OUT}/src/simulation/Floor.cpp "#include \"simulation/Floor.h\"\n\n#include \"views/PriceLabel.h\"\n")

execute_process(COMMAND ${PYTHON} ${SRC}/scripts/check-layers --root ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "src/simulation/Floor.cpp:3: simulation may not include views/PriceLabel.h (views is above simulation)")
if(rc EQUAL 0 OR NOT out STREQUAL "${expected}\n")
  message(FATAL_ERROR "an upward include passed the check (${rc}):\n${out}${err}")
endif()

file(WRITE ${OUT}/src/simulation/Floor.cpp "#include \"simulation/Floor.h\"\n")
execute_process(COMMAND ${PYTHON} ${SRC}/scripts/check-layers --root ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tree that follows the table failed the check:\n${out}")
endif()

execute_process(COMMAND ${PYTHON} ${SRC}/scripts/check-layers --root ${SRC} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project's includes run against the layer table:\n${out}")
endif()
