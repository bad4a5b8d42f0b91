#include "ui/Accessibility.h"

#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Screen readers are to list the form as a window (a frame, to AT-SPI) named by its
// title; Qt would expose a plain QWidget as a mere client area (a "filler").
QAccessibleInterface* formInterface(QWidget* form)
{
    return new QAccessibleWidget(form, QAccessible::Window);
}

void announceFor(QWidget& form, const QString& text)
{
    QAccessibleAnnouncementEvent announcement(&form, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

// Qt 6.4 has no announcement event. What a reader such as Orca speaks unprompted is a
// notification that appears, so the announcement is one, made for the form: never on
// the screen, taking no input.
class AccessibleAnnouncement : public QAccessibleInterface {
public:
    explicit AccessibleAnnouncement(QAccessibleInterface* form)
        : form_(form)
    {
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return form_; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Name)
            text_ = text;
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QAccessibleInterface* form_;
    QString text_;
};

// The form as a window named by its title (see above), with the announcement as its
// last child. Like Qt's item views with their cells, it owns that interface.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
        , announcement_(new AccessibleAnnouncement(this))
    {
        QAccessible::registerAccessibleInterface(announcement_);
    }
    ~AccessibleForm() override
    {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(announcement_));
    }
    AccessibleForm(const AccessibleForm&) = delete;
    AccessibleForm& operator=(const AccessibleForm&) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? announcement_ : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child == announcement_ ? QAccessibleWidget::childCount()
                                      : QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* announcement() const { return announcement_; }

private:
    QAccessibleInterface* announcement_;
};

QAccessibleInterface* formInterface(QWidget* form)
{
    return new AccessibleForm(form);
}

void announceFor(QWidget& form, const QString& text)
{
    auto* window = dynamic_cast<AccessibleForm*>(QAccessible::queryAccessibleInterface(&form));
    if (!window)
        return;
    window->announcement()->setText(QAccessible::Name, text);
    QAccessibleEvent appeared(window->announcement(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

#endif

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return formInterface(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    QAccessible::installFactory(&interfaceFor);
}

void announce(QWidget& form, const QString& text)
{
    announceFor(form, text);
}

} // namespace Accessibility
