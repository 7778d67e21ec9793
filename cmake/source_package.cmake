# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes PACKAGE, a .tar.gz of the files of the commit checked out in
# SOURCE_DIR, under one folder named as the package, and PACKAGE.sha256.
# git archive makes it the same every time: the commit's time on every
# member, members sorted, owned by root, no time in the gzip header. The
# modes are fixed here, whatever git is told elsewhere: 0755 for folders
# and programs, 0644 for other files.
# Run as: cmake -DGIT=<git> -DSOURCE_DIR=<dir> -DPACKAGE=<name-x.y.z.tar.gz> -P source_package.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GIT OR NOT EXISTS ${SOURCE_DIR}/.git)
    message(FATAL_ERROR "the source package is made of a git checkout's commit, and ${SOURCE_DIR} is none, "
                        "or git is not installed")
endif()
get_filename_component(name ${PACKAGE} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" folder ${name})
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c tar.umask=0022 archive --format=tar.gz --prefix=${folder}/
                        --output=${PACKAGE} HEAD
                COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${PACKAGE} sum)
file(WRITE ${PACKAGE}.sha256 "${sum}  ${name}\n")
