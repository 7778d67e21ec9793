# Checks that a built .exe is what a stock 32-bit Windows can run: a PE32
# image for Intel 80386, console subsystem, importing only system DLLs.
# Run as: cmake -DOBJDUMP=<objdump> -DIMAGE=<file.exe> -P check_windows_image.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${IMAGE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${IMAGE}")
endif()

foreach(wanted "file format pei-i386" "Magic[ \t]+010b[ \t]+\\(PE32\\)" "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)")
    if(NOT headers MATCHES "${wanted}")
        message(FATAL_ERROR "${IMAGE}: no \"${wanted}\" in its headers")
    endif()
endforeach()

set(system_dlls KERNEL32.dll msvcrt.dll)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
foreach(line IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${line}")
    if(NOT dll IN_LIST system_dlls)
        message(FATAL_ERROR "${IMAGE} imports ${dll}, which a stock Windows does not have")
    endif()
endforeach()
message(STATUS "${IMAGE}: PE32, Intel 80386, console; imports ${imports}")
