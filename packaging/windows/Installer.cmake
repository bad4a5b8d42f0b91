# What the Windows downloads carry beside fokus.exe (included by Package.cmake):
#   GPL-3.txt    the licence of Fokus, GPL-3.0-or-later
#   LGPL-3.txt   the licence of the Qt inside fokus.exe, which adds to GPL-3.txt
#   NOTICES.txt  the copyright and licence of every part of fokus.exe, and where its source is
# The ZIP holds them beside fokus.exe and README.txt.

find_program(FOKUS_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT FOKUS_SYSTEM_PYTHON)
    message(FATAL_ERROR "The Windows downloads need Debian's python3: scripts/windows installs it")
endif()

set(notices_dir ${CMAKE_CURRENT_BINARY_DIR}/notices)
# The linker's account of what it put into fokus.exe, which NOTICES.txt follows.
set(FOKUS_LINK_MAP ${CMAKE_CURRENT_BINARY_DIR}/fokus.map)
target_link_options(fokus PRIVATE LINKER:-Map=${FOKUS_LINK_MAP})
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
get_filename_component(FOKUS_QT_PREFIX ${Qt6_DIR}/../../.. ABSOLUTE)

# Line ends as Notepad wants them.
configure_file(${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt ${notices_dir}/GPL-3.txt
    @ONLY NEWLINE_STYLE CRLF)
configure_file(/usr/share/common-licenses/LGPL-3 ${notices_dir}/LGPL-3.txt @ONLY NEWLINE_STYLE CRLF)
set(FOKUS_MAKE_NOTICES ${FOKUS_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make-notices
    --map ${FOKUS_LINK_MAP} --qt-prefix ${FOKUS_QT_PREFIX} --qt-version ${Qt6_VERSION}
    --version ${PROJECT_VERSION})
add_custom_command(OUTPUT ${notices_dir}/NOTICES.txt
    COMMAND ${FOKUS_MAKE_NOTICES} --output ${notices_dir}/NOTICES.txt
    DEPENDS fokus ${CMAKE_CURRENT_LIST_DIR}/make-notices
    COMMENT "Writing NOTICES.txt for what the linker put into fokus.exe" VERBATIM)
add_custom_target(notices ALL DEPENDS ${notices_dir}/NOTICES.txt)
set(notice_files ${notices_dir}/GPL-3.txt ${notices_dir}/LGPL-3.txt ${notices_dir}/NOTICES.txt)
install(FILES ${notice_files} DESTINATION .)

if(BUILD_TESTING)
    set(tests ${PROJECT_SOURCE_DIR}/tests/windows)
    # NOTICES.txt accounts for everything the linker put into fokus.exe.
    add_test(NAME notices_test COMMAND ${FOKUS_MAKE_NOTICES} --check)
    add_test(NAME notices_check_test COMMAND ${tests}/notices_check_test ${FOKUS_MAKE_NOTICES})
endif()
