#include "ui/OuterFrameFitter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcFrame, "fokus.frame", QtWarningMsg)

// Long enough for a busy window manager, short enough not to be noticed.
constexpr std::chrono::milliseconds FrameAnswerLimit {200};

const QScreen* screenShowing(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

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

QRect OuterFrameFitter::placedWithin(const QRect& designed, const QRect& available)
{
    const QSize size = designed.size().boundedTo(available.size());
    const int x
        = std::clamp(designed.x(), available.left(), available.left() + available.width() - size.width());
    const int y
        = std::clamp(designed.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

OuterFrameFitter::OuterFrameFitter(
    QWidget& window, const QRect& outerFrame, std::unique_ptr<FrameExtentsRequest> frameRequest)
    : QObject(&window)
    , window_(window)
    , outerFrame_(outerFrame)
    , frameRequest_(std::move(frameRequest))
{
    if (const QScreen* screen = screenShowing(outerFrame.topLeft()))
        outerFrame_ = placedWithin(outerFrame, screen->availableGeometry());
    window_.move(outerFrame_.topLeft());
    window_.resize(outerFrame_.size());
    window_.installEventFilter(this);
    if (frameRequest_ && frameRequest_->sent()) {
        frameRequest_->onAnnounced(this, [this] { fitOnceFrameIsKnown(); });
        fitBeforeShow();
    }
}

bool OuterFrameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the native window is shown. Windows knows its frame by then,
            // as does the offscreen platform.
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
bool OuterFrameFitter::inNormalState() const
{
    return !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// The frame around the client area as the window system counts it.
QMargins OuterFrameFitter::frame() const
{
#ifdef _WIN32
    if (const auto margins = windowRectangleMargins(window_))
        return *margins;
#endif
    const QWindow* handle = window_.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Before the window is shown, so that it is mapped once, at its final geometry; waits
// here, not in one of the window's own events, since the wait runs an event loop.
void OuterFrameFitter::fitBeforeShow()
{
    const std::optional<QMargins> known = frameRequest_->extents(FrameAnswerLimit);
    qCDebug(lcFrame) << "frame before the map:" << (known ? *known : QMargins());
    if (known && !known->isNull()) {
        fit(*known);
        return;
    }
    // Not known yet: the frame goes where designed, its size fitted once it is known.
    // Once the native window exists, QWidget::move() would place the client there.
    if (QWindow* handle = window_.windowHandle()) {
        handle->resize(window_.size());
        handle->setFramePosition(outerFrame_.topLeft());
    }
}

void OuterFrameFitter::fitOnceFrameIsKnown()
{
    if (fitted_ || !window_.isVisible() || !window_.windowHandle() || !inNormalState())
        return;
    // A manager that was asked tells the frame itself; until it has, Qt would measure
    // the frame from the window tree, which can differ from what the manager says.
    if (frameRequest_ && frameRequest_->sent() && !frameRequest_->told())
        return;
    const QMargins known = frame();
    if (known.isNull())
        return;
    qCDebug(lcFrame) << "frame after the map:" << known;
    fit(known);
}

// A window shown without a frame keeps its designed client size where no frame is
// coming: off X11 (a Wayland compositor that draws its own, the offscreen platform),
// and on X11 without a window manager that tells it. Then nothing is left to do.
void OuterFrameFitter::giveUpWithoutFrame()
{
    if (fitted_ || !window_.isVisible() || !inNormalState())
        return;
    if (QGuiApplication::platformName() == u"xcb" && frameRequest_ && frameRequest_->sent())
        return;
    fitted_ = true;
    window_.removeEventFilter(this);
    deleteLater();
}

// The client's own geometry: the window system places it without a frame size of Qt's.
void OuterFrameFitter::fit(const QMargins& frame)
{
    fitted_ = true;
    window_.removeEventFilter(this);
    window_.setGeometry(outerFrame_.marginsRemoved(frame));
    deleteLater();
}
