# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Programs built for Windows run on this machine under Wine, through the
# script ${PROJECT_BINARY_DIR}/wine (made from wine.in): Wine with a prefix
# of the build tree's own, made quietly on first use, and none of Wine's
# diagnostics on the streams. Tests and test discovery use it as the
# emulator.

# VAR_SH: VAR's value quoted for a POSIX shell, whatever bytes it holds:
# within single quotes, where only a single quote needs care ('\'').
function(pair_queue_shell_quote)
    foreach(var IN LISTS ARGN)
        string(REPLACE "'" "'\\''" quoted "${${var}}")
        set(${var}_SH "'${quoted}'" PARENT_SCOPE)
    endforeach()
endfunction()

find_program(WINE wine REQUIRED)
find_program(WINEBOOT wineboot REQUIRED)
find_program(WINESERVER wineserver REQUIRED)
set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
# Debian's Wine keeps its server's socket and lock under TMPDIR, in a
# folder that every Wine of the same user shares and that outlives the
# server: this build's are kept in a folder of its own in the build tree
# instead, so that nothing is left in the user's TMPDIR. (The server
# reaches its socket from inside that folder, so the path may be of any
# length.) Debian 13's Wine 10 crashes whenever TMPDIR is set, whatever it
# holds: there the runner and the fixture unset it, and the socket goes to
# /tmp. The folder keeps the runner's and the fixture's own files either
# way.
set(WINE_TMPDIR ${PROJECT_BINARY_DIR}/winetmp)
execute_process(COMMAND ${WINE} --version OUTPUT_VARIABLE wine_version ERROR_QUIET)
if(wine_version MATCHES "^wine-([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 10)
    set(WINE_SERVER_IN_TMPDIR no)
else()
    set(WINE_SERVER_IN_TMPDIR yes)
endif()
file(MAKE_DIRECTORY ${WINE_TMPDIR})
set(WINE_RUNNER ${PROJECT_BINARY_DIR}/wine)
set(WINE_TEST ${PROJECT_BINARY_DIR}/wine_test)
set(WINE_FIXTURE ${PROJECT_BINARY_DIR}/wine_fixture)
pair_queue_shell_quote(WINE WINEBOOT WINESERVER WINE_PREFIX WINE_TMPDIR WINE_RUNNER WINE_FIXTURE PROJECT_BINARY_DIR)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${WINE_RUNNER} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The tests and their discovery run through ${PROJECT_BINARY_DIR}/wine_test
# (made from wine_test.in), which hands on what the program wrote only once
# it has ended, so that nothing Wine starts holds CTest's pipes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_test.in ${WINE_TEST} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_TEST})
# The shell scripts this build writes, for shellcheck (tests/checks).
set(PAIR_QUEUE_WRITTEN_SCRIPTS ${WINE_RUNNER} ${WINE_TEST} ${WINE_FIXTURE})

# A fixture NAME: what the tests' Windows programs run with, kept up for
# the whole run of the tests by the script ${PROJECT_BINARY_DIR}/wine_fixture
# (made from wine_fixture.in): an X server of the build's own, for Wine's
# consoles, and one wineserver, both ended when the run ends, however it
# ends.
function(wine_server_fixture name)
    find_program(XVFB Xvfb)
    if(NOT XVFB)
        message(FATAL_ERROR "The Windows tests give Wine's consoles an X server of their own, Xvfb, which is not "
                            "installed (on Debian: apt-get install xvfb)")
    endif()
    pair_queue_shell_quote(XVFB)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_fixture.in ${WINE_FIXTURE} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    add_test(NAME Wine.StartServer COMMAND ${WINE_FIXTURE} start)
    add_test(NAME Wine.StopServer COMMAND ${WINE_FIXTURE} stop)
    set_tests_properties(Wine.StartServer PROPERTIES FIXTURES_SETUP ${name} LABELS program
        TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
    set_tests_properties(Wine.StopServer PROPERTIES FIXTURES_CLEANUP ${name} LABELS program
        TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
endfunction()
