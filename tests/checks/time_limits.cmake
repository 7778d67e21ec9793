# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Fails unless every test of the build tree BUILD has a time limit of its
# own (CTest's TIMEOUT property), as CTest itself lists them: a test
# without one would wait for as long as CTest's default, or for ever.
# Run as: cmake -DCTEST=<ctest> -DBUILD=<build tree> -P time_limits.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
    OUTPUT_VARIABLE listing RESULT_VARIABLE status COMMAND_ERROR_IS_FATAL ANY)
string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
    message(FATAL_ERROR "ctest lists no test in ${BUILD}")
endif()
set(unlimited "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${listing}" tests ${i} name)
    set(limit "")
    string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
    if(NOT none)
        string(JSON n LENGTH "${properties}")
        if(n GREATER 0)
            math(EXPR n "${n} - 1")
            foreach(j RANGE ${n})
                string(JSON property GET "${properties}" ${j} name)
                if(property STREQUAL "TIMEOUT")
                    string(JSON limit GET "${properties}" ${j} value)
                endif()
            endforeach()
        endif()
    endif()
    if(NOT limit GREATER 0)
        list(APPEND unlimited "${name}")
    endif()
endforeach()
if(unlimited)
    list(JOIN unlimited "\n  " unlimited)
    message(FATAL_ERROR "these tests have no time limit of their own:\n  ${unlimited}")
endif()
message(STATUS "all ${count} tests of ${BUILD} have a time limit of their own")
