#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the source package PACKAGE that the build made of the checkout
# SOURCE, in a folder WORK of the check's own, made anew:
#   files     it holds the commit's tracked files, under one folder, and
#             nothing else
#   settings  made again in a clone whose git is told, in the system's, the
#             user's and the clone's own settings, to turn line ends to
#             CR LF, to leave a file out and to use another gzip, it is the
#             same, byte for byte
#   unpacked  unpacked away from git, its release workflow builds it and
#             passes its tests
# Run as: source_package.sh files|settings|unpacked PACKAGE SOURCE WORK
set -eu
check=$1 package=$2 source=$3 work=$4
name=$(basename "$package" .tar.gz)
rm -rf "$work"
mkdir -p "$work"

case $check in
files)
    tar -tzf "$package" | grep -v '/$' | sort >"$work/held"
    git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|$name/|" | sort >"$work/tracked"
    diff "$work/tracked" "$work/held"
    echo "$package holds the commit's $(wc -l <"$work/tracked") files, and nothing else"
    ;;
settings)
    git clone -q "$source" "$work/clone"
    mkdir -p "$work/home" "$work/clone/.git/info"
    printf '[core]\n\tautocrlf = true\n\tattributesFile = %s\n[tar "tar.gz"]\n\tcommand = gzip -c -1\n' \
        "$work/attributes" >"$work/home/.gitconfig"
    echo 'README.md export-ignore' >"$work/attributes"
    cp "$work/home/.gitconfig" "$work/system"
    git -C "$work/clone" config core.autocrlf true
    git -C "$work/clone" config tar.tar.gz.command 'gzip -c -9'
    echo 'CONTRIBUTING.md export-ignore' >"$work/clone/.git/info/attributes"
    (
        cd "$work/clone"
        export HOME="$work/home" GIT_CONFIG_SYSTEM="$work/system"
        cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
        cmake --build build --target source_package >/dev/null
    )
    cmp "$package" "$work/clone/build/$name.tar.gz"
    echo "made under CR LF, an export-ignore and another gzip in every git setting, it is the same, byte for byte"
    ;;
unpacked)
    tar -xzf "$package" -C "$work"
    cd "$work/$name"
    cmake --workflow --preset release
    ;;
*)
    echo "usage: $0 files|settings|unpacked PACKAGE SOURCE WORK" >&2
    exit 2
    ;;
esac
rm -rf "$work"
