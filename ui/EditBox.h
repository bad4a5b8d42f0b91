// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

// A single-line edit box whose height follows its font and that takes text of
// any length. Reached by Tab, Backtab or a shortcut, QLineEdit itself selects
// the whole text; a mouse click leaves the caret where it lands.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeightToFont();
};
