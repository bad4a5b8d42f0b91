// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so the
// tests see its fonts, resources and title.
#define FOKUS_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        Application application(argc, argv);                                                                 \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
