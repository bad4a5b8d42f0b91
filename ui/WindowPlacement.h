// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <cstdint>

class QWidget;

// Places a window so that its outer frame, title bar included, covers a designed
// rectangle, kept on the screen. Qt sizes the client area, so the fit needs the
// frame's extent. An X11 window manager is asked for it (EWMH
// _NET_REQUEST_FRAME_EXTENTS): shown once ready(), the window is mapped once, at its
// final geometry. Windows knows the frame from the window's style when the window is
// shown. A frame that becomes known only after the map is fitted then, in the normal
// state: a window that starts maximised or minimised gets its designed frame when it
// is first restored.
class WindowPlacement : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    WindowPlacement(QWidget& window, const QRect& outerFrame);

    // The designed frame where it fits the available area of a screen; else moved
    // (and, on a screen too small for it, shrunk) so that all of it is on the screen.
    static QRect placedWithin(const QRect& designed, const QRect& available);

    // Whether the window may be shown: the window manager was not asked for the
    // frame, or has told it, or has made clear that it tells it only after the map.
    bool isReady() const { return !waiting_; }

    // Places the window as well as can be without knowing its frame, which is then
    // fitted once it is known; ready() follows. Showing the window does it too.
    void stopWaiting();

signals:
    void ready();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Platform { X11, Windows, Other };

    bool askWindowManager();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void frameTold();
    bool inNormalState() const;
    QMargins frame() const;
    void fitOnceFrameIsKnown();
    void giveUpWithoutFrame();
    void fit(const QMargins& frame);

    QWidget& window_;
    QRect outerFrame_;
    Platform platform_;
    bool asked_ = false;
    bool waiting_ = false;
    bool told_ = false;
    bool managerCaughtUp_ = false;
    bool mapped_ = false;
    bool fitted_ = false;
    std::uint32_t xWindow_ = 0;
    std::uint32_t extentsAtom_ = 0;
};
