#pragma once

#include "ui/FrameExtentsRequest.h"

#include <QMargins>
#include <QObject>
#include <QRect>
#include <memory>

class QWidget;

// Places a window so that its outer frame, title bar included, covers a designed
// rectangle, kept on the screen. Qt sizes the client area, so the fit needs the
// frame's extent. Where it is known before the window is mapped (Windows knows it
// from the window's style; an X11 window manager tells it on request, sent early),
// the window is mapped once at its final geometry. Otherwise the fit is made when
// the frame becomes known, in the normal state: a window that starts maximised or
// minimised gets its designed frame when it is first restored. Once fitted, the
// fitter removes itself.
class OuterFrameFitter : public QObject {
    Q_OBJECT

public:
    // frameRequest: the X11 request for the frame, if one was sent (may be null).
    OuterFrameFitter(
        QWidget& window, const QRect& outerFrame, std::unique_ptr<FrameExtentsRequest> frameRequest);

    // The designed frame where it fits the available area of a screen; else moved
    // (and, on a screen too small for it, shrunk) so that all of it is on the screen.
    static QRect placedWithin(const QRect& designed, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inNormalState() const;
    QMargins frame() const;
    void fitBeforeShow();
    void fitOnceFrameIsKnown();
    void giveUpWithoutFrame();
    void fit(const QMargins& frame);

    QWidget& window_;
    QRect outerFrame_;
    std::unique_ptr<FrameExtentsRequest> frameRequest_;
    bool fitted_ = false;
};
