#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Places a window so that its outer frame, title bar included, covers a
// designed rectangle. Qt sizes the client area, and the window manager
// tells the frame's extent only once the window is mapped, so the fit is
// made (once) when the frame becomes known.
class OuterFrameFitter : public QObject {
    Q_OBJECT

public:
    OuterFrameFitter(QWidget& window, const QRect& outerFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget& window_;
    QRect outerFrame_;
    bool fitted_ = false;
};
