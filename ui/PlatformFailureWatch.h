// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Where Qt can start no platform plugin (no display to be reached, no plugin of the
// name asked for), it says so in a fatal message and ends the program by abort(): a
// crash, with a core dump where they are kept. While a watch lives, that message is
// replaced by one line saying why, and the program ends with status 1. Every other
// message, other fatal ones among them, goes on to the handler there was before.
class PlatformFailureWatch {
public:
    PlatformFailureWatch();
    ~PlatformFailureWatch();
    PlatformFailureWatch(const PlatformFailureWatch&) = delete;
    PlatformFailureWatch& operator=(const PlatformFailureWatch&) = delete;

    // What Qt told while it tried the platform plugins, one after the other.
    struct Attempts {
        QStringList missing; // asked for, but not installed
        QStringList failed; // installed, but could not be started
        bool xServerUnreachable = false;
        bool waylandCompositorUnreachable = false;
        QString installed; // Qt's list of the plugins there are, where it gave one
    };

    // The line that says why no plugin could be started after these attempts, given the
    // values of DISPLAY and WAYLAND_DISPLAY.
    static QString explanation(
        const Attempts& attempts, const QString& display, const QString& waylandDisplay);
};
