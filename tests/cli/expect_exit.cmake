# Runs PROGRAM with ARGS (a ;-list) and fails unless it exits with CODE.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT "${result}" STREQUAL "${CODE}")
  message(FATAL_ERROR "exit ${result}, expected ${CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
