# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The Debian package, built as the README says in a clone of its own of the
# commit, and judged by Debian's tools (debian.sh): the root's checks make
# clean chroots of this system's release, as the package's archive would.

set(debs ${build}/deb)
pair_queue_check(NAME Debian.ReadmeBuild LABELS debian readme NEEDS python3 git dpkg-buildpackage dh
    FIXTURES_SETUP deb TIMEOUT 600
    COMMAND ${documented} ${readme} deb ${debs}/pair_queue --clone ${source} --merged --c-locale "--lacks=(?i)warning:|CMake Warning"
            "--matches=\\n100% tests passed, 0 tests failed out of [0-9]+\\n")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
pair_queue_check(NAME Debian.PackagesLinksWork LABELS debian NEEDS python3 dpkg-deb FIXTURES_REQUIRED deb
    COMMAND python3 ${here}/links.py ${debs}/pair-queue_${PROJECT_VERSION}_${architecture}.deb ${PROJECT_HOMEPAGE_URL}
            ${source})
pair_queue_check(NAME Debian.IsHardened LABELS debian NEEDS hardening-check FIXTURES_REQUIRED deb
    COMMAND sh ${here}/debian.sh hardened ${debs} ${build}/debian/hardened)
pair_queue_check(NAME Debian.SameUnderALaterSourceDateEpoch LABELS debian reproducible
    NEEDS dpkg-buildpackage dh FIXTURES_REQUIRED deb TIMEOUT 600
    COMMAND sh ${here}/debian.sh later ${debs} ${build}/debian/later)
pair_queue_check(NAME Debian.Chroots LABELS debian root NEEDS root mmdebstrap FIXTURES_SETUP debian_chroots
    FIXTURES_REQUIRED deb TIMEOUT 600
    COMMAND sh ${here}/debian.sh chroots ${debs} ${build}/debian/chroots-work ${build}/debian-chroots)
pair_queue_check(NAME Debian.CleanBuildLintianAutopkgtest LABELS debian root NEEDS root sbuild
    FIXTURES_REQUIRED deb debian_chroots TIMEOUT 900
    COMMAND sh ${here}/debian.sh sbuild ${debs} ${build}/debian/sbuild ${build}/debian-chroots)
pair_queue_check(NAME Debian.Piuparts LABELS debian root NEEDS root piuparts
    FIXTURES_REQUIRED deb debian_chroots TIMEOUT 600
    COMMAND sh ${here}/debian.sh piuparts ${debs} ${build}/debian/piuparts ${build}/debian-chroots)

# Both binaries and every package, built again: by reprotest, under its
# variations; and as another user, elsewhere, later, against the
# newcomer's and the README's .deb build's.
pair_queue_check(NAME Reproducible.UnderReprotestsVariations LABELS reproducible root NEEDS root reprotest git
    TIMEOUT 1800
    COMMAND sh ${here}/reproducible.sh reprotest ${source} ${build}/reproducible/reprotest)
pair_queue_check(NAME Reproducible.AsAnotherUserElsewhereLater LABELS reproducible root NEEDS root git
    FIXTURES_REQUIRED packages deb TIMEOUT 1800
    COMMAND sh ${here}/reproducible.sh elsewhere ${source} ${build}/reproducible/elsewhere ${clone} ${debs})
