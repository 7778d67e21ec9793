# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Checks that a built .exe is what a stock 32-bit Windows can run: a PE32
# image for Intel 80386, console subsystem, importing only system DLLs; that
# it says it has no frame-based exception handlers (NO_SEH) and that it is
# aware of terminal servers (TERMINAL_SERVICE_AWARE, which the platform's
# own linker sets by default); that it reads the 64-bit clock (_time64), not
# the 32-bit one (time, or _time32), which ends in 2038; that it carries the
# file details Windows shows: its version, name and copyright; and that its
# application manifest runs it as invoked, on the versions it names.
# Run as: cmake -DOBJDUMP=<objdump> -DWINDRES=<windres> -DVERSION=<x.y.z> -DIMAGE=<file.exe>
#               -P check_windows_image.cmake

cmake_minimum_required(VERSION 3.25)

# The tools' output is read in the C locale, whatever the user's.
set(ENV{LC_ALL} C)

execute_process(COMMAND ${OBJDUMP} -p ${IMAGE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${IMAGE}")
endif()

foreach(wanted "file format pei-i386" "Magic[ \t]+010b[ \t]+\\(PE32\\)" "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)"
               "DllCharacteristics[ \t]+[0-9a-f]+\n([ \t]+[A-Z_]+\n)*[ \t]+NO_SEH\n"
               "DllCharacteristics[ \t]+[0-9a-f]+\n([ \t]+[A-Z_]+\n)*[ \t]+TERMINAL_SERVICE_AWARE\n")
    if(NOT headers MATCHES "${wanted}")
        message(FATAL_ERROR "${IMAGE}: no \"${wanted}\" in its headers")
    endif()
endforeach()

set(system_dlls KERNEL32.dll msvcrt.dll)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
set(imports "")
foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    if(NOT dll IN_LIST system_dlls)
        message(FATAL_ERROR "${IMAGE} imports ${dll}, which a stock Windows does not have")
    endif()
    list(APPEND imports ${dll})
endforeach()
list(JOIN imports ", " imports)
# objdump lists each imported function on a line of its own: address,
# hint, name.
if(NOT headers MATCHES "[ \t]_time64[\r\n]")
    message(FATAL_ERROR "${IMAGE} does not import _time64, the 64-bit clock")
endif()
if(headers MATCHES "[ \t](_time32|time)[\r\n]")
    message(FATAL_ERROR "${IMAGE} imports ${CMAKE_MATCH_1}, the 32-bit clock")
endif()

# The version resource, as windres reads it back from the image.
execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${IMAGE} OUTPUT_VARIABLE resources RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${WINDRES} cannot read the resources of ${IMAGE}")
endif()
string(REPLACE "." ", " numeric "${VERSION}, 0")
# REUSE-IgnoreStart: a pattern, which REUSE would read as a copyright
foreach(wanted "FILEVERSION ${numeric}\n" "PRODUCTVERSION ${numeric}\n" "\"FileVersion\", \"${VERSION}\""
               "\"ProductVersion\", \"${VERSION}\"" "\"ProductName\", \"pair_queue\"" "\"InternalName\", \"pair_queue\""
               "\"OriginalFilename\", \"pair_queue.exe\"" "\"FileDescription\", \"[^\"]+\""
               "\"LegalCopyright\", \"Copyright [0-9]+ the pair_queue developers. MIT License.\"")
# REUSE-IgnoreEnd
    if(NOT resources MATCHES "${wanted}")
        message(FATAL_ERROR "${IMAGE}: its version resource has no ${wanted}:\n${resources}")
    endif()
endforeach()
# The application manifest (resource type 24, RT_MANIFEST, number 1): run
# with the rights of whoever starts it, made for Windows 7, 8, 8.1 and 10
# (which 11 shares).
if(NOT resources MATCHES "\n1 24 [^\n]*\nBEGIN\n(([^\n]*\n)*)END\n")
    message(FATAL_ERROR "${IMAGE} has no application manifest:\n${resources}")
endif()
set(manifest "${CMAKE_MATCH_1}")
foreach(wanted "requestedExecutionLevel level=\"\"asInvoker\"\"" "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
               "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}" "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"
               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
    string(FIND "${manifest}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${IMAGE}: its manifest has no ${wanted}:\n${manifest}")
    endif()
endforeach()
message(STATUS "${IMAGE}: PE32, Intel 80386, console, NO_SEH, terminal-server aware; imports ${imports}; reads the "
               "clock with _time64; version ${VERSION} in its file details; a manifest asInvoker, for Windows 7 to 11")
