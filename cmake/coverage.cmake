# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# A fixture NAME for a coverage build: before the tests, the counts of
# earlier runs are removed; after them, gcovr reports the coverage of the
# sources under SOURCES and fails below 100% of their lines. The program's
# runs write their counts (.gcda files) as each of them exits.

find_program(GCOVR gcovr REQUIRED)

function(coverage_report_fixture name sources)
    add_test(NAME Coverage.ResetCounts
        COMMAND ${CMAKE_COMMAND} -DDIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/remove_counts.cmake)
    add_test(NAME Coverage.EveryLineOfSrcIsRun
        COMMAND ${CMAKE_COMMAND} -DGCOVR=${GCOVR} -DROOT=${PROJECT_SOURCE_DIR} -DFILTER=${sources}
                -DBUILD_DIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/coverage_report.cmake)
    set_tests_properties(Coverage.ResetCounts PROPERTIES FIXTURES_SETUP ${name} TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
    set_tests_properties(Coverage.EveryLineOfSrcIsRun PROPERTIES FIXTURES_CLEANUP ${name}
        TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
endfunction()
