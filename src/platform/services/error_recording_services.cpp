/*
 * Writes each error and confirmed or plain warning into a bounded list before handing its box on,
 * so the entry is there however the wrapped call ends.
 */
#include "platform/services/error_recording_services.h"

namespace kr4 {

void ErrorRecordingServices::ShowError(QWidget* parent, const QString& text) {
  Record(QStringLiteral("Błąd"), text);
  services_.ShowError(parent, text);
}

void ErrorRecordingServices::ShowWarning(QWidget* parent, const QString& text) {
  Record(QStringLiteral("Uwaga"), text);
  services_.ShowWarning(parent, text);
}

bool ErrorRecordingServices::ConfirmWarning(QWidget* parent, const QString& text) {
  Record(QStringLiteral("Uwaga"), text);
  return services_.ConfirmWarning(parent, text);
}

void ErrorRecordingServices::Record(const QString& kind, const QString& text) {
  // All three places are filled in one pass, so a "%1" inside the text stays as written.
  errors_.append(QStringLiteral("%1 %2: %3").arg(now_(), kind, text));
  while (errors_.size() > kKeptErrors) {
    errors_.removeFirst();
  }
}

}  // namespace kr4
