#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kr4 {

// The controls of the new-password window, each named (objectName) as the member.
struct NewPasswordWindowControls {
  QLabel* Label1;                 // "Nowe haslo :"
  QLineEdit* Edit_haslo_nowe;     // shown as asterisks, at most 4 characters
  QLabel* Label2;                 // "Powtórz hasło :"
  QLineEdit* Edit_haslo_powtorz;  // the new code again, as asterisks, empty at start
  QPushButton* Button1;           // "Zapisz"
  QPushButton* Button2;           // "Anuluj"
};

NewPasswordWindowControls BuildNewPasswordWindowLayout(QDialog& dialog);

}  // namespace kr4
