#include "ui/GuessAnnouncement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

// A leaf with no place on the screen: only its role, its text and its appearing matter.
class AccessibleAnnouncement : public QAccessibleObject {
public:
    explicit AccessibleAnnouncement(GuessAnnouncement* announcement)
        : QAccessibleObject(announcement)
        , announcement_(announcement)
    {
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcement_->parent());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? announcement_->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    GuessAnnouncement* announcement_;
};

QAccessibleInterface* accessibleAnnouncement(const QString& className, QObject* object)
{
    if (className == QLatin1String(GuessAnnouncement::staticMetaObject.className()))
        return new AccessibleAnnouncement(static_cast<GuessAnnouncement*>(object));
    return nullptr;
}

} // namespace

GuessAnnouncement::GuessAnnouncement(QWidget& form)
    : QObject(&form)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleAnnouncement), true);
    Q_UNUSED(accessible);
}

void GuessAnnouncement::announce(const QString& text)
{
    text_ = text;
    // Said again on every press, the same guess included: the reader dedupes nothing.
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}
