// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Application.h"

#include "trick/trick.h"
#include "ui/Accessibility.h"
#include "ui/ErrorBox.h"
#include "ui/StartState.h"
#include "ui/Unit1.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Kept as they are, not premultiplied: the window system takes icons so, and would
// otherwise convert every size back, at every window it is set on.
QPixmap iconPixmap(const QImage& image)
{
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// The 32 x 32 picture, and the same for the sizes desktops ask for, from small
// menus to high-resolution taskbars: the larger ones are it enlarged without
// smoothing, each pixel a square of them, as the installed icons are made.
QIcon mainIcon()
{
    const QImage picture(QStringLiteral(":/MAINICON.png"));
    QIcon icon(iconPixmap(picture));
    for (const int size : {16, 24, 48})
        icon.addPixmap(iconPixmap(QImage(QStringLiteral(":/MAINICON-%1.png").arg(size))));
    for (const int factor : {2, 4, 8})
        icon.addPixmap(iconPixmap(
            picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

// How the starter asked for the window; only Windows passes such a wish on.
StartState requestedStartState()
{
#ifdef _WIN32
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return startStateFor(startup.dwFlags, startup.wShowWindow);
#else
    return StartState::Normal;
#endif
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The resources live in a static library, whose initialiser the linker would drop.
    Q_INIT_RESOURCE(fokus);
    // Lets Wayland compositors match the window to the installed desktop entry.
    setDesktopFileName(QStringLiteral(FOKUS_APP_ID));
    Accessibility::install();
}

void Application::startNoSessionBus()
{
#ifndef _WIN32
    // libdbus takes the session bus from DBUS_SESSION_BUS_ADDRESS, else from
    // $XDG_RUNTIME_DIR/bus; failing both, with dbus-x11 installed, it autolaunches one,
    // a daemon that outlives the program and writes its address under ~/.dbus. With
    // no bus no screen reader can be listening, and nothing else here needs one: an
    // address of no transport, which D-Bus libraries refuse outright, stands in.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus { };
    if (!runtime.isEmpty() && ::stat(QByteArray(runtime + "/bus").constData(), &bus) == 0
        && S_ISSOCK(bus.st_mode) && bus.st_uid == ::getuid())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

QString Application::titleFromExecutable(const QString& executablePath)
{
    const QString stem = QFileInfo(executablePath).baseName();
    return stem.left(1) + stem.mid(1).toLower();
}

QString Application::title()
{
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

int Application::run(TForm1& mainForm)
{
    // Only now: where the form's native window exists already (on X11 it is made
    // to ask for its frame), Qt hands the icon to it once, not at its creation and
    // again after it.
    setWindowIcon(mainIcon());
    mainForm.showWhenPlaced(requestedStartState());
    return exec();
}

void Application::showException(const std::exception& error, QWidget* window) noexcept
{
    // Our own exceptions keep the whole message; what() would stop at a NUL.
    const auto* ours = dynamic_cast<const trick::Exception*>(&error);
    const std::string_view message = ours ? ours->Message() : std::string_view(error.what());
    try {
        ErrorBox::show(window, title(), message);
    } catch (...) {
        // Out of memory for the box itself: say so where a developer will see it, and go on.
        qCritical("fokus: could not show an error: %.200s", error.what());
    }
}
