# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The program's builds as its users make them: in a fresh clone of the
# commit, made and built by the README's own commands (documented.py); what
# the publishing guide makes of those trees is the release's to check
# (packaging/checks). Each tree is built
# once, by the commands that make it (a fixture), and the checks of it
# follow; those that write in a tree take it in turn (RESOURCE_LOCK).

set(newcomer ${build}/newcomer)
set(clone ${newcomer}/pair_queue)
set(release ${clone}/build/release)
set(windows ${clone}/build/mingw-i686)
set(readme ${source}/README.md)
set(documented python3 ${here}/documented.py)
# What a line of the program's output is, as an extended regular expression.
set(output_line_file ${source}/tests/output_line.ere)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${output_line_file})
file(STRINGS ${output_line_file} output_line LIMIT_COUNT 1)

pair_queue_check(NAME Readme.QuickStart LABELS readme NEEDS git python3 FIXTURES_SETUP newcomer
    RESOURCE_LOCK release_tree COST 200
    COMMAND ${documented} ${readme} quick-start ${newcomer} --fresh --clone-from ${source}
            "--stderr=[^\\n]*'pair_queue'[^\\n]*\\n([^\\n]*\\n)?" "--matches=((${output_line})\\n){20}$")
pair_queue_check(NAME Readme.TestCommand LABELS readme NEEDS python3 FIXTURES_REQUIRED newcomer
    FIXTURES_SETUP release_tree RESOURCE_LOCK release_tree
    COMMAND ${documented} ${readme} test ${clone} "--says=It ends `(100% tests passed, 0 tests failed out of [0-9]+)`"
            "--lacks=\\*\\*\\*Skipped|Not Run|\\*\\*\\*Failed")
pair_queue_check(NAME Readme.FakedClockIsNamedOnce LABELS readme NEEDS faketime FIXTURES_REQUIRED release_tree
    RESOURCE_LOCK release_tree
    COMMAND sh ${here}/faked_clock.sh ${CMAKE_CTEST_COMMAND} ${release})
pair_queue_check(NAME Readme.FullDisk LABELS readme NEEDS python3 FIXTURES_REQUIRED newcomer
    COMMAND ${documented} ${readme} full-disk ${clone})
# A tree from before the user presets turned the developers' checks off
# comes back to the README's suite.
pair_queue_check(NAME Readme.OldTreeConfiguredAgainHoldsTheReadmesTests LABELS readme FIXTURES_REQUIRED release_tree
    RESOURCE_LOCK release_tree
    COMMAND sh ${here}/old_tree.sh ${clone} ${readme})
pair_queue_check(NAME Limits.ReleaseTree LABELS limits readme FIXTURES_REQUIRED release_tree
    COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD=${release} -P ${here}/time_limits.cmake)

# The Windows section, as on a user's desktop: the first run makes the
# Wine prefix, and must show no window and write nothing in the home.
pair_queue_check(NAME Readme.Windows LABELS readme windows
    NEEDS python3 i686-w64-mingw32-g++-win32 wine Xvfb FIXTURES_REQUIRED newcomer FIXTURES_SETUP windows_tree
    RESOURCE_LOCK windows_tree COST 110
    COMMAND python3 ${here}/desktop.py ${newcomer}/desktop-home -- ${documented} ${readme} windows ${clone}
            "--matches=\\n100% tests passed, 0 tests failed out of [0-9]+\\n"
            "--matches=\\nThe following tests did not run:\\n\\t +[0-9]+ - OutputLimit\\.[A-Za-z]+ \\(Skipped\\)\\n(?!\\t)"
            "--matches=((${output_line})\\r\\n){20}$" "--lacks=Could NOT find|Found Python"
            "--matches=\\n-- The first run of the tests makes the Wine prefix [^\\n]*: once, in about [0-9]+ s\\n")
pair_queue_check(NAME Limits.WindowsTree LABELS limits windows FIXTURES_REQUIRED windows_tree
    COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD=${windows} -P ${here}/time_limits.cmake)
# Where the Windows tree's users are: a second run beside the first, a
# prefix made by another recipe, a WINEARCH of their own, a folder deeper
# than Wine takes.
foreach(case_and_name IN ITEMS two-runs:TwoRunsInOneTreeTakeTurns recipe:PrefixOfAnotherRecipeIsMadeAgain
                              winearch:CallersWinearchIsSetAside)
    string(REPLACE ":" ";" case_and_name ${case_and_name})
    list(GET case_and_name 0 case)
    list(GET case_and_name 1 name)
    pair_queue_check(NAME Windows.${name} LABELS windows FIXTURES_REQUIRED windows_tree RESOURCE_LOCK windows_tree
        COMMAND sh ${here}/windows.sh ${case} ${windows})
endforeach()
# (In trees of their own.)
pair_queue_check(NAME Windows.TreeTooDeepForWineIsRefusedAtConfigure LABELS windows
    NEEDS i686-w64-mingw32-g++-win32 wine FIXTURES_REQUIRED newcomer
    COMMAND sh ${here}/windows.sh deep ${clone})
pair_queue_check(NAME Windows.FirstRunSaysItMakesThePrefix LABELS windows
    NEEDS i686-w64-mingw32-g++-win32 wine script FIXTURES_REQUIRED newcomer
    COMMAND sh ${here}/windows.sh first-run ${clone})

