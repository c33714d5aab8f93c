#pragma once

#include "ui/main_window/main_window_layout.h"

class QGroupBox;

// The groups of the main window, each built into the controls it fills. Only the main
// window's layout builder uses them.
namespace kr4::main_window {

QGroupBox* BuildOptionsGroup(MainWindowControls& controls);
QGroupBox* BuildSmsGroup(MainWindowControls& controls);
QGroupBox* BuildTemperatureGroup(MainWindowControls& controls);
QGroupBox* BuildStatusGroup(MainWindowControls& controls);
QGroupBox* BuildHistoryGroup(MainWindowControls& controls);

}  // namespace kr4::main_window
