# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Writes PACKAGE, a .tar.gz of the files of the commit checked out in
# SOURCE_DIR, under one folder named as the package, and PACKAGE.sha256.
# git archive makes it the same every time: the commit's time on every
# member, members sorted, owned by root, no time in the gzip header, modes
# 0755 for folders and programs and 0644 for other files.
#
# It is the same whatever git is told elsewhere: the archive is made in a
# repository of this build's own (WORK_DIR), empty but for the commit's
# objects, which it borrows from the checkout, and with no configuration
# but this script's. So neither the system's, the user's nor the
# checkout's own settings and attributes (line ends, export-ignore, another
# gzip) reach it; a .gitattributes committed in the tree still counts.
# Run as: cmake -DGIT=<git> -DSOURCE_DIR=<dir> -DWORK_DIR=<dir> -DPACKAGE=<name-x.y.z.tar.gz>
#               -P source_package.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GIT OR NOT EXISTS ${SOURCE_DIR}/.git)
    message(FATAL_ERROR "the source package is made of a git checkout's commit, and ${SOURCE_DIR} is none, "
                        "or git is not installed")
endif()
get_filename_component(name ${PACKAGE} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" folder ${name})

# Which commit, and where its objects are: asked of the checkout as it is.
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --verify HEAD^{commit}
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --path-format=absolute --git-common-dir
                OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Git of this script's own: no system, global or XDG settings or
# attributes, none passed in the environment, and settings of its own for
# all that shapes an archive.
set(isolated ${CMAKE_COMMAND} -E env --unset=GIT_DIR --unset=GIT_WORK_TREE --unset=GIT_CONFIG_PARAMETERS
    --unset=GIT_CONFIG_COUNT --unset=GIT_CONFIG --unset=GIT_CONFIG_SYSTEM GIT_CONFIG_NOSYSTEM=1
    GIT_CONFIG_GLOBAL=/dev/null GIT_ATTR_NOSYSTEM=1 GIT_ALTERNATE_OBJECT_DIRECTORIES=${git_dir}/objects
    ${GIT} --git-dir=${WORK_DIR} -c core.attributesFile=/dev/null -c core.autocrlf=false -c core.eol=lf
    -c tar.umask=0022 -c "tar.tar.gz.command=git archive gzip")
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${isolated} init --quiet --bare --template= --initial-branch=release ${WORK_DIR}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${isolated} archive --format=tar.gz --prefix=${folder}/ --output=${PACKAGE} ${commit}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${WORK_DIR})
file(SHA256 ${PACKAGE} sum)
file(WRITE ${PACKAGE}.sha256 "${sum}  ${name}\n")