# The page's runs of the Windows program are the .exe's own, under Wine.
pair_queue_check(NAME Docs.EnginePrintsTheWindowsProgramsLines LABELS docs windows NEEDS node wine
    FIXTURES_REQUIRED windows_tree RESOURCE_LOCK windows_tree
    COMMAND sh ${source}/doc/checks/engine_lines.sh windows ${source}/doc/heap_engine.js
            ${source}/doc/checks/heap_engine_test.js
            ${windows}/wine ${windows}/pair_queue_with_stand_ins.exe)

# Interrupted at any moment, on a busy machine, nothing is left running:
# the Windows prefix's making and suite, the licence and the page's checks.
# Each sweep of Wine's has a Windows tree of its own, made as the README
# makes the Windows tree, so that they run beside each other and beside
# the checks of the README's: the making at moments of its time, and as
# each of its parts begins (of the program alone), and the suite as it
# runs, and as its servers stop.
foreach(moments IN ITEMS time parts)
    if(moments STREQUAL "time")
        set(name AtMomentsOfItsTime)
        set(cost 55)
    else()
        set(name AsEachPartBegins)
        set(cost 100)
    endif()
    pair_queue_check(NAME Interrupt.WinePrefixMaking${name} LABELS interrupt
        NEEDS i686-w64-mingw32-g++-win32 wine FIXTURES_REQUIRED newcomer TIMEOUT 1800 COST ${cost}
        COMMAND bash ${here}/interrupt.sh prefix-${moments} ${clone} ${clone}/build/mingw-i686-sweep-${moments})
endforeach()
foreach(moments IN ITEMS run stop)
    if(moments STREQUAL "run")
        set(name AsItRuns)
        set(cost 100)
    else()
        set(name AsItsServersStop)
        set(cost 60)
    endif()
    pair_queue_check(NAME Interrupt.WindowsSuite${name} LABELS interrupt NEEDS i686-w64-mingw32-g++-win32 wine Xvfb
        FIXTURES_REQUIRED newcomer TIMEOUT 1800 COST ${cost}
        COMMAND bash ${here}/interrupt.sh suite-${moments} ${clone} ${clone}/build/mingw-i686-sweep-suite-${moments})
endforeach()
pair_queue_check(NAME Interrupt.LicenceCheck LABELS interrupt NEEDS reuse TIMEOUT 900
    COMMAND bash ${here}/interrupt.sh licence ${build})
pair_queue_check(NAME Interrupt.WithoutTmpdirFailsAtOnceLeavingNothing LABELS interrupt
    COMMAND sh ${here}/interrupt_tmpdir.sh ${here}/interrupt.sh ${build})
pair_queue_check(NAME Interrupt.PageCheck LABELS interrupt NEEDS python3/selenium chromium chromedriver
    FIXTURES_REQUIRED docs TIMEOUT 900 COST 30
    COMMAND bash ${here}/interrupt.sh page ${build})


# The README's installs: folders 0755 whatever the umask; as root, in
# layers of the check's own over /usr/local and the whole system, the
# static program from the tree and the tarball, and the .deb, each removed
# by the README's command.
pair_queue_check(NAME Install.FoldersAreOpenWhateverTheUmask LABELS install FIXTURES_REQUIRED release_tree
    RESOURCE_LOCK release_tree
    COMMAND sh ${here}/install.sh umask ${clone} ${build}/install/umask)
pair_queue_check(NAME Install.ReadmeStaticInstallAndRemoval LABELS install root NEEDS root python3
    FIXTURES_REQUIRED packages RESOURCE_LOCK release_tree
    COMMAND sh ${here}/install.sh static ${clone} ${build}/install/static)
pair_queue_check(NAME Install.ReadmeDebInstallAndPurge LABELS install debian root NEEDS root python3
    FIXTURES_REQUIRED deb
    COMMAND sh ${here}/install.sh deb ${build}/deb/pair_queue ${build}/install/deb ${build}/deb)

# The benchmark's short mode: the release build within its budget.
pair_queue_check(NAME Bench.ReleaseWithinItsBudget LABELS bench NEEDS python3 hyperfine valgrind
    FIXTURES_REQUIRED release_tree RESOURCE_LOCK release_tree
    COMMAND python3 ${clone}/bench/run --short)


# The guide's commands: the plain configure, and CI's from a clone of
# another user's (as root).
pair_queue_check(NAME Guide.PlainConfigure LABELS guide NEEDS python3 FIXTURES_REQUIRED newcomer
    COMMAND ${documented} ${source}/CONTRIBUTING.md plain ${clone}
            "--matches=\\n100% tests passed, 0 tests failed out of [0-9]+\\n" "--lacks=\\*\\*\\*Skipped|Not Run")
pair_queue_check(NAME Guide.CiCommandClonesAnotherUsersClone LABELS guide root NEEDS root git python3
    COMMAND sh ${here}/guide_ci.sh ${source} ${build}/guide_ci)

# The page for a run of one's own, as the README writes it.
pair_queue_check(NAME Readme.OwnRunsPage LABELS readme docs NEEDS python3 FIXTURES_REQUIRED newcomer
    RESOURCE_LOCK release_tree
    COMMAND sh ${here}/own_page.sh ${clone} ${readme})
