#pragma once

#include <QLineEdit>

// A single-line edit box whose height follows its font, that takes text of
// any length, and that selects its whole text when reached other than by the mouse.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void fitHeightToFont();
};
