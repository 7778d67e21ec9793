# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the README's sample against a program: the README shows the
# twenty lines under "$ build/release/pair_queue" that the program printed
# in the second SECOND, which the build read from the README
# (doc/CMakeLists.txt); PROGRAM, with the clock pinned there
# (PAIR_QUEUE_TEST_TIME, which the tests' copy of the program reads), or
# given ARGS and then the second, must print exactly those lines.
# Run as: cmake -DREADME=<README.md> -DSECOND=<second> -DPROGRAM=<program> [-DARGS=<arguments>] -P readme_sample.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${README} readme)
set(second ${SECOND})
if(ARGS)
    list(APPEND ARGS ${second})
endif()
if(NOT readme MATCHES "\n\\$ build/release/pair_queue\n(([^`\n][^\n]*\n)+)```\n")
    message(FATAL_ERROR "${README} shows no sample under \"$ build/release/pair_queue\"")
endif()
set(sample "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n" lines "\n${sample}")
list(LENGTH lines count)
if(NOT count EQUAL 21)
    message(FATAL_ERROR "${README}'s sample is not twenty lines:\n${sample}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env PAIR_QUEUE_TEST_TIME=${second} ${PROGRAM} ${ARGS}
    RESULT_VARIABLE status OUTPUT_VARIABLE printed)
if(NOT status EQUAL 0 OR NOT printed STREQUAL sample)
    message(FATAL_ERROR "${PROGRAM} ${ARGS}, pinned at the README's second ${second}, ended with ${status} "
                        "and printed:\n${printed}\nnot the README's sample:\n${sample}")
endif()
message(STATUS "${PROGRAM} ${ARGS}, pinned at ${second}, prints the README's sample")
