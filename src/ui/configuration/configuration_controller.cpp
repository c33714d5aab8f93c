#include "ui/configuration/configuration_controller.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

#include "config/operator_table.h"
#include "config/parameter_table.h"
#include "platform/services/ui_services.h"
#include "platform/system/event_passes.h"
#include "platform/system/program_settings.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "protocol/protocol.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/differences_window.h"
#include "ui/configuration/field_colours.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

// Message passes before each read request: the window handles what is waiting before the
// next read goes out. The controller needs no pause between reads, so the passes end as soon
// as one finds nothing to do; an idle pass only costs a system call.
constexpr int kPassesBeforeRead = 251;

}  // namespace

ConfigurationController::ConfigurationController(SessionController& session, FileAccess& files,
                                                 ProgramSettings& settings)
    : session_(session),
      c_(session.controls()),
      marks_(session.window()),
      temperature_(session.controls(), marks_),
      editors_(session.controls(), marks_),
      files_(session.window(), session.controls(), session.services(), files, temperature_),
      backups_(*this, session, files_) {
  session_.HandleReplies(ReplyType::kParameter, [this](std::uint8_t type, const Bytes& payload) {
    ApplyParameterReply(type, payload);
  });
  session_.OnNewSession([this] {
    confirmed_ = {};
    marks_.ForgetController();
  });
  files_.AroundLoad(
      [this] {
        return MayDropEdits(
            QStringLiteral("Wczytanie pliku zastąpi zmiany zaznaczone na czerwono, których KR-4 jeszcze nie "
                           "ma.\nOdrzucić te zmiany?"));
      },
      [this](const ParameterValues& before) { MarkLoadedValues(before); });
  c_.Sprawdzaj1->setChecked(settings.ReadBackEnabled());
  QObject::connect(c_.Sprawdzaj1, &QAction::toggled,
                   [&settings](bool checked) { settings.SetReadBackEnabled(checked); });
}

void ConfigurationController::Start() {
  temperature_.Start();
  marks_.ShowAllNotRead();
  // The operator list is no parameter of its own: it keeps the pale colour it starts with.
  SetBackground(c_.Combo_operator, field_colour::kPaleYellow);
}

std::optional<QString> ConfigurationController::QuestionBeforeClosing() const {
  switch (transfer_) {
    case Transfer::kRead:
      return QStringLiteral("Trwa odczyt konfiguracji z KR-4.\nPrzerwać odczyt i zamknąć program?");
    case Transfer::kWrite:
      return QStringLiteral(
          "Trwa zapis konfiguracji do KR-4. Przerwany zapis zostawi w sterowniku tylko część "
          "nowych ustawień.\nPrzerwać zapis i zamknąć program?");
    case Transfer::kNone:
    case Transfer::kPreparing:
      break;
  }
  return std::nullopt;
}

bool ConfigurationController::MayDropEdits(const QString& question) {
  return !marks_.AnyRed() || session_.services().Ask(&session_.window(), question);
}

void ConfigurationController::MarkLoadedValues(const ParameterValues& before) {
  const ParameterValues loaded = WindowParameterValues(session_.window(), temperature_);
  for (const Parameter& parameter : ParameterTable()) {
    const std::size_t index = IndexOf(parameter);
    if (confirmed_[index] && loaded[index] == confirmed_[index]) {
      marks_.Set(parameter, FieldState::kConfirmedByRead);
    } else if (loaded[index] != before[index]) {
      marks_.Set(parameter, FieldState::kEdited);
    }
  }
}

void ConfigurationController::ApplyParameterReply(std::uint8_t type, const Bytes& payload) {
  const Parameter* parameter = ParameterForReadCode(type);
  if (parameter == nullptr) {
    return;
  }
  // A reply too short for its row confirms and changes nothing; none is read past its end.
  const std::optional<Bytes> value = PayloadOfReadReply(*parameter, payload);
  confirmed_[IndexOf(*parameter)] = value;
  if (!showReplies_ || !value) {
    return;
  }
  ShowPayload(session_.window(), temperature_, *parameter, *value);
  if (parameter->control == "Edit_operator") {
    c_.Combo_operator->setCurrentIndex(OperatorIndexForReply(payload));
  }
  // Setting a text has marked its field edited; the reply confirms it.
  marks_.Set(*parameter, FieldState::kConfirmedByRead);
}

void ConfigurationController::ShowTransferStarting(const QString& caption) {
  c_.Panel_bar->show();
  c_.Label_Bar->setText(caption);
  c_.Bar->setPosition(0);
}

void ConfigurationController::ReadConfiguration() {
  if (transfer_ != Transfer::kNone || !session_.link().CanStartWaitedRequest()) {
    return;
  }
  transfer_ = Transfer::kRead;
  const auto done = qScopeGuard([this] { transfer_ = Transfer::kNone; });
  ReadAll(QStringLiteral("Pobieram konfiguracje nadajnika"), true);
}

bool ConfigurationController::ReadIntoConfirmed(const QString& caption) {
  if (!session_.LoggedIn() || !session_.link().CanStartWaitedRequest()) {
    return false;
  }
  const Transfer before = transfer_;
  transfer_ = Transfer::kRead;
  const auto done = qScopeGuard([this, before] { transfer_ = before; });
  return ReadAll(caption, false);
}

