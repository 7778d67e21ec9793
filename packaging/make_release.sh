#!/bin/sh
# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Builds, in the clone it is run from, both binaries and every package, as
# the README and the publishing guide make them, running no test: what the
# reproducible checks build again, under other conditions, to show that it
# gives the same bytes. The .deb, its debug symbols and the .buildinfo,
# Debian's record of how they were built, are moved to build/deb; the
# .changes, which dpkg-buildpackage also writes beside the tree, is removed.
# Run as: sh packaging/make_release.sh, at the top of a clone
set -eu
cmake --preset release
cmake --build --preset release --target pair_queue source_package
cpack --preset release
cmake --preset mingw-i686
cmake --build --preset mingw-i686 --target pair_queue
cpack --preset mingw-i686

version=$(dpkg-parsechangelog -S Version)
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
mkdir -p build/deb
mv "../pair-queue_${version}_amd64.deb" "../pair-queue-dbgsym_${version}_amd64.deb" \
    "../pair-queue_${version}_amd64.buildinfo" build/deb/
rm "../pair-queue_${version}_amd64.changes"
