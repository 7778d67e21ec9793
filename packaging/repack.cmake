# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Run by CPack once it has made its packages (CPACK_PACKAGE_FILES), and
# before it writes their checksums: rewrites each so that the same contents
# give the same bytes, whoever packs them, wherever and whenever. Members
# sorted, owned by root, folders and programs 0755 and other files 0644
# whatever the packer's umask, and every member dated by the release:
# SOURCE_DATE_EPOCH where it is set, else the latest entry of
# debian/changelog. The tarball is made again by GNU tar's own options,
# with gzip -n (no name or time in its header); the zip by repack.py, as
# zip cannot set its members' times and modes. A package that cannot be
# rewritten is removed, so that CPack fails rather than hand it out in its
# unfixed form.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(when $ENV{SOURCE_DATE_EPOCH})
else()
    set(when ${CPACK_PAIR_QUEUE_RELEASE_TIME})
endif()
# Python 3 is looked for as CPack runs, so that one installed after the
# build was configured is found too.
find_program(python NAMES python3 NO_CACHE)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(failed "")
    if(package MATCHES "\\.tar\\.gz$")
        set(work ${package}.members)
        file(REMOVE_RECURSE ${work})
        file(MAKE_DIRECTORY ${work})
        execute_process(COMMAND tar -xzf ${package} -C ${work} RESULT_VARIABLE failed)
        file(GLOB top RELATIVE ${work} ${work}/*)
        if(NOT failed)
            execute_process(COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                                    --mode=a=rX,u+w --mtime=@${when} -C ${work} -cf - ${top}
                            COMMAND gzip -9n
                            OUTPUT_FILE ${package} RESULTS_VARIABLE statuses)
            if(NOT statuses STREQUAL "0;0")
                set(failed "tar and gzip ended with ${statuses}")
            endif()
        endif()
        file(REMOVE_RECURSE ${work})
    elseif(NOT python)
        set(failed "Python 3 is needed to make the zip, and is not installed (on Debian: apt-get install python3)")
    else()
        execute_process(COMMAND ${python} ${CPACK_PAIR_QUEUE_REPACK} --time ${when} ${package} RESULT_VARIABLE failed)
    endif()
    if(failed)
        file(REMOVE ${package})
        message(FATAL_ERROR "${package} could not be rewritten in its fixed form: ${failed}")
    endif()
endforeach()
