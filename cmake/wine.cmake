# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Programs built for Windows run on this machine under Wine, through the
# script ${PROJECT_BINARY_DIR}/wine (made from wine.in): Wine with a prefix
# of the build tree's own, made quietly on first use, and none of Wine's
# diagnostics on the streams. Tests and test discovery use it as the
# emulator.

find_program(WINE wine REQUIRED)
find_program(WINEBOOT wineboot REQUIRED)
find_program(WINESERVER wineserver REQUIRED)
set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
# Wine keeps its server's socket and lock under TMPDIR, in a folder that
# every Wine of the same user shares and that outlives the server: this
# build's are kept in a folder of its own in the build tree instead, so
# that nothing is left in the user's TMPDIR. (The server reaches its socket
# from inside that folder, so the path may be of any length.)
set(WINE_TMPDIR ${PROJECT_BINARY_DIR}/winetmp)
file(MAKE_DIRECTORY ${WINE_TMPDIR})
set(WINE_RUNNER ${PROJECT_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${WINE_RUNNER} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_RUNNER})

# A fixture NAME: one wineserver kept up for the whole run of the tests
# spares every test the seconds it takes to start and stop a server of its
# own. A server left from an earlier run is stopped first. The server, and
# the services that Wine starts beside it, let go of the test's streams, or
# CTest would wait for them to end.
function(wine_server_fixture name)
    add_test(NAME Wine.StartServer
        COMMAND sh -c "exec </dev/null >/dev/null 2>&1; export WINEPREFIX='${WINE_PREFIX}' TMPDIR='${WINE_TMPDIR}'; mkdir -p \"$WINEPREFIX\"; '${WINESERVER}' -k; '${WINESERVER}' -w; '${WINESERVER}' -p && '${WINE_RUNNER}' cmd /c exit")
    add_test(NAME Wine.StopServer COMMAND env WINEPREFIX=${WINE_PREFIX} TMPDIR=${WINE_TMPDIR} ${WINESERVER} -k)
    set_tests_properties(Wine.StartServer PROPERTIES FIXTURES_SETUP ${name})
    set_tests_properties(Wine.StopServer PROPERTIES FIXTURES_CLEANUP ${name})
endfunction()
