# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# pair_queue_check(NAME <test> LABELS <label>... [NEEDS <tool>...]
#                  [FIXTURES_SETUP|FIXTURES_REQUIRED|FIXTURES_CLEANUP <fixture>...]
#                  [RESOURCE_LOCK <resource>...] [TIMEOUT <seconds>] [COST <seconds>]
#                  [WORKING_DIRECTORY <dir>] COMMAND <command>...)
#
# Adds a developer check: a test with its labels and a time limit (the
# suite's, unless TIMEOUT says more), and, for one of the longest, its
# COST: about how long it and what waits on it take, so that a fresh
# tree's ctest starts it among the first (later, CTest's own record of each
# test's time orders them). Each is run through run.sh, which looks up
# each tool it NEEDS as it runs and skips (status 77, SKIP_RETURN_CODE),
# naming the package to install, when one is missing. A tool's package
# is named in .ci/tools, once; a file's is given with it, as
# file:PATH=how to get it.

# The packages, from the one list (.ci/tools), where each command a check
# NEEDS is named by the package that brings it; and the needs that no
# package meets.
set(pair_queue_package_list ${PROJECT_SOURCE_DIR}/.ci/tools)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pair_queue_package_list})
file(STRINGS ${pair_queue_package_list} pair_queue_package_lines REGEX "^[^#]")
set(pair_queue_packages root= user= userns=)
foreach(line IN LISTS pair_queue_package_lines)
    string(REPLACE " " ";" words "${line}")
    foreach(word IN LISTS words)
        string(REGEX REPLACE "^[?]" "" word "${word}")
        if(word MATCHES "^([^=]+)=(.+)$")
            set(package "${CMAKE_MATCH_1}")
            string(REPLACE "," ";" commands "${CMAKE_MATCH_2}")
        else()
            set(package "${word}")
            set(commands "${word}")
        endif()
        foreach(command IN LISTS commands)
            list(APPEND pair_queue_packages "${command}=${package}")
        endforeach()
    endforeach()
endforeach()

function(pair_queue_check)
    cmake_parse_arguments(PARSE_ARGV 0 check "" "NAME;TIMEOUT;COST;WORKING_DIRECTORY"
        "LABELS;NEEDS;FIXTURES_SETUP;FIXTURES_REQUIRED;FIXTURES_CLEANUP;RESOURCE_LOCK;COMMAND")
    set(needs "")
    foreach(tool IN LISTS check_NEEDS)
        set(entry "")
        if(tool MATCHES "^file:")
            set(entry "${tool}")
        endif()
        foreach(known IN LISTS pair_queue_packages)
            string(FIND "${known}" "${tool}=" at)
            if(at EQUAL 0)
                set(entry "${known}")
            endif()
        endforeach()
        if(NOT entry)
            message(FATAL_ERROR "pair_queue_check(${check_NAME}): no package is named for ${tool} (.ci/tools)")
        endif()
        list(APPEND needs "${entry}")
    endforeach()
    if(NOT check_WORKING_DIRECTORY)
        set(check_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    if(NOT check_TIMEOUT)
        set(check_TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
    endif()
    add_test(NAME ${check_NAME}
        COMMAND sh ${PAIR_QUEUE_CHECKS_DIR}/run.sh ${needs} -- ${check_COMMAND}
        WORKING_DIRECTORY ${check_WORKING_DIRECTORY})
    set_tests_properties(${check_NAME} PROPERTIES LABELS "${check_LABELS}" TIMEOUT ${check_TIMEOUT}
        SKIP_RETURN_CODE 77)
    foreach(property IN ITEMS FIXTURES_SETUP FIXTURES_REQUIRED FIXTURES_CLEANUP RESOURCE_LOCK COST)
        if(check_${property})
            set_tests_properties(${check_NAME} PROPERTIES ${property} "${check_${property}}")
        endif()
    endforeach()
endfunction()
set(PAIR_QUEUE_CHECKS_DIR ${CMAKE_CURRENT_LIST_DIR})
