#include "ui/configuration/configuration_controller.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

#include "config/operator_table.h"
#include "config/parameter_table.h"
#include "operations/configuration_cases.h"
#include "operations/outcome_texts.h"
#include "platform/host/backup_store.h"
#include "platform/serial/serial_port.h"
#include "platform/services/ui_services.h"
#include "platform/system/event_passes.h"
#include "platform/system/program_settings.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/differences_window.h"
#include "ui/common/field_colours.h"
#include "ui/session/box_operator.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"

namespace kr4 {

namespace {

// Message passes before each read request: the window handles what is waiting before the
// next read goes out. The controller needs no pause between reads, so the passes end as soon
// as one finds nothing to do; an idle pass only costs a system call.
constexpr int kPassesBeforeRead = 251;

}  // namespace

ConfigurationController::ConfigurationController(Environment environment)
    : window_(environment.window),
      c_(environment.controls),
      session_(environment.session),
      line_(environment.line),
      link_(environment.line.link()),
      services_(environment.services),
      localTime_(environment.localTime),
      marks_(window_),
      temperature_(c_, marks_),
      editors_(c_, marks_),
      files_(window_, c_, services_, environment.files, temperature_),
      backups_(ConfigurationBackups::Environment{window_, *c_.Edit_haslo, *this, session_, files_, services_,
                                                 environment.hook, environment.localTime}),
      parameters_(link_) {
  TakeParameterReplies(line_.line(), parameters_, [this](const ConfigurationTransfer::ReadValue& read, const Bytes& reply) {
    if (showReplies_) {
      ShowReadValue(*read.parameter, read.value, reply);
    }
  });
  session_.DescribeCutShort(WindowState::kReading,
                            [this] { return FromUtf8(ReadCutShortText(c_.Bar->position())); });
  session_.DescribeCutShort(WindowState::kWriting, [this] {
    return FromUtf8(WriteCutShortText(c_.Bar->position(), parameters_.LastWrite()));
  });
  QObject::connect(&session_, &SessionController::NewSession, [this] {
    parameters_.Forget();
    marks_.ForgetController();
  });
  // A transfer shows its progress panel once its state has begun; whatever ended it, the
  // panel goes with it.
  QObject::connect(&session_, &SessionController::StateChanged, [this] { c_.Panel_bar->hide(); });
  files_.AroundLoad(
      [this] {
        return MayDropEdits(
            QStringLiteral("Wczytanie pliku zastąpi zmiany zaznaczone na czerwono, których KR-4 jeszcze nie "
                           "ma.\nOdrzucić te zmiany?"));
      },
      [this](const ParameterValues& before) { MarkLoadedValues(before); });
  ProgramSettings& settings = environment.settings;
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
  switch (underWay_) {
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
  return !marks_.AnyRed() || services_.Ask(&window_, question);
}

void ConfigurationController::MarkLoadedValues(const ParameterValues& before) {
  const ParameterValues loaded = WindowParameterValues(window_, temperature_);
  for (const Parameter& parameter : ParameterTable()) {
    const std::size_t index = IndexOf(parameter);
    const std::optional<Bytes>& confirmed = parameters_.Confirmed()[index];
    if (confirmed && loaded[index] == confirmed) {
      marks_.Set(parameter, FieldState::kConfirmedByRead);
    } else if (loaded[index] != before[index]) {
      marks_.Set(parameter, FieldState::kEdited);
    }
  }
}

// The operator as the configuration's use cases meet them in the window: its dialogs, its
// progress bar, the window kept alive between the requests.
class ConfigurationController::WindowOperator : public BoxOperator {
 public:
  explicit WindowOperator(ConfigurationController& controller)
      : BoxOperator(controller.window_, controller.services_), controller_(controller) {}

  // The window offers the read before comparing; the backup's question is still asked by
  // ConfigurationBackups, and the other work asks its own in its own controller.
  bool Confirm(Question question, const std::string& /*detail*/) override {
    if (question != Question::kReadBeforeComparing) {
      return false;
    }
    DifferencesWindow offer(controller_.window_, NothingReadContent());
    return controller_.services_.RunDialog(offer) == QDialog::Accepted;
  }
  bool ApproveDifferences(const std::vector<ValueDifference>& differences) override {
    std::set<int> notReadRows;
    for (const Parameter& parameter : ParameterTable()) {
      if (controller_.marks_.NotRead(parameter)) {
        notReadRows.insert(parameter.row);
      }
    }
    DifferencesWindow window(controller_.window_, BeforeWriteContent(differences, std::move(notReadRows)));
    return controller_.services_.RunDialog(window) == QDialog::Accepted;
  }
  void BeforeRequest() override { ProcessWaitingEvents(kPassesBeforeRead); }
  void Progress(Activity /*activity*/, int percent) override {
    controller_.c_.Bar->setPosition(percent);
    QCoreApplication::processEvents();
  }

 private:
  ConfigurationController& controller_;
};

// The window's side of a write: the bar, the marks, and the window kept alive.
class ConfigurationController::WindowTransferView : public TransferView {
 public:
  explicit WindowTransferView(ConfigurationController& controller) : controller_(controller) {}

  void BeforeRequest() override { ProcessWaitingEvents(kPassesBeforeRead); }
  void ShowProgress(int percent) override {
    controller_.c_.Bar->setPosition(percent);
    QCoreApplication::processEvents();
  }
  void ParameterWritten(const Parameter& parameter, const Bytes& sent) override {
    // The acknowledgement confirms what went out, which is what the field shows only if
    // nothing changed it since the payloads were built.
    const bool shown =
        WritePayload(controller_.window_, controller_.temperature_, parameter) == sent;
    controller_.marks_.Set(parameter, shown ? FieldState::kConfirmedByWrite : FieldState::kEdited);
  }

 private:
  ConfigurationController& controller_;
};

void ConfigurationController::ShowReadValue(const Parameter& parameter, const Bytes& value, const Bytes& reply) {
  ShowPayload(window_, temperature_, parameter, value);
  if (ControlsOf(parameter).control == "Edit_operator") {
    c_.Combo_operator->setCurrentIndex(OperatorIndexForReply(reply));
  }
  // Setting a text has marked its field edited; the reply confirms it.
  marks_.Set(parameter, FieldState::kConfirmedByRead);
}

void ConfigurationController::ShowTransferStarting(const QString& caption) {
  // The gauge paints at once when it moves, so the panel takes its caption and its gauge while
  // it is hidden: the other way round, the gauge painted the panel as the last transfer had
  // laid it out, and the window painted it again once laid out for the new caption.
  c_.Label_Bar->setText(caption);
  c_.Bar->setPosition(0);
  c_.Panel_bar->show();
}

void ConfigurationController::ReadConfiguration() {
  if (underWay_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  underWay_ = Transfer::kRead;
  const auto done = qScopeGuard([this] { underWay_ = Transfer::kNone; });
  ReadAll(QStringLiteral("Pobieram konfiguracje nadajnika"), Activity::kReading, true);
}

bool ConfigurationController::ReadIntoConfirmed(const QString& caption, Activity activity) {
  if (!session_.LoggedIn() || !link_.CanStartWaitedRequest()) {
    return false;
  }
  const Transfer before = underWay_;
  underWay_ = Transfer::kRead;
  const auto done = qScopeGuard([this, before] { underWay_ = before; });
  return ReadAll(caption, activity, false);
}

bool ConfigurationController::ReadAll(const QString& caption, Activity activity, bool showInFields) {
  showReplies_ = showInFields;
  const auto shown = qScopeGuard([this] {
    showReplies_ = true;
    c_.Panel_bar->hide();
  });
  const ActivityHold reading(session_, WindowState::kReading);
  ShowTransferStarting(caption);
  // An unanswered read has told the operator and ended the session.
  WindowOperator person(*this);
  FolderBackups backups(backups_.Folder(), line_.port().PortName().toStdString());
  ConfigurationWork work{line_.line(), parameters_, person, backups, localTime_};
  return kr4::ReadConfiguration(work, activity);
}

void ConfigurationController::WriteConfiguration() {
  if (underWay_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  // A refused field leaves the window, its controls and the status poll as they were.
  if (!PayloadsToSend(window_, services_, temperature_, Carrier::kFrame)) {
    return;
  }
  underWay_ = Transfer::kPreparing;
  const auto done = qScopeGuard([this] { underWay_ = Transfer::kNone; });
  // The questions let the window run, so the session may have ended meanwhile.
  if (!ConfirmWrite() || !backups_.SaveBefore(BackupOperation::kConfigurationWrite) || !session_.LoggedIn() ||
      !link_.CanStartWaitedRequest()) {
    return;
  }
  // The questions let the window run, so its fields may have changed since the check: every
  // payload is built and checked again, all before the first goes out.
  const std::optional<ParameterValues> payloads =
      PayloadsToSend(window_, services_, temperature_, Carrier::kFrame);
  if (!payloads) {
    return;
  }
  underWay_ = Transfer::kWrite;
  ParameterValues sent;
  bool readBack = false;
  {
    const ActivityHold writing(session_, WindowState::kWriting);
    ShowTransferStarting(QStringLiteral("Wysyłam konfiguracje do nadajnika"));
    WindowTransferView view(*this);
    sent = parameters_.WriteAll(*payloads, view);
    c_.Panel_bar->hide();
    if (AllKnown(sent) && c_.Sprawdzaj1->isChecked() && session_.LoggedIn()) {
      underWay_ = Transfer::kRead;
      readBack = ReadAll(QStringLiteral("Sprawdzam zapis w nadajniku"), Activity::kReadingBack, false);
    }
  }
  if (readBack) {
    ShowReadBack(sent);
  }
}

bool ConfigurationController::ConfirmWrite() {
  WindowOperator person(*this);
  if (!AllKnown(parameters_.Confirmed())) {
    if (!person.Confirm(Question::kReadBeforeComparing, {}) ||
        !ReadIntoConfirmed(QStringLiteral("Odczyt konfiguracji do porównania"), Activity::kReadingToCompare)) {
      return false;
    }
  }
  const ParameterValues shown = WindowParameterValues(window_, temperature_);
  return person.ApproveDifferences(CompareParameterValues(parameters_.Confirmed(), shown));
}

void ConfigurationController::ShowReadBack(const ParameterValues& sent) {
  const std::vector<ValueDifference> mismatches = parameters_.ReadBackMismatches(sent);
  WindowOperator person(*this);
  if (mismatches.empty()) {
    person.Tell(ReadBackConfirmedText());
    return;
  }
  for (const ValueDifference& mismatch : mismatches) {
    marks_.Set(ParameterTable()[static_cast<std::size_t>(mismatch.row - 1)], FieldState::kUnconfirmed);
  }
  person.Warn(ReadBackMismatchText(mismatches));
}

}  // namespace kr4
