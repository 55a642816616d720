# Runs one replay script on a data folder of its own, made empty for each run:
#   cmake -DTOOL=... -DSCRIPT=... -DDATA_DIR=... -P RunReplay.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND "${TOOL}" replay "${SCRIPT}" --data-dir "${DATA_DIR}" RESULT_VARIABLE code)
file(REMOVE_RECURSE "${DATA_DIR}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "replay ${SCRIPT} ended with ${code}")
endif()
