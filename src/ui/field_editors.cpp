#include "ui/field_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "config/exit_rules.h"
#include "config/operator_table.h"
#include "platform/background_colour.h"
#include "platform/field_filter.h"
#include "ui/field_colours.h"
#include "ui/main_window_layout.h"
#include "ui/utf8_text.h"

namespace kr4 {

namespace {

// Red marks a field whose value the controller does not have yet.
void MarkEdited(QWidget* field) { SetBackground(field, field_colour::kRed); }

// A field left too short takes its default text, which marks it edited when it differs.
void ApplyExitRule(QLineEdit* field) {
  if (const std::optional<std::string> text =
          TextAfterExit(field->objectName().toStdString(), field->text().toStdString())) {
    SetFieldText(field, QString::fromStdString(*text));
  }
}

}  // namespace

void FieldEditors::Edit_hasloExit() { ApplyExitRule(c_.Edit_haslo); }
void FieldEditors::Edit_pinExit() { ApplyExitRule(c_.Edit_pin); }
void FieldEditors::Edit_LimitSMSExit() { ApplyExitRule(c_.Edit_LimitSMS); }
void FieldEditors::Edit_LimitVoiceExit() { ApplyExitRule(c_.Edit_LimitVoice); }

void FieldEditors::Edit_pinChange() { MarkEdited(c_.Edit_pin); }
void FieldEditors::Edit_operatorChange() { MarkEdited(c_.Edit_operator); }
void FieldEditors::Edit_Tel1Change() { MarkEdited(c_.Edit_Tel1); }
void FieldEditors::Edit_Tel2Change() { MarkEdited(c_.Edit_Tel2); }
void FieldEditors::Edit_Tel3Change() { MarkEdited(c_.Edit_Tel3); }
void FieldEditors::Edit_Tel4Change() { MarkEdited(c_.Edit_Tel4); }
void FieldEditors::Edit_IN1NChange() { MarkEdited(c_.Edit_IN1N); }
void FieldEditors::Edit_IN2NChange() { MarkEdited(c_.Edit_IN2N); }
void FieldEditors::Edit_IN1AChange() { MarkEdited(c_.Edit_IN1A); }
void FieldEditors::Edit_IN2AChange() { MarkEdited(c_.Edit_IN2A); }
void FieldEditors::Edit_IN3AChange() { MarkEdited(c_.Edit_IN3A); }
void FieldEditors::Edit_Out2zalChange() { MarkEdited(c_.Edit_Out2zal); }
void FieldEditors::Edit_LimitSMSChange() { MarkEdited(c_.Edit_LimitSMS); }
void FieldEditors::Edit_IN4NChange() { MarkEdited(c_.Edit_IN4N); }
void FieldEditors::Edit_IN4AChange() { MarkEdited(c_.Edit_IN4A); }
void FieldEditors::Edit_LimitVoiceChange() { MarkEdited(c_.Edit_LimitVoice); }

// A check box is marked edited as soon as it takes the focus, ticked or not.
void FieldEditors::BoxFiltrSMSEnter() { MarkEdited(c_.BoxFiltrSMS); }
void FieldEditors::VoiceBoxEnter() { MarkEdited(c_.VoiceBox); }

// Runs on every close of the list, also without a new pick: "inny" then empties the number.
void FieldEditors::Combo_operatorCloseUp() {
  const int index = c_.Combo_operator->currentIndex();
  if (index < 0 || index >= static_cast<int>(kMobileOperators.size())) {
    return;
  }
  const std::string_view number = kMobileOperators[static_cast<std::size_t>(index)].smsCentre;
  SetFieldText(c_.Edit_operator, FromUtf8(number));
}

}  // namespace kr4
