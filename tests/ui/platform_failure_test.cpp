// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line that says why no window could be opened, from what Qt told as it tried.
#include "TestMain.h"
#include "ui/PlatformFailureWatch.h"

#include <QTest>

using Attempts = PlatformFailureWatch::Attempts;
Q_DECLARE_METATYPE(Attempts)

namespace {

enum Unreachable { NoServerGone = 0, XServerGone = 1, CompositorGone = 2 };

Attempts failedAttempts(const QStringList& failed, int gone = NoServerGone)
{
    Attempts attempts;
    attempts.failed = failed;
    attempts.xServerUnreachable = (gone & XServerGone) != 0;
    attempts.waylandCompositorUnreachable = (gone & CompositorGone) != 0;
    return attempts;
}

Attempts missingAttempts(const QStringList& missing, const QString& installed)
{
    Attempts attempts;
    attempts.missing = missing;
    attempts.installed = installed;
    return attempts;
}

} // namespace

class PlatformFailureTest : public QObject {
    Q_OBJECT

private slots:
    void explanation_data()
    {
        QTest::addColumn<Attempts>("attempts");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("line");

        const QString unset;
        const QString xcb = QStringLiteral("xcb");
        const QString wayland = QStringLiteral("wayland");
        const QString installed = QStringLiteral("minimal, xcb");
        const QString noDisplay = QStringLiteral("fokus: no display to open a window on (%1)");
        const QString neitherSet = noDisplay.arg(u"neither DISPLAY nor WAYLAND_DISPLAY is set");
        const QString noWindowSystem = QStringLiteral("fokus: no window system could be opened");

        // Qt tries Wayland only where WAYLAND_DISPLAY or XDG_SESSION_TYPE asks for it.
        const Attempts x11Gone = failedAttempts({xcb}, XServerGone);
        const Attempts bothGone = failedAttempts({wayland, xcb}, XServerGone | CompositorGone);
        QTest::newRow("X11 alone tried, nothing set") << x11Gone << unset << unset << neitherSet;
        QTest::newRow("both tried, nothing set") << bothGone << unset << unset << neitherSet;
        QTest::newRow("X server gone") << x11Gone << QStringLiteral(":99") << unset
                                       << noDisplay.arg(u"no X server could be reached at DISPLAY \":99\"");
        QTest::newRow("compositor gone, DISPLAY not set")
            << bothGone << unset << QStringLiteral("wayland-9")
            << noDisplay.arg(u"no Wayland compositor could be reached at WAYLAND_DISPLAY \"wayland-9\"; "
                             u"DISPLAY is not set");
        // QT_QPA_PLATFORM="wayland-egl;wayland;xcb": one reason for both Wayland plugins.
        const Attempts allGone
            = failedAttempts({QStringLiteral("wayland-egl"), wayland, xcb}, XServerGone | CompositorGone);
        QTest::newRow("both gone") << allGone << QStringLiteral("host:1")
                                   << QStringLiteral("/run/user/1000/wayland-1")
                                   << noDisplay.arg(
                                          u"no Wayland compositor could be reached at WAYLAND_DISPLAY "
                                          u"\"/run/user/1000/wayland-1\"; "
                                          u"no X server could be reached at DISPLAY \"host:1\"");
        const Attempts waylandAlone = failedAttempts({wayland});
        QTest::newRow("Wayland asked for, only DISPLAY set")
            << waylandAlone << QStringLiteral(":0") << unset << noDisplay.arg(u"WAYLAND_DISPLAY is not set");

        // A server there, and the plugin failing all the same (Qt 6.8's xcb without
        // libxcb-cursor0), is no display's fault.
        const QString xcbFailed = QStringLiteral("the platform plugin \"xcb\" could not be started");
        QTest::newRow("X11 fails with a server there")
            << failedAttempts({xcb}) << QStringLiteral(":0") << unset
            << QString(noWindowSystem + QStringLiteral(" (") + xcbFailed + u')');
        QTest::newRow("compositor gone, X11 fails with a server there")
            << failedAttempts({wayland, xcb}, CompositorGone) << QStringLiteral(":0")
            << QStringLiteral("wayland-0")
            << QString(noWindowSystem
                   + QStringLiteral(
                       " (no Wayland compositor could be reached at WAYLAND_DISPLAY \"wayland-0\"; ")
                   + xcbFailed + u')');
        QTest::newRow("Qt told nothing") << Attempts {} << unset << unset << noWindowSystem;

        const QStringList nonesuch {QStringLiteral("nonesuch")};
        QTest::newRow("no such plugin")
            << missingAttempts(nonesuch, installed) << QStringLiteral(":0") << unset
            << QStringLiteral("fokus: there is no platform plugin \"nonesuch\"; choose one of minimal, xcb");
        QTest::newRow("no such plugins, Qt's list not told")
            << missingAttempts({QStringLiteral("a"), QStringLiteral("b")}, unset) << unset << unset
            << QStringLiteral("fokus: there is no platform plugin \"a\" or \"b\"");
        // QT_QPA_PLATFORM="nonesuch;xcb": the one that was there and failed is the news.
        Attempts nonesuchThenX11 = missingAttempts(nonesuch, installed);
        nonesuchThenX11.failed = x11Gone.failed;
        nonesuchThenX11.xServerUnreachable = true;
        QTest::newRow("no such plugin, then X11 without a display")
            << nonesuchThenX11 << unset << unset << neitherSet;
    }
    void explanation()
    {
        QFETCH(Attempts, attempts);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, line);
        QCOMPARE(PlatformFailureWatch::explanation(attempts, display, waylandDisplay), line);
    }
};

FOKUS_TEST_MAIN(PlatformFailureTest)
#include "platform_failure_test.moc"
