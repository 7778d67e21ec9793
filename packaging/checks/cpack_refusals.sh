#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks what CPack refuses in the release tree TREE, which it has packed:
#   offline     with no network at all (a network namespace of its own),
#               making the tarball, which needs Debian's archive, fails
#               within 10 s, says that the archive could not be reached,
#               and keeps nothing of the index; online again, the same
#               command works in the same tree
#   half-built  without its NOTICE, which the build makes, the tree is not
#               packed, and cpack names what is missing; the NOTICE is put
#               back after
# Run as: cpack_refusals.sh offline|half-built TREE
set -u
check=$1 tree=$2
log=$tree/cpack_refusals.log
cd "$tree" || exit 1

fail() {
    cat "$log"
    echo "cpack_refusals.sh: $*"
    exit 1
}

case $check in
offline)
    rm -rf apt
    began=$(date +%s)
    if unshare -rn cpack --config CPackConfig.cmake >"$log" 2>&1; then
        fail "offline, cpack made the package"
    fi
    took=$(($(date +%s) - began))
    grep -q "Debian's archive could not be reached" "$log" || fail "offline, cpack did not say why it failed"
    [ "$took" -le 10 ] || fail "offline, cpack took $took s to fail"
    [ ! -e apt ] || fail "offline, cpack kept what it had of the index, in $tree/apt"
    echo "offline, cpack failed in $took s, saying that Debian's archive could not be reached, and kept nothing"
    cpack --config CPackConfig.cmake >"$log" 2>&1 || fail "online again, cpack failed"
    echo "online again, cpack made the package in the same tree"
    ;;
half-built)
    mv notices/NOTICE notices/NOTICE.aside || exit 1
    status=0
    cpack --config CPackConfig.cmake >"$log" 2>&1 || status=$?
    mv notices/NOTICE.aside notices/NOTICE
    [ "$status" -ne 0 ] || fail "cpack packed a tree that lacks the NOTICE"
    grep -q "The package would lack share/doc/pair_queue/NOTICE" "$log" || fail "cpack did not name what is missing"
    echo "without its NOTICE, the tree is not packed, and cpack names what is missing"
    ;;
*)
    echo "usage: $0 offline|half-built TREE" >&2
    exit 2
    ;;
esac
rm -f "$log"
