#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the release build in odd folders, each a clone of the commit of
# SOURCE in WORK, made anew:
#   link       reached through a symbolic link, the checkout makes the same
#              program and installs the same files as reached directly
#   read-only  a checkout that cannot be written: never built, CMake's own
#              line for it is the README's; built, configuring in it
#              says so; the README's commands build and test a copy of it
#              of one's own (README), twice over, with no copy in the copy
#   refused    a folder whose path holds a ;, a # or $(NAME), which CMake
#              cannot take: configure refuses it at once, naming it, and
#              writes nothing outside the build folder
# Run as: folders.sh link|read-only|refused SOURCE WORK [README]
set -u
check=$1 source=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
log=$work/log

fail() {
    [ ! -f "$log" ] || tail -n 40 "$log"
    echo "folders.sh: $*"
    exit 1
}

# Whether the log (or FILE) says TEXT: CMake folds its messages' lines
# where the words fall, which the paths decide. Run as: said TEXT [FILE]
said() { tr '\n' ' ' <"${2:-$log}" | tr -s ' ' | grep -qF "$1"; }

case $check in
link)
    git clone -q "$source" "$work/real/pair_queue"
    ln -s real "$work/link"
    for via in link real; do
        rm -rf "$work/real/pair_queue/build"
        (cd "$work/$via/pair_queue" && cmake --preset release && cmake --build --preset release --target pair_queue &&
            cmake --install build/release --prefix "$work/installed-$via") >"$log" 2>&1 ||
            fail "the build through $via failed"
    done
    diff -r "$work/installed-link" "$work/installed-real" >"$log" 2>&1 ||
        fail "through a symbolic link, the install differs from the one made directly"
    echo "through a symbolic link, the program and every file installed are the same, byte for byte"
    ;;
read-only)
    readme=$4
    # A copy of its own: a clone's hard links to the repository's objects
    # would take the modes changed below to the repository itself.
    git clone -q --no-hardlinks "$source" "$work/ro/pair_queue"
    [ -z "$(find "$work/ro/pair_queue/.git/objects" -type f -links +1)" ] ||
        fail "the checkout shares its objects' files with the repository it was cloned from"
    # Never built, it stops in CMake itself, before any of the project's
    # code runs: the README quotes CMake's line for it.
    chmod -R a-w "$work/ro/pair_queue"
    if (cd "$work/ro/pair_queue" && LC_ALL=C cmake --preset release) >"$log" 2>&1; then
        chmod -R u+w "$work/ro"
        fail "configure wrote into a checkout never built that cannot be written"
    fi
    chmod -R u+w "$work/ro/pair_queue"
    cmake_said="Unable to (re)create the private pkgRedirects directory"
    said "$cmake_said" || fail "CMake did not say \"$cmake_said\" in a checkout never built that cannot be written"
    said "\"$cmake_said\"" "$readme" || fail "the README does not quote \"$cmake_said\""
    (cd "$work/ro/pair_queue" && cmake --preset release) >"$log" 2>&1 || fail "the first configure failed"
    chmod -R a-w "$work/ro/pair_queue"
    if (cd "$work/ro/pair_queue" && cmake --preset release) >"$log" 2>&1; then
        chmod -R u+w "$work/ro"
        fail "configure wrote into a checkout that cannot be written"
    fi
    said "cannot be written: build from a copy of the sources of your own" || {
        chmod -R u+w "$work/ro"
        fail "configuring in a checkout that cannot be written did not say so"
    }
    for run in 1 2; do
        python3 "$here/documented.py" "$readme" read-only "$work/ro" --home "$work/home" \
            "--matches=\\n100% tests passed, 0 tests failed out of [0-9]+\\n" >"$log" 2>&1 || {
            chmod -R u+w "$work/ro"
            fail "the README's commands for a checkout that cannot be written failed, run $run"
        }
    done
    chmod -R u+w "$work/ro"
    [ -x "$work/home/pair_queue-copy/build/release/pair_queue" ] || fail "the README's commands built no program"
    [ ! -e "$work/home/pair_queue-copy/pair_queue" ] || fail "the README's commands made a copy in the copy"
    echo "a checkout that cannot be written says so, built or never built, and is built and tested from a copy, twice over"
    ;;
refused)
    # The $(NAME) is the folder's name, not the shell's to expand.
    # shellcheck disable=SC2016
    for name in 'bad;folder' 'bad#folder' 'bad$(NAME)folder'; do
        git clone -q "$source" "$work/$name/pair_queue"
        (cd "$work/$name/pair_queue" && cmake --preset release) >"$log" 2>&1 && fail "configure took the folder $name"
        said "path holds" || fail "configure did not name what it cannot take in $name"
        [ ! -e "$work/bad" ] || fail "configure wrote outside its folder, into $work/bad"
        echo "configure refuses the folder $name, saying so"
    done
    ;;
*)
    echo "usage: $0 link|read-only|refused SOURCE WORK [README]" >&2
    exit 2
    ;;
esac
rm -rf "$work"
