# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The release's notices and packages, one file a job:
#
#   notices.cmake              a static link's notices, made after each link
#   collect_notices.cmake        from the link's map (run by the link)
#   NOTICE.posix.in, NOTICE.windows.in   their templates
#   packages.cmake             the packages: CPack's, and the source package
#   package_notice.cmake         run by CPack: the package's files, its NOTICE
#   debian_source.cmake          Debian's source packages, by apt
#   corresponding_source.cmake   the LGPL libraries' source, fetched
#   source_package.cmake         the source package, by git archive
#   repack.cmake, repack.py      each package in its fixed form
#   README.windows.txt         the zip's README, for those who run the program
#   make_release.sh            every binary and package, built in a clone
#   checks/                    the release's checks (added by tests/checks)

# A static link puts parts of the C and C++ runtimes into the program:
# their notices go with it, beside its licence.
if(PAIR_QUEUE_STATIC)
    include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)
    pair_queue_notices(pair_queue)
    install(DIRECTORY ${PAIR_QUEUE_NOTICES_DIR}/ DESTINATION ${docs})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/packages.cmake)
