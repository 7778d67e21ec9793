#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the release preset builds with the C++ compiler that a user
# names in CXX, named as a user names it (CXX=clang++), and that the
# README's test command then passes as many tests as the README says, in a
# fresh clone of the commit of its own; and that configuring the tree again
# with another CXX says that the tree keeps its own.
# Run as: compiler.sh SOURCE WORK README
set -u
source=$1 work=$2 readme=$3
want=$(sed -n 's/.*tests failed out of \([0-9][0-9]*\).*/\1/p' "$readme" | head -n 1)
rm -rf "$work"
mkdir -p "$work"
git clone -q --no-hardlinks "$source" "$work/pair_queue" || exit 1
cd "$work/pair_queue" || exit 1
log=$work/workflow.log
CXX=clang++ cmake --workflow --preset release >"$log" 2>&1 || { cat "$log"; echo "compiler.sh: the workflow failed with CXX=clang++"; exit 1; }
used=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/release/CMakeCache.txt)
case $used in
*clang++*) ;;
*) cat "$log"; echo "compiler.sh: with CXX=clang++ the release preset built with $used"; exit 1 ;;
esac
grep -q "100% tests passed, 0 tests failed out of $want\$" "$log" || { cat "$log"; echo "compiler.sh: not the README's $want tests passed"; exit 1; }
# A CXX that names another compiler than the tree was configured with is
# said, with how to have it.
CXX=g++ cmake --preset release >"$log" 2>&1 || { cat "$log"; exit 1; }
tr '\n' ' ' <"$log" | grep -q "not with the environment's CXX, g++\. To build with that" ||
    { cat "$log"; echo "compiler.sh: configure did not say that it kept its compiler, not CXX=g++"; exit 1; }
# A generator named in the environment, which the preset overrules, is
# said, with how to have it; and that way has it.
CMAKE_GENERATOR="Unix Makefiles" cmake --preset release --fresh >"$log" 2>&1 || { cat "$log"; exit 1; }
tr '\n' ' ' <"$log" | grep -q "not with the environment's *CMAKE_GENERATOR, Unix Makefiles" ||
    { cat "$log"; echo "compiler.sh: configure did not say that it overruled CMAKE_GENERATOR"; exit 1; }
cmake --preset release --fresh -G "Unix Makefiles" >"$log" 2>&1 || { cat "$log"; exit 1; }
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' build/release/CMakeCache.txt ||
    { cat "$log"; echo "compiler.sh: -G did not give the generator it names"; exit 1; }
cd "$source" && rm -rf "$work"
echo "with CXX=clang++, the release preset builds with $used and passes the README's $want tests;" \
    "another CXX after is said to be set aside; a CMAKE_GENERATOR it overrules is said, and -G has it"
