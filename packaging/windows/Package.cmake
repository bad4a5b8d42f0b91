# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows release: one folder, fokus-VERSION-win64, holding fokus.exe and README.txt,
# packed by CPack as a ZIP archive (`cpack` in the build directory; scripts/windows does it).
# The static Qt leaves nothing else to ship: no DLL, no plugin folder.
install(TARGETS fokus RUNTIME DESTINATION .)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# The licence files beside fokus.exe and README.txt, and the installer.
include(${CMAKE_CURRENT_LIST_DIR}/Installer.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fokus)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Ours, not CMake's template, which the configuration would name by the path of the CMake that
# made it: another release's cpack, whose CMake is another, packs the build tree as well.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
include(CPack)
