# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's hardening, the flags dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (Debian 12's dpkg lacks the stack clash and control-flow ones, Debian 13's has them), as the
# target fokus_hardening, which every target of ours links beside fokus_warnings, tests
# included, so that they test the code as it ships. The sanitizer and fuzzing builds turn it
# off, leaving the target empty: they are no release builds, and ASan brings checks of its own.
option(FOKUS_HARDENING "Build with Debian's hardening flags (Linux)" ON)
add_library(fokus_hardening INTERFACE)
if(NOT FOKUS_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

# Position-independent code, and the executables linked as PIE.
include(CheckPIESupported)
check_pie_supported()
set_target_properties(fokus_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)

target_compile_options(fokus_hardening INTERFACE
    -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|i.86|AMD64)$")
    target_compile_options(fokus_hardening INTERFACE -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    target_compile_options(fokus_hardening INTERFACE -mbranch-protection=standard)
endif()
# Without the optimiser there is nothing to fortify, and glibc would only warn about it.
target_compile_definitions(fokus_hardening INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
# Full RELRO: the relocations are read-only once resolved, all of them at start.
target_link_options(fokus_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
