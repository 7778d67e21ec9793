#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Runs one developer check (check.cmake adds each as a test). Each tool it
# NEEDS is looked up now, as it runs, so that a tool installed after the
# build was configured is found. When one is missing, the check skips: it
# says why, naming the Debian package that brings it, and ends with status
# 77, which CTest takes for a skip (SKIP_RETURN_CODE). Under CI, which
# installs them all, that is a failure instead. The command then runs with
# each tool's path in the environment as PAIR_QUEUE_TOOL_<NAME> (upper case,
# - and . as _, + as X), and its first word, when it names a tool, replaced
# by that path. A command that finds it cannot run here (Debian's archive
# out of reach, say) says why and ends with status 77: it skips, or fails
# under CI, the same way.
#
# A tool is a program on the PATH, or one of:
#   python3/MODULE  a python3 that imports MODULE: the first on the PATH
#                   that does, else the system's /usr/bin/python3
#   root            the check runs as root
#   user            the check runs as a user other than root, whom modes bind
#   userns          the check can make namespaces of its own (unshare -r)
#   file:PATH       the file PATH exists (the package named is how to get it)
#
# Run as: sh run.sh [<tool>=<package>...] -- <command>...

set -u
set -f

# The CTest that runs this check, by its number and when it started, for
# the check's own watch (doc/checks/browser.py): a check that starts once
# that CTest has gone would take whoever adopted it for CTest.
started() {
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 20
}
PAIR_QUEUE_CTEST="$PPID $(started "$PPID")"
export PAIR_QUEUE_CTEST

missing=""
lacks() {
    missing="${missing:+$missing, }$1"
}

# A python3 that imports the module $1: the first of the PATH's that does,
# else /usr/bin/python3 (a version manager's python3 often comes first, and
# lacks Debian's modules).
python_with() {
    saved=$IFS
    IFS=:
    for folder in $PATH /usr/bin; do
        if [ -n "$folder" ] && [ -x "$folder/python3" ] && "$folder/python3" -c "import $1" >/dev/null 2>&1; then
            IFS=$saved
            printf '%s\n' "$folder/python3"
            return 0
        fi
    done
    IFS=$saved
    return 1
}

# The needs, an argument each, come before the --, and the command after it.
needs=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    needs="$needs$1
"
    shift
done
shift
newline='
'
IFS=$newline
for need in $needs; do
    IFS=" 	$newline"
    tool=${need%%=*}
    package=${need#*=}
    case $tool in
    root)
        [ "$(id -u)" -eq 0 ] || lacks "root: run it as root (CI does)"
        continue
        ;;
    user)
        [ "$(id -u)" -ne 0 ] || lacks "a user other than root, whom a folder's modes bind (CI runs it so)"
        continue
        ;;
    userns)
        unshare -r true >/dev/null 2>&1 ||
            lacks "namespaces of its own (unshare -r), which this system does not give a user here"
        continue
        ;;
    file:*)
        [ -e "${tool#file:}" ] || lacks "${tool#file:} ($package)"
        continue
        ;;
    python3/*)
        found=$(python_with "${tool#python3/}") || found=""
        tool=python3
        ;;
    *)
        found=$(command -v "$tool") || found=""
        case $found in
        /*) ;;
        *) found="" ;;
        esac
        ;;
    esac
    if [ -z "$found" ]; then
        lacks "$tool (on Debian: apt-get install $package)"
        continue
    fi
    export "PAIR_QUEUE_TOOL_$(printf '%s' "$tool" | tr 'a-z.+-' 'A-Z_X_')=$found"
    if [ "$1" = "$tool" ]; then
        shift
        set -- "$found" "$@"
    fi
done
IFS=" 	$newline"

# Under CI, whose hosts have all that the checks need, a skip would hide a
# gap: there a check that cannot run fails.
cannot_run() {
    if [ -n "${CI+set}" ]; then
        echo "run.sh: $1: under CI a check that cannot run fails"
        exit 1
    fi
    echo "run.sh: $1: the check is skipped"
    exit 77
}

[ -z "$missing" ] || cannot_run "this check needs $missing"

# CTest may have gone while the tools were looked up.
[ "$(started "$PPID")" = "${PAIR_QUEUE_CTEST#* }" ] || { echo "run.sh: the CTest that started this check has gone"; exit 1; }
status=0
"$@" || status=$?
case $status in
0) ;;
77) cannot_run "this check cannot run here, as it says above" ;;
*)
    echo "run.sh: the check failed ($status)"
    exit 1
    ;;
esac
