// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    Application::startNoSessionBus();
    Application application(argc, argv);
    TForm1 form;
    return application.run(form);
}
