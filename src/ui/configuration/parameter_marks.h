#pragma once

#include <QWidget>
#include <vector>

#include "config/parameter_table.h"

namespace kr4 {

// What the window knows of each configuration field's value, shown by the field's
// background: the one place that paints it.
enum class FieldState {
  kNotRead,           // nothing read from this controller since the login: grey
  kConfirmedByRead,   // the controller's value, read: pale, the check boxes window-coloured
  kConfirmedByWrite,  // the controller acknowledged it: pale
  kEdited,            // changed since the controller confirmed it: red
  kUnconfirmed,       // written, but the read-back found another value: red
};

// The state of every control of the parameters (two for the SMS limit and the
// thresholds), built once from the parameter table and the window's controls.
class ParameterMarks {
 public:
  explicit ParameterMarks(const QWidget& window);

  // The window's start: nothing known, nothing edited.
  void ShowAllNotRead();
  // Every login: what agreed with the controller may be another's
  // now. Red fields stay red: they still hold what the operator typed.
  void ForgetController();
  // Every control of the parameter.
  void Set(const Parameter& parameter, FieldState state);
  // One control, when the operator (or a loaded file) changes it.
  void MarkEdited(const QWidget* control);

  // A control of the parameter shows a value the tool never read from this controller.
  bool NotRead(const Parameter& parameter) const;
  // A red field: a value the controller does not hold.
  bool AnyRed() const;

 private:
  struct Mark {
    const Parameter* parameter;
    QWidget* control;
    FieldState state;
    // The field's own hint ("PIN karty SIM (4 cyfry)"), shown above the state's words.
    QString hint;
  };
  void Show(Mark& mark, FieldState state);

  std::vector<Mark> marks_;
};

}  // namespace kr4
