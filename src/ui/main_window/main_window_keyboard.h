#pragma once

#include "ui/main_window/main_window_layout.h"

class QMainWindow;

// The main window worked from the keyboard alone. Only the main window's layout builder
// uses it.
namespace kr4::main_window {

// F10 opens the menu bar's first menu, Enter in the access code presses "POŁĄCZ", the print
// key prints the history, the temperature settings step with Up, Down, Page Up and Page
// Down. Tab visits the controls in the order they are seen, the connection panel first, then
// each group from left to right and top to bottom, the history last; it passes over the
// read-only status fields (a click still selects their text and screen readers read them)
// and leaves the history view instead of typing a tab into it.
void BindKeyboard(QMainWindow& window, const MainWindowControls& controls);

}  // namespace kr4::main_window
