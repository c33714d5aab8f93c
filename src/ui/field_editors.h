#pragma once

namespace kr4 {

struct MainWindowControls;

// What editing does to the configuration fields: a changed field turns red until the
// controller has its value, a field left too short takes its default, and the operator list
// fills in the SMS centre's number.
class FieldEditors {
 public:
  explicit FieldEditors(const MainWindowControls& controls) : c_(controls) {}

  void Edit_hasloExit();
  void Edit_pinExit();
  void Edit_LimitSMSExit();
  void Edit_LimitVoiceExit();
  void Edit_pinChange();
  void Edit_operatorChange();
  void Edit_Tel1Change();
  void Edit_Tel2Change();
  void Edit_Tel3Change();
  void Edit_Tel4Change();
  void Edit_IN1NChange();
  void Edit_IN2NChange();
  void Edit_IN1AChange();
  void Edit_IN2AChange();
  void Edit_IN3AChange();
  void Edit_Out2zalChange();
  void Edit_LimitSMSChange();
  void Edit_IN4NChange();
  void Edit_IN4AChange();
  void Edit_LimitVoiceChange();
  void BoxFiltrSMSEnter();
  void VoiceBoxEnter();
  void Combo_operatorCloseUp();

 private:
  const MainWindowControls& c_;
};

}  // namespace kr4
