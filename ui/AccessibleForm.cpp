// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AccessibleForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace AccessibleForm {

QAccessibleInterface* create(QWidget* form)
{
    return new QAccessibleWidget(form, QAccessible::Window);
}

void announce(QWidget& form, const QString& text)
{
    QAccessibleAnnouncementEvent announcement(&form, text);
    QAccessible::updateAccessibility(&announcement);
}

} // namespace AccessibleForm
