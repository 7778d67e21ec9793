# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Makes the notices of a static link in OUT, anew: for every Debian source
# package that gave the link a file (as the linker's MAP tells), its
# copyright file, whole, as copyright/<source package>; the text of every
# licence in /usr/share/common-licenses that those files point to, as
# common-licenses/<name>; and NOTICE, from TEMPLATE, which lists them. Each
# file name ends in SUFFIX. Files of no package (the program's own objects)
# are the program's: they are in BUILD_DIR. The template may name each
# source package's version as @<source package>_version@, the version of
# the package the files came from as @<source package>_binary_version@, and
# the upstream version that begins it as @<source package>_upstream_version@.
# LGPL_LIST gets a "name version" line for each source package in
# LGPL_SOURCES that the link took files from; RELEASE_TEMPLATE is NOTICE
# again, but for @<source package>_source@ of those, kept for CPack to
# fill in (package_notice.cmake). The template may name the system's
# release as @debian_release@.
# Run as: cmake -DMAP=<map> -DBUILD_DIR=<dir> -DOUT=<dir> -DSUFFIX=<.txt or nothing> -DTEMPLATE=<NOTICE.in> -DVERSION=<x.y.z>
#               -DDPKG=<dpkg> -DDPKG_QUERY=<dpkg-query> -DLGPL_SOURCES=<names> -DLGPL_LIST=<file>
#               -DRELEASE_TEMPLATE=<file>
#               -P collect_notices.cmake

cmake_minimum_required(VERSION 3.25)

# The tools' output is read in the C locale, whatever the user's.
set(ENV{LC_ALL} C)

file(READ ${MAP} map)

# What the link took in: every object file it loaded ("LOAD file"), and
# every archive from which it took a member, listed one a line as
# "archive(member)" in the map's first section, each archive by its
# absolute path, as the compiler driver hands them to the linker. The
# map's headings are in the linker's language, so only the form of these
# lines is relied on; other lines that end in "archive(member)" (binutils
# 2.44 writes "Local IFUNC function `memcmp' in .../libc.a(memcmp.o)") do
# not begin with a path.
string(REGEX MATCHALL "LOAD [^\n]+" objects "${map}")
list(FILTER objects INCLUDE REGEX "\\.o(bj)?$")
list(TRANSFORM objects REPLACE "^LOAD " "")
string(REGEX MATCHALL "\n/[^\n(]*\\.a\\([^\n()]+\\)" archives "${map}")
list(TRANSFORM archives REPLACE "^\n(.*)\\([^()]+\\)$" "\\1")
set(taken "")
foreach(file IN LISTS objects archives)
    file(REAL_PATH "${file}" file)
    list(APPEND taken "${file}")
endforeach()
list(REMOVE_DUPLICATES taken)
if(NOT taken)
    message(FATAL_ERROR "${MAP}: no file taken in by the link")
endif()

