# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs one developer check (check.cmake adds each as a test). Each tool it
# NEEDS is looked up now, as it runs, so that a tool installed after the
# build was configured is found. When one is missing, the check skips,
# naming the Debian package that brings it; under CI, which installs them
# all, that is a failure instead. The command then runs with each tool's
# path in the environment as PAIR_QUEUE_TOOL_<NAME> (upper case, - as _),
# and its first word, when it names a tool, replaced by that path. A
# command that finds it cannot run here (Debian's archive out of reach,
# say) says why and ends with status 77: it skips, or fails under CI, the
# same way.
#
# A tool is a program on the PATH, or one of:
#   python3/MODULE  a python3 that imports MODULE: the first on the PATH
#                   that does, else the system's /usr/bin/python3
#   root            the check runs as root
#   user            the check runs as a user other than root, whom modes bind
#   userns          the check can make namespaces of its own (unshare -r)
#   file:PATH       the file PATH exists (the package named is how to get it)
#
# Run as: cmake -DNEEDS=<tool>=<package>;... -P run.cmake -- <command>...

cmake_minimum_required(VERSION 3.25)

set(command "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_dashes)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes TRUE)
    endif()
endforeach()

# A python3 that imports the module $2: the first of the PATH's that does,
# else /usr/bin/python3 (a version manager's python3 often comes first, and
# lacks Debian's modules).
function(python_with module out)
    set(candidates "")
    string(REPLACE ":" ";" folders "$ENV{PATH}")
    foreach(folder IN LISTS folders)
        if(folder AND EXISTS "${folder}/python3")
            list(APPEND candidates "${folder}/python3")
        endif()
    endforeach()
    list(APPEND candidates /usr/bin/python3)
    foreach(python IN LISTS candidates)
        execute_process(COMMAND "${python}" -c "import ${module}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(NOT failed)
            set(${out} "${python}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(missing "")
foreach(need IN LISTS NEEDS)
    string(REGEX MATCH "^([^=]+)=(.*)$" need "${need}")
    set(tool "${CMAKE_MATCH_1}")
    set(package "${CMAKE_MATCH_2}")
    unset(found)
    if(tool STREQUAL "root")
        execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT uid STREQUAL "0")
            list(APPEND missing "root: run it as root (CI does)")
        endif()
        continue()
    elseif(tool STREQUAL "user")
        execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(uid STREQUAL "0")
            list(APPEND missing "a user other than root, whom a folder's modes bind (CI runs it so)")
        endif()
        continue()
    elseif(tool STREQUAL "userns")
        execute_process(COMMAND unshare -r true RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(failed)
            list(APPEND missing "namespaces of its own (unshare -r), which this system does not give a user here")
        endif()
        continue()
    elseif(tool MATCHES "^file:(.+)$")
        if(NOT EXISTS "${CMAKE_MATCH_1}")
            list(APPEND missing "${CMAKE_MATCH_1} (${package})")
        endif()
        continue()
    elseif(tool MATCHES "^python3/(.+)$")
        python_with("${CMAKE_MATCH_1}" found)
        set(tool python3)
    else()
        find_program(found NAMES "${tool}" NO_CACHE)
    endif()
    if(NOT found)
        list(APPEND missing "${tool} (on Debian: apt-get install ${package})")
        continue()
    endif()
    string(TOUPPER "PAIR_QUEUE_TOOL_${tool}" variable)
    string(REGEX REPLACE "[-.]" "_" variable "${variable}")
    set(ENV{${variable}} "${found}")
    list(GET command 0 first)
    if(first STREQUAL tool)
        list(REMOVE_AT command 0)
        list(PREPEND command "${found}")
    endif()
endforeach()

# Under CI, whose hosts have all that the checks need, a skip would hide a
# gap: there a check that cannot run fails.
function(cannot_run why)
    if(DEFINED ENV{CI})
        message(FATAL_ERROR "${why}: under CI a check that cannot run fails")
    endif()
    # CTest takes this line for a skip (check.cmake).
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "Skipped: ${why}")
endfunction()

if(missing)
    list(JOIN missing ", " missing)
    cannot_run("this check needs ${missing}")
    return()
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(status EQUAL 77)
    cannot_run("this check cannot run here, as it says above")
elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "the check failed (${status})")
endif()
