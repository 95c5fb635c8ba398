# Runs one fuzz target as a test: RUNS inputs from seed SEED, starting from
# the committed corpus CORPUS. What the run finds goes into WORK, emptied
# first, so the committed corpus never changes and every run is the same.
# The corpus is not read again while the run goes on (-reload=0): libFuzzer
# would do that by the clock, and the run would then depend on the
# machine's speed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${TARGET} -seed=${SEED} -runs=${RUNS} -reload=0 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${CORPUS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${result}); the input that broke it is in ${WORK}")
endif()
