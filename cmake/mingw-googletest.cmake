# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Included right after project(fokus) in the MinGW cross build (the windows preset passes it
# as CMAKE_PROJECT_fokus_INCLUDE). Debian packages GoogleTest for MinGW only as sources, so it
# is built here from /usr/src/googletest, and find_package(GTest) is answered with these targets.
include(FetchContent)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest
    SOURCE_DIR /usr/src/googletest
    OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)

# Without wine the tests cannot be listed while building; list them when CTest runs instead.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
