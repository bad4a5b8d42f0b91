// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/StartState.h"
// Hidden from moc, which needs nothing of it: AUTOMOC and AUTOUIC run side by side, so moc
// would otherwise read uic's output only when uic happened to finish first, and then copy
// QPlainTextEdit's Q_MOC_INCLUDE into moc_Unit1.cpp: other bytes from one build to the next.
#ifndef Q_MOC_RUN
#include "ui_Unit1.h"
#endif

#include <QWidget>
#include <array>

class WindowPlacement;

// The trick's one window: instructions, three boxes for the results, the
// guessed day, month and age, and the two buttons. The buttons are auto-default:
// in a form that is no dialog, that makes Enter press the focused button, and
// Enter elsewhere presses none.
// The names the form designer gave (TForm1, Form1, the controls, Button1Click and
// its Sender) and those of the trick's interface (TGuess, ParseResult, EConvertError
// and their fields) keep their classic PascalCase; every other function, member and
// variable of the project is camelCase, as in Qt.
class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, by their names in the form description.
    using Ui::TForm1::StaticText1;
    using Ui::TForm1::Memo1;
    using Ui::TForm1::Button1;
    using Ui::TForm1::Button2;
    using Ui::TForm1::Edit1;
    using Ui::TForm1::Edit2;
    using Ui::TForm1::Edit3;
    using Ui::TForm1::StaticText2;
    using Ui::TForm1::StaticText3;
    using Ui::TForm1::StaticText4;
    using Ui::TForm1::Label1;
    using Ui::TForm1::Label2;
    using Ui::TForm1::Label3;

    // The boxes for the three results and the three result lines, each in the
    // order the trick numbers them.
    struct ResultControls {
        std::array<EditBox*, 3> boxes;
        std::array<AutoSizeLabel*, 3> labels;
    };
    ResultControls resultControls() const { return {{Edit1, Edit2, Edit3}, {Label1, Label2, Label3}}; }

    // Shows the form in the start state given, once it can be placed at its designed frame.
    void showWhenPlaced(StartState start);

    // "Выход": resets the boxes and the result lines, then closes the form.
    void Button2Click(QObject* Sender);
    // "Начало": reads the three results and shows the guess; an unreadable
    // box throws trick::EConvertError and leaves every label as it was.
    void Button1Click(QObject* Sender);

private:
    void showInitialCaptions();

    WindowPlacement* placement_;
};

// The single instance, while it exists.
extern TForm1* Form1;
