#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the Windows tree TREE (a newcomer's, built by the README) where
# its users are:
#   two-runs  its suite started a second time while the first runs (the
#             second a short run of it: its servers and ordinary runs):
#             the second waits for the first, saying so, and both pass
#   recipe    a prefix made by another recipe (an older runner, say, before
#             the P: drive) is made again at the next run, whole
#   winearch  a WINEARCH=win64 of the caller's does not stop the runner,
#             whose prefix is 32-bit
#   deep      given the newcomer's clone SOURCE, not a tree, in a folder of
#             the check's own: a tree at a path as long as Wine takes (the
#             most that configure names) makes its prefix and runs the
#             program; one a byte longer is refused at configure, naming
#             that most and where to build
#   first-run given SOURCE too, in a tree of its own: the first run of the
#             program, at a terminal, says that it makes the prefix, and how
#             long that takes, before it does; the next says nothing of it
# Each leaves nothing in the tree's winetmp/ but what the tree keeps.
# Run as: windows.sh two-runs|recipe|winearch TREE, windows.sh deep|first-run SOURCE
set -u
check=$1 tree=$2
here=$(cd "$(dirname "$0")/.." && pwd)
log=$tree/windows_check.log
case $check in deep | first-run) log=$tree/build/$check.log ;; esac

fail() {
    [ ! -f "$log" ] || cat "$log"
    echo "windows.sh: $*"
    exit 1
}

case $check in
two-runs)
    ctest --test-dir "$tree" >"$log.first" 2>&1 &
    first=$!
    # The second starts once the first's servers are up, its tests going.
    tries=0
    until [ -s "$tree/winetmp/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "the first run's servers did not start in 60 s"
        sleep 0.1
    done
    status=0
    ctest --test-dir "$tree" -V -R '^(Wine|OrdinaryRun)\.' >"$log" 2>&1 || status=$?
    wait "$first" || { cat "$log.first"; fail "the first run failed beside the second"; }
    [ "$status" -eq 0 ] || fail "the second run failed"
    grep -q "another run of this build's Windows tests is going on: waiting for it to end" "$log" ||
        fail "the second run did not say that it waited for the first"
    rm -f "$log.first"
    left=
    for kept in "$tree"/winetmp/* "$tree"/winetmp/.[!.]*; do
        case ${kept##*/} in home | mark | prefix.log | run.lock | server | "*" | ".[!.]*") ;; *) left="$left ${kept##*/}" ;; esac
    done
    [ -z "$left" ] || fail "the runs left in $tree/winetmp:$left"
    echo "a second run of the Windows suite waited for the first, saying so, and both passed, leaving nothing"
    ;;
recipe)
    echo "an older recipe" >"$tree/wineprefix/made"
    rm -f "$tree/wineprefix/dosdevices/p:"
    sh "$here/wine/prefix_check.sh" "$tree/wine" >"$log" 2>&1 || fail "the prefix was not made again, whole"
    echo "a prefix made by another recipe was made again, whole"
    ;;
winearch)
    said=$(WINEARCH=win64 "$tree/wine" cmd /c echo hi 2>&1 | tr -d '\r')
    [ "$said" = hi ] || fail "with WINEARCH=win64, the runner said: $said"
    echo "with WINEARCH=win64, the runner runs its 32-bit prefix"
    ;;
