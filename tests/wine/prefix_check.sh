#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that the build's Wine prefix is whole, as the tests' Windows must
# be: the user's %TEMP% under the user's own folder, with a space and
# letters outside ASCII in its name; consoles of 120 x 30, with 9001 rows
# to scroll back; and the build folder as the drive P:, where the program
# is. The runner makes the prefix first, if it must.
# Run as: prefix_check.sh RUNNER
set -u
runner=$1
# cmd and reg write in the ANSI code page, Windows-1252 here, with CR LF.
said() {
    "$runner" "$@" 2>&1 | tr -d '\r' | iconv -f CP1252 -t UTF-8
}
wrong=

temp=$(said cmd /c echo %TEMP%)
[ "$temp" = "C:\\users\\$(id -un)\\Temp\\Tëmp ü" ] || wrong="$wrong
%TEMP% is $temp"
for value in WindowSize=0x1e0078 ScreenBufferSize=0x23290078; do
    name=${value%=*} wanted=${value#*=}
    said reg query 'HKCU\Console' /v "$name" | grep -qE "^ +$name +REG_DWORD +$wanted\$" || wrong="$wrong
the console's $name is not $wanted"
done
[ "$(said cmd /c 'if exist P:\pair_queue.exe echo there')" = there ] || wrong="$wrong
P:\\pair_queue.exe is not there"

# (printf, as a path's backslashes are no escapes: C:\users\nobody.)
if [ -n "$wrong" ]; then
    printf 'prefix_check.sh: the prefix is not whole:%s\n' "$wrong"
    exit 1
fi
printf 'prefix_check.sh: %%TEMP%% is %s, consoles are 120 x 30 with 9001 rows, P: is the build folder\n' "$temp"
