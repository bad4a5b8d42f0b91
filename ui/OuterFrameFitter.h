#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Places a window so that its outer frame, title bar included, covers a
// designed rectangle. Qt sizes the client area, and the window manager tells
// the frame's extent only once the window is mapped, so the fit is made when
// the frame becomes known, in the normal state: a window that starts maximised
// or minimised gets its designed frame when it is first restored. Once fitted,
// the fitter removes itself.
class OuterFrameFitter : public QObject {
    Q_OBJECT

public:
    OuterFrameFitter(QWidget& window, const QRect& outerFrame);

    // The designed frame where it fits the available area of a screen; else moved
    // (and, on a screen too small for it, shrunk) so that all of it is on the screen.
    static QRect placedWithin(const QRect& designed, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOnceFrameIsKnown();

    QWidget& window_;
    QRect outerFrame_;
};
