# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer for SECONDS on a fresh copy of its seed corpus; fails when it finds a fault.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} ${WORK}/corpus ${SEEDS} -max_total_time=${SECONDS} -timeout=10
            -rss_limit_mb=2048 -artifact_prefix=${WORK}/ -print_final_stats=1
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the input is in ${WORK}")
endif()
