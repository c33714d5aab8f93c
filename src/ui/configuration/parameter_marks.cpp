/*
 * Keeps a state for each control that shows a parameter and turns it into a background, a tooltip
 * and a description for screen readers. The constructor collects the marks without painting them;
 * later changes go through Show, which stores the state and repaints together. Set reaches both
 * controls of a two-control parameter, MarkEdited just the one given, and the queries read the
 * stored states, not the colours.
 */
#include "ui/configuration/parameter_marks.h"

#include <QPalette>
#include <algorithm>

#include "platform/widgets/background_colour.h"
#include "ui/common/utf8_text.h"
#include "ui/common/field_colours.h"
#include "ui/configuration/parameter_controls.h"

namespace kr4 {

namespace {

// ForgetController and AnyRed both rest on this test, so another red state has to be added here as
// well as in ColourOf.
bool IsRed(FieldState state) { return state == FieldState::kEdited || state == FieldState::kUnconfirmed; }

QColor ColourOf(const Parameter& parameter, const QWidget& control, FieldState state) {
  switch (state) {
    case FieldState::kNotRead:
      return field_colour::kNotRead;
    case FieldState::kConfirmedByRead:
      // Decided by control, not by parameter: after a read of smsLimit, Edit_LimitSMS turns pale
      // yellow while BoxFiltrSMS takes the palette's base colour.
      if (TakesWindowColourAfterRead(control.objectName().toStdString())) {
        return QPalette().color(QPalette::Base);
      }
      return ToQColor(ControlsOf(parameter).confirmedColour);
    case FieldState::kConfirmedByWrite:
      return ToQColor(ControlsOf(parameter).confirmedColour);
    case FieldState::kEdited:
    case FieldState::kUnconfirmed:
      break;
  }
  return field_colour::kRed;
}

// The state in words, for a screen reader and a tooltip; a confirmed field needs none.
QString DescriptionOf(FieldState state) {
  switch (state) {
    case FieldState::kNotRead:
      return QStringLiteral("Wartość nieodczytana z KR-4");
    case FieldState::kEdited:
      return QStringLiteral("Zmieniono, KR-4 ma jeszcze poprzednią wartość");
    case FieldState::kUnconfirmed:
      return QStringLiteral("Zapis niepotwierdzony: KR-4 ma inną wartość");
    case FieldState::kConfirmedByRead:
    case FieldState::kConfirmedByWrite:
      break;
  }
  return {};
}

}  // namespace

ParameterMarks::ParameterMarks(const QWidget& window) {
  for (const Parameter& parameter : ParameterTable()) {
    for (std::string_view name : {ControlsOf(parameter).control, ControlsOf(parameter).secondControl}) {
      if (!name.empty()) {
        // The control must already exist in the window under this name, since its tooltip is read
        // at once and kept as the hint.
        auto* control = window.findChild<QWidget*>(FromUtf8(name));
        marks_.push_back({&parameter, control, FieldState::kNotRead, control->toolTip()});
      }
    }
  }
}

void ParameterMarks::Show(Mark& mark, FieldState state) {
  mark.state = state;
  SetBackground(mark.control, ColourOf(*mark.parameter, *mark.control, state));
  const QString description = DescriptionOf(state);
  // With either part empty the sum is just the other part, without a stray line break. Building
  // from the saved hint, not from the current tooltip, keeps the words of earlier states from
  // piling up.
  mark.control->setToolTip(mark.hint.isEmpty() || description.isEmpty()
                               ? mark.hint + description
                               : mark.hint + QLatin1Char('\n') + description);
  mark.control->setAccessibleDescription(DescriptionOf(state));
}

void ParameterMarks::ShowAllNotRead() {
  for (Mark& mark : marks_) {
    Show(mark, FieldState::kNotRead);
  }
}

void ParameterMarks::ForgetController() {
  for (Mark& mark : marks_) {
    // An unconfirmed field drops to edited, as its read-back came from before this call; a
    // confirmed one drops to not read.
    Show(mark, IsRed(mark.state) ? FieldState::kEdited : FieldState::kNotRead);
  }
}

void ParameterMarks::Set(const Parameter& parameter, FieldState state) {
  for (Mark& mark : marks_) {
    // Compares addresses, so the argument must be the table's own row; a copy would match nothing.
    if (mark.parameter == &parameter) {
      Show(mark, state);
    }
  }
}

void ParameterMarks::MarkEdited(const QWidget* control) {
  for (Mark& mark : marks_) {
    if (mark.control == control) {
      Show(mark, FieldState::kEdited);
    }
  }
}

bool ParameterMarks::NotRead(const Parameter& parameter) const {
  return std::ranges::any_of(marks_, [&parameter](const Mark& mark) {
    return mark.parameter == &parameter && mark.state == FieldState::kNotRead;
  });
}

bool ParameterMarks::AnyRed() const {
  return std::ranges::any_of(marks_, [](const Mark& mark) { return IsRed(mark.state); });
}

}  // namespace kr4
