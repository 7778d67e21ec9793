# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs shellcheck, warnings and errors, over every shell script: each
# tracked file of the checkout SOURCE_DIR that starts with a sh or bash
# line, and the SCRIPTS given (those a build writes).
# Run as: cmake -DGIT=<git> -DSHELLCHECK=<shellcheck> -DSOURCE_DIR=<dir> [-DSCRIPTS=<files>] -P shell.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${GIT} ls-files WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" files "${files}")
set(scripts "")
foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${SOURCE_DIR}/${file})
        file(STRINGS ${SOURCE_DIR}/${file} first LIMIT_COUNT 1)
        if(first MATCHES "^#!.*[/ ](ba)?sh( |$)")
            list(APPEND scripts ${SOURCE_DIR}/${file})
        endif()
    endif()
endforeach()
list(APPEND scripts ${SCRIPTS})
execute_process(COMMAND ${SHELLCHECK} -S warning ${scripts} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "shellcheck -S warning finds the above")
endif()
list(LENGTH scripts count)
message(STATUS "shellcheck -S warning: nothing in ${count} scripts")
