/*
 * Builds the content of the new-password dialog: two masked entry fields with their labels, and a
 * row with the save and cancel buttons. The returned struct only points to the widgets; placing
 * them in the dialog's layout makes the dialog their parent, so it deletes them. No click is
 * connected here, which leaves that to the caller.
 */
#include "ui/session/new_password_window_layout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/access_code.h"
#include "platform/widgets/field_filter.h"
#include "settings.h"
#include "ui/common/layout_helpers.h"

namespace kr4 {

NewPasswordWindowControls BuildNewPasswordWindowLayout(QDialog& dialog) {
  NewPasswordWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Fhaslo_nowe"));

  c.Edit_haslo_nowe = layout::NewEdit("Edit_haslo_nowe", QString::fromUtf8(settings::kDefaultAccessCode));
  // The login field's key filter: digits only, at most four.
  new FieldFilter(c.Edit_haslo_nowe, kAccessCodeTyping.filter, kAccessCodeTyping.maxLength);
  c.Edit_haslo_nowe->setEchoMode(QLineEdit::Password);
  layout::FitPasswordEdit(c.Edit_haslo_nowe, kAccessCodeTyping.maxLength);
  c.Label1 = layout::NewFieldLabel(QStringLiteral("Nowe haslo :"), c.Edit_haslo_nowe);
  c.Label1->setObjectName(QStringLiteral("Label1"));
  // A masked code typed once can be mistyped unseen: it is typed again, from nothing.
  c.Edit_haslo_powtorz = layout::NewEdit("Edit_haslo_powtorz", QString());
  // The same filter and length as the first field, so whatever can be typed there can be repeated
  // here.
  new FieldFilter(c.Edit_haslo_powtorz, kAccessCodeTyping.filter, kAccessCodeTyping.maxLength);
  c.Edit_haslo_powtorz->setEchoMode(QLineEdit::Password);
  layout::FitPasswordEdit(c.Edit_haslo_powtorz, kAccessCodeTyping.maxLength);
  c.Label2 = layout::NewFieldLabel(QStringLiteral("Powtórz hasło :"), c.Edit_haslo_powtorz);
  c.Label2->setObjectName(QStringLiteral("Label2"));
  c.Button1 = layout::NewButton("Button1", QStringLiteral("Zapisz"));
  // Enter in either field presses this button.
  c.Button1->setDefault(true);
  c.Button2 = layout::NewButton("Button2", QStringLiteral("Anuluj"));

  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(c.Label1, 0, 0);
  grid->addWidget(c.Edit_haslo_nowe, 0, 1);
  grid->addWidget(c.Label2, 1, 0);
  grid->addWidget(c.Edit_haslo_powtorz, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(c.Button1);
  buttons->addWidget(c.Button2);
  // Row 2 spans both columns, and the stretch pushes the buttons to the right.
  grid->addLayout(buttons, 2, 0, 1, 2);
  // The dialog stays at its layout's size hint and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  return c;
}

}  // namespace kr4
