#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders shared by the window layouts, so that every window names, labels and sizes
// its controls the same way.
namespace kr4::layout {

// An edit named `name` with its start text; maxLength 0 leaves the length free.
QLineEdit* NewEdit(const char* name, const QString& text, int maxLength = 0);
QLineEdit* NewReadOnlyEdit(const char* name, const QString& text = {});
QPushButton* NewButton(const char* name, const QString& caption);

// The label shown beside a field. The field takes the label's text as its spoken name, and
// the label points at the field, so the two stay together for screen readers.
QLabel* NewFieldLabel(const QString& text, QWidget* field);

// A control without a label is spoken by its hint, which is also its tooltip.
void SetHint(QWidget* widget, const QString& hint);
void SetHintAndSpokenName(QWidget* widget, const QString& hint);

// Widens the edit so that `sample` fits inside its frame, and keeps it that wide.
void FitEditTo(QLineEdit* edit, const QString& sample);
// Widens a password edit for `characters` of the style's echo characters, and a little more.
void FitPasswordEdit(QLineEdit* edit, int characters);
// At least wide enough for a text of `characters` ordinary letters; it may grow.
void FitEditToCharacters(QLineEdit* edit, int characters);

}  // namespace kr4::layout
