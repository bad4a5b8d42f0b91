// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FormFonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>
#include <cmath>

namespace FormFonts {

namespace {

const QString DesignedFamily = QStringLiteral("MS Sans Serif");
constexpr double DesignedPixelsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// The first installed family with the designed face's widths. Windows maps the old
// bitmap face to "Microsoft Sans Serif", whose widths Arial shares; Liberation Sans
// and Arimo are metric copies of Arial. DejaVu Sans, the usual Linux fallback, is too
// wide for the instructions. The family each system has is asked for first: every
// family it lacks costs a lookup of its aliases.
// Resolved once, and named outright: left to Qt's substitution of the missing family,
// each font would look the family up again, at each size, 9 M instructions of start-up.
const QString& installedFamily()
{
    static const QString family = [] {
#ifdef _WIN32
        const QString candidates[] {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
#else
        // The Debian package depends on fonts-liberation.
        const QString candidates[] {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Arial"), QStringLiteral("Microsoft Sans Serif")};
#endif
        for (const QString& candidate : candidates) {
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        }
        return DesignedFamily;
    }();
    return family;
}

void useDesignedFont(QWidget& widget)
{
    QFont font = widget.font();
    if (font.pixelSize() > 0)
        return;
    if (font.family() == DesignedFamily)
        font.setFamilies({installedFamily()});
    font.setPixelSize(
        static_cast<int>(std::lround(font.pointSizeF() * DesignedPixelsPerInch / PointsPerInch)));
    widget.setFont(font);
}

// Once: a second form has the same font, and by then the application's is not the
// desktop's any more.
void makeApplicationFont(const QFont& formFont)
{
    static bool made = false;
    if (made)
        return;
    made = true;
    QFont desktops = QApplication::font();
    // Resolved in full, so that a box's label and buttons take it from the box too.
    desktops.setResolveMask(QFont::AllPropertiesResolved);
    QApplication::setFont(formFont);
    // After the application's font: setting that forgets every class's own.
    for (const char* className : {"QMessageBox", "QMenu"})
        QApplication::setFont(desktops, className);
}

// Waits for uic to set the form's font, which it does before it makes any control, so
// that every control starts from the final font. Set before setupUi(), the application
// font would still leave the form's controls to change font once made; set after it,
// every control would: 13 M and 18 M instructions more of start-up.
class FormFontFollower : public QObject {
public:
    explicit FormFontFollower(QWidget& form)
        : QObject(&form)
        , form_(form)
    {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &form_ || event->type() != QEvent::FontChange || !form_.testAttribute(Qt::WA_SetFont))
            return QObject::eventFilter(watched, event);
        form_.removeEventFilter(this);
        useDesignedFont(form_);
        makeApplicationFont(form_.font());
        deleteLater();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& form_;
};

} // namespace

void applicationFontFollowsForm(QWidget& form)
{
    new FormFontFollower(form);
}

void useDesignedFonts(QWidget& form)
{
    useDesignedFont(form);
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->testAttribute(Qt::WA_SetFont))
            useDesignedFont(*child);
    }
}

} // namespace FormFonts
