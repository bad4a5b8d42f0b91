// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Unit1.h"

#include <QObject>
#include <QStringList>
#include <memory>

// What the Qt tests that drive a form share: a new form for each test function, shown
// by init() and gone after cleanup(), and its boxes and result lines read and set as lists.
// A test that makes its forms itself declares its own init() and uses showNewForm().
class FormFixture : public QObject {
    Q_OBJECT

public:
    // How far init() waits: until the form is exposed, or until it is the active window.
    enum class WaitFor { Exposed, Active };
    explicit FormFixture(WaitFor waitFor = WaitFor::Exposed);

protected slots:
    void init();
    void cleanup();

protected:
    // Each is false when the form never came up; the caller fails with QVERIFY.
    [[nodiscard]] bool showNewForm();
    [[nodiscard]] bool showForm();

    void fillBoxes(const QStringList& texts);
    void fillWorkedExample();
    QStringList boxTexts() const;
    QStringList labelTexts() const;

    std::unique_ptr<TForm1> form;

private:
    WaitFor waitFor_;
};
