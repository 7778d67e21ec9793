#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that both binaries and every package come out the same, bit for
# bit, built again from the commit of SOURCE (make_release.sh builds them):
#   reprotest  reprotest builds them twice in copies of a clone, the second
#              time under all its variations but the user's, whose sudo
#              call fails on Debian 12: another build path, environment,
#              kernel, ASLR, number of CPUs, time, file order, host and
#              domain names, HOME, locale, PATH, time zone and umask
#   elsewhere  as root: built by another user than FIRST's owner, on
#              tmpfs, under umask 077, another time zone and locale, with
#              one job, seconds later, they must be those of the newcomer's
#              clone FIRST and of the README's .deb build in DEBS
# Run as: reproducible.sh reprotest|elsewhere SOURCE WORK [FIRST DEBS]
set -eu
check=$1 source=$2 work=$3
version=$(cd "$source" && dpkg-parsechangelog -S Version)
made="build/release/pair_queue build/release/pair_queue-$version-Linux.tar.gz build/release/pair_queue-$version.tar.gz"
made="$made build/mingw-i686/pair_queue.exe build/mingw-i686/pair_queue-$version-win32.zip"
debs="pair-queue_${version}_amd64.deb pair-queue-dbgsym_${version}_amd64.deb"
rm -rf "$work"
mkdir -p "$work"
# As root, the clones read a user's repository, which git trusts only when
# told: it is told so for this check's commands alone, in a global file of
# their own (the upload-pack that a clone runs reads no other setting).
printf '[safe]\n\tdirectory = *\n' >"$work/trust"
export GIT_CONFIG_GLOBAL="$work/trust"

case $check in
reprotest)
    git clone -q "$source" "$work/pair_queue"
    artifacts=$made
    for file in $debs; do
        artifacts="$artifacts build/deb/$file"
    done
    (cd "$work/pair_queue" && reprotest --variations=+all,-user_group -c "sh packaging/make_release.sh" . \
        "$artifacts")
    ;;
elsewhere)
    first=$4 from_deb=$5
    owner=$(stat -c %u "$first")
    user=nobody
    [ "$(id -u nobody)" != "$owner" ] || user=daemon
    again=$(mktemp -d /dev/shm/pair_queue.XXXXXX)
    trap 'rm -rf "$again"' EXIT
    # Files of its own, not hard links: the chown would reach the
    # repository's objects.
    git clone -q --no-hardlinks "$source" "$again/pair_queue"
    chown -R "$user" "$again"
    sleep 2 # a build that wrote the time into what it makes would write another second
    # The script is expanded by the sh that runs it, with the folder given.
    # shellcheck disable=SC2016
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env HOME="$again" TMPDIR="$again" TZ=Pacific/Kiritimati LC_ALL=de_DE.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL=1 \
        DEB_BUILD_OPTIONS=parallel=1 sh -c 'umask 077 && cd "$1/pair_queue" && exec sh packaging/make_release.sh' \
        sh "$again" >"$work/log" 2>&1 || {
        tail -n 80 "$work/log"
        echo "reproducible.sh: the build as $user failed"
        exit 1
    }
    for file in $made; do
        sha256sum "$first/$file" "$again/pair_queue/$file"
        cmp "$first/$file" "$again/pair_queue/$file"
    done
    for file in $debs; do
        sha256sum "$from_deb/$file" "$again/pair_queue/build/deb/$file"
        cmp "$from_deb/$file" "$again/pair_queue/build/deb/$file"
    done
    echo "built again as $user, on tmpfs, under umask 077, in another time zone and locale, with one job:" \
        "both binaries and every package are the same, bit for bit"
    ;;
*)
    echo "usage: $0 reprotest|elsewhere SOURCE WORK [FIRST DEBS]" >&2
    exit 2
    ;;
esac
rm -rf "$work"
