#include "ui/firmware/image_size_text.h"

#include <string>

#include "text/polish_count.h"

namespace kr4 {

QString ImageSizeText(qint64 bytes) {
  QString digits = QString::number(bytes);
  for (auto at = digits.size() - 3; at > 0; at -= 3) {
    digits.insert(at, QLatin1Char(' '));
  }
  // The noun's form follows the last two digits alone (and 1 itself), so a count kept within
  // an int picks the same form for any size.
  const int sameForm = bytes == 1 ? 1 : static_cast<int>(bytes % 100) + 100;
  const std::string counted = CountWithNoun(sameForm, "bajt", "bajty", "bajtów");
  return digits + QString::fromStdString(counted.substr(counted.find(' ')));
}

}  // namespace kr4
