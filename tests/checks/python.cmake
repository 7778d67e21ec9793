# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Holds every tracked Python script of the checkout SOURCE_DIR (a .py file,
# or a file that starts with a python3 line) to its field's tools: black
# formats it as pyproject.toml says (CHECK=black), and pyflakes finds
# nothing in it (CHECK=pyflakes).
# Run as: cmake -DSOURCE_DIR=<dir> -DCHECK=black|pyflakes -P python.cmake (with PAIR_QUEUE_TOOL_GIT and
#         PAIR_QUEUE_TOOL_BLACK, or PAIR_QUEUE_TOOL_PYTHON3 with pyflakes, set)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/tracked.cmake)
tracked_files(modules *.py)
tracked_scripts(scripts "^#!.*python3")
list(APPEND scripts ${modules})
list(REMOVE_DUPLICATES scripts)
if(CHECK STREQUAL "black")
    # It names each file it would change: its --diff would start a server
    # of Python's on a socket in TMPDIR, whose path a socket's limit of 108
    # bytes refuses when TMPDIR is deep.
    execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_BLACK} --check ${scripts}
        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
    set(fix " (black FILE formats it)")
else()
    execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_PYTHON3} -m pyflakes ${scripts} WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE status)
    set(fix "")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CHECK} finds the above${fix}")
endif()
list(LENGTH scripts count)
message(STATUS "${CHECK}: nothing to say of ${count} Python scripts")
