# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs gcovr over the counts under BUILD_DIR for the sources below ROOT
# matching FILTER (a path relative to ROOT): fails below 100% of their
# lines, prints a summary, and writes BUILD_DIR/coverage.txt and
# BUILD_DIR/coverage-summary.json. gcovr
# heads the text report with the root as a path from where it ran; the
# report names it whole instead, so that it reads the same from anywhere.
# Run as: cmake -DROOT=<dir> -DFILTER=<dir/ within ROOT> -DBUILD_DIR=<dir> -P report.cmake

cmake_minimum_required(VERSION 3.25)

set(report ${BUILD_DIR}/coverage.txt)
# gcovr takes a filter for a regular expression: one relative to the root,
# where gcovr runs, holds none of the characters that a folder's path may.
execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_GCOVR} --root . --filter ${FILTER}
                        --exclude-throw-branches --exclude-unreachable-branches --print-summary --fail-under-line 100
                        --txt ${report} --json-summary ${BUILD_DIR}/coverage-summary.json ${BUILD_DIR}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE failed)
if(EXISTS ${report})
    file(READ ${report} text)
    string(REGEX REPLACE "\nDirectory: [^\n]*\n" "\nDirectory: ${ROOT}\n" text "${text}")
    file(WRITE ${report} "${text}")
endif()
if(failed)
    message(FATAL_ERROR "gcovr failed, or the coverage is below 100% of the lines")
endif()
