#pragma once

class QDialog;
class QFrame;
class QLabel;
class QPushButton;

namespace kr4 {

class ClickableLabel;

// The controls of the About window, each named (objectName) as the member.
struct AboutWindowControls {
  QFrame* Panel1;
  QLabel* Image1;          // the picture, 130 x 90
  QLabel* Label2;          // "Konfigurator KR-4 v2.0"
  ClickableLabel* Label1;  // the maker's web address
  QPushButton* Button1;    // "OK"
};

// Fills the dialog with the About window's look: fixed size, only the close box.
AboutWindowControls BuildAboutWindowLayout(QDialog& dialog);

}  // namespace kr4
