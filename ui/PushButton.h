#pragma once

#include <QPushButton>

// A button that Enter presses as well as Space, when it has the focus.
// QPushButton does that only for default buttons, and this form has none.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
