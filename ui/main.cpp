// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Application.h"
#include "ui/PlatformFailureWatch.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    Application::startNoSessionBus();
    // Qt starts its platform plugin while the application is made, and only then.
    Application application = [&] {
        const PlatformFailureWatch watch;
        return Application(argc, argv);
    }();
    TForm1 form;
    return application.run(form);
}
