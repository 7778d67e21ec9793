#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the Debian package by Debian's own tools. DEBS is the folder in
# which the README's dpkg-buildpackage built it, beside the clone
# DEBS/pair_queue; WORK is the check's own, made anew.
#   hardened  hardening-check says the program is position independent,
#             with read-only relocations, bound at start
#   later     two builds of the commit under a SOURCE_DATE_EPOCH later than
#             both (a month on) give the same .debs, every member of both
#             packages and of their control archives dated by it
#   chroots   mmdebstrap makes, of this system's release and from its apt
#             sources, a buildd chroot and a minimal one, as tarballs, in
#             CHROOTS (root)
#   sbuild    sbuild (its unshare mode: nothing left behind) builds the
#             package with its tests, as a user other than root, in the
#             buildd chroot, which holds only build-essential and the
#             Build-Depends, so that a Build-Depends left out of
#             debian/control fails it; lintian, with every tag, must say
#             nothing; autopkgtest runs the package's tests on the
#             installed package in another such chroot; and both .debs
#             must be those of DEBS, byte for byte, or the .buildinfo
#             files say which packages differed (root)
#   piuparts  piuparts installs the package in the minimal chroot, removes
#             and purges it, and fails on anything left or changed (root)
# Run as: debian.sh hardened|later|chroots|sbuild|piuparts DEBS WORK [CHROOTS]
set -eu
check=$1 debs=$2 work=$3 chroots=${4:-}
clone=$debs/pair_queue
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
# The chroots need no .deb (and CI makes them before there is one: DEBS -).
if [ "$check" != chroots ]; then
    version=$(cd "$clone" && dpkg-parsechangelog -S Version)
    deb=pair-queue_${version}_amd64.deb
fi
rm -rf "$work"
mkdir -p "$work"
# As root, the clones read a user's repository, which git trusts only when
# told: it is told so for this check's commands alone, in a global file of
# their own (the upload-pack that a clone runs reads no other setting).
printf '[safe]\n\tdirectory = *\n' >"$work/trust"
export GIT_CONFIG_GLOBAL="$work/trust"

fail() {
    [ ! -f "$work/log" ] || tail -n 80 "$work/log"
    echo "debian.sh: $*"
    exit 1
}

case $check in
hardened)
    dpkg-deb -x "$debs/$deb" "$work/contents"
    LC_ALL=C hardening-check "$work/contents/usr/bin/pair_queue" >"$work/log" || true
    cat "$work/log"
    for wanted in 'Position Independent Executable: yes' 'Read-only relocations: yes' 'Immediate binding: yes'; do
        grep -q "$wanted" "$work/log" || fail "hardening-check does not say \"$wanted\""
    done
    ;;
later)
    later=$(($(date +%s) + 30 * 86400))
    for n in 1 2; do
        git clone -q "$clone" "$work/$n/pair_queue"
        (cd "$work/$n/pair_queue" && SOURCE_DATE_EPOCH=$later DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b \
            >"$work/log" 2>&1) || fail "dpkg-buildpackage failed"
        sleep 2 # the second build is later still
    done
    dated=$(date -u -d "@$later" '+%Y-%m-%d %H:%M:%S')
    for package in pair-queue pair-queue-dbgsym; do
        cmp "$work/1/${package}_${version}_amd64.deb" "$work/2/${package}_${version}_amd64.deb"
        for part in --fsys-tarfile --ctrl-tarfile; do
            times=$(dpkg-deb "$part" "$work/1/${package}_${version}_amd64.deb" | LC_ALL=C tar -tv --full-time |
                awk '{ print $4, $5 }' | sort -u)
            [ "$times" = "$dated" ] || fail "$package ($part) has members dated $times, not only $dated"
        done
    done
    echo "two builds under a later SOURCE_DATE_EPOCH gave the same .debs, every member dated $dated"
    ;;
