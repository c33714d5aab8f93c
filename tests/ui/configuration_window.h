#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>

#include "platform/widgets/spin_button.h"
#include "ui/main_window/main_window.h"

// Filling and reading the configuration the main window shows, for tests that move it
// between windows, the controller and files.
namespace kr4::testing {

inline constexpr const char* kConfigurationEdits[] = {
    "Edit_pin",  "Edit_operator", "Edit_Tel1",     "Edit_Tel2",       "Edit_Tel3", "Edit_Tel4",
    "Edit_IN1N", "Edit_IN2N",     "Edit_IN1A",     "Edit_IN2A",       "Edit_IN3A", "Edit_Out2zal",
    "Edit_IN4N", "Edit_IN4A",     "Edit_LimitSMS", "Edit_LimitVoice",
};

inline constexpr const char* kTemperatureFields[] = {"TempMin", "TempMax", "TempKorekta", "TempZapisz"};

// Everything of the configuration the window shows and keeps, by control; the access code
// is not part of it, as it never goes to the controller.
inline std::map<std::string, std::string> ConfigurationOf(const MainWindow& window) {
  std::map<std::string, std::string> shown;
  for (const char* name : kConfigurationEdits) {
    shown[name] = window.findChild<QLineEdit*>(name)->text().toStdString();
  }
  for (const char* name : kTemperatureFields) {
    shown[name] = window.findChild<QLineEdit*>(name)->text().toStdString();
  }
  shown["Combo_operator"] = window.findChild<QComboBox*>("Combo_operator")->currentText().toStdString();
  for (const char* name : {"BoxFiltrSMS", "VoiceBox"}) {
    shown[name] = window.findChild<QCheckBox*>(name)->isChecked() ? "ticked" : "unticked";
  }
  shown["TempMinCode"] = std::to_string(window.configuration().temperature().TempMinCode);
  shown["TempMaxCode"] = std::to_string(window.configuration().temperature().TempMaxCode);
  shown["TempCorrectionCode"] = std::to_string(window.configuration().temperature().TempCorrectionCode);
  return shown;
}

// Types the text as the operator would, one key a character; QTest::keyClicks knows
// only the keys of Latin-1 characters.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// Types the text into the field after emptying it.
inline void TypeInto(QLineEdit* field, const QString& text) {
  field->clear();
  TypeText(field, text);
}

inline void ClickSpin(const MainWindow& window, const char* name, bool up, int times) {
  auto* spin = window.findChild<SpinButton*>(name);
  for (int i = 0; i < times; ++i) {
    (up ? spin->upButton() : spin->downButton())->click();
  }
}

// Sets every parameter away from its start value, by typing, ticking and the spin
// buttons, with Polish letters in the alarm texts.
// A check box takes the focus before the operator's click ticks it.
inline void TickAsTheOperatorWould(QCheckBox* box) {
  QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(box, &focusIn);
  box->setChecked(true);
}

inline void FillEveryParameter(MainWindow& window) {
  const auto edit = [&](const char* name) { return window.findChild<QLineEdit*>(name); };
  window.findChild<QComboBox*>("Combo_operator")->setCurrentIndex(4);  // "inny"
  TypeInto(edit("Edit_pin"), "2468");
  TypeInto(edit("Edit_operator"), "+48123456789");
  TypeInto(edit("Edit_Tel1"), "+48600100200");
  TypeInto(edit("Edit_Tel2"), "600100201");
  TypeInto(edit("Edit_Tel3"), "+48600100202");
  TypeInto(edit("Edit_Tel4"), "+4860010020");
  TypeInto(edit("Edit_IN1N"), "Brak zasilania – żółć");
  TypeInto(edit("Edit_IN2N"), "Wysoka temperatura ĄĘŚ");
  TypeInto(edit("Edit_IN1A"), "Powrót zasilania");
  TypeInto(edit("Edit_IN2A"), "Niska temperatura ŹŻĆ");
  TypeInto(edit("Edit_IN3A"), "W normie ąęńół");
  TypeInto(edit("Edit_Out2zal"), "STAN");
  TypeInto(edit("Edit_LimitSMS"), "12");
  TypeInto(edit("Edit_IN4N"), "Bateria rozładowana Ł");
  TypeInto(edit("Edit_IN4A"), "Bateria naładowana Ó");
  TypeInto(edit("Edit_LimitVoice"), "200");
  TickAsTheOperatorWould(window.findChild<QCheckBox*>("BoxFiltrSMS"));
  TickAsTheOperatorWould(window.findChild<QCheckBox*>("VoiceBox"));
  ClickSpin(window, "SpinButton3", false, 2);  // +2
  ClickSpin(window, "SpinButton2", true, 3);   // +13
  ClickSpin(window, "SpinButton1", false, 2);  // -0,50
  ClickSpin(window, "SpinButton4", false, 1);  // 59
}

}  // namespace kr4::testing
