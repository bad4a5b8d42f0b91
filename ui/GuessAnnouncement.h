#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Tells a screen reader the guess once "Начало" has shown it, wherever the focus
// is. Qt 6.4 has no announcement event; what a reader such as Orca speaks
// unprompted is a notification that appears. So to accessibility this object is
// a notification of the form; it is never on the screen and takes no input.
class GuessAnnouncement : public QObject {
    Q_OBJECT

public:
    explicit GuessAnnouncement(QWidget& form);

    void announce(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};
