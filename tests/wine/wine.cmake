# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The Windows tests under Wine (cmake/wine.cmake makes the runner). CTest
# waits until every process holding a test's output has let go of it, and
# what Wine starts beside a program (its console host, its crash handler)
# would hold it on: the tests and their discovery run through
# ${PROJECT_BINARY_DIR}/wine_test (made from test.in), which hands on what
# the program wrote only once it has ended.
set(WINE_TEST ${PROJECT_BINARY_DIR}/wine_test)
set(WINE_FIXTURE ${PROJECT_BINARY_DIR}/wine_fixture)
find_program(XVFB Xvfb)
if(NOT XVFB)
    message(FATAL_ERROR "The Windows tests give Wine's consoles an X server of their own, Xvfb, which is not "
                        "installed (on Debian: apt-get install xvfb)")
endif()
pair_queue_shell_quote(WINE_RUNNER WINE_FIXTURE WINE_TMPDIR WINE_PREFIX WINESERVER XVFB)
foreach(script IN ITEMS test fixture)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${PROJECT_BINARY_DIR}/wine_${script} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_TEST})

# Making the prefix takes a while, once: say so before the tests wait on it.
if(NOT EXISTS ${WINE_PREFIX}/made)
    message(STATUS "The first run of the tests makes the Wine prefix ${WINE_PREFIX}: once, in ${WINE_MAKING_TIME}")
endif()

# The fixture wine_server: what the tests' Windows programs run with, kept
# up for the whole run of the tests by wine_fixture: an X server of the
# build's own, for Wine's consoles, and one wineserver, both ended when the
# run ends, however it ends.
add_test(NAME Wine.StartServer COMMAND ${WINE_FIXTURE} start)
add_test(NAME Wine.StopServer COMMAND ${WINE_FIXTURE} stop)
set_tests_properties(Wine.StartServer PROPERTIES FIXTURES_SETUP wine_server LABELS program
    TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
set_tests_properties(Wine.StopServer PROPERTIES FIXTURES_CLEANUP wine_server LABELS program
    TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})

# The tests' Windows is whole, as they need it: its %TEMP%, its consoles'
# size and its P: drive.
add_test(NAME Wine.PrefixIsWhole COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/prefix_check.sh ${WINE_RUNNER})
set_tests_properties(Wine.PrefixIsWhole PROPERTIES FIXTURES_REQUIRED wine_server LABELS program
    TIMEOUT ${PAIR_QUEUE_TEST_TIMEOUT})
