# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The program's builds as its users make them: in a newcomer's clone of the
# commit, made and built by the README's own commands (documented.py), and
# then what the publishing guide makes of those trees. Each tree is built
# once, by the commands that make it (a fixture), and the checks of it
# follow; those that write in a tree take it in turn (RESOURCE_LOCK).

set(newcomer ${build}/newcomer)
set(clone ${newcomer}/pair_queue)
set(release ${clone}/build/release)
set(windows ${clone}/build/mingw-i686)
set(readme ${source}/README.md)
set(documented python3 ${here}/documented.py)
# The address the README's clone names, for the publishing guide to set.
set(address https://pair-queue.invalid/pair_queue.git)

pair_queue_check(NAME Readme.QuickStart LABELS readme NEEDS git python3 FIXTURES_SETUP newcomer
    RESOURCE_LOCK release_tree
    COMMAND ${documented} ${readme} quick-start ${newcomer} --fresh --replace ${address}=${source}
            "--stderr=Cloning into 'pair_queue'\\.\\.\\.\ndone\\.\n" "--matches=(\\{[0-9]{1,2},[0-9]{2}\\}\n){20}$")
pair_queue_check(NAME Readme.TestCommand LABELS readme NEEDS python3 FIXTURES_REQUIRED newcomer
    FIXTURES_SETUP release_tree RESOURCE_LOCK release_tree
    COMMAND ${documented} ${readme} test ${clone} "--says=It ends `(100% tests passed, 0 tests failed out of [0-9]+)`"
            "--lacks=\\*\\*\\*Skipped|Not Run|\\*\\*\\*Failed")
pair_queue_check(NAME Readme.FullDisk LABELS readme NEEDS python3 FIXTURES_REQUIRED newcomer
    COMMAND ${documented} ${readme} full-disk ${clone})
pair_queue_check(NAME Limits.ReleaseTree LABELS limits readme FIXTURES_REQUIRED release_tree
    COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD=${release} -P ${here}/time_limits.cmake)

# The Windows section, as on a user's desktop: the first run makes the
# Wine prefix, and must show no window and write nothing in the home.
pair_queue_check(NAME Readme.Windows LABELS readme windows
    NEEDS python3 i686-w64-mingw32-g++-win32 wine Xvfb FIXTURES_REQUIRED newcomer FIXTURES_SETUP windows_tree
    RESOURCE_LOCK windows_tree
    COMMAND python3 ${here}/desktop.py ${newcomer}/desktop-home -- ${documented} ${readme} windows ${clone}
            "--matches=\n100% tests passed, 0 tests failed out of [0-9]+\n"
            "--matches=\nThe following tests did not run:\n\t +[0-9]+ - OutputLimit\\.[A-Za-z]+ \\(Skipped\\)\n\n"
            "--matches=(\\{[0-9]{1,2},[0-9]{2}\\}\r\n){20}$")
pair_queue_check(NAME Limits.WindowsTree LABELS limits windows FIXTURES_REQUIRED windows_tree
    COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD=${windows} -P ${here}/time_limits.cmake)
