# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The stand-in for a check whose tool is not installed: it skips, naming
# what to install; under CI, which installs every tool, it fails.
# Run as: cmake -DMISSING=<what is missing> -P missing_tool.cmake

cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{CI})
    message(FATAL_ERROR "This check needs ${MISSING}, which CI installs: .ci/run install")
endif()
# CTest takes this line for a skip (SKIP_REGULAR_EXPRESSION).
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "Skipped: this check needs ${MISSING}")
