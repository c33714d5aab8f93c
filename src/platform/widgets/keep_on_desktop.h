#pragma once

class QWidget;

namespace kr4 {

// A window that grows while it is shown (a longer text, a panel that appears) grows from its
// top left corner and can end partly off the desktop; this moves it back, whole where it
// fits, its title bar first where it does not.
void KeepOnDesktop(QWidget* window);

}  // namespace kr4
