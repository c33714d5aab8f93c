#pragma once

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kr4 {

// The controls of the COM port list window, each named (objectName) as the member.
struct PortListWindowControls {
  QLabel* Label1;            // "Dostępne porty COM w systemie"
  QPlainTextEdit* PortyCom;  // one port name a line; a line chosen chooses its port
  QPlainTextEdit* DevCom;    // the device name of each port, on the same line
  QPushButton* Button1;      // "Odświerz"
};

PortListWindowControls BuildPortListWindowLayout(QDialog& dialog);

}  // namespace kr4
