// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormFixture.h"

#include "FormChecks.h"
#include "trick_cases.h"

#include <QTest>

FormFixture::FormFixture(WaitFor waitFor)
    : waitFor_(waitFor)
{
}

void FormFixture::init()
{
    QVERIFY(showNewForm());
}

void FormFixture::cleanup()
{
    form.reset();
}

bool FormFixture::showNewForm()
{
    form = std::make_unique<TForm1>();
    return showForm();
}

// As the program shows it: on X11, once the window manager has told the frame.
bool FormFixture::showForm()
{
    form->showWhenPlaced(StartState::Normal);
    return waitFor_ == WaitFor::Active ? QTest::qWaitForWindowActive(form.get())
                                       : QTest::qWaitForWindowExposed(form.get());
}

void FormFixture::fillBoxes(const QStringList& texts)
{
    form->Edit1->setText(texts.at(0));
    form->Edit2->setText(texts.at(1));
    form->Edit3->setText(texts.at(2));
}

void FormFixture::fillWorkedExample()
{
    fillBoxes(shown(trick_cases::WorkedExample.typed));
}

QStringList FormFixture::boxTexts() const
{
    return {form->Edit1->text(), form->Edit2->text(), form->Edit3->text()};
}

QStringList FormFixture::labelTexts() const
{
    return {form->Label1->text(), form->Label2->text(), form->Label3->text()};
}
