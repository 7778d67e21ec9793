# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The fixture coverage, for a coverage build: before the tests, the counts
# of earlier runs are removed; after them, gcovr reports the coverage of
# src/ and fails below 100% of its lines. The program's runs write their
# counts (.gcda files) as each of them exits.

pair_queue_check(NAME Coverage.ResetCounts LABELS coverage FIXTURES_SETUP coverage
    COMMAND ${CMAKE_COMMAND} -DDIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/reset.cmake)
pair_queue_check(NAME Coverage.EveryLineOfSrcIsRun LABELS coverage NEEDS gcovr FIXTURES_CLEANUP coverage
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFILTER=src/
            -DBUILD_DIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/report.cmake)
