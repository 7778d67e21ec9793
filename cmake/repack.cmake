# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Run by CPack once it has made its packages (CPACK_PACKAGE_FILES), and
# before it writes their checksums: rewrites each in the fixed form of
# repack.py.

if(NOT CPACK_PAIR_QUEUE_PYTHON)
    message(FATAL_ERROR "Python 3 is needed to make the packages, and was not found when the build was configured")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND ${CPACK_PAIR_QUEUE_PYTHON} ${CPACK_PAIR_QUEUE_REPACK}
                            --changelog ${CPACK_PAIR_QUEUE_CHANGELOG} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
