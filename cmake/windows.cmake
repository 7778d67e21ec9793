# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Windows: the file details that Explorer shows (version, description,
# copyright), as a version resource, and an application manifest. windres
# hands its input's path to the preprocessor through a shell, which would
# take a quote or a $ in it for its own: it is given the file's name alone,
# in the build folder, where the resource names the manifest by its name.

enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pair_queue.rc.in pair_queue.rc @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pair_queue.manifest.in pair_queue.manifest @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pair_queue_rc.obj
    COMMAND ${CMAKE_RC_COMPILER} -O coff pair_queue.rc pair_queue_rc.obj
    DEPENDS ${PROJECT_BINARY_DIR}/pair_queue.rc ${PROJECT_BINARY_DIR}/pair_queue.manifest
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Compiling the version resource and the manifest"
    VERBATIM)
target_sources(pair_queue PRIVATE ${PROJECT_BINARY_DIR}/pair_queue_rc.obj)

# Programs built for Windows run here under Wine.
if(CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/wine.cmake)
endif()
