# Builds the fuzz target with clang, replays the seed corpus, then fuzzes for a bounded time.
# Variables: SRC (this folder), BIN (a scratch build folder), SECONDS (fuzzing time).
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SRC} -B ${BIN} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DCMAKE_CXX_COMPILER=clang++
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BIN} -j2 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz target failed")
endif()

set(fuzzer ${BIN}/player_file_fuzz)
execute_process(COMMAND ${fuzzer} -runs=0 ${SRC}/corpus RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the seed corpus fails")
endif()

# New inputs go to a scratch copy, never into the source tree.
file(REMOVE_RECURSE ${BIN}/work-corpus)
file(COPY ${SRC}/corpus/ DESTINATION ${BIN}/work-corpus)
execute_process(
  COMMAND ${fuzzer} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -max_len=4096 -artifact_prefix=${BIN}/ ${BIN}/work-corpus
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a failing input; see the artifact in ${BIN}")
endif()
