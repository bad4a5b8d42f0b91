#pragma once

#include "ui/Application.h"

#include <QAbstractButton>
#include <QObject>
#include <exception>
#include <stdexcept>

// Binds a button's click to a handler of the form, and guards it: Qt's own
// frames are not exception-safe, so nothing a handler throws may leave the
// connected lambda. What it throws goes to the application's default display.
// The error box is shown over the form.
template <typename Form> void bindClick(QAbstractButton& button, Form& form, void (Form::*handler)(QObject*))
{
    QObject::connect(&button, &QAbstractButton::clicked, &form, [&button, &form, handler] {
        try {
            (form.*handler)(&button);
        } catch (const std::exception& error) {
            Application::showException(error, &form);
        } catch (...) {
            Application::showException(std::runtime_error("Unknown error"), &form);
        }
    });
}
