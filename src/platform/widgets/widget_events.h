#pragma once

#include <functional>

class QComboBox;
class QWidget;

namespace kr4 {

// Handlers for the moments Qt has no signal for. Each handler runs on the UI thread.

// The widget receives the focus from another control of its window (not when the window
// itself becomes active again or a popup menu closes).
void OnFocusEnter(QWidget* widget, std::function<void()> handler);
// The widget hands the focus to another control of its window (not to a popup menu or
// another window).
void OnFocusExit(QWidget* widget, std::function<void()> handler);
// A mouse button is pressed on the widget (or double-clicked), before the widget itself sees
// the press; it still does, so a button's click follows as usual.
void OnMousePress(QWidget* widget, std::function<void()> handler);
// The widget is shown. The handler runs once the event that showed it is done, so the
// window's layout has placed it by then.
void OnShown(QWidget* widget, std::function<void()> handler);
// The drop-down list closes, whether an entry was picked or not. The handler runs once the
// event that closed the list is done, so a pick made by it is already the current entry.
void OnListClosed(QComboBox* combo, std::function<void()> handler);

}  // namespace kr4
