#pragma once

class QLineEdit;
class QWidget;

namespace kr4 {

class ParameterMarks;
struct ExitRule;
struct ConfigurationControls;

// What editing does to the configuration fields: a changed field turns red until the
// controller has its value, a field left too short takes its default, and the operator list
// fills in the SMS centre's number.
class FieldEditors {
 public:
  FieldEditors(const ConfigurationControls& controls, ParameterMarks& marks) : c_(controls), marks_(marks) {}

  // Red marks a field whose value the controller does not have yet; a check box is marked as
  // soon as it takes the focus, ticked or not.
  void MarkEdited(QWidget* field);
  // A field left too short takes its rule's default text, which marks it edited when it
  // differs.
  void ApplyExitRule(QLineEdit* field, const ExitRule& rule);
  // Runs on every close of the operator list, also without a new pick: "inny" then empties
  // the SMS centre's number; and on every pick by wheel or keys, which open no list.
  void FillSmsCentreNumber();

 private:
  const ConfigurationControls& c_;
  ParameterMarks& marks_;
};

}  // namespace kr4