chroots)
    # autopkgtest puts the package into a repository of its own, with
    # apt-ftparchive.
    # Both at once: each spends most of its time in one dpkg.
    mkdir -p "$chroots"
    mmdebstrap --quiet --variant=buildd --include=apt-utils "$suite" "$chroots/buildd.tar.zst" \
        /etc/apt/sources.list.d/*.sources &
    buildd=$!
    mmdebstrap --quiet --variant=minbase "$suite" "$chroots/minbase.tgz" /etc/apt/sources.list.d/*.sources
    wait "$buildd"
    echo "chroots of $suite, from this system's apt sources: $chroots/buildd.tar.zst, $chroots/minbase.tgz"
    ;;
sbuild)
    # debian/control names the current Debian Policy, which Debian 12's
    # lintian, older, takes for one newer than it knows.
    lintian_opts="--pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental"
    [ "$suite" != bookworm ] || lintian_opts="$lintian_opts --suppress-tags newer-standards-version"
    git clone -q "$clone" "$work/pair_queue"
    mkdir "$work/out"
    # autopkgtest's unshare backend puts the tarball's path into shell code
    # unquoted (a quote in it breaks the testbed), and sbuild its
    # configuration file's into Perl and shell code: both are kept in a
    # folder of their own whose path is plain, the tarball as a link.
    plain=$(mktemp -d /tmp/pair-queue-chroot.XXXXXX)
    trap 'rm -rf "$plain"' EXIT
    ln -s "$chroots/buildd.tar.zst" "$plain/buildd.tar.zst"
    # autopkgtest's options are set whole in a configuration file of the
    # check's own: given on the command line, Debian 13's sbuild adds them
    # to a default of its own for unshare mode ("--release unstable"),
    # which then takes them for the wrong program's. The path comes from
    # the environment, so it is never Perl code either.
    # shellcheck disable=SC2016 # Perl's, expanded by Perl
    printf '%s\n' '$autopkgtest_opts = ["--setup-commands=apt-get -q update", "--", "unshare",' \
        '    "--tarball", $ENV{PAIR_QUEUE_TESTBED}];' '1;' >"$plain/sbuild.conf"
    (cd "$work/pair_queue" && export SBUILD_CONFIG="$plain/sbuild.conf" PAIR_QUEUE_TESTBED="$plain/buildd.tar.zst" &&
        sbuild --chroot-mode=unshare --chroot="$chroots/buildd.tar.zst" \
        --dist="$(dpkg-parsechangelog -S Distribution)" --no-clean-source --no-apt-upgrade --no-apt-distupgrade \
        --build-dir="$work/out" --nolog --run-lintian --lintian-opts="$lintian_opts" \
        --run-autopkgtest --autopkgtest-root-arg= --no-run-piuparts) >"$work/log" 2>&1 || fail "sbuild failed"
    grep -E '^(installed: |[A-Za-z]+: (pass|fail|error)|Status: |[0-9]+% tests passed)' "$work/log"
    # sbuild's status is the build's: what lintian and autopkgtest found, it
    # says on lines of their own.
    for tool in Lintian Autopkgtest; do
        grep -qx "$tool: pass" "$work/log" || fail "$tool did not pass"
    done
    # lintian's only words must be that it runs as root, which is no finding.
    findings=$(sed -n '/^Running lintian/,/Lintian run was successful/p' "$work/log" |
        grep -vxE 'Running lintian\.\.\.|running with root privileges is not recommended!|I: Lintian run was successful\.|' ||
        true)
    [ -z "$findings" ] || fail "lintian says: $findings"
    for package in "$deb" "pair-queue-dbgsym_${version}_amd64.deb"; do
        cmp "$work/out/$package" "$debs/$package" || {
            diff "$debs/pair-queue_${version}_amd64.buildinfo" "$work/out/pair-queue_${version}_amd64.buildinfo" |
                grep -E '^[<>]  [a-z0-9.+-]+ \(' || true
            fail "the clean chroot's $package is not the README's build's; above, how their build packages differ"
        }
    done
    echo "built and tested by sbuild, as a user, with only the Build-Depends; lintian said nothing;" \
        "autopkgtest passed; its .debs are the README's build's, byte for byte"
    ;;
piuparts)
    # Debian 13's debconf leaves its temporary folder behind, which Debian
    # 12's piuparts does not yet know to pass over; it is no file of the
    # package's.
    piuparts --basetgz="$chroots/minbase.tgz" --distribution="$suite" --ignore=/var/cache/debconf/tmp.ci/ \
        "$debs/$deb" >"$work/log" 2>&1 || fail "piuparts failed"
    grep -E 'INFO: PASS' "$work/log"
    echo "piuparts installed, removed and purged it, and nothing was left"
    ;;
*)
    echo "usage: $0 hardened|later|chroots|sbuild|piuparts DEBS WORK [CHROOTS]" >&2
    exit 2
    ;;
esac
rm -rf "$work"