bool ConfigurationController::ReadAll(const QString& caption, bool showInFields) {
  showReplies_ = showInFields;
  const auto shown = qScopeGuard([this] {
    showReplies_ = true;
    c_.Panel_bar->hide();
  });
  const ActivityHold reading(session_, WindowState::kReading);
  ShowTransferStarting(caption);
  bool answered = true;
  for (std::uint8_t code = parameter_code::kFirstRead; code <= parameter_code::kLastRead && answered;
       code += 2) {
    session_.link().ResetPollTick();
    ProcessWaitingEvents(kPassesBeforeRead);
    session_.link().SendRequest(code, Bytes{payload::kReadParameter});
    // The reply is applied to its row by HandleReply before the wait sees it.
    // An unanswered wait has told the operator and ended the session.
    answered = session_.link().WaitForReply(kStandardWait, code).has_value();
    c_.Bar->setPosition(ReadPercent(code));
    QCoreApplication::processEvents();
  }
  return answered;
}

void ConfigurationController::WriteConfiguration() {
  if (transfer_ != Transfer::kNone || !session_.link().CanStartWaitedRequest()) {
    return;
  }
  // A refused field leaves the window, its controls and the status poll as they were.
  if (!PayloadsToSend(session_.window(), session_.services(), temperature_, Carrier::kFrame)) {
    return;
  }
  transfer_ = Transfer::kPreparing;
  const auto done = qScopeGuard([this] { transfer_ = Transfer::kNone; });
  // The questions let the window run, so the session may have ended meanwhile.
  if (!ConfirmWrite() || !backups_.SaveBefore(BackupOperation::kConfigurationWrite) || !session_.LoggedIn() ||
      !session_.link().CanStartWaitedRequest()) {
    return;
  }
  // The questions let the window run, so its fields may have changed since the check: every
  // payload is built and checked again, all before the first goes out.
  const std::optional<ParameterValues> payloads =
      PayloadsToSend(session_.window(), session_.services(), temperature_, Carrier::kFrame);
  if (!payloads) {
    return;
  }
  transfer_ = Transfer::kWrite;
  ParameterValues sent;
  bool readBack = false;
  {
    const ActivityHold writing(session_, WindowState::kWriting);
    ShowTransferStarting(QStringLiteral("Wysyłam konfiguracje do nadajnika"));
    QCoreApplication::processEvents();
    for (const Parameter& parameter : ParameterTable()) {
      const Bytes& payload = *(*payloads)[IndexOf(parameter)];
      if (!session_.link().SendAndWait(parameter.writeCode, payload, parameter.writeWait)) {
        break;
      }
      confirmed_[IndexOf(parameter)] = payload;
      sent[IndexOf(parameter)] = payload;
      marks_.Set(parameter, FieldState::kConfirmedByWrite);
      c_.Bar->setPosition(parameter.writePercent);
    }
    c_.Panel_bar->hide();
    if (AllKnown(sent) && c_.Sprawdzaj1->isChecked() && session_.LoggedIn()) {
      transfer_ = Transfer::kRead;
      readBack = ReadAll(QStringLiteral("Sprawdzam zapis w nadajniku"), false);
    }
  }
  if (readBack) {
    ShowReadBack(sent);
  }
}

bool ConfigurationController::ConfirmWrite() {
  UiServices& services = session_.services();
  if (!AllKnown(confirmed_)) {
    DifferencesWindow offer(session_.window(), NothingReadContent());
    if (services.RunDialog(offer) != QDialog::Accepted ||
        !ReadIntoConfirmed(QStringLiteral("Odczyt konfiguracji do porównania"))) {
      return false;
    }
  }
  const ParameterValues shown = WindowParameterValues(session_.window(), temperature_);
  std::set<int> notReadRows;
  for (const Parameter& parameter : ParameterTable()) {
    if (marks_.NotRead(parameter)) {
      notReadRows.insert(parameter.row);
    }
  }
  DifferencesWindow window(session_.window(), BeforeWriteContent(CompareParameterValues(confirmed_, shown),
                                                                 std::move(notReadRows)));
  return services.RunDialog(window) == QDialog::Accepted;
}

void ConfigurationController::ShowReadBack(const ParameterValues& sent) {
  const std::vector<ValueDifference> mismatches = CompareParameterValues(sent, confirmed_);
  UiServices& services = session_.services();
  if (mismatches.empty()) {
    services.ShowInformation(&session_.window(), QStringLiteral("Zapis sprawdzony: 20 parametrów zgodnych"));
    return;
  }
  QString text = QStringLiteral("Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż wysłane.");
  for (const ValueDifference& mismatch : mismatches) {
    marks_.Set(ParameterTable()[static_cast<std::size_t>(mismatch.row - 1)], FieldState::kUnconfirmed);
    text += QStringLiteral("\n%1: wysłano „%2”, w KR-4 jest „%3”")
                .arg(FromUtf8(mismatch.label), FromUtf8(mismatch.before), FromUtf8(mismatch.after));
  }
  services.Beep();
  services.ShowError(&session_.window(), text);
}

}  // namespace kr4
