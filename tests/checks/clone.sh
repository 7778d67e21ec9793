#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks a clone of the commit of SOURCE as a developer's may be, in WORK:
# made with core.autocrlf=true, as on Windows; copied through a file
# system without modes, so that no file may be run by its mode; and with an
# editor's settings, notes and a build folder of another name lying in it.
# Every tracked text file keeps LF line ends (.gitattributes); CI's list of
# steps reads; and the developers' build there configures, builds, and
# passes the checks of the repository, the documents and the source
# package, each of which runs scripts and reads every file. The page's
# plays are not asked again: the clone's page is the checkout's, byte for
# byte (Docs.PageIsWrittenAsCommitted, and the line ends above), and its
# check's scripts start here all the same (Docs.PagesBrowserStartsUnder
# AnyTmpdir); nor whether the checks catch the faults they plant in a
# copy; nor the checks of a newcomer's clone of this one, which the
# clone's settings do not reach.
# Run as: clone.sh SOURCE WORK
set -u
source=$1 work=$2
clone=$work/pair_queue
rm -rf "$work"
mkdir -p "$work"
log=$work/log

fail() {
    [ ! -f "$log" ] || tail -n 60 "$log"
    echo "clone.sh: $*"
    exit 1
}

git -c core.autocrlf=true clone -q "$source" "$clone" || fail "the clone failed"
git -C "$clone" config core.autocrlf true
crlf=$(git -C "$clone" ls-files --eol | grep -vE '^i/(lf|-text|none) +w/(lf|-text|none) ')
[ -z "$crlf" ] || fail "with core.autocrlf=true, these are not checked out with LF line ends:
$crlf"
git -C "$clone" ls-files -z | (cd "$clone" && xargs -0 chmod a-x) || fail "the modes could not be taken off"
mkdir -p "$clone/.vscode" "$clone/build2"
echo '{ "editor.tabSize": 4 }' >"$clone/.vscode/settings.json"
echo "things to do" >"$clone/notes.txt"
echo "a build moved aside" >"$clone/build2/CMakeCache.txt"
bash "$clone/.ci/run" --list >"$log" 2>&1 || fail "CI's list of steps does not read"
# The page's check's axe-core, which npm put in the checkout, untracked.
[ ! -d "$source/doc/checks/axe/node_modules" ] ||
    ln -s "$source/doc/checks/axe/node_modules" "$clone/doc/checks/axe/node_modules"
(cd "$clone" && cmake --preset dev && cmake --build --preset dev &&
    ctest --preset dev -L '^(licence|format|shell|python|guide|source|manual|docs)$' -LE '^(root|readme|windows)$' \
        -E '^(Docs\.(PagePlaysTheRunByTheHeapsLaws|[A-Za-z]+CatchesEveryPlantedFault)|Guide\.PlainConfigure)$') \
    >"$log" 2>&1 ||
    fail "the developers' checks failed in the clone"
grep -E '^[0-9]+% tests passed' "$log"
echo "a clone made with core.autocrlf=true, with no file runnable and untracked files in it, passes its checks"
rm -rf "$work"
