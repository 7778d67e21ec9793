# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Holds every tracked Python script of the checkout SOURCE_DIR (a .py file,
# or a file that starts with a python3 line) to its field's tools: black
# formats it as pyproject.toml says (CHECK=black), and pyflakes finds
# nothing in it (CHECK=pyflakes).
# Run as: cmake -DSOURCE_DIR=<dir> -DCHECK=black|pyflakes -P python.cmake (with PAIR_QUEUE_TOOL_GIT and
#         PAIR_QUEUE_TOOL_BLACK, or PAIR_QUEUE_TOOL_PYTHON3 with pyflakes, set)

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_GIT} ls-files WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" files "${files}")
set(scripts "")
foreach(file IN LISTS files)
    if(file MATCHES "\\.py$")
        list(APPEND scripts ${file})
    elseif(NOT IS_SYMLINK ${SOURCE_DIR}/${file})
        file(STRINGS ${SOURCE_DIR}/${file} first LIMIT_COUNT 1)
        if(first MATCHES "^#!.*python3")
            list(APPEND scripts ${file})
        endif()
    endif()
endforeach()
if(CHECK STREQUAL "black")
    execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_BLACK} --check --diff --quiet ${scripts}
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
