#include "ui/OuterFrameFitter.h"

#include <QEvent>
#include <QMargins>
#include <QWidget>
#include <QWindow>

OuterFrameFitter::OuterFrameFitter(QWidget& window, const QRect& outerFrame)
    : QObject(&window)
    , window_(window)
    , outerFrame_(outerFrame)
{
    window_.move(outerFrame_.topLeft());
    window_.resize(outerFrame_.size());
    window_.installEventFilter(this);
}

bool OuterFrameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && !fitted_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OuterFrameFitter::fit()
{
    const QWindow* handle = window_.windowHandle();
    if (!handle || !window_.isVisible())
        return;
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        fitted_ = true; // the window system places it; the design no longer applies
        return;
    }
    const QMargins frame = handle->frameMargins();
    if (frame.isNull())
        return;
    fitted_ = true;
    window_.resize(outerFrame_.size().shrunkBy(frame));
    window_.move(outerFrame_.topLeft());
}
