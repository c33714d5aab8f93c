/*
 * Filters what the operator inserts into a line edit. The edit calls validate before it takes a
 * change; validate compares the new text with accepted_ to find the inserted part, then filters
 * and cuts only that. Once the edit has taken a text, textChanged records it for the next
 * comparison.
 */
#include "platform/widgets/field_filter.h"

#include <QLineEdit>
#include <algorithm>

namespace kr4 {

FieldFilter::FieldFilter(QLineEdit* edit, KeyFilter filter, int maxLength)
    : QValidator(edit), filter_(filter), maxLength_(maxLength), accepted_(edit->text()) {
  // The edit owns the filter as its parent; setValidator takes no ownership.
  edit->setValidator(this);
  // This also follows SetFieldText, which removes the validator but not this connection. With the
  // edit's signals blocked, accepted_ would go stale.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

const FieldFilter* FieldFilter::Of(const QLineEdit* edit) {
  return qobject_cast<const FieldFilter*>(edit->validator());
}

QString FieldFilter::KeptOf(const QString& inserted) const {
  return QString::fromStdString(FilterPastedText(inserted.toStdString(), filter_));
}

QValidator::State FieldFilter::validate(QString& input, int& position) const {
  // The edit replaced the middle of the old text: what lies before and after it stays.
  const qsizetype shorter = std::min(accepted_.size(), input.size());
  qsizetype prefix = 0;
  while (prefix < shorter && accepted_[prefix] == input[prefix]) {
    ++prefix;
  }
  qsizetype suffix = 0;
  // The bound keeps suffix and prefix from overlapping: "aa" turned into "aaa" gives prefix 2,
  // suffix 0 and one inserted "a".
  while (suffix < shorter - prefix &&
         accepted_[accepted_.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
    ++suffix;
  }
  const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
  if (inserted.isEmpty()) {
    return Acceptable;  // only deleted
  }
  QString kept = KeptOf(inserted);
  const qsizetype stays = input.size() - inserted.size();
  if (maxLength_ > 0) {
    // With limit 5, "abcd" turned into "abXYcd" has 4 staying characters, so "XY" is cut to "X". A
    // field already past the limit has no room, yet deletions have passed above.
    kept.truncate(std::max<qsizetype>(0, maxLength_ - stays));
  }
  if (kept.isEmpty()) {
    return Invalid;
  }
  if (kept != inserted) {
    input = input.left(prefix) + kept + input.right(suffix);
    position = static_cast<int>(prefix + kept.size());
  }
  return Acceptable;
}

void SetFieldText(QLineEdit* edit, const QString& text) {
  // A validator that changes what it validates would also change the program's text.
  const QValidator* validator = edit->validator();
  edit->setValidator(nullptr);
  edit->setText(text);
  edit->setValidator(validator);
}

}  // namespace kr4