deep)
    source=$(cd "$tree" && pwd)
    mkdir -p "$source/build"
    work=$source/build/deep
    # What configure said, its lines joined as CMake wraps them.
    said() { tr -s ' \n' ' ' <"$log"; }
    rm -rf "$work"
    # A folder under WORK whose path is $1 bytes long, of names of at most
    # 100 bytes.
    at() {
        path=$work
        while [ $((${#path} + 101)) -lt "$1" ]; do path=$path/$(printf '%100s' '' | tr ' ' d); done
        path=$path/$(printf "%$(($1 - ${#path} - 1))s" '' | tr ' ' e)
        mkdir -p "$(dirname "$path")" && printf '%s\n' "$path"
    }
    deeper=$(at 4000) || fail "cannot make a folder 4000 bytes deep"
    (cd "$source" && LC_ALL=C cmake --preset mingw-i686 -B "$deeper" -DBUILD_TESTING=OFF) >"$log" 2>&1 &&
        fail "a tree 4000 bytes deep was configured"
    most=$(said | sed -n 's/.*no prefix in one of more than \([0-9][0-9]*\)\..*/\1/p')
    [ -n "$most" ] || fail "configure refused a tree 4000 bytes deep without naming the most that Wine takes"
    said | grep -qF 'Build it in a folder with a shorter path, for example: cmake --preset mingw-i686 -B ~/' ||
        fail "configure refused a tree 4000 bytes deep without saying where to build instead"
    rm -rf "$work"
    over=$(at $((most + 1))) || fail "cannot make a folder $((most + 1)) bytes deep"
    (cd "$source" && cmake --preset mingw-i686 -B "$over" -DBUILD_TESTING=OFF) >"$log" 2>&1 &&
        fail "a tree of $((most + 1)) bytes, more than the $most that configure names, was configured"
    said | grep -qF "has a path of $((most + 1)) bytes" || fail "a tree of $((most + 1)) bytes was refused otherwise"
    rm -rf "$work"
    deep=$(at "$most") || fail "cannot make a folder $most bytes deep"
    (cd "$source" && cmake --preset mingw-i686 -B "$deep" -DBUILD_TESTING=OFF &&
        cmake --build "$deep" --target pair_queue) >"$log" 2>&1 || fail "a tree of $most bytes did not build"
    lines=$("$deep/wine" "$deep/pair_queue.exe" 2>>"$log" | tr -d '\r' | grep -cE "$(cat "$here/output_line.ere")")
    [ "$lines" -eq 20 ] || fail "in a tree of $most bytes, the program under Wine printed $lines lines, not 20"
    # The prefix's server outlives the program by a few seconds: it ends now.
    mark=PAIR_QUEUE_WINE_TREE=$(cat "$deep/winetmp/mark")
    for _ in $(seq 100); do
        left=$(sh "$here/wine/processes.sh" "$mark")
        [ -n "$left" ] || break
        echo "$left" | xargs kill 2>/dev/null
        sleep 0.1
    done
    rm -rf "$work"
    echo "a Windows tree of $most bytes made its prefix and ran the program; one of $((most + 1)) bytes, or of" \
        "4000, was refused at configure, naming the most and where to build instead"
    ;;
first-run)
    work=$tree/build/first-run
    rm -rf "$work"
    (cd "$tree" && cmake --preset mingw-i686 -B "$work" -DBUILD_TESTING=OFF && cmake --build "$work" --target pair_queue) \
        >"$log" 2>&1 || fail "the tree of the program alone did not build"
    # At a terminal, as a user runs it: script gives the program one; the
    # path comes in the environment, never into the shell's words. (Wine's
    # console writes the terminal's escapes for its cursor, left out.)
    esc=$(printf '\033')
    for run in first next; do
        # shellcheck disable=SC2016 # the shell that script starts expands it
        WORK=$work script -qec 'exec "$WORK/wine" "$WORK/pair_queue.exe"' /dev/null |
            tr -d '\r' | sed "s/$esc\[[0-9;?]*[A-Za-z]//g" >"$work/$run" || fail "the $run run failed"
    done
    head -n 1 "$work/first" | grep -qE "^wine: making this tree's Wine prefix, once: about [0-9]+ s " ||
        fail "the first run did not say first that it makes the prefix, but: $(head -n 2 "$work/first")"
    [ "$(grep -cxEf "$here/output_line.ere" "$work/first")" -eq 20 ] || fail "the first run did not print its lines"
    grep -q "making" "$work/next" && fail "the next run said it makes the prefix again: $(head -n 1 "$work/next")"
    said=$(head -n 1 "$work/first")
    mark=PAIR_QUEUE_WINE_TREE=$(cat "$work/winetmp/mark")
    for _ in $(seq 100); do
        left=$(sh "$here/wine/processes.sh" "$mark")
        [ -n "$left" ] || break
        echo "$left" | xargs kill 2>/dev/null
        sleep 0.1
    done
    rm -rf "$work"
    echo "the first run at a terminal said \"$said\" before its lines; the next, nothing of it"
    ;;
*)
    echo "usage: $0 two-runs|recipe|winearch TREE, $0 deep|first-run SOURCE" >&2
    exit 2
    ;;
esac
rm -f "$log"
