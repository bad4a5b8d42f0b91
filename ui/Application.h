// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QString>
#include <exception>

class TForm1;

// The application object: its title, and the default display of an error
// that a handler did not handle.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // Where no session bus is there to be found, sees that none is started for the
    // program. Call it before the application is made: Qt looks for the bus then.
    static void startNoSessionBus();

    // The executable's file name without directory, cut at the first full
    // stop, every letter after the first in lower case.
    static QString titleFromExecutable(const QString& executablePath);

    // This program's, which error boxes show as their caption.
    static QString title();

    // Gives the application its icon, shows the main form in the start state Windows
    // asked for, once it is placed, and runs the event loop.
    int run(TForm1& mainForm);

    // The default display of an error no handler dealt with, in a box over the
    // window whose handler failed. Never throws: it runs where an exception must
    // not go any further.
    static void showException(const std::exception& error, QWidget* window) noexcept;
};
