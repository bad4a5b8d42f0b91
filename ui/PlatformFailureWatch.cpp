// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PlatformFailureWatch.h"

#include <QLatin1StringView>
#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Qt's own words, as Qt 6.4 and 6.8 say them. Should they change, the line says less;
// where the fatal message itself is not recognised, Qt ends the program as it always did.
constexpr QLatin1StringView NoPluginStarted("no Qt platform plugin could be initialized");
constexpr QLatin1StringView PluginCategory("qt.qpa.plugin");
constexpr QLatin1StringView PluginNotFound("Could not find the Qt platform plugin ");
constexpr QLatin1StringView PluginNotStarted("Could not load the Qt platform plugin ");
constexpr QLatin1StringView XcbCategory("qt.qpa.xcb");
constexpr QLatin1StringView NoXServer("could not connect to display");
constexpr QLatin1StringView NoWaylandCompositor("Failed to create wl_display");
constexpr QLatin1StringView InstalledPlugins("Available platform plugins are: ");

QtMessageHandler previousHandler = nullptr;
// Qt may log from any thread, though it starts the platform on the main one.
std::mutex attemptsMutex;
PlatformFailureWatch::Attempts attemptsSoFar;

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The plugin a message of Qt's names, between its first pair of quotation marks.
QString pluginNamedIn(const QString& message)
{
    return message.section(u'"', 1, 1);
}

void record(const char* category, const QString& message)
{
    const QLatin1StringView from(category ? category : "");
    if (from == PluginCategory && message.startsWith(PluginNotFound))
        attemptsSoFar.missing.append(pluginNamedIn(message));
    else if (from == PluginCategory && message.startsWith(PluginNotStarted))
        attemptsSoFar.failed.append(pluginNamedIn(message));
    else if (from == XcbCategory && message.startsWith(NoXServer))
        attemptsSoFar.xServerUnreachable = true;
    else if (message.startsWith(NoWaylandCompositor))
        attemptsSoFar.waylandCompositorUnreachable = true;
}

// "a, b, c" out of Qt's "...\n\nAvailable platform plugins are: a, b, c.\n".
QString installedPluginsIn(const QString& fatalMessage)
{
    const qsizetype start = fatalMessage.indexOf(InstalledPlugins);
    if (start < 0)
        return {};
    QString list = fatalMessage.mid(start + InstalledPlugins.size()).trimmed();
    if (list.endsWith(u'.'))
        list.chop(1);
    return list;
}

[[noreturn]] void endForNoPlatform(const QMessageLogContext& context, const QString& fatalMessage)
{
    QString line;
    {
        const std::lock_guard lock(attemptsMutex);
        attemptsSoFar.installed = installedPluginsIn(fatalMessage);
        line = PlatformFailureWatch::explanation(
            attemptsSoFar, qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
    }
    // Where Qt's own messages go: standard error, or a debugger on Windows.
    previousHandler(QtCriticalMsg, context, line);
    std::fflush(nullptr);
    // Not exit(): the destructors of the libraries, and LeakSanitizer's check, would run
    // over the half-made application Qt has given up on.
    std::_Exit(EXIT_FAILURE);
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains(NoPluginStarted))
        endForNoPlatform(context, message);
    {
        const std::lock_guard lock(attemptsMutex);
        record(context.category, message);
    }
    previousHandler(type, context, message);
}

// Why a display plugin could not be started, or nothing for another plugin or reason.
QString displayReason(const QString& plugin, const PlatformFailureWatch::Attempts& attempts,
    const QString& display, const QString& waylandDisplay)
{
    if (plugin == u"xcb") {
        if (display.isEmpty())
            return QStringLiteral("DISPLAY is not set");
        if (attempts.xServerUnreachable)
            return QStringLiteral("no X server could be reached at DISPLAY ") + quoted(display);
    } else if (plugin.startsWith(u"wayland")) {
        if (waylandDisplay.isEmpty())
            return QStringLiteral("WAYLAND_DISPLAY is not set");
        if (attempts.waylandCompositorUnreachable)
            return QStringLiteral("no Wayland compositor could be reached at WAYLAND_DISPLAY ")
                + quoted(waylandDisplay);
    }
    return {};
}

QString quotedList(const QStringList& names)
{
    QStringList quotedNames;
    for (const QString& name : names)
        quotedNames.append(quoted(name));
    return quotedNames.join(u" or ");
}

} // namespace

PlatformFailureWatch::PlatformFailureWatch()
{
    previousHandler = qInstallMessageHandler(watchMessage);
}

PlatformFailureWatch::~PlatformFailureWatch()
{
    qInstallMessageHandler(previousHandler);
}

QString PlatformFailureWatch::explanation(
    const Attempts& attempts, const QString& display, const QString& waylandDisplay)
{
    // A name not found beside one that failed is a fallback that was never there; the
    // failure is the news.
    if (attempts.failed.isEmpty() && !attempts.missing.isEmpty()) {
        QString line = QStringLiteral("fokus: there is no platform plugin ") + quotedList(attempts.missing);
        if (!attempts.installed.isEmpty())
            line += QStringLiteral("; choose one of ") + attempts.installed;
        return line;
    }
    const QString noWindowSystem = QStringLiteral("fokus: no window system could be opened");
    if (attempts.failed.isEmpty())
        return noWindowSystem;

    QStringList reasons;
    bool onlyDisplays = true;
    for (const QString& plugin : attempts.failed) {
        QString reason = displayReason(plugin, attempts, display, waylandDisplay);
        if (reason.isEmpty()) {
            onlyDisplays = false;
            reason = QStringLiteral("the platform plugin ") + quoted(plugin)
                + QStringLiteral(" could not be started");
        }
        reasons.append(reason);
    }
    reasons.removeDuplicates();
    if (!onlyDisplays)
        return noWindowSystem + QStringLiteral(" (") + reasons.join(u"; ") + u')';
    if (display.isEmpty() && waylandDisplay.isEmpty())
        reasons = QStringList {QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")};
    return QStringLiteral("fokus: no display to open a window on (") + reasons.join(u"; ") + u')';
}
