# SPDX-FileCopyrightText: 2026 the pair_queue developers
# SPDX-License-Identifier: MIT

# Cross build for 32-bit Windows with Debian's MinGW-w64 compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The win32 thread-model variants: their C++ runtime keeps its own
# per-thread state with few allocations, and none of them crashes when it
# fails, where the posix model's (winpthreads) do.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The 64-bit clock: for 32-bit msvcrt, MinGW-w64's headers otherwise make
# time_t 32 bits and time() a call of the 32-bit clock, which ends in 2038.
add_compile_definitions(__MINGW_USE_VC2005_COMPAT)
