// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/X11FrameRequest.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace {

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

} // namespace

X11FrameRequest* X11FrameRequest::send(QWidget& window, QObject* parent)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const auto xWindow = static_cast<xcb_window_t>(window.winId());
    // The manager of the window's own screen.
    const auto geometry
        = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow), nullptr));
    if (!geometry)
        return nullptr;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerSupports(connection, root, request))
        return nullptr;
    auto* sent = new X11FrameRequest(xWindow, internAtom(connection, "_NET_FRAME_EXTENTS"), parent);

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xWindow;
    message.type = request;
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    // A change that the manager passes on to the unmapped window only after it has
    // dealt with the request (managers handle events in order): once its
    // ConfigureNotify is in, no answer is coming before the map. The stacking order
    // of a window not yet mapped is the manager's to choose anyway.
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection, xWindow, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(connection);
    return sent;
}

X11FrameRequest::X11FrameRequest(std::uint32_t window, std::uint32_t extentsAtom, QObject* parent)
    : QObject(parent)
    , window_(window)
    , extentsAtom_(extentsAtom)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11FrameRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->window == window_ && changed->atom == extentsAtom_
            && changed->state == XCB_PROPERTY_NEW_VALUE)
            emit frameTold();
        return false;
    }
    case XCB_MAP_NOTIFY:
        if (static_cast<const xcb_map_notify_event_t*>(message)->window == window_)
            placeholderConfigures_ = false;
        return false;
    case XCB_CONFIGURE_NOTIFY:
        if (!placeholderConfigures_
            || static_cast<const xcb_configure_notify_event_t*>(message)->window != window_)
            return false;
        // The restacking reaches the window, in a configure of the X server's own, only
        // once the manager has dealt with the request. A manager may send configures of
        // its own before that (openbox does, before it tells the frame). All of them tell
        // a placeholder geometry, since Qt gives a hidden window its geometry only when
        // showing it: Qt must not take them for the window's.
        if ((event->response_type & 0x80) == 0) {
            placeholderConfigures_ = false;
            emit managerCaughtUp();
        }
        return true;
    default:
        return false;
    }
}
