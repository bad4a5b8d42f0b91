// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#if QT_CONFIG(xcb)
#include "ui/X11FrameRequest.h"
#endif

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcFrame, "fokus.frame", QtWarningMsg)

// How long the window waits for its frame: long enough for a busy window manager,
// short enough not to be noticed.
constexpr std::chrono::milliseconds FrameAnswerLimit {200};

const QScreen* screenShowing(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

#ifdef _WIN32
// What Windows counts as the window: its window rectangle, which takes in the resize
// borders Windows 10 draws invisibly. Qt's frame margins leave those out. Only a
// window of the windows platform has one: the offscreen platform's ids are no HWNDs.
std::optional<QMargins> windowRectangleMargins(const QWidget& window)
{
    if (QGuiApplication::platformName() != u"windows")
        return std::nullopt;
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer {};
    RECT client {};
    POINT origin {0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) || !ClientToScreen(handle, &origin))
        return std::nullopt;
    const double scale = window.devicePixelRatioF();
    const auto logical = [scale](LONG pixels) { return static_cast<int>(std::lround(pixels / scale)); };
    return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
        logical(outer.right - (origin.x + client.right)), logical(outer.bottom - (origin.y + client.bottom)));
}
#endif

} // namespace

QRect WindowPlacement::placedWithin(const QRect& designed, const QRect& available)
{
    const QSize size = designed.size().boundedTo(available.size());
    const int x
        = std::clamp(designed.x(), available.left(), available.left() + available.width() - size.width());
    const int y
        = std::clamp(designed.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

WindowPlacement::WindowPlacement(QWidget& window, const QRect& outerFrame)
    : QObject(&window)
    , window_(window)
    , outerFrame_(outerFrame)
{
    if (const QScreen* screen = screenShowing(outerFrame.topLeft()))
        outerFrame_ = placedWithin(outerFrame, screen->availableGeometry());
    window_.move(outerFrame_.topLeft());
    window_.resize(outerFrame_.size());
    window_.installEventFilter(this);
#if QT_CONFIG(xcb)
    if (auto* request = X11FrameRequest::send(window_, this)) {
        state_ = State::Asking;
        connect(request, &X11FrameRequest::frameTold, this, &WindowPlacement::frameTold);
        connect(request, &X11FrameRequest::managerCaughtUp, this, &WindowPlacement::stopWaiting,
            Qt::QueuedConnection);
    }
#endif
}

void WindowPlacement::showWhenPlaced(StartState start)
{
    if (!waiting()) {
        show(start);
        return;
    }
    showOnReady_ = start;
    QTimer::singleShot(FrameAnswerLimit, this, &WindowPlacement::stopWaiting);
}

// Told in the X event itself, so that a ready before the queued fit finds the frame told.
void WindowPlacement::frameTold()
{
    if (state_ == State::Placed)
        return;
    if (state_ == State::Asking)
        state_ = State::Told;
    else if (state_ == State::FrameAfterMap)
        state_ = State::Fitting;
    // Qt reads the new frame when it handles the event, after the filters.
    QMetaObject::invokeMethod(this, &WindowPlacement::fitToldFrame, Qt::QueuedConnection);
}

void WindowPlacement::fitToldFrame()
{
    stopWaiting();
    fitOnceFrameIsKnown();
}

// Before the window is shown, so that it is mapped once, at its final geometry.
void WindowPlacement::stopWaiting()
{
    if (!waiting())
        return;
    QWindow* handle = window_.windowHandle();
    const QMargins known = state_ == State::Told && handle ? handle->frameMargins() : QMargins();
    qCDebug(lcFrame) << "frame before the map:" << known;
    if (!known.isNull()) {
        fit(known);
    } else {
        state_ = state_ == State::Told ? State::Fitting : State::FrameAfterMap;
        if (handle) {
            // Not known yet: the frame goes where designed, its size fitted once it is known.
            // Once the native window exists, QWidget::move() would place the client there.
            handle->resize(window_.size());
            handle->setFramePosition(outerFrame_.topLeft());
        }
    }
    if (const auto start = std::exchange(showOnReady_, std::nullopt))
        show(*start);
}

void WindowPlacement::show(StartState start)
{
    switch (start) {
    case StartState::Maximised:
        window_.showMaximized();
        return;
    case StartState::MinimisedNotActivated:
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
        window_.showMinimized();
        return;
    case StartState::Normal:
        break;
    }
    window_.show();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the native window is shown. Windows knows its frame by then,
            // as does the offscreen platform.
            stopWaiting();
            fitOnceFrameIsKnown();
            break;
        case QEvent::Paint:
            // On the screen now: a frame not known yet may never come.
            fitOnceFrameIsKnown();
            giveUpWithoutFrame();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            fitOnceFrameIsKnown();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Maximised or minimised, the window system places it; the design applies once restored.
bool WindowPlacement::inNormalState() const
{
    return !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// The frame around the client area as the window system counts it.
QMargins WindowPlacement::frame() const
{
#ifdef _WIN32
    if (const auto margins = windowRectangleMargins(window_))
        return *margins;
#endif
    const QWindow* handle = window_.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void WindowPlacement::fitOnceFrameIsKnown()
{
    if (state_ != State::Fitting || !window_.isVisible() || !window_.windowHandle() || !inNormalState())
        return;
    const QMargins known = frame();
    if (known.isNull())
        return;
    qCDebug(lcFrame) << "frame after the map:" << known;
    fit(known);
}

// A window shown without a frame keeps its designed client size where none is coming:
// a Wayland compositor that draws its own, the offscreen platform, X11 without a window
// manager that tells it.
void WindowPlacement::giveUpWithoutFrame()
{
    if (state_ != State::Fitting || !window_.isVisible() || !inNormalState())
        return;
    stopWatching();
}

// The client's own geometry: the window system places it without a frame size of Qt's.
void WindowPlacement::fit(const QMargins& frame)
{
    stopWatching();
    window_.setGeometry(outerFrame_.marginsRemoved(frame));
}

void WindowPlacement::stopWatching()
{
    state_ = State::Placed;
    window_.removeEventFilter(this);
}
