#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;
class QObject;
class QWidget;

// Asks the X11 window manager, before a window is first mapped, what frame it
// will draw around it (EWMH _NET_REQUEST_FRAME_EXTENTS), so the window can be
// mapped once at its final size. Elsewhere, or where the manager does not
// offer it, there is nothing to wait for and no answer.
class FrameExtentsRequest : public QAbstractNativeEventFilter {
public:
    // Creates the window's native window and sends the request; the answer
    // arrives while the caller goes on.
    explicit FrameExtentsRequest(QWidget& window);
    ~FrameExtentsRequest() override;
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    // Whether a window manager that offers the request was asked.
    bool sent() const { return sent_; }

    // Whether the manager has told the window's frame (before the map or after).
    bool told() const { return extentsSet_; }

    // The frame the manager announced (as Qt's frame margins, in logical
    // pixels), waiting at most `limit` for it. Returns without one as soon as
    // the manager has dealt with a later request of ours: it will not answer.
    // The wait runs an event loop: call it before the window is shown, never
    // from inside one of its events.
    std::optional<QMargins> extents(std::chrono::milliseconds limit);

    // Calls `announced` from the event loop, while `context` lives, whenever the
    // manager sets the window's frame.
    void onAnnounced(QObject* context, std::function<void()> announced)
    {
        context_ = context;
        announced_ = std::move(announced);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void stopWaiting();

    QWidget& window_;
    QObject* context_ = nullptr;
    std::function<void()> announced_;
    std::uint32_t xWindow_ = 0;
    std::uint32_t extentsAtom_ = 0;
    bool sent_ = false;
    bool extentsSet_ = false;
    bool managerCaughtUp_ = false;
    bool mapped_ = false;
    QEventLoop* waiting_ = nullptr;
};
