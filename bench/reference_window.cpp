// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up floor: the least a Qt Widgets program does to show a window
// with text. Loading a font dominates any such window, so one label with
// Russian text, in the default font, stands for "a window that shows text".
//
// Optional argument: the client size as WIDTHxHEIGHT. The start-up benchmark
// passes the form's outer size less the window manager's frame, so this
// window covers the same area without a second resize.
#include <QApplication>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace {

QSize clientSize(const QStringList& arguments)
{
    QSize size(516, 325);
    if (arguments.size() < 2)
        return size;
    const QStringList parts = arguments.at(1).split(QLatin1Char('x'));
    bool widthOk = false;
    bool heightOk = false;
    if (parts.size() == 2) {
        const int width = parts.at(0).toInt(&widthOk);
        const int height = parts.at(1).toInt(&heightOk);
        if (widthOk && heightOk && width > 0 && height > 0)
            size = QSize(width, height);
    }
    return size;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(clientSize(QCoreApplication::arguments()));
    QLabel label(
        QString::fromUtf8("Фокус. Угадывание дня рождения, номера месяца рождения и возраста."), &window);
    label.move(24, 16);
    window.show();
    return QApplication::exec();
}
