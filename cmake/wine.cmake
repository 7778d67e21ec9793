# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Programs built for Windows run on this machine under Wine, through the
# script ${PROJECT_BINARY_DIR}/wine (made from wine.in): Wine with a prefix
# of the build tree's own, made quietly on first use, and none of Wine's
# diagnostics on the streams. The tests run through it too (tests/wine).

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
# Wine makes no prefix in a tree deeper than about 2,020 bytes: measured, on
# Debian 12's Wine 8 and Debian 13's Wine 10, a tree of 2,020 bytes passes
# its tests, and one of 2,031 cannot load kernel32.dll as it makes the
# prefix. Such a tree is refused now, not when its first test runs.
set(PAIR_QUEUE_WINE_TREE_MOST 2020)
string(LENGTH "${PROJECT_BINARY_DIR}" length)
if(length GREATER PAIR_QUEUE_WINE_TREE_MOST)
    message(FATAL_ERROR "The Windows tree ${PROJECT_BINARY_DIR} has a path of ${length} bytes, and Wine makes no "
                        "prefix in one of more than ${PAIR_QUEUE_WINE_TREE_MOST}. Build it in a folder with a shorter "
                        "path, for example: cmake --preset mingw-i686 -B ~/pair_queue-mingw-i686 && cmake --build "
                        "~/pair_queue-mingw-i686; then run ~/pair_queue-mingw-i686/wine "
                        "~/pair_queue-mingw-i686/pair_queue.exe")
endif()
# Debian's Wine keeps its server's socket and lock under TMPDIR, in a
# folder that every Wine of the same user shares and that outlives the
# server: this build's are kept in a folder of its own in the build tree
# instead, so that nothing is left in the user's TMPDIR. (The server
# reaches its socket from inside that folder, so the path may be of any
# length.) Debian 13's Wine 10 crashes whenever TMPDIR is set, whatever it
# holds: there the runner and the fixture unset it, and the runner, as it
# makes the prefix, writes the prefix's file wineserver, in which Debian's
# Wine finds its server's folder by a path from /tmp, to name the folder's
# server/ instead. The folder keeps the runner's and the fixture's own
# files either way, and what Wine would write in the user's home
# (XDG_*_HOME).
set(WINE_TMPDIR ${PROJECT_BINARY_DIR}/winetmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${WINE} --version
                OUTPUT_VARIABLE wine_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(wine_version MATCHES "^wine-([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 10)
    set(WINE_SERVER_IN_TMPDIR no)
else()
    set(WINE_SERVER_IN_TMPDIR yes)
endif()
file(MAKE_DIRECTORY ${WINE_TMPDIR})
# A mark of this build tree's own, in the environment of every Wine process
# that its runner and fixture start (PAIR_QUEUE_WINE_TREE): the fixture ends
# the prefix's processes by it, as another system that shares /proc may run
# a Wine of a prefix at the same path. Made once, kept while the tree lives.
if(NOT EXISTS ${WINE_TMPDIR}/mark)
    string(RANDOM LENGTH 32 ALPHABET 0123456789abcdef wine_mark)
    file(WRITE ${WINE_TMPDIR}/mark "${wine_mark}\n")
endif()
set(WINE_RUNNER ${PROJECT_BINARY_DIR}/wine)
# How long the prefix's making takes, as configure and the runner say it:
# 5 to 10 s, measured on both releases.
set(WINE_MAKING_TIME "about 10 s")
# What ends every process of the prefix, for the runner and the fixture
# alike, and what it finds them by.
set(WINE_PREFIX_END ${CMAKE_CURRENT_LIST_DIR}/wine_prefix_end.sh)
set(PROCESSES ${PROJECT_SOURCE_DIR}/tests/wine/processes.sh)
pair_queue_shell_quote(WINE WINEBOOT WINESERVER WINE_PREFIX WINE_TMPDIR PROJECT_BINARY_DIR WINE_PREFIX_END PROCESSES)
# Where the server keeps its socket, put into the runner and the fixture
# alike (wine_server_folder.sh), without its header.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/wine_server_folder.sh)
file(READ ${CMAKE_CURRENT_LIST_DIR}/wine_server_folder.sh WINE_SERVER_FOLDER)
string(REGEX REPLACE "^(#[^\n]*\n)*\n" "" WINE_SERVER_FOLDER "${WINE_SERVER_FOLDER}")
string(REGEX REPLACE "\n$" "" WINE_SERVER_FOLDER "${WINE_SERVER_FOLDER}")
# What the prefix is made by: the runner's own text, the paths and Wine's
# version. A prefix made otherwise (by an older runner, or another Wine) is
# made again.
file(READ ${CMAKE_CURRENT_LIST_DIR}/wine.in runner_text)
string(SHA256 WINE_RECIPE "${runner_text}${WINE_SERVER_FOLDER}${WINE}${WINEBOOT}${WINESERVER}${WINE_PREFIX}${PROJECT_BINARY_DIR}${wine_version}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.in ${WINE_RUNNER} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
