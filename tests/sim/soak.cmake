# Runs the simulator's random soak in a fresh directory of its own (so it
# starts from the default high-score table) and fails when an invariant
# broke or the run never reached some kind of play.
set(directory ${OUTPUT}.dir)
file(REMOVE_RECURSE ${directory})
file(MAKE_DIRECTORY ${directory})
execute_process(
  COMMAND ${RUN} ${SIM} --random ${SEED} --seed ${SEED} --ticks ${TICKS} --sound 1
  WORKING_DIRECTORY ${directory}
  OUTPUT_VARIABLE summary
  RESULT_VARIABLE result)
message(STATUS "${summary}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the soak failed with ${result}")
endif()
if(NOT summary MATCHES "soak ticks=")
  message(FATAL_ERROR "the soak printed no summary")
endif()
if(summary MATCHES "unvisited:")
  message(FATAL_ERROR "the soak never reached some kind of play")
endif()