# The package of each file, and the source package of each package.
execute_process(COMMAND ${DPKG} -S ${taken} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" owners "${owners}")
set(packages "")
set(owned "")
foreach(line IN LISTS owners)
    if(NOT line MATCHES "^([^:,]+)(:[a-z0-9]+)?: (/.*)$")
        message(FATAL_ERROR "dpkg -S says \"${line}\", naming more than one package or none")
    endif()
    set(package ${CMAKE_MATCH_1})
    list(APPEND owned "${CMAKE_MATCH_3}")
    list(APPEND packages ${package})
    get_filename_component(base "${CMAKE_MATCH_3}" NAME)
    list(APPEND taken_from_${package} ${base})
endforeach()
list(REMOVE_DUPLICATES packages)
execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${Package} \${source:Package} \${source:Version} \${Version}\n" ${packages}
    OUTPUT_VARIABLE records COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" records "${records}")
set(sources "")
foreach(record IN LISTS records)
    string(REPLACE " " ";" record "${record}")
    list(GET record 0 package)
    list(GET record 1 name)
    if(NOT name IN_LIST sources)
        list(APPEND sources ${name})
        list(GET record 2 ${name}_version)
        # The version of the package the files came from, which for a
        # package of another's source (gcc-mingw-w64 is GCC's) begins with
        # the upstream version it was built from.
        list(GET record 3 ${name}_binary_version)
        string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" ${name}_upstream_version "${${name}_binary_version}")
        set(copyright_${name} /usr/share/doc/${package}/copyright)
    endif()
    list(APPEND files_${name} ${taken_from_${package}})
endforeach()
# The build's own files, by the build folder's real path too: the inputs
# are resolved through any symbolic link, and the folder may be reached
# through one.
file(REAL_PATH "${BUILD_DIR}" real_build_dir)
foreach(file IN LISTS taken)
    cmake_path(IS_PREFIX BUILD_DIR "${file}" NORMALIZE in_build)
    if(NOT in_build)
        cmake_path(IS_PREFIX real_build_dir "${file}" NORMALIZE in_build)
    endif()
    if(NOT file IN_LIST owned AND NOT in_build)
        message(FATAL_ERROR "${file}, which the link took in, is neither a package's nor the build's")
    endif()
endforeach()
list(SORT sources)

file(REMOVE_RECURSE ${OUT})
set(linked_in "")
set(licences "")
foreach(name IN LISTS sources)
    file(MAKE_DIRECTORY ${OUT}/copyright)
    file(COPY_FILE ${copyright_${name}} ${OUT}/copyright/${name}${SUFFIX})
    file(READ ${copyright_${name}} copyright)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+-]+(\\.[0-9]+)*" named "${copyright}")
    list(TRANSFORM named REPLACE "^/usr/share/common-licenses/" "")
    list(APPEND licences ${named})
    list(REMOVE_DUPLICATES files_${name})
    list(SORT files_${name})
    list(JOIN files_${name} ", " files)
    string(APPEND linked_in "- ${name} ${${name}_version}: ${files}\n  (copyright/${name}${SUFFIX})\n")
endforeach()
list(REMOVE_DUPLICATES licences)
list(SORT licences)
foreach(licence IN LISTS licences)
    file(MAKE_DIRECTORY ${OUT}/common-licenses)
    file(COPY_FILE /usr/share/common-licenses/${licence} ${OUT}/common-licenses/${licence}${SUFFIX})
endforeach()
list(JOIN licences ", " licences)

# Each LGPL library linked in, for corresponding_source and for the
# release package's NOTICE, which names its source's files as Debian's
# signed Sources index gives them (package_notice.cmake, as CPack makes
# the package). The NOTICE made here, which the build installs, names the
# source package and its version alone, and needs no archive.
set(lgpl_linked "")
foreach(name IN LISTS LGPL_SOURCES)
    if(name IN_LIST sources)
        string(APPEND lgpl_linked "${name} ${${name}_version}\n")
    endif()
endforeach()
file(WRITE ${LGPL_LIST} "${lgpl_linked}")

# The release of Debian the link took its files from, for the template as
# @debian_release@: "Debian 13", from the system's own os-release.
file(STRINGS /etc/os-release os_release REGEX "^(NAME|VERSION_ID)=")
set(debian_release "")
foreach(line IN LISTS os_release)
    if(line MATCHES "^NAME=\"?([^\" ]+)")
        string(PREPEND debian_release "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^VERSION_ID=\"?([0-9]+)")
        set(release_number ${CMAKE_MATCH_1})
    endif()
endforeach()
if(NOT debian_release OR NOT release_number)
    message(FATAL_ERROR "/etc/os-release names no system and release: ${os_release}")
endif()
string(APPEND debian_release " ${release_number}")
# The installed NOTICE, with nothing for @<source package>_source@; and
# the release package's template, which keeps those for CPack to fill.
foreach(name IN LISTS LGPL_SOURCES)
    set(${name}_source "")
endforeach()
configure_file(${TEMPLATE} ${OUT}/NOTICE${SUFFIX} @ONLY)
foreach(name IN LISTS LGPL_SOURCES)
    set(${name}_source "@${name}_source@")
endforeach()
configure_file(${TEMPLATE} ${RELEASE_TEMPLATE} @ONLY)
