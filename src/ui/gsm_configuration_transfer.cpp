#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

#include "config/parameter_table.h"
#include "platform/clamped_gauge.h"
#include "platform/event_passes.h"
#include "ui/GSM.h"
#include "ui/configuration_fields.h"

namespace kr4 {

namespace {

// Message passes before each read request: the window handles what is waiting before the
// next read goes out. The controller needs no pause between reads, so the passes end as soon
// as one finds nothing to do; an idle pass only costs a system call.
constexpr int kPassesBeforeRead = 251;

}  // namespace

void TMain::SpeedButton3Click() { ReadConfiguration(); }

void TMain::Icon_putClick() { WriteConfiguration(); }

void TMain::Pobierz1Click() { ReadConfiguration(); }

void TMain::Zapisz1Click() { WriteConfiguration(); }

void TMain::ShowTransferStarting(const QString& caption) {
  c_.Icon_get->setEnabled(false);
  c_.Icon_put->setEnabled(false);
  ShowIdleControls();
  c_.Panel_bar->show();
  c_.Label_Bar->setText(caption);
  c_.Bar->setPosition(0);
}

void TMain::ReadConfiguration() {
  if (configurationTransfer_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  configurationTransfer_ = Transfer::kRead;
  const auto done = qScopeGuard([this] { configurationTransfer_ = Transfer::kNone; });

  ShowTransferStarting(QStringLiteral("Pobieram konfiguracje nadajnika"));
  for (std::uint8_t code = kFirstReadCode; code <= kLastReadCode; code += 2) {
    link_.ResetPollTick();
    ProcessWaitingEvents(kPassesBeforeRead);
    link_.SendRequest(code, Bytes{kReadRequestByte});
    // The reply is applied to its row by HandleReply before the wait sees it.
    const bool answered = link_.WaitForReply(kStandardWaitTicks, code).has_value();
    if (!answered) {
      services_.ShowError(this, QStringLiteral("Brak odpowiedzi z KR-4"));
    }
    c_.Bar->setPosition(ReadPercent(code));
    if (answered && code == kLastReadCode) {
      ShowLoggedInControls();
      c_.Icon_get->setEnabled(true);
      c_.Icon_put->setEnabled(true);
    }
    QCoreApplication::processEvents();
    if (!answered) {
      break;
    }
  }
  c_.Panel_bar->hide();
}

void TMain::WriteConfiguration() {
  if (configurationTransfer_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  // A refused field leaves the window, its controls and the status poll as they were.
  if (!CheckFieldsToSend(false)) {
    return;
  }
  configurationTransfer_ = Transfer::kWrite;
  const auto done = qScopeGuard([this] { configurationTransfer_ = Transfer::kNone; });

  ShowTransferStarting(QStringLiteral("Wysyłam konfiguracje do nadajnika"));
  QCoreApplication::processEvents();
  for (const Parameter& parameter : ParameterTable()) {
    // The window stays live during the waits, so a field checked above may have been
    // emptied since; the write then stops there, still logged in.
    const std::optional<Bytes> payload = WritePayload(*this, parameter);
    if (!payload) {
      RefuseField(parameter.label);
      break;
    }
    if (!link_.SendAndWait(parameter.writeCode, *payload, parameter.writeWaitTicks)) {
      break;
    }
    ShowConfirmed(*this, parameter, Confirmation::kAfterWrite);
    c_.Bar->setPosition(parameter.writePercent);
  }
  c_.Panel_bar->hide();
  if (link_.LoggedIn()) {
    c_.Icon_get->setEnabled(true);
    c_.Icon_put->setEnabled(true);
    ShowLoggedInControls();
  }
}

}  // namespace kr4
