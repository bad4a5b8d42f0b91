#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    Application::startNoSessionBus();
    Application application(argc, argv);
    TForm1 form;
    return application.run(form);
}
