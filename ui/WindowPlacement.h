// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/StartState.h"

#include <QMargins>
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

// Places a window so that its outer frame, title bar included, covers a designed
// rectangle, kept on the screen, and shows it once it can be placed so. Qt sizes the
// client area, so the fit needs the frame's extent. An X11 window manager is asked for
// it (X11FrameRequest), and the window is shown once the manager has answered or a short
// while has passed: mapped once, at its final geometry. Windows knows the frame from the
// window's style when the window is shown. A frame that becomes known only after the map
// is fitted then, in the normal state: a window that starts maximised or minimised gets
// its designed frame when it is first restored.
//
//                       no manager asked
//     constructed ---------------------------------------------+
//          | manager asked                                     |
//          v                                                   v
//       Asking ---ready---> FrameAfterMap ---told---------> Fitting
//          |                                                   ^  |
//        told                                                  |  | shown in the normal state:
//          v                                                   |  | fitted to the frame known, or
//        Told -------------ready, no frame---------------------+  | left so at a paint with none
//          |                                                      v
//          +---------------ready, frame known: fitted--------> Placed
//
// ready: the manager has caught up with the request, FrameAnswerLimit has passed, or
// the window is being shown. A show asked for in Asking or Told happens on ready.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    WindowPlacement(QWidget& window, const QRect& outerFrame);

    // The designed frame where it fits the available area of a screen; else moved
    // (and, on a screen too small for it, shrunk) so that all of it is on the screen.
    static QRect placedWithin(const QRect& designed, const QRect& available);

    // Shows the window in the start state given: at once, or on ready while an X11
    // window manager is asked for the frame.
    void showWhenPlaced(StartState start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State {
        // An X11 manager is asked for the frame; the window waits, hidden.
        Asking,
        // The manager has told the frame, which Qt reads just after: fitted on ready.
        Told,
        // Placed without the frame, which the manager tells only after the map. Until
        // then Qt would measure it from the window tree, which can differ from what
        // the manager says.
        FrameAfterMap,
        // The frame is what Qt has from the window system: fitted to it once the window
        // is visible in the normal state, or left as it is at a paint without one.
        Fitting,
        // Fitted, or left as it is: the window's events are no longer watched.
        Placed,
    };

    bool waiting() const { return state_ == State::Asking || state_ == State::Told; }
    void frameTold();
    void fitToldFrame();
    void stopWaiting();
    void show(StartState start);
    bool inNormalState() const;
    QMargins frame() const;
    void fitOnceFrameIsKnown();
    void giveUpWithoutFrame();
    void fit(const QMargins& frame);
    void stopWatching();

    QWidget& window_;
    QRect outerFrame_;
    State state_ = State::Fitting;
    std::optional<StartState> showOnReady_;
};
