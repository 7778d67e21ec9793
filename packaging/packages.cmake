# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The packages: the source package (target source_package), and the binary
# packages that CPack makes (cpack --preset NAME), each with a .sha256 file
# beside it. The same commit gives the same bytes in each of them, wherever
# and whenever it is built: see repack.py.

# debian/changelog's latest entry is the release: its version is the
# project's, and its date the time of every file in the binary packages.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog release LIMIT_COUNT 1)
if(NOT release MATCHES "^pair-queue \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "the project's version is ${PROJECT_VERSION}, but the latest entry of debian/changelog is "
                        "\"${release}\": give both the same version")
endif()
# The entry's date, from its trailer " -- Name <address>  Date".
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" released "${trailer}")
execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The commit's tracked files, as git archive makes them.
find_package(Git QUIET)
add_custom_target(source_package
    COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DWORK_DIR=${PROJECT_BINARY_DIR}/source_package.git
            -DPACKAGE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
            -P ${CMAKE_CURRENT_LIST_DIR}/source_package.cmake
    COMMENT "Packing the commit's files as ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz"
    VERBATIM)

# A static Linux program holds the GNU C Library, whose licence (the LGPL)
# asks for its source beside it: corresponding_source fetches it into the
# build tree, beside the tarball.
if(PAIR_QUEUE_STATIC AND NOT WIN32)
    add_custom_target(corresponding_source
        COMMAND ${CMAKE_COMMAND} -DAPT_DIR=${PAIR_QUEUE_APT_DIR} -DLGPL_LIST=${PAIR_QUEUE_LGPL_LIST}
                -DDIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/corresponding_source.cmake
        COMMENT "Fetching the source of the LGPL libraries linked in"
        VERBATIM)
    add_dependencies(corresponding_source pair_queue)
endif()

# CPack makes each package, then repack.cmake rewrites it in a fixed form,
# before CPack writes its checksum.
# A tarball for Linux, a zip for Windows.
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PACKAGE_VENDOR "the pair_queue developers")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Before CPack packs what it installed: package_notice.cmake checks that it
# holds every file it must, and writes the release NOTICE into it.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_notice.cmake)
if(WIN32)
    set(CPACK_PAIR_QUEUE_REQUIRED pair_queue.exe README.txt README.md LICENSE.txt NOTICE.txt heap.md heap.svg
        queue.html)
    set(CPACK_PAIR_QUEUE_NOTICE NOTICE.txt)
    # Its text files end their lines as Windows' do.
    set(CPACK_PAIR_QUEUE_CRLF YES)
else()
    set(CPACK_PAIR_QUEUE_REQUIRED ${CMAKE_INSTALL_BINDIR}/pair_queue ${CMAKE_INSTALL_MANDIR}/man1/pair_queue.1
        ${CMAKE_INSTALL_DOCDIR}/README.md ${CMAKE_INSTALL_DOCDIR}/LICENSE ${CMAKE_INSTALL_DOCDIR}/NOTICE
        ${CMAKE_INSTALL_DOCDIR}/heap.md ${CMAKE_INSTALL_DOCDIR}/heap.svg ${CMAKE_INSTALL_DOCDIR}/queue.html)
    set(CPACK_PAIR_QUEUE_NOTICE ${CMAKE_INSTALL_DOCDIR}/NOTICE)
endif()
set(CPACK_PAIR_QUEUE_STATIC ${PAIR_QUEUE_STATIC})
set(CPACK_PAIR_QUEUE_RELEASE_NOTICE "${PAIR_QUEUE_RELEASE_NOTICE}")
set(CPACK_PAIR_QUEUE_LGPL_LIST "${PAIR_QUEUE_LGPL_LIST}")
set(CPACK_PAIR_QUEUE_APT_DIR "${PAIR_QUEUE_APT_DIR}")
# No CPack source package: the source package is the commit's (above).
# CMake would otherwise add the target package_source, whose command CMake
# 3.31 (Debian 13) writes with the build folder's path unquoted, for the
# shell to expand.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceConfig.unused.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/repack.cmake)
set(CPACK_PAIR_QUEUE_REPACK ${CMAKE_CURRENT_LIST_DIR}/repack.py)
set(CPACK_PAIR_QUEUE_RELEASE_TIME ${release_time})
include(CPack)
