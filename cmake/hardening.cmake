# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's hardening, the flags dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (Debian 12's dpkg lacks the stack clash and control-flow ones, Debian 13's has them), for
# every target of the build, tests included, so that they test the code as it ships. The
# sanitizer and fuzzing builds turn it off: they are no release builds, and ASan brings
# checks of its own.
option(FOKUS_HARDENING "Build with Debian's hardening flags (Linux)" ON)
if(NOT FOKUS_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|i.86|AMD64)$")
    add_compile_options(-fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    add_compile_options(-mbranch-protection=standard)
endif()
# Without the optimiser there is nothing to fortify, and glibc would only warn about it.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
# Full RELRO: the relocations are read-only once resolved, all of them at start.
add_link_options(LINKER:-z,relro LINKER:-z,now)
