// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#if QT_CONFIG(xcb)
#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>
#endif
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcFrame, "fokus.frame", QtWarningMsg)

const QScreen* screenShowing(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

#if QT_CONFIG(xcb)
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = owned(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// Whether the manager lists the request among what it supports: one that does
// not would leave us waiting for nothing.
bool managerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE)
        return false;
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto count
        = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t);
    return std::find(atoms, atoms + count, request) != atoms + count;
}
#endif

#ifdef _WIN32
// What Windows counts as the window: its window rectangle, which takes in the resize
// borders Windows 10 draws invisibly. Qt's frame margins leave those out.
std::optional<QMargins> windowRectangleMargins(const QWidget& window)
{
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

    const QString platform = QGuiApplication::platformName();
    platform_ = platform == u"xcb" ? Platform::X11
        : platform == u"windows"   ? Platform::Windows
                                   : Platform::Other;
    asked_ = platform_ == Platform::X11 && askWindowManager();
    waiting_ = asked_;
}

// Sends the request for the window's native window, made here; its answer arrives
// through the event loop.
bool WindowPlacement::askWindowManager()
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    xWindow_ = static_cast<std::uint32_t>(window_.winId());
    // The manager of the window's own screen.
    const auto geometry
        = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow_), nullptr));
    if (!geometry)
        return false;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerSupports(connection, root, request))
        return false;
    extentsAtom_ = internAtom(connection, "_NET_FRAME_EXTENTS");

    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xWindow_;
    message.type = request;
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    // A change that the manager passes on to the unmapped window only after it has
    // dealt with the request (managers handle events in order): once its
    // ConfigureNotify is in, no answer is coming before the map. The stacking order
    // of a window not yet mapped is the manager's to choose anyway.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection, xWindow_, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(connection);
    return true;
#else
    return false;
#endif
}

bool WindowPlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#if QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->window == xWindow_ && changed->atom == extentsAtom_
            && changed->state == XCB_PROPERTY_NEW_VALUE) {
            told_ = true;
            // Qt reads the new frame when it handles this event, after the filters.
            QMetaObject::invokeMethod(this, &WindowPlacement::frameTold, Qt::QueuedConnection);
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        if (static_cast<const xcb_map_notify_event_t*>(message)->window == xWindow_)
            mapped_ = true;
        break;
    case XCB_CONFIGURE_NOTIFY:
        if (managerCaughtUp_ || mapped_
            || static_cast<const xcb_configure_notify_event_t*>(message)->window != xWindow_)
            break;
        // The restacking reaches the window, in a configure of the X server's own, only
        // once the manager has dealt with the request: then no answer is coming before
        // the map. A manager may send configures of its own before that (openbox does,
        // before it tells the frame). All of them tell a placeholder geometry, since Qt
        // gives a hidden window its geometry only when showing it: Qt must not take
        // them for the window's.
        if ((event->response_type & 0x80) == 0) {
            managerCaughtUp_ = true;
            QMetaObject::invokeMethod(this, &WindowPlacement::stopWaiting, Qt::QueuedConnection);
        }
        return true;
    default:
        break;
    }
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

void WindowPlacement::frameTold()
{
    stopWaiting();
    fitOnceFrameIsKnown();
}

// Before the window is shown, so that it is mapped once, at its final geometry.
void WindowPlacement::stopWaiting()
{
    if (!waiting_)
        return;
    waiting_ = false;
    QWindow* handle = window_.windowHandle();
    const QMargins known = told_ && handle ? handle->frameMargins() : QMargins();
    qCDebug(lcFrame) << "frame before the map:" << known;
    if (!known.isNull()) {
        fit(known);
    } else if (handle) {
        // Not known yet: the frame goes where designed, its size fitted once it is known.
        // Once the native window exists, QWidget::move() would place the client there.
        handle->resize(window_.size());
        handle->setFramePosition(outerFrame_.topLeft());
    }
    emit ready();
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
    if (platform_ == Platform::Windows) {
        if (const auto margins = windowRectangleMargins(window_))
            return *margins;
    }
#endif
    const QWindow* handle = window_.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void WindowPlacement::fitOnceFrameIsKnown()
{
    if (fitted_ || !window_.isVisible() || !window_.windowHandle() || !inNormalState())
        return;
    // A manager that was asked tells the frame itself; until it has, Qt would measure
    // the frame from the window tree, which can differ from what the manager says.
    if (asked_ && !told_)
        return;
    const QMargins known = frame();
    if (known.isNull())
        return;
    qCDebug(lcFrame) << "frame after the map:" << known;
    fit(known);
}

// A window shown without a frame keeps its designed client size where no frame is
// coming: off X11 (a Wayland compositor that draws its own, the offscreen platform),
// and on X11 without a window manager that tells it.
void WindowPlacement::giveUpWithoutFrame()
{
    if (fitted_ || asked_ || !window_.isVisible() || !inNormalState())
        return;
    fitted_ = true;
    window_.removeEventFilter(this);
}

// The client's own geometry: the window system places it without a frame size of Qt's.
void WindowPlacement::fit(const QMargins& frame)
{
    fitted_ = true;
    window_.removeEventFilter(this);
    window_.setGeometry(outerFrame_.marginsRemoved(frame));
}
