#include "ui/FrameExtentsRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#ifdef FOKUS_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef FOKUS_HAVE_XCB
xcb_connection_t* xConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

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

} // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window)
    : window_(window)
{
#ifdef FOKUS_HAVE_XCB
    xcb_connection_t* connection = xConnection();
    if (!connection)
        return;
    xWindow_ = static_cast<std::uint32_t>(window_.winId());
    // The manager of the window's own screen.
    const auto geometry
        = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow_), nullptr));
    if (!geometry)
        return;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerSupports(connection, root, request))
        return;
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
    // A change that the manager passes on to the unmapped window only after it
    // has dealt with the request (managers handle events in order): once its
    // ConfigureNotify is in, no answer is coming any more. The stacking order
    // of a window not yet mapped is the manager's to choose anyway.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection, xWindow_, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(connection);
    sent_ = true;
#endif
}

FrameExtentsRequest::~FrameExtentsRequest()
{
    if (sent_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<QMargins> FrameExtentsRequest::extents(std::chrono::milliseconds limit)
{
    if (!sent_)
        return std::nullopt;
    // Usually both answers are in already, their events not yet handled: the
    // loop handles them and returns at once.
    if (!extentsSet_ && !managerCaughtUp_) {
        QEventLoop loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        waiting_ = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting_ = nullptr;
    }
    // Qt has handled the property's event by now and reads the new frame, scaled.
    const QWindow* handle = window_.windowHandle();
    if (!extentsSet_ || !handle)
        return std::nullopt;
    return handle->frameMargins();
}

void FrameExtentsRequest::stopWaiting()
{
    if (waiting_)
        waiting_->quit();
}

bool FrameExtentsRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#ifdef FOKUS_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->window == xWindow_ && changed->atom == extentsAtom_
            && changed->state == XCB_PROPERTY_NEW_VALUE) {
            extentsSet_ = true;
            stopWaiting();
            // Qt reads the new frame when it handles this event, after the filters.
            if (context_ && announced_)
                QTimer::singleShot(0, context_, announced_);
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        if (static_cast<const xcb_map_notify_event_t*>(message)->window == xWindow_)
            mapped_ = true;
        break;
    case XCB_CONFIGURE_NOTIFY:
        // The manager handles requests in order: the restacking sent after our
        // request reaches the window only once the request was dealt with. Qt
        // gives a hidden window its geometry only when showing it, so this event
        // tells the placeholder one, which Qt must not take for the window's.
        // Once the window is mapped, every configure is a real one.
        if (!managerCaughtUp_ && !mapped_
            && static_cast<const xcb_configure_notify_event_t*>(message)->window == xWindow_) {
            managerCaughtUp_ = true;
            stopWaiting();
            return true;
        }
        break;
    default:
        break;
    }
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}
