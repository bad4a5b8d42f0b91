#include "ui/Application.h"

#include "trick/trick.h"
#include "ui/ErrorBox.h"
#include "ui/FormFonts.h"
#include "ui/StartState.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QUtf8StringView>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

QPixmap pngResource(const QString& path)
{
    // Read as PNG outright: left to detect the format, QImageReader first loads
    // every image format plugin installed to ask whether it wants the file.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The 32 x 32 picture, and the same for the sizes desktops ask for, from
// small menus to high-resolution taskbars.
QIcon mainIcon()
{
    QIcon icon(pngResource(QStringLiteral(":/MAINICON.png")));
    for (const int size : {16, 24, 48, 64, 128, 256})
        icon.addPixmap(pngResource(QStringLiteral(":/MAINICON-%1.png").arg(size)));
    return icon;
}

// How the starter asked for the window; only Windows passes such a wish on.
StartState requestedStartState()
{
#ifdef _WIN32
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return startStateFor(startup.dwFlags, startup.wShowWindow);
#else
    return StartState::Normal;
#endif
}

void showInStartState(QWidget& form)
{
    switch (requestedStartState()) {
    case StartState::Maximised:
        form.showMaximized();
        return;
    case StartState::MinimisedNotActivated:
        form.setAttribute(Qt::WA_ShowWithoutActivating);
        form.showMinimized();
        return;
    case StartState::Normal:
        break;
    }
    form.show();
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The resources live in a static library, whose initialiser the linker would drop.
    Q_INIT_RESOURCE(fokus);
    setWindowIcon(mainIcon());
    // Lets Wayland compositors match the window to the installed desktop entry.
    setDesktopFileName(QStringLiteral(FOKUS_APP_ID));
    FormFonts::registerSubstitutes();
}

QString Application::titleFromExecutable(const QString& executablePath)
{
    const QString stem = QFileInfo(executablePath).baseName();
    return stem.left(1) + stem.mid(1).toLower();
}

QString Application::title()
{
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

int Application::run(QWidget& mainForm)
{
    showInStartState(mainForm);
    return exec();
}

void Application::showException(const std::exception& error, QWidget* window) noexcept
{
    // Our own exceptions keep the whole message; what() would stop at a NUL.
    const auto* ours = dynamic_cast<const trick::Exception*>(&error);
    const std::string_view message = ours ? ours->Message() : std::string_view(error.what());
    try {
        ErrorBox::show(window, title(), QUtf8StringView(message).toString());
    } catch (...) {
        // Out of memory for the box itself: say so where a developer will see it, and go on.
        qCritical("fokus: could not show an error: %.200s", error.what());
    }
}
