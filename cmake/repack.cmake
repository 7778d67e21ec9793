# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Run by CPack once it has made its packages (CPACK_PACKAGE_FILES), and
# before it writes their checksums: rewrites each in the fixed form of
# repack.py. A package that cannot be rewritten is removed, so that CPack
# fails rather than hand it out in its unfixed form.

# Python 3 is looked for as CPack runs, so that one installed after the
# build was configured is found too.
find_program(python NAMES python3 NO_CACHE)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT python)
        set(failed "Python 3 is needed to make the packages, and is not installed (on Debian: apt-get install python3)")
    else()
        execute_process(COMMAND ${python} ${CPACK_PAIR_QUEUE_REPACK}
                                --changelog ${CPACK_PAIR_QUEUE_CHANGELOG} ${package}
                        RESULT_VARIABLE failed)
    endif()
    if(failed)
        file(REMOVE ${package})
        message(FATAL_ERROR "${package} could not be rewritten in its fixed form: ${failed}")
    endif()
endforeach()
