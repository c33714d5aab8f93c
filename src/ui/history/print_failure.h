#pragma once

#include <QString>

namespace kr4 {

// The error box when the printer (or the PDF file it writes) does not take the job.
inline QString PrintNotStartedText() {
  return QStringLiteral("Nie udało się rozpocząć wydruku.\nSprawdź drukarkę i spróbuj ponownie.");
}

}  // namespace kr4
