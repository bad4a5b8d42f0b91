# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows downloads carry beside fokus.exe, and the installer (included by Package.cmake):
#   GPL-3.txt    the licence of Fokus, GPL-3.0-or-later
#   LGPL-3.txt   the licence of the Qt inside fokus.exe, which adds to GPL-3.txt
#   NOTICES.txt  the copyright and licence of every part of fokus.exe, and where its source is
# The ZIP holds them beside fokus.exe and README.txt. The installer, fokus-VERSION-win64.msi
# beside the ZIP (the msi target, made by Debian's wixl), installs them with fokus.exe for the
# user alone: %LOCALAPPDATA%\Programs\Fokus, a Start-menu shortcut, an "Apps & features" entry.

find_program(FOKUS_WIXL wixl)
if(NOT FOKUS_WIXL)
    message(FATAL_ERROR "The Windows installer needs Debian's wixl: scripts/windows installs it")
endif()

# Times inside the downloads come from the source rather than the clock, so that building the
# same source again gives the same bytes.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/source-date-epoch
    OUTPUT_VARIABLE FOKUS_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(notices_dir ${CMAKE_CURRENT_BINARY_DIR}/notices)
# The linker's account of what it put into fokus.exe, which NOTICES.txt follows.
get_target_property(link_map fokus FOKUS_LINK_MAP)

# Line ends as Notepad wants them.
configure_file(${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt ${notices_dir}/GPL-3.txt
    @ONLY NEWLINE_STYLE CRLF)
configure_file(/usr/share/common-licenses/LGPL-3 ${notices_dir}/LGPL-3.txt @ONLY NEWLINE_STYLE CRLF)
set(FOKUS_MAKE_NOTICES ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make-notices
    --map ${link_map} --qt-prefix ${QT6_INSTALL_PREFIX} --qt-version ${Qt6_VERSION}
    --version ${PROJECT_VERSION})
add_custom_command(OUTPUT ${notices_dir}/NOTICES.txt
    COMMAND ${FOKUS_MAKE_NOTICES} --output ${notices_dir}/NOTICES.txt
    DEPENDS fokus ${CMAKE_CURRENT_LIST_DIR}/make-notices
    COMMENT "Writing NOTICES.txt for what the linker put into fokus.exe" VERBATIM)
add_custom_target(notices ALL DEPENDS ${notices_dir}/NOTICES.txt)
set(notice_files ${notices_dir}/GPL-3.txt ${notices_dir}/LGPL-3.txt ${notices_dir}/NOTICES.txt)
install(FILES ${notice_files} DESTINATION .)

set(FOKUS_MSI ${CMAKE_BINARY_DIR}/fokus-${PROJECT_VERSION}-win64.msi)
set(wxs ${CMAKE_CURRENT_LIST_DIR}/fokus.wxs)
set(icon ${PROJECT_SOURCE_DIR}/resources/icons/MAINICON.ico)
# Everything but the version and the output: the tests build a newer version with it.
set(FOKUS_MAKE_MSI ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make-msi --wxs ${wxs}
    --icon ${icon} --epoch ${FOKUS_SOURCE_DATE_EPOCH} --file $<TARGET_FILE:fokus>)
foreach(file IN LISTS notice_files)
    list(APPEND FOKUS_MAKE_MSI --file ${file})
endforeach()
add_custom_command(OUTPUT ${FOKUS_MSI}
    COMMAND ${FOKUS_MAKE_MSI} --version ${PROJECT_VERSION} --output ${FOKUS_MSI}
    DEPENDS fokus ${notice_files} ${wxs} ${icon} ${CMAKE_CURRENT_LIST_DIR}/make-msi
    COMMENT "Building the installer fokus-${PROJECT_VERSION}-win64.msi" VERBATIM)
add_custom_target(msi ALL DEPENDS ${FOKUS_MSI})

if(BUILD_TESTING)
    set(tests ${PROJECT_SOURCE_DIR}/tests/windows)
    # NOTICES.txt accounts for everything the linker put into fokus.exe.
    add_test(NAME notices_test COMMAND ${FOKUS_MAKE_NOTICES} --check)
    add_test(NAME notices_check_test COMMAND ${tests}/notices_check_test ${FOKUS_MAKE_NOTICES})
    add_test(NAME source_archive_test COMMAND ${tests}/source_archive_test)
    set_tests_properties(source_archive_test PROPERTIES SKIP_RETURN_CODE 77)

    fokus_tests_need(found TESTS downloads_test TOOLS cpack msiextract msiinfo INSTALL "scripts/deps test msitools")
    if(found)
        add_test(NAME downloads_test
            COMMAND ${tests}/downloads_test ${CMAKE_BINARY_DIR} ${FOKUS_MSI} -- ${FOKUS_MAKE_MSI})
    endif()

    fokus_tests_need(found TESTS msi_test msi_planting_test
        TOOLS xdotool msiinfo winepath x86_64-w64-mingw32-objdump INSTALL "scripts/deps test msitools")
    if(found)
        fokus_add_wine_test(msi_test ${tests}/msi_test $<TARGET_FILE:window_probe> $<TARGET_FILE:fokus>
            ${FOKUS_MSI} ${icon} -- ${FOKUS_MAKE_MSI})
        fokus_add_wine_test(msi_planting_test ${tests}/msi_planting_test ${FOKUS_MSI}
            $<TARGET_FILE:window_probe>)
    endif()
endif()
