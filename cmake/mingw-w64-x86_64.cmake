# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads).
#
# Libraries, headers and CMake packages are looked up only under the MinGW sysroot and the
# folders that KODREL_WINDOWS_PREFIXES lists (Qt and GoogleTest built for Windows); programs
# (moc, rcc and the other Qt host tools) come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(kodrel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kodrel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kodrel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kodrel_mingw}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KODREL_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${kodrel_mingw} ${KODREL_WINDOWS_PREFIXES})
list(APPEND CMAKE_PREFIX_PATH ${KODREL_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
