#pragma once

class QWidget;

namespace kr4 {

class SpinButton;

// Up and Page Up on the field click the spin button's up arrow, Down and Page Down its down
// arrow, so the field steps without a mouse through the very handler the arrows run. A
// disabled arrow does nothing, as for a mouse click. Other keys reach the field as before.
void StepWithKeys(QWidget* field, SpinButton* spin);

}  // namespace kr4
