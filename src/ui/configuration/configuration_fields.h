#pragma once

#include <optional>
#include <string_view>

#include "common/bytes.h"
#include "config/parameter_table.h"
#include "config/parameter_values.h"

class QLineEdit;
class QWidget;

namespace kr4 {

class TemperatureSettings;
class UiServices;

// The configuration parameters as the main window's controls hold them, found by the
// names the parameter table gives, one way per parameter kind in each direction. `window`
// is the main window.

QWidget* ConfigurationControl(const QWidget& window, std::string_view control);
QLineEdit* ConfigurationEdit(const QWidget& window, std::string_view control);

// The row's write payload from the controls at this moment; nothing when a number field
// holds no number of its range or a text holds a character Windows-1250 has no byte for.
std::optional<Bytes> WritePayload(const QWidget& window, const TemperatureSettings& temperature,
                                  const Parameter& parameter);

// Every row's write payload from the controls at this moment, as WritePayload gives it.
ParameterValues WindowParameterValues(const QWidget& window, const TemperatureSettings& temperature);

// Shows a payload of the row's size in the row's controls, through their setters, so a
// field whose text changes is marked edited.
void ShowPayload(const QWidget& window, TemperatureSettings& temperature, const Parameter& parameter,
                 const Bytes& payload);

// Before a write or a save sends or writes anything: beeps and names the first field whose
// value cannot go out as it is, in a box over the window. The access code goes into a file
// only. True when every field can go.
bool CheckFieldsToSend(QWidget& window, UiServices& services, bool withAccessCode);
// "Nieprawidłowa wartość: " and the field's label, with a beep.
void RefuseField(QWidget& window, UiServices& services, std::string_view label);

}  // namespace kr4
