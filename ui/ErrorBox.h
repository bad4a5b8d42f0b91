#pragma once

#include <QString>

// The modal error box that reports an error no handler dealt with.
namespace ErrorBox {

// How much of a message the box shows, at most: longer ones keep their
// start and end with an ellipsis between (see textFor).
inline constexpr qsizetype MaximumShownLength = 1024;

// The message as the box shows it: with a full stop added when its last
// character sorts after '.', and shortened in the middle if it is very long.
QString textFor(const QString& message);

// Application-modal, stop icon, one OK button; returns when it is dismissed.
void show(const QString& title, const QString& message);

} // namespace ErrorBox
