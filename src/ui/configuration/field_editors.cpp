/*
 * Reacts to edits in the configuration fields: marking goes to ParameterMarks, while replacement
 * texts go in through SetFieldText.
 */
#include "ui/configuration/field_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "config/exit_rules.h"
#include "config/operator_table.h"
#include "platform/widgets/field_filter.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_controls.h"
#include "ui/configuration/parameter_marks.h"

namespace kr4 {

void FieldEditors::MarkEdited(QWidget* field) { marks_.MarkEdited(field); }

void FieldEditors::ApplyExitRule(QLineEdit* field, const ExitRule& rule) {
  // No text from the rule means the field is left untouched.
  if (const std::optional<std::string> text = TextAfterExit(rule, field->text().toStdString())) {
    SetFieldText(field, QString::fromStdString(*text));
  }
}

void FieldEditors::FillSmsCentreNumber() {
  const int index = c_.Combo_operator->currentIndex();
  // currentIndex is -1 when nothing is selected; that, or an index past the operator table, keeps
  // the present number and avoids reading outside the array.
  if (index < 0 || index >= static_cast<int>(kMobileOperators.size())) {
    return;
  }
  const std::string_view number = kMobileOperators[static_cast<std::size_t>(index)].smsCentre;
  SetFieldText(c_.Edit_operator, FromUtf8(number));
}

}  // namespace kr4
