# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Run by CPack once it has installed what it packs, in
# CPACK_TEMPORARY_INSTALL_DIRECTORY, and before it packs it. Fails, and so
# CPack makes no package, when a file the package must hold is not there
# (CPACK_PAIR_QUEUE_REQUIRED; with a static link, the notices too): a build
# that failed halfway is never packed. For a static link, writes the
# release NOTICE over the installed one, from the template that the link
# wrote (CPACK_PAIR_QUEUE_RELEASE_NOTICE): it names each LGPL library's
# source files, with their sizes and SHA-256, as Debian's signed Sources
# index gives them, and so needs Debian's archive. For Windows
# (CPACK_PAIR_QUEUE_CRLF), ends every line of the text files (.txt and .md)
# in CR LF, as Windows' own text files do.

include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)

set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(missing "")
foreach(file IN LISTS CPACK_PAIR_QUEUE_REQUIRED)
    if(NOT EXISTS ${staged}/${file})
        list(APPEND missing ${file})
    endif()
endforeach()
if(CPACK_PAIR_QUEUE_STATIC)
    get_filename_component(docs ${staged}/${CPACK_PAIR_QUEUE_NOTICE} DIRECTORY)
    file(GLOB copyrights ${docs}/copyright/*)
    if(NOT copyrights)
        list(APPEND missing "the copyright files the NOTICE names")
    endif()
    foreach(file IN ITEMS ${CPACK_PAIR_QUEUE_RELEASE_NOTICE} ${CPACK_PAIR_QUEUE_LGPL_LIST})
        if(NOT EXISTS ${file})
            list(APPEND missing ${file})
        endif()
    endforeach()
endif()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "The package would lack ${missing}: the build did not make them whole. "
                        "Build again (cmake --build --preset NAME), then make the package.")
endif()

if(CPACK_PAIR_QUEUE_STATIC)
    file(STRINGS ${CPACK_PAIR_QUEUE_LGPL_LIST} linked)
    foreach(line IN LISTS linked)
        string(REPLACE " " ";" line "${line}")
        list(GET line 0 name)
        list(GET line 1 version)
        debian_source_files(${CPACK_PAIR_QUEUE_APT_DIR} ${name} ${version} source)
        set(${name}_source "  These are its files, as Debian's signed Sources index names them:\n\n")
        foreach(file size sha256 IN ZIP_LISTS source_names source_sizes source_sha256s)
            string(APPEND ${name}_source "  - ${file}, ${size} bytes,\n    SHA-256 ${sha256}\n")
        endforeach()
        string(APPEND ${name}_source "\n  They are published beside this package, from the same place.\n")
    endforeach()
    configure_file(${CPACK_PAIR_QUEUE_RELEASE_NOTICE} ${staged}/${CPACK_PAIR_QUEUE_NOTICE} @ONLY)
endif()

if(CPACK_PAIR_QUEUE_CRLF)
    file(GLOB_RECURSE texts ${staged}/*.txt ${staged}/*.md)
    foreach(text_file IN LISTS texts)
        file(READ ${text_file} text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${text_file} "${text}")
    endforeach()
endif()
