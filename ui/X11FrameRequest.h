// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class QWidget;

// Asks an X11 window manager, before a window is mapped, for the frame it will give
// the window (EWMH _NET_REQUEST_FRAME_EXTENTS), and says how the manager answers.
// Until the manager has dealt with the request, the configures that reach the window
// tell a placeholder geometry: they are kept from Qt.
// Both signals come from inside Qt's handling of the X event: a receiver that would
// show or move the window does so queued.
class X11FrameRequest : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Sends the request for the window, whose native window it makes. Null off X11,
    // and where the window manager does not take the request.
    static X11FrameRequest* send(QWidget& window, QObject* parent);

signals:
    // The manager has told the frame; Qt reads it when it handles the event, just after.
    void frameTold();
    // The manager has dealt with the request: a frame not told by now is told, if at
    // all, only after the map.
    void managerCaughtUp();

private:
    X11FrameRequest(std::uint32_t window, std::uint32_t extentsAtom, QObject* parent);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::uint32_t window_;
    std::uint32_t extentsAtom_;
    // Until the manager has caught up or the window is mapped.
    bool placeholderConfigures_ = true;
};
