# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# The notices of a statically linked program: whoever receives it receives
# parts of the C and C++ runtimes too, and their licences ask that their
# notices go with them. Each link writes a map of what it took in; from that
# map, collect_notices.cmake makes ${PROJECT_BINARY_DIR}/notices: NOTICE,
# the Debian copyright file of every package the link took files from, and
# the licences those files point to. It is installed beside the program.
#
# pair_queue_notices(TARGET) sets this up for the program TARGET.

set(PAIR_QUEUE_NOTICES_DIR ${PROJECT_BINARY_DIR}/notices)
# Where apt keeps Debian's Sources index for this build; the LGPL
# libraries' source packages linked in, one "name version" a line; and the
# template of the release package's NOTICE, which names their files as the
# index gives them (package_notice.cmake). Only making that package and
# fetching those sources need Debian's archive: the build does not.
set(PAIR_QUEUE_APT_DIR ${PROJECT_BINARY_DIR}/apt)
set(PAIR_QUEUE_LGPL_LIST ${PROJECT_BINARY_DIR}/lgpl_sources.txt)
set(PAIR_QUEUE_RELEASE_NOTICE ${PROJECT_BINARY_DIR}/NOTICE.release.in)

function(pair_queue_notices target)
    find_program(DPKG dpkg REQUIRED)
    find_program(DPKG_QUERY dpkg-query REQUIRED)
    # The libraries under the GNU Lesser General Public License that the
    # link may take in, by their Debian source packages: their exact source
    # is named in NOTICE (and fetched by the target corresponding_source).
    if(WIN32)
        # Windows opens text files by their extension.
        set(suffix .txt)
        set(platform windows)
        set(lgpl "")
    else()
        set(suffix "")
        set(platform posix)
        set(lgpl glibc)
    endif()
    # The map's path in the link's options is the shell's to read, which
    # CMake does not quote there: it is given relative to the folder the
    # link runs in, this one, whatever the build folder's name holds.
    set(map ${PROJECT_BINARY_DIR}/${target}.map)
    file(RELATIVE_PATH map_option ${CMAKE_CURRENT_BINARY_DIR} ${map})
    set(template ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/NOTICE.${platform}.in)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/collect_notices.cmake)
    target_link_options(${target} PRIVATE LINKER:-Map=${map_option})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DMAP=${map} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DOUT=${PAIR_QUEUE_NOTICES_DIR}
                -DSUFFIX=${suffix} -DTEMPLATE=${template} -DVERSION=${PROJECT_VERSION} -DDPKG=${DPKG}
                -DDPKG_QUERY=${DPKG_QUERY} "-DLGPL_SOURCES=${lgpl}" -DLGPL_LIST=${PAIR_QUEUE_LGPL_LIST}
                -DRELEASE_TEMPLATE=${PAIR_QUEUE_RELEASE_NOTICE} -P ${script}
        COMMENT "Collecting the notices of what the link took in"
        VERBATIM)
    # The notices are made anew with each link: a change to how they are
    # made links the program again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${template} ${script})
endfunction()
