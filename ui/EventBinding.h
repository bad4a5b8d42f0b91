// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <exception>
#include <stdexcept>

// Binds a button's click to a handler of the form, and guards it: Qt's own
// frames are not exception-safe, so nothing a handler throws may leave the
// connected lambda. What it throws goes to the application's default display.
// The error box is shown over the form.
// While a modal box is up the form takes no input. Qt holds back the mouse and the
// keyboard, but a screen reader's action presses a button directly: that click is
// dropped here.
template <typename Form> void bindClick(QAbstractButton& button, Form& form, void (Form::*handler)(QObject*))
{
    QObject::connect(&button, &QAbstractButton::clicked, &form, [&button, &form, handler] {
        if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != button.window())
            return;
        try {
            (form.*handler)(&button);
        } catch (const std::exception& error) {
            Application::showException(error, &form);
        } catch (...) {
            Application::showException(std::runtime_error("Unknown error"), &form);
        }
    });
}
