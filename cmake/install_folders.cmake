# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Run by cmake --install before the files go in: makes the folders that the
# install puts them in, and each folder of their paths that is not there
# yet, mode 0755 whatever the umask, as a package's are. CMake would make
# them by mkdir, whose mode the umask masks (CMAKE_INSTALL_DEFAULT_DIRECTORY_
# PERMISSIONS too), so that under umask 077 no other user could read the
# manual. Folders that are there already are left as they are.
#
# Set by the install's code: PAIR_QUEUE_INSTALL_FOLDERS, the folders, under
# the prefix.

foreach(folder IN LISTS PAIR_QUEUE_INSTALL_FOLDERS)
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
    cmake_path(NORMAL_PATH path)
    set(made "")
    while(NOT EXISTS "${path}")
        list(PREPEND made "${path}")
        cmake_path(GET path PARENT_PATH parent)
        if(parent STREQUAL path)
            break()
        endif()
        set(path "${parent}")
    endwhile()
    foreach(path IN LISTS made)
        file(MAKE_DIRECTORY "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
            WORLD_EXECUTE)
    endforeach()
endforeach()
