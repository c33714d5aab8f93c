/*
 * Connects the window's configuration fields to the controller: it starts reads and writes, shows
 * the replies and keeps the colour marks in step. Reading and writing are handed to the shared
 * cases, which meet the operator through a WindowOperator built for that one call. Replies come
 * back through the callback registered in the constructor, which fills the field and then marks it
 * confirmed. underWay_ lets one transfer run at a time and decides what is asked on closing. A new
 * session clears the confirmed values and the marks together.
 */
#include "ui/configuration/configuration_controller.h"

#include <QAction>
#include <QComboBox>
#include <QScopeGuard>

#include "config/operator_table.h"
#include "config/parameter_table.h"
#include "platform/services/ui_services.h"
#include "platform/system/program_settings.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "ui/common/field_colours.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/configuration_operator.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"

namespace kr4 {

// Members are built in the order the header declares them, and several take references to earlier
// ones: the marks go to the temperatures and the editors, and the files go to the backups. Keep
// that order when adding a member.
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
      backups_(ConfigurationBackups::Environment{window_, line_.port(), files_, services_, environment.hook}),
      parameters_(link_) {
  TakeParameterReplies(line_.line(), parameters_, [this](const ConfigurationTransfer::ReadValue& read, const Bytes& reply) {
    if (showReplies_) {
      ShowReadValue(*read.parameter, read.value, reply);
    }
  });
  // The shared cases describe how far their transfer had got, on the line.
  for (const WindowState transfer : {WindowState::kReading, WindowState::kWriting}) {
    session_.DescribeCutShort(transfer, [this] { return FromUtf8(line_.line().CutShortText()); });
  }
  // Both are forgotten together, since MarkLoadedValues would otherwise confirm fields against
  // values from the previous session. The connection has no context object, so this controller
  // must still exist whenever session_ emits.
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
  // The stored choice is set before the signal is connected, so restoring it does not write it
  // back to the settings. The handler keeps a reference to settings, which must therefore outlive
  // the connection.
  c_.Sprawdzaj1->setChecked(settings.ReadBackEnabled());
  QObject::connect(c_.Sprawdzaj1, &QAction::toggled,
                   [&settings](bool checked) { settings.SetReadBackEnabled(checked); });
}

// The marks come after the temperature start, so that "not read" has the last word over marks set
// while its fields are filled.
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
    // Nothing has been sent to the controller while a write is being prepared, so closing then
    // needs no question.
    case Transfer::kNone:
    case Transfer::kPreparing:
      break;
  }
  return std::nullopt;
}

bool ConfigurationController::MayDropEdits(const QString& question) {
  // The question is put only when a red field exists; otherwise the answer is true without a box.
  return !marks_.AnyRed() || services_.Ask(&window_, question);
}

// Suppose the controller confirmed 5. A field that goes from 7 to 5 becomes confirmed, one that
// goes from 5 to 7 becomes edited, and one that held 7 before and after keeps its mark.
void ConfigurationController::MarkLoadedValues(const ParameterValues& before) {
  const ParameterValues loaded = WindowParameterValues(window_, temperature_);
  for (const Parameter& parameter : ParameterTable()) {
    const std::size_t index = IndexOf(parameter);
    const std::optional<Bytes>& confirmed = parameters_.Confirmed()[index];
    // Testing confirmed first matters: an unusable field and a parameter that was not read are
    // both empty, and they would otherwise compare as equal.
    if (confirmed && loaded[index] == confirmed) {
      marks_.Set(parameter, FieldState::kConfirmedByRead);
    } else if (loaded[index] != before[index]) {
      marks_.Set(parameter, FieldState::kEdited);
    }
  }
}

void ConfigurationController::ShowReadValue(const Parameter& parameter, const Bytes& value, const Bytes& reply) {
  ShowPayload(window_, temperature_, parameter, value);
  if (ControlsOf(parameter).control == "Edit_operator") {
    c_.Combo_operator->setCurrentIndex(OperatorIndexForReply(reply));
  }
  // Setting a text has marked its field edited; the reply confirms it.
  marks_.Set(parameter, FieldState::kConfirmedByRead);
}

ConfigurationWork ConfigurationController::Work(Operator& person) {
  return ConfigurationWork{line_.line(), parameters_, person, backups_, localTime_};
}

void ConfigurationController::ReadConfiguration() {
  // Boxes and waits can let the window handle further clicks, so a second request is dropped
  // silently while a transfer runs or the link cannot start one.
  if (underWay_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  // An unanswered read has told the operator and ended the session.
  WindowOperator person(*this);
  ConfigurationWork work = Work(person);
  // The kr4:: prefix is required, because the member function of the same name hides the free
  // function here.
  kr4::ReadConfiguration(work, Activity::kReading);
}

void ConfigurationController::WriteConfiguration() {
  if (underWay_ != Transfer::kNone || !link_.CanStartWaitedRequest()) {
    return;
  }
  // Set before the shared case starts, so that another read or write is turned away while the
  // questions and the backup are still in progress.
  underWay_ = Transfer::kPreparing;
  // The guard resets the state on every way out, including an exception; a state left set would
  // block all later transfers.
  const auto done = qScopeGuard([this] { underWay_ = Transfer::kNone; });
  WindowOperator person(*this);
  ConfigurationWork work = Work(person);
  // A refused field leaves the window, its controls and the status poll as they were.
  const WriteRequest request{
      .payloads = [this] { return PayloadsToSend(window_, services_, temperature_, Carrier::kFrame); },
      .readBack = c_.Sprawdzaj1->isChecked()};
  // The payloads are passed as a callable, so the fields are read when the shared case asks for
  // them. The read-back choice is fixed at the moment of the call.
  kr4::WriteConfiguration(work, request);
}

}  // namespace kr4
