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
# As root, the check reads a user's repository, which git trusts only when
# told: it is told so for the check's own commands, in a global file of
# their own (the upload-pack that a clone runs reads no other setting),
# never for the guide's.
mkdir -p "$work"
printf '[safe]\n\tdirectory = *\n' >"$work/trust"
GIT_CONFIG_GLOBAL=$work/trust git clone -q --no-hardlinks "$source" "$work/owned"
chown -R nobody:nogroup "$work/owned"
commit=$(GIT_CONFIG_GLOBAL=$work/trust git -C "$source" log -1 --format=%H)
python3 "$here/documented.py" "$source/CONTRIBUTING.md" ci "$work/owned" \
    "--instead=bash .ci/run)=git log -1 --format=%H)" "--matches=^$commit\\n\$"
rm -rf "$work"
echo "the guide's command cloned $commit from a clone owned by nobody"
