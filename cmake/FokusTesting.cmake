# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What the test folders and packaging/ share to add their tests: included at the top, so that
# every folder sees the same helpers and settings.
#
# A user's build needs none of the tests' tools: a test whose tool is missing is reported as
# skipped, saying what to install. The CI preset sets FOKUS_REQUIRE_TEST_TOOLS, so there a
# missing tool fails the configure instead.
option(FOKUS_REQUIRE_TEST_TOOLS "Fail the configure when a tool some test needs is missing" OFF)

# fokus_tests_need(<found-var> TESTS <test>... [TOOLS <tool>...] [MISSING <what>...] [INSTALL <how>])
# Sets <found-var> when every tool is found (as FOKUS_<tool>_EXECUTABLE) and MISSING names
# nothing. Else each test named is added as skipped, saying what is
# missing and what installs it (INSTALL, by default scripts/deps test); in CI the configure fails.
function(fokus_tests_need found_var)
    cmake_parse_arguments(PARSE_ARGV 1 need "" "INSTALL" "TESTS;TOOLS;MISSING")
    if(NOT need_INSTALL)
        set(need_INSTALL "scripts/deps test")
    endif()
    set(missing ${need_MISSING})
    foreach(tool IN LISTS need_TOOLS)
        find_program(FOKUS_${tool}_EXECUTABLE ${tool})
        if(NOT FOKUS_${tool}_EXECUTABLE)
            list(APPEND missing ${tool})
        endif()
    endforeach()
    set(${found_var} ON PARENT_SCOPE)
    if(NOT missing)
        return()
    endif()
    set(${found_var} OFF PARENT_SCOPE)

    list(JOIN missing ", " missing_text)
    set(reason "missing ${missing_text}: ${need_INSTALL} installs it")
    if(FOKUS_REQUIRE_TEST_TOOLS)
        message(FATAL_ERROR "Tests cannot run, ${reason}")
    endif()
    # Said once, however many tests it skips.
    get_property(said GLOBAL PROPERTY FOKUS_SKIP_REASONS)
    if(NOT reason IN_LIST said)
        set_property(GLOBAL APPEND PROPERTY FOKUS_SKIP_REASONS "${reason}")
        message(STATUS "Tests skipped, ${reason}")
    endif()
    foreach(name IN LISTS need_TESTS)
        add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit 77" sh "${reason}")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
endfunction()

# The private desktop sessions the tests run in, and in x-session's the tools it starts; the
# accessibility tests' Python helpers.
set(FOKUS_SESSION_DIR ${PROJECT_SOURCE_DIR}/tests/session)
set(FOKUS_X_SESSION_TOOLS Xvfb openbox xprop dbus-run-session)
set(FOKUS_ATSPI_DIR ${PROJECT_SOURCE_DIR}/tests/atspi)

include(GoogleTest)

# fokus_python_module_missing(<var> <module> <package>): sets <var> to the Debian package that
# brings Debian's Python the module where it cannot import it, else to nothing. The tests'
# modules (pyatspi, Selenium) are packages of Debian's Python, not pip ones.
function(fokus_python_module_missing var module package)
    set(${var} ${package} PARENT_SCOPE)
    if(Python3_Interpreter_FOUND)
        execute_process(COMMAND ${Python3_EXECUTABLE} -c "import ${module}" RESULT_VARIABLE status
            OUTPUT_QUIET ERROR_QUIET)
        if(status EQUAL 0)
            set(${var} "" PARENT_SCOPE)
        endif()
    endif()
endfunction()

# fokus_add_gtests(<target> [<gtest_discover_tests argument>...]): a GoogleTest program, each
# case a test of its own; under wine, where every start costs seconds, the whole program one test
# (wine by name: wine-session puts the command that runs it without TMPDIR first in PATH).
function(fokus_add_gtests target)
    if(WIN32)
        fokus_add_wine_test(${target} wine $<TARGET_FILE:${target}>)
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${ARGN})
    endif()
endfunction()

if(WIN32)
    # The Windows programs' tests run under wine, each in a desktop of its own (x-session, as
    # the Linux window tests) and a wine prefix of its own (wine-session).
    set(FOKUS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    set(FOKUS_RUN_QT_TEST ${PROJECT_SOURCE_DIR}/tests/windows/run-qt-test)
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
    fokus_tests_need(wine_found TESTS wine.prefix TOOLS ${FOKUS_WINE_TOOLS} MISSING ${FOKUS_WINE_MISSING}
        INSTALL "scripts/deps test wine wine64")
    if(wine_found)
        add_test(NAME wine.prefix COMMAND ${FOKUS_SESSION_DIR}/wine-prefix ${FOKUS_WINE_PREFIX})
        set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300 LABELS wine)
    endif()

    # fokus_add_wine_test(<name> [SCREEN <width>x<height>] COMMAND...): runs the command, which
    # names wine itself. Labelled "wine": what runs under another wine than the build's.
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
        add_test(NAME ${name}
            COMMAND ${FOKUS_SESSION_DIR}/x-session ${screen}
                ${FOKUS_SESSION_DIR}/wine-session ${wine_UNPARSED_ARGUMENTS})
        set_tests_properties(${name} PROPERTIES
            FIXTURES_REQUIRED wine_prefix
            ENVIRONMENT FOKUS_WINE_PREFIX=${FOKUS_WINE_PREFIX}
            TIMEOUT 300
            LABELS wine)
    endfunction()
else()
    fokus_python_module_missing(FOKUS_ATSPI_MISSING pyatspi python3-pyatspi)

    # fokus_add_atspi_test(<name> [OWN_PIDS] [TOOLS <tool>...] [MISSING <what>...] SESSION <session command...>
    #                      SCRIPT <script> [ARGS ...]): the script runs in the given desktop
    # session, in a private accessibility session; OWN_PIDS: in a PID namespace of its own too.
    function(fokus_add_atspi_test name)
        cmake_parse_arguments(PARSE_ARGV 1 test "OWN_PIDS" "SCRIPT" "TOOLS;MISSING;SESSION;ARGS")
        fokus_tests_need(found TESTS ${name} TOOLS dbus-run-session ${test_TOOLS}
            MISSING ${FOKUS_ATSPI_MISSING} ${test_MISSING})
        if(NOT found)
            return()
        endif()
        set(own_pids)
        if(test_OWN_PIDS)
            set(own_pids --own-pids)
        endif()
        add_test(NAME ${name}
            COMMAND ${test_SESSION} ${FOKUS_SESSION_DIR}/a11y-session ${own_pids}
                ${Python3_EXECUTABLE} ${test_SCRIPT} ${test_ARGS})
        # No byte code written into the source tree.
        set_tests_properties(${name} PROPERTIES TIMEOUT 180
            ENVIRONMENT "PYTHONPATH=${FOKUS_ATSPI_DIR};PYTHONDONTWRITEBYTECODE=1")
    endfunction()
endif()
