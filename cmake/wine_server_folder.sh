# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT
# shellcheck shell=sh

# Put into the Wine runner and the Windows tests' fixture as they are made
# (wine.cmake), and run by each before it starts any of Wine: Debian's Wine keeps its server's socket in the folder that the
# prefix's file wineserver names, by a path from TMPDIR, or from /tmp where
# TMPDIR is unset, as it must be for Wine 10 (wine.cmake); the first Wine
# to find no such file makes a folder in /tmp and names it there. Where
# TMPDIR is unset, the file names the build's own folder winetmp/server
# instead, by its path from /tmp, so that Wine leaves nothing in /tmp.
# shellcheck disable=SC2154 # set by the script it is put into
server_folder() {
    [ "$server_in_tmpdir" = no ] || return 0
    mkdir -p "$WINEPREFIX" || return 1
    [ -d "$winetmp/server" ] || mkdir -m 0700 "$winetmp/server" || return 1
    # /tmp, as the kernel finds it, with each of its folders taken back by ..
    up=$(cd /tmp && pwd -P | sed 's|[^/][^/]*|..|g; s|^/||') || return 1
    [ "$(cat "$WINEPREFIX/wineserver" 2>/dev/null)" != "$up$winetmp/server" ] || return 0
    rm -f "$WINEPREFIX/wineserver" &&
        printf '%s' "$up$winetmp/server" >"$WINEPREFIX/wineserver" &&
        chmod 0400 "$WINEPREFIX/wineserver"
}
