/*
 * Connects the configuration fields so that a changed value turns red, and gives some fields a
 * default text when they are left too short. Texts set by the program take the same path as
 * typing: an exit rule or an operator pick sets the text, and textChanged then marks the field. A
 * reply from the controller does this too, which is why ApplyParameterReply shows the confirmed
 * colour only after setting the text.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "config/exit_rules.h"
#include "config/operator_table.h"
#include "platform/background_colour.h"
#include "platform/field_filter.h"
#include "platform/widget_events.h"
#include "ui/GSM.h"
#include "ui/field_colours.h"
#include "ui/utf8_text.h"

namespace kr4 {

namespace {

// Red marks a field whose value the controller does not have yet.
void MarkEdited(QWidget* field) { SetBackground(field, field_colour::kRed); }

// A field left too short takes its default text, which marks it edited when it differs.
void ApplyExitRule(QLineEdit* field) {
  // The rule is looked up by object name, so renaming the widget can change which rule it gets. No
  // value means the text stays as typed.
  if (const std::optional<std::string> text =
          TextAfterExit(field->objectName().toStdString(), field->text().toStdString())) {
    SetFieldText(field, QString::fromStdString(*text));
  }
}

}  // namespace

void TMain::ConnectFieldEditors() {
  const std::pair<QLineEdit*, void (TMain::*)()> exits[] = {
      {c_.Edit_haslo, &TMain::Edit_hasloExit},
      {c_.Edit_pin, &TMain::Edit_pinExit},
      {c_.Edit_LimitSMS, &TMain::Edit_LimitSMSExit},
      {c_.Edit_LimitVoice, &TMain::Edit_LimitVoiceExit},
  };
  // Guarded copies the field and the method pointer, so the connections do not depend on the local
  // table once this method returns.
  for (const auto& [field, handler] : exits) {
    OnFocusExit(field, Guarded(field, handler));
  }
  const std::pair<QLineEdit*, void (TMain::*)()> changes[] = {
      {c_.Edit_pin, &TMain::Edit_pinChange},           {c_.Edit_operator, &TMain::Edit_operatorChange},
      {c_.Edit_Tel1, &TMain::Edit_Tel1Change},         {c_.Edit_Tel2, &TMain::Edit_Tel2Change},
      {c_.Edit_Tel3, &TMain::Edit_Tel3Change},         {c_.Edit_Tel4, &TMain::Edit_Tel4Change},
      {c_.Edit_IN1N, &TMain::Edit_IN1NChange},         {c_.Edit_IN2N, &TMain::Edit_IN2NChange},
      {c_.Edit_IN1A, &TMain::Edit_IN1AChange},         {c_.Edit_IN2A, &TMain::Edit_IN2AChange},
      {c_.Edit_IN3A, &TMain::Edit_IN3AChange},         {c_.Edit_Out2zal, &TMain::Edit_Out2zalChange},
      {c_.Edit_LimitSMS, &TMain::Edit_LimitSMSChange}, {c_.Edit_IN4N, &TMain::Edit_IN4NChange},
      {c_.Edit_IN4A, &TMain::Edit_IN4AChange},         {c_.Edit_LimitVoice, &TMain::Edit_LimitVoiceChange},
  };
  for (const auto& [field, handler] : changes) {
    connect(field, &QLineEdit::textChanged, this, Guarded(field, handler));
  }
  // The boxes are watched for focus, not for toggling, so setChecked() from a reply does not mark
  // them edited.
  OnFocusEnter(c_.BoxFiltrSMS, Guarded(c_.BoxFiltrSMS, &TMain::BoxFiltrSMSEnter));
  OnFocusEnter(c_.VoiceBox, Guarded(c_.VoiceBox, &TMain::VoiceBoxEnter));
  // The number is copied when the list closes, not when its index changes: a reply that selects
  // the operator with setCurrentIndex() keeps the number it brought.
  OnListClosed(c_.Combo_operator, Guarded(c_.Combo_operator, &TMain::Combo_operatorCloseUp));
}

void TMain::Edit_hasloExit() { ApplyExitRule(c_.Edit_haslo); }
void TMain::Edit_pinExit() { ApplyExitRule(c_.Edit_pin); }
void TMain::Edit_LimitSMSExit() { ApplyExitRule(c_.Edit_LimitSMS); }
void TMain::Edit_LimitVoiceExit() { ApplyExitRule(c_.Edit_LimitVoice); }

// Guarded takes a method without arguments, so each text field has its own. A new field needs one
// here and a row in the changes table, or its edits keep the confirmed colour.
void TMain::Edit_pinChange() { MarkEdited(c_.Edit_pin); }
void TMain::Edit_operatorChange() { MarkEdited(c_.Edit_operator); }
void TMain::Edit_Tel1Change() { MarkEdited(c_.Edit_Tel1); }
void TMain::Edit_Tel2Change() { MarkEdited(c_.Edit_Tel2); }
void TMain::Edit_Tel3Change() { MarkEdited(c_.Edit_Tel3); }
void TMain::Edit_Tel4Change() { MarkEdited(c_.Edit_Tel4); }
void TMain::Edit_IN1NChange() { MarkEdited(c_.Edit_IN1N); }
void TMain::Edit_IN2NChange() { MarkEdited(c_.Edit_IN2N); }
void TMain::Edit_IN1AChange() { MarkEdited(c_.Edit_IN1A); }
void TMain::Edit_IN2AChange() { MarkEdited(c_.Edit_IN2A); }
void TMain::Edit_IN3AChange() { MarkEdited(c_.Edit_IN3A); }
void TMain::Edit_Out2zalChange() { MarkEdited(c_.Edit_Out2zal); }
void TMain::Edit_LimitSMSChange() { MarkEdited(c_.Edit_LimitSMS); }
void TMain::Edit_IN4NChange() { MarkEdited(c_.Edit_IN4N); }
void TMain::Edit_IN4AChange() { MarkEdited(c_.Edit_IN4A); }
void TMain::Edit_LimitVoiceChange() { MarkEdited(c_.Edit_LimitVoice); }

// A check box is marked edited as soon as it takes the focus, ticked or not.
void TMain::BoxFiltrSMSEnter() { MarkEdited(c_.BoxFiltrSMS); }
void TMain::VoiceBoxEnter() { MarkEdited(c_.VoiceBox); }

// Runs on every close of the list, also without a new pick: "inny" then empties the number.
void TMain::Combo_operatorCloseUp() {
  const int index = c_.Combo_operator->currentIndex();
  // No selection gives -1, and a list longer than the table would give an index past its end; with
  // four rows, only 0 to 3 would get through.
  if (index < 0 || index >= static_cast<int>(kMobileOperators.size())) {
    return;
  }
  const std::string_view number = kMobileOperators[static_cast<std::size_t>(index)].smsCentre;
  SetFieldText(c_.Edit_operator, FromUtf8(number));
}

}  // namespace kr4
