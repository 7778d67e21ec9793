# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs PROGRAM under valgrind's memcheck, its standard output sent to
# OUTPUT (/dev/null, or /dev/full for a write failure), and fails unless
# memcheck finds no error and no leak of any kind and the program ends with
# STATUS (0, or 1 on a write failure; memcheck's own failure is 99).
# Run as: cmake -DPROGRAM=<program> -DOUTPUT=<file> -DSTATUS=<n> -P memcheck.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_VALGRIND} -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all
                        --errors-for-leak-kinds=all ${PROGRAM}
    OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "memcheck: ${PROGRAM} >${OUTPUT} ended with ${status}, not ${STATUS}:\n${said}")
endif()
message(STATUS "memcheck: ${PROGRAM} >${OUTPUT}: no error, no leak, status ${status}")
