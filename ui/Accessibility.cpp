// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Accessibility.h"

#include "ui/AccessibleEditBox.h"
#include "ui/AccessibleForm.h"
#include "ui/EditBox.h"
#include "ui/FocusBeforeSelection.h"
#include "ui/Unit1.h"

#include <QAccessible>

namespace {

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return AccessibleForm::create(static_cast<TForm1*>(object));
    if (className == QLatin1String(EditBox::staticMetaObject.className()))
        return new AccessibleEditBox(static_cast<EditBox*>(object));
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    QAccessible::installFactory(&interfaceFor);
    QAccessible::installUpdateHandler(&FocusBeforeSelection::handle);
}

void announce(QWidget& form, const QString& text)
{
    AccessibleForm::announce(form, text);
}

} // namespace Accessibility
