// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label that takes the size of its text, keeping its left edge, when its
// caption is set or its font changes. The form has no layouts, so nothing else
// would. QLabel's own setters are not virtual and leave the size alone: the
// caption goes through setCaption().
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitToText();
};
