# The Windows programs' tests run under wine, each in a desktop of its own (tests/x11/x-session,
# as the Linux window tests) and a wine prefix of its own (wine-session).
set(FOKUS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(FOKUS_RUN_QT_TEST ${CMAKE_CURRENT_LIST_DIR}/run-qt-test)

fokus_find_tools(FOKUS_WINE_MISSING wine wineboot wineserver Xvfb openbox xprop dbus-run-session)
# On Windows the offscreen platform reads its fonts from one folder and no other; the Qt Test
# programs get Liberation Sans there, the metric copy of Arial the form falls back to on Linux.
# Wine hands QT_ variables to Windows programs only when they are spelled WINEQT_.
find_path(FOKUS_OFFSCREEN_FONT_DIR LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT FOKUS_OFFSCREEN_FONT_DIR)
    list(APPEND FOKUS_WINE_MISSING "Liberation Sans")
endif()
set(FOKUS_OFFSCREEN_FONT_ENVIRONMENT WINEQT_QPA_FONTDIR=Z:${FOKUS_OFFSCREEN_FONT_DIR})

if(FOKUS_WINE_MISSING)
    list(JOIN FOKUS_WINE_MISSING ", " FOKUS_WINE_MISSING)
    fokus_missing("${FOKUS_WINE_MISSING}" "run scripts/deps test wine wine64")
else()
    # Made once, before any test copies it.
    add_test(NAME wine.prefix COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-prefix ${FOKUS_WINE_PREFIX})
    set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
endif()

# fokus_add_wine_test(<name> [SCREEN <width>x<height>] COMMAND...): runs the command, which
# names wine itself.
function(fokus_add_wine_test name)
    if(FOKUS_WINE_MISSING)
        fokus_add_skipped_test(${name} "missing ${FOKUS_WINE_MISSING}: scripts/deps test wine wine64 installs it")
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 wine "" SCREEN "")
    set(screen)
    if(wine_SCREEN)
        set(screen --screen ${wine_SCREEN})
    endif()
    add_test(NAME ${name}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/x11/x-session ${screen} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-session
            ${wine_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        ENVIRONMENT FOKUS_WINE_PREFIX=${FOKUS_WINE_PREFIX}
        TIMEOUT 300)
endfunction()
