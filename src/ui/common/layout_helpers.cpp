#include "ui/common/layout_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kr4::layout {

namespace {

// The width an edit needs to show `textWidth` pixels of text, frame and inner margins included.
int EditWidthForText(const QLineEdit* edit, int textWidth) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  const QMargins margins = edit->textMargins();
  // QLineEdit keeps 2 pixels of its own on either side and one for the cursor.
  const int contentWidth = textWidth + 2 * 2 + 1 + margins.left() + margins.right();
  const QSize content(contentWidth, edit->fontMetrics().height());
  return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width();
}

}  // namespace

QLineEdit* NewEdit(const char* name, const QString& text, int maxLength) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) {
    edit->setMaxLength(maxLength);
  }
  return edit;
}

QLineEdit* NewReadOnlyEdit(const char* name, const QString& text) {
  QLineEdit* edit = NewEdit(name, text);
  edit->setReadOnly(true);
  return edit;
}

QPushButton* NewButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QLabel* NewFieldLabel(const QString& text, QWidget* field) {
  auto* label = new QLabel(text);
  label->setBuddy(field);
  // Blanks that only space the label on screen are not spoken.
  field->setAccessibleName(text.simplified());
  return label;
}

void SetHint(QWidget* widget, const QString& hint) { widget->setToolTip(hint); }

void SetHintAndSpokenName(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setAccessibleName(hint.simplified());
}

void FitEditTo(QLineEdit* edit, const QString& sample) {
  // Half a character of air on either side, so the text does not touch the frame.
  const int air = edit->fontMetrics().averageCharWidth();
  edit->setFixedWidth(EditWidthForText(edit, edit->fontMetrics().horizontalAdvance(sample) + air));
}

void FitPasswordEdit(QLineEdit* edit, int characters) {
  const auto echo = QChar(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
  FitEditTo(edit, QString(characters + 1, echo));
}

void FitEditToCharacters(QLineEdit* edit, int characters) {
  // A lower-case "n" is about as wide as the letters of a typical Polish text; the font's
  // average width is narrower and cuts real texts short.
  const QString sample(characters, QLatin1Char('n'));
  edit->setMinimumWidth(EditWidthForText(edit, edit->fontMetrics().horizontalAdvance(sample)));
}

}  // namespace kr4::layout
