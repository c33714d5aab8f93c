#pragma once

#include <optional>
#include <string_view>

#include "common/bytes.h"
#include "config/field_checks.h"
#include "config/parameter_table.h"
#include "config/parameter_values.h"
#include "ui/configuration/parameter_controls.h"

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

// Before a write or a save sends or writes anything: every row's payload, each checked by
// RefusalOfPayload, and for a file the access code by RefusalOfAccessCode too (it goes into a
// file only). When a field is refused: a beep, the box naming the first one and its value
// over the window, and nothing.
std::optional<ParameterValues> PayloadsToSend(QWidget& window, UiServices& services,
                                              const TemperatureSettings& temperature, Carrier carrier);

}  // namespace kr4
