#pragma once

#include <QString>
#include <QValidator>

#include "config/key_filters.h"

class QLineEdit;

namespace kr4 {

// The key filter and length limit of an editable field, for everything the operator puts
// into it: typed keys, pasted and dropped text alike. Of each edit only the text it
// inserts is filtered: refused characters are removed and the rest is cut to the room the
// limit leaves. An edit of which nothing is left is refused whole, as a dropped key is, so
// the field and its colour stay as they were.
//
// Texts the program sets go in whole through SetFieldText: a read reply longer than the
// limit is shown as it came. QLineEdit's own maximum length would cut those too.
class FieldFilter : public QValidator {
  Q_OBJECT

 public:
  // Installs itself as the edit's validator; maxLength 0 leaves the length free.
  FieldFilter(QLineEdit* edit, KeyFilter filter, int maxLength);

  // The filter installed on the edit, or nothing.
  static const FieldFilter* Of(const QLineEdit* edit);

  KeyFilter filter() const { return filter_; }
  int maxLength() const { return maxLength_; }

  State validate(QString& input, int& position) const override;

 private:
  QString KeptOf(const QString& inserted) const;

  KeyFilter filter_;
  int maxLength_;
  // The field's text before the edit being validated.
  QString accepted_;
};

// Sets the text as the program does, past the field's filter and limit.
void SetFieldText(QLineEdit* edit, const QString& text);

}  // namespace kr4
