#include "ui/OuterFrameFitter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

const QScreen* screenShowing(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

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

OuterFrameFitter::OuterFrameFitter(QWidget& window, const QRect& outerFrame)
    : QObject(&window)
    , window_(window)
    , outerFrame_(outerFrame)
{
    if (const QScreen* screen = screenShowing(outerFrame.topLeft()))
        outerFrame_ = placedWithin(outerFrame, screen->availableGeometry());
    window_.move(outerFrame_.topLeft());
    window_.resize(outerFrame_.size());
    window_.installEventFilter(this);
}

bool OuterFrameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowStateChange:
            fitOnceFrameIsKnown();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OuterFrameFitter::fitOnceFrameIsKnown()
{
    const QWindow* handle = window_.windowHandle();
    if (!handle || !window_.isVisible())
        return;
    // Maximised or minimised, the window system places it; the design applies once restored.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull())
        return;
    window_.removeEventFilter(this);
    window_.resize(outerFrame_.size().shrunkBy(frame));
    window_.move(outerFrame_.topLeft());
    deleteLater();
}
