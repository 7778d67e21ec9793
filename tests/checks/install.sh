#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the installs that the README gives, of the fresh clone CLONE (for
# deb, the clone that built the .deb):
#   umask   cmake --install, under umask 077, into a folder of WORK: every
#           folder it makes is 0755, every file 0644 or, for the program,
#           0755, as a package's are
#   static  as root, the README's install from the release tree and from
#           the tarball, each then removed by the README's command, in
#           /usr/local, seen through a layer of this check's own in a mount
#           namespace of its own, so that the system's is never touched:
#           each installs the program, its manual page and its documents,
#           and the install leaves no file of root's in the build tree; the
#           removal leaves /usr/local as it was
#   deb     as root, the README's install and purge of the .deb that DEB_DIR
#           holds beside the clone that made it, in a layer over the whole
#           system, in a namespace of its own: the install puts pair_queue on
#           the PATH, with its manual page; the purge removes it whole
# Run as: install.sh umask|static|deb CLONE WORK [DEB_DIR]
set -eu
check=$1 clone=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
readme=$clone/README.md
release=$clone/build/release

fail() {
    echo "install.sh: $*" >&2
    exit 1
}

case $check in
umask)
    rm -rf "$work"
    (umask 077 && cmake --install "$release" --prefix "$work/usr/local" >/dev/null)
    wrong=$(find "$work/usr/local" -mindepth 1 \( \( -type d ! -perm 0755 \) -o \
        \( -type f ! -perm 0644 ! \( -path '*/bin/pair_queue' -perm 0755 \) \) \) -printf '%P %m\n')
    [ -z "$wrong" ] || fail "under umask 077, cmake --install made these with other modes:
$wrong"
    echo "under umask 077, cmake --install made every folder 0755 and every file 0644, the program 0755"
    rm -rf "$work"
    ;;
static)
    [ "$(id -u)" -eq 0 ] || fail "this check runs as root"
    rm -rf "$work"
    mkdir -p "$work"
    # The README's commands run in a mount namespace whose /usr/local is a
    # layer over the system's, which they change alone. The script is the
    # namespace's sh's to expand, with the paths given as its arguments.
    # shellcheck disable=SC2016
    exec unshare -m sh -eu -c '
        work=$1 clone=$2 release=$3 readme=$4 here=$5
        mount --make-rprivate /
        mount -t tmpfs tmpfs "$work"
        # The layer named from within its folder: mount takes a quote in
        # an option for its own.
        cd "$work" && mkdir upper scratch
        mount -t overlay overlay -o lowerdir=/usr/local,upperdir=upper,workdir=scratch /usr/local
        # Every file and folder of /usr/local, with its mode and owner, and
        # each file with its size.
        listing() {
            { find /usr/local -type d -printf "%P/ %m %u:%g\n"; find /usr/local ! -type d -printf "%P %m %u:%g %s\n"; } |
                LC_ALL=C sort
        }
        run() { python3 "$here/documented.py" "$readme" static "$1" --line "$2" --merged >"$work/said" ||
            { cat "$work/said"; exit 1; }; }
        installed() {
            for file in bin/pair_queue share/man/man1/pair_queue.1 share/doc/pair_queue/README.md \
                share/doc/pair_queue/LICENSE share/doc/pair_queue/NOTICE share/doc/pair_queue/queue.html \
                share/doc/pair_queue/heap.md share/doc/pair_queue/heap.svg; do
                [ -f "/usr/local/$file" ] || { echo "install.sh: $1 did not install $file"; exit 1; }
            done
            /usr/local/bin/pair_queue | grep -cxEf "$here/../output_line.ere" | grep -qx 20 ||
                { echo "install.sh: the installed program does not print twenty pairs"; exit 1; }
        }
        before=$(listing)
        run "$clone" 1
        installed "cmake --install"
        owner=$(stat -c %U "$release")
        left=$(find "$release" -user root ! -user "$owner" 2>/dev/null | head -n 5)
        [ -z "$left" ] || { echo "install.sh: the install left files owned by root in the tree:"; echo "$left"; exit 1; }
        run "$clone" 3
        [ "$(listing)" = "$before" ] || { echo "install.sh: the removal left /usr/local otherwise"; exit 1; }
        run "$release" 2
        installed "the tarball"
        run "$release" 3
        [ "$(listing)" = "$before" ] || { echo "install.sh: the removal left /usr/local otherwise"; exit 1; }
        echo "the README installs the program from the release tree and from the tarball, leaves no file owned by root in the tree, and its removal leaves /usr/local as it was"
    ' sh "$work" "$clone" "$release" "$readme" "$here"
    ;;
deb)
    [ "$(id -u)" -eq 0 ] || fail "this check runs as root"
    debs=$4
    rm -rf "$work"
    mkdir -p "$work"
    # The whole system, seen through a layer of the check's own, as the
    # root of a namespace whose mounts are its own; the script is the
    # namespace's sh's to expand, as above.
    # shellcheck disable=SC2016
    exec unshare -m --fork sh -eu -c '
        work=$1 debs=$2 readme=$3 here=$4
        mount --make-rprivate /
        mount -t tmpfs tmpfs "$work"
        # The layer named from within its folder: mount takes a quote in
        # an option for its own.
        cd "$work" && mkdir upper scratch root
        mount -t overlay overlay -o lowerdir=/,upperdir=upper,workdir=scratch "$work/root"
        for folder in proc sys dev; do mount --rbind "/$folder" "$work/root/$folder"; done
        mkdir "$work/root/pair_queue-check"
        cp "$here/documented.py" "$readme" "$here/../output_line.ere" "$work/root/pair_queue-check/"
        in_layer() { chroot "$work/root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
        check=/pair_queue-check
        in_layer python3 "$check/documented.py" "$check/README.md" deb-install "$debs/pair_queue" --line 1 --merged \
            "--lacks=(?m)^[EW]:" >"$work/said" || { cat "$work/said"; exit 1; }
        in_layer sh -c "pair_queue | grep -cxEf $check/output_line.ere | grep -qx 20" ||
            { echo "install.sh: pair_queue, from the PATH, does not print twenty pairs"; exit 1; }
        in_layer man -w pair_queue >/dev/null || { echo "install.sh: man finds no page for pair_queue"; exit 1; }
        for file in queue.html heap.md heap.svg; do
            in_layer test -f "/usr/share/doc/pair-queue/$file" ||
                { echo "install.sh: the package installed no /usr/share/doc/pair-queue/$file"; exit 1; }
        done
        in_layer python3 "$check/documented.py" "$check/README.md" deb-install "$debs/pair_queue" --line 2 --merged \
            >"$work/said" || { cat "$work/said"; exit 1; }
        in_layer sh -c "! command -v pair_queue && ! dpkg -s pair-queue" >/dev/null 2>&1 ||
            { echo "install.sh: the purge left pair_queue installed"; exit 1; }
        echo "the README installs the .deb from the clone, puts pair_queue on the PATH with its manual page, and its purge removes it"
    ' sh "$work" "$debs" "$readme" "$here"
    ;;
*)
    fail "usage: $0 umask|static|deb CLONE WORK [DEB_DIR]"
    ;;
esac
