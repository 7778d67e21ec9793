# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The developers' checks, as CTest tests with labels, so that each one runs
# alone: ctest --preset NAME -L LABEL. Included only in developer mode
# (PAIR_QUEUE_DEVELOPER, which the presets set): a user's plain build and
# the Debian package's build have the program's tests alone.
#
# pair_queue_tool(<program> <Debian package>)
#
# Looks the program up, as PAIR_QUEUE_<PROGRAM> (upper case, - and . as
# _), for the commands of the checks to name, and keeps the package that
# brings it, for the message when it is not installed.
#
# pair_queue_check(NAME <test> LABELS <label>... [NEEDS <program>...]
#                  [FIXTURES_SETUP <fixture>] [FIXTURES_REQUIRED <fixture>...]
#                  [WORKING_DIRECTORY <dir>] COMMAND <command>...)
#
# Adds the test, with its labels and the suite's time limit. When a program
# it NEEDS (each looked up by pair_queue_tool) is not installed, the test is
# still there, and skips, naming the package to install; under CI (the
# variable CI set), where every tool is installed, it fails instead.

function(pair_queue_tool program package)
    string(TOUPPER "PAIR_QUEUE_${program}" variable)
    string(REGEX REPLACE "[-.]" "_" variable "${variable}")
    find_program(${variable} ${program})
    set_property(GLOBAL PROPERTY pair_queue_tool_${program} "${variable};${package}")
endfunction()

function(pair_queue_check)
    cmake_parse_arguments(PARSE_ARGV 0 check "" "NAME;FIXTURES_SETUP;WORKING_DIRECTORY"
        "LABELS;NEEDS;FIXTURES_REQUIRED;COMMAND")
    set(missing "")
    foreach(program IN LISTS check_NEEDS)
        get_property(tool GLOBAL PROPERTY pair_queue_tool_${program})
        if(NOT tool)
            message(FATAL_ERROR "pair_queue_check(${check_NAME}): ${program} was not looked up by pair_queue_tool")
        endif()
        list(GET tool 0 variable)
        list(GET tool 1 package)
        if(NOT ${variable})
            list(APPEND missing "${program} (on Debian: apt-get install ${package})")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        add_test(NAME ${check_NAME}
            COMMAND ${CMAKE_COMMAND} "-DMISSING=${missing}" -P ${PROJECT_SOURCE_DIR}/cmake/missing_tool.cmake)
        set_tests_properties(${check_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "^Skipped: ")
    elseif(check_WORKING_DIRECTORY)
        add_test(NAME ${check_NAME} COMMAND ${check_COMMAND} WORKING_DIRECTORY ${check_WORKING_DIRECTORY})
    else()
        add_test(NAME ${check_NAME} COMMAND ${check_COMMAND})
    endif()
    set_tests_properties(${check_NAME} PROPERTIES LABELS "${check_LABELS}" TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
    if(check_FIXTURES_SETUP)
        set_tests_properties(${check_NAME} PROPERTIES FIXTURES_SETUP ${check_FIXTURES_SETUP})
    endif()
    if(check_FIXTURES_REQUIRED)
        set_tests_properties(${check_NAME} PROPERTIES FIXTURES_REQUIRED "${check_FIXTURES_REQUIRED}")
    endif()
endfunction()
