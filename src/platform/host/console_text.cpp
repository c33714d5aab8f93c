/*
 * Encodes text as UTF-8 and flushes the stream on each call.
 */
#include "platform/host/console_text.h"

namespace kr4 {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
  std::fflush(stream);
}

}  // namespace kr4
