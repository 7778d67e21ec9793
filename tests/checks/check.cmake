# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# pair_queue_check(NAME <test> LABELS <label>... [NEEDS <tool>...]
#                  [FIXTURES_SETUP|FIXTURES_REQUIRED|FIXTURES_CLEANUP <fixture>...]
#                  [RESOURCE_LOCK <resource>...] [TIMEOUT <seconds>]
#                  [WORKING_DIRECTORY <dir>] COMMAND <command>...)
#
# Adds a developer check: a test with its labels and a time limit (the
# suite's, unless TIMEOUT says more), run through run.sh, which looks up
# each tool it NEEDS as it runs and skips (status 77, SKIP_RETURN_CODE),
# naming the package to install, when one is missing. A tool's package is named below, once; a file's is
# given with it, as file:PATH=how to get it.

set(pair_queue_packages
    black=black
    chromedriver=chromium-driver
    chromium=chromium
    clang++=clang
    clang-format=clang-format
    dh=debhelper
    dot=graphviz
    dpkg-buildpackage=dpkg-dev
    gcovr=gcovr
    git=git
    hardening-check=devscripts
    hyperfine=hyperfine
    i686-w64-mingw32-g++-win32=g++-mingw-w64-i686
    mandoc=mandoc
    mmdebstrap=mmdebstrap
    node=nodejs
    npm=npm
    piuparts=piuparts
    python3=python3
    python3/pyflakes=python3-pyflakes
    python3/selenium=python3-selenium
    reprotest=reprotest
    reuse=reuse
    sbuild=sbuild
    shellcheck=shellcheck
    valgrind=valgrind
    wine=wine
    xwininfo=x11-utils
    Xvfb=xvfb
    root=
    user=
    userns=)

function(pair_queue_check)
    cmake_parse_arguments(PARSE_ARGV 0 check "" "NAME;TIMEOUT;WORKING_DIRECTORY"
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
            message(FATAL_ERROR "pair_queue_check(${check_NAME}): no package is named for ${tool} (check.cmake)")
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
    foreach(property IN ITEMS FIXTURES_SETUP FIXTURES_REQUIRED FIXTURES_CLEANUP RESOURCE_LOCK)
        if(check_${property})
            set_tests_properties(${check_NAME} PROPERTIES ${property} "${check_${property}}")
        endif()
    endforeach()
endfunction()
set(PAIR_QUEUE_CHECKS_DIR ${CMAKE_CURRENT_LIST_DIR})
