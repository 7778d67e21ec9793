# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs shellcheck, at its default level (style, which reports an unquoted
# expansion), over every tracked shell script of the checkout SOURCE_DIR:
# each tracked file that starts with a sh or bash line, the templates of
# the scripts a build writes among them.
# Run as: cmake -DSOURCE_DIR=<dir> -P shell.cmake (with PAIR_QUEUE_TOOL_GIT and PAIR_QUEUE_TOOL_SHELLCHECK set)

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/tracked.cmake)
tracked_scripts(scripts "^#!.*[/ ](ba)?sh( |$)")
execute_process(COMMAND $ENV{PAIR_QUEUE_TOOL_SHELLCHECK} ${scripts} WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "shellcheck finds the above")
endif()
list(LENGTH scripts count)
message(STATUS "shellcheck: nothing in ${count} scripts")
