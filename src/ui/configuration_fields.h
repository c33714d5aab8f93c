#pragma once

#include <QColor>
#include <optional>
#include <string_view>

#include "config/parameter_table.h"
#include "link/bytes.h"

class QLineEdit;
class QWidget;

namespace kr4 {

class TMain;

// The configuration parameters as the main window's controls hold them, found by the
// names the parameter table gives.

QWidget* ConfigurationControl(const TMain& window, std::string_view control);
QLineEdit* ConfigurationEdit(const TMain& window, std::string_view control);

// The value of a number field (Edit_LimitSMS, Edit_LimitVoice, TempZapisz) when its text
// is a number within the field's range; nothing for an empty or any other text.
std::optional<int> NumberFieldValue(const TMain& window, std::string_view control);

// The row's write payload from the controls at this moment; nothing when a number field
// holds no number of its range or a text holds a character Windows-1250 has no byte for.
std::optional<Bytes> WritePayload(const TMain& window, const Parameter& parameter);

// The row's controls in the colour that marks them as agreeing with the controller. After
// a read the two check boxes take the window colour, after a write their pale colour.
enum class Confirmation { kAfterRead, kAfterWrite };
void ShowConfirmed(const TMain& window, const Parameter& parameter, Confirmation confirmation);

// The system's window colour: the background of an empty edit.
QColor WindowColour();

}  // namespace kr4
