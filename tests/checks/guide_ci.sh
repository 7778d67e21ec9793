#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks the guide's command that runs CI as CI does, as root, from a clone
# of SOURCE owned by another user, as a developer's own clone is to root:
# with what it runs in its clone in the place of CI itself, it must clone
# that clone's commit, whoever owns it.
# Run as: guide_ci.sh SOURCE WORK
set -eu
source=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
git clone -q --no-hardlinks "$source" "$work/owned"
chown -R nobody:nogroup "$work/owned"
commit=$(git -C "$source" log -1 --format=%H)
python3 "$here/documented.py" "$source/CONTRIBUTING.md" ci "$work/owned" \
    "--instead=bash .ci/run)=git log -1 --format=%H)" "--matches=^$commit\\n\$"
rm -rf "$work"
echo "the guide's command cloned $commit from a clone owned by nobody"
