# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64, binutils-mingw-w64).
# scripts/build-qt-mingw builds Qt with it; the windows preset has Qt's qt.toolchain.cmake load
# it, which adds Qt's prefix to the searches this file roots in the MinGW sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
# The posix thread model: with the win32 one, GCC 12's <thread> and <mutex> are missing.
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What MinGW-w64 has of Debian's hardening flags, for Qt and for us: the stack protector and
# the fortified string and stdio functions (libssp, linked in statically). ASLR, high-entropy
# ASLR and DEP are the linker's defaults; stack probes are always on for Windows.
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")

# libstdc++, libgcc and winpthread linked in: the .exe files run without MinGW's DLLs beside them.
# No link time in the headers, so that the same source links to the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Lets CTest (and test discovery) run the .exe files on Linux when wine is installed.
find_program(FOKUS_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(FOKUS_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FOKUS_WINE})
endif()
