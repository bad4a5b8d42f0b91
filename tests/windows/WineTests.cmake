# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows programs' tests run under wine, each in a desktop of its own (x-session, as
# the Linux window tests) and a wine prefix of its own (wine-session).
set(FOKUS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(FOKUS_RUN_QT_TEST ${CMAKE_CURRENT_LIST_DIR}/run-qt-test)
set(FOKUS_WINE_TOOLS wine wineboot wineserver ${FOKUS_X_SESSION_TOOLS})

# On Windows the offscreen platform reads its fonts from one folder and no other; the Qt Test
# programs get Liberation Sans there, the metric copy of Arial the form falls back to on Linux.
# Wine hands QT_ variables to Windows programs only when they are spelled WINEQT_.
find_path(FOKUS_OFFSCREEN_FONT_DIR LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT FOKUS_OFFSCREEN_FONT_DIR)
    set(FOKUS_WINE_MISSING "Liberation Sans")
endif()
set(FOKUS_OFFSCREEN_FONT_ENVIRONMENT WINEQT_QPA_FONTDIR=Z:${FOKUS_OFFSCREEN_FONT_DIR})

# Made once, before any test copies it.
fokus_tests_need(found TESTS wine.prefix TOOLS ${FOKUS_WINE_TOOLS} MISSING ${FOKUS_WINE_MISSING}
    INSTALL "scripts/deps test wine wine64")
if(found)
    add_test(NAME wine.prefix COMMAND ${FOKUS_SESSION_DIR}/wine-prefix ${FOKUS_WINE_PREFIX})
    set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
endif()
# The installer's tests, which packaging/windows adds, call this too: what it needs is global.
set(FOKUS_WINE_PREFIX ${FOKUS_WINE_PREFIX} CACHE INTERNAL "")
set(FOKUS_WINE_TOOLS ${FOKUS_WINE_TOOLS} CACHE INTERNAL "")
set(FOKUS_WINE_MISSING "${FOKUS_WINE_MISSING}" CACHE INTERNAL "")

# fokus_add_wine_test(<name> [SCREEN <width>x<height>] COMMAND...): runs the command, which
# names wine itself.
function(fokus_add_wine_test name)
    fokus_tests_need(found TESTS ${name} TOOLS ${FOKUS_WINE_TOOLS} MISSING ${FOKUS_WINE_MISSING}
        INSTALL "scripts/deps test wine wine64")
    if(NOT found)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 wine "" SCREEN "")
    set(screen)
    if(wine_SCREEN)
        set(screen --screen ${wine_SCREEN})
    endif()
    set(sessions ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../session)
    add_test(NAME ${name}
        COMMAND ${sessions}/x-session ${screen} ${sessions}/wine-session ${wine_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        ENVIRONMENT FOKUS_WINE_PREFIX=${FOKUS_WINE_PREFIX}
        TIMEOUT 300)
endfunction()
