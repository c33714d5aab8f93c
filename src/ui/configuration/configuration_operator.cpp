#include "ui/configuration/configuration_operator.h"

#include <QCoreApplication>
#include <QLabel>
#include <set>

#include "config/parameter_table.h"
#include "platform/services/ui_services.h"
#include "platform/system/event_passes.h"
#include "platform/widgets/clamped_gauge.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/differences_window.h"

namespace kr4 {

namespace {

// Message passes before each request: the window handles what is waiting before the next
// one goes out. The controller needs no pause between requests, so the passes end as soon as
// one finds nothing to do; an idle pass only costs a system call.
constexpr int kPassesBeforeRequest = 251;

QString CaptionOf(Activity activity) {
  switch (activity) {
    case Activity::kReading:
      return QStringLiteral("Pobieram konfiguracje nadajnika");
    case Activity::kReadingToCompare:
      return QStringLiteral("Odczyt konfiguracji do porównania");
    case Activity::kReadingForBackup:
      return QStringLiteral("Odczyt konfiguracji do kopii zapasowej");
    case Activity::kWriting:
      return QStringLiteral("Wysyłam konfiguracje do nadajnika");
    case Activity::kReadingBack:
      return QStringLiteral("Sprawdzam zapis w nadajniku");
    case Activity::kDownloadingHistory:
    case Activity::kUpdatingFirmware:
      break;
  }
  return {};
}

}  // namespace

ConfigurationController::WindowOperator::WindowOperator(ConfigurationController& controller)
    : BoxOperator(controller.window_, controller.services_), controller_(controller) {}

ConfigurationController::WindowOperator::~WindowOperator() {
  controller_.showReplies_ = true;
  controller_.c_.Panel_bar->hide();
}

bool ConfigurationController::WindowOperator::Confirm(Question question, const std::string& detail) {
  switch (question) {
    case Question::kReadBeforeComparing: {
      DifferencesWindow offer(parent_, NothingReadContent());
      return services_.RunDialog(offer) == QDialog::Accepted;
    }
    case Question::kGoOnWithoutBackup:
      return services_.Ask(&parent_, FromUtf8(detail) + QStringLiteral("\nKontynuować bez kopii zapasowej?"));
    default:
      return false;
  }
}

bool ConfigurationController::WindowOperator::ApproveDifferences(const std::vector<ValueDifference>& differences) {
  std::set<int> notReadRows;
  for (const Parameter& parameter : ParameterTable()) {
    if (controller_.marks_.NotRead(parameter)) {
      notReadRows.insert(parameter.row);
    }
  }
  DifferencesWindow window(parent_, BeforeWriteContent(differences, std::move(notReadRows)));
  return services_.RunDialog(window) == QDialog::Accepted;
}

void ConfigurationController::WindowOperator::ActivityBegins(Activity activity) {
  activity_ = activity;
  if (activity == Activity::kWriting) {
    controller_.underWay_ = Transfer::kWrite;
    writing_.emplace(controller_.session_, WindowState::kWriting);
  } else {
    underWayBeforeRead_ = controller_.underWay_;
    controller_.underWay_ = Transfer::kRead;
    // Only the operator's own read shows what it reads; the others keep it beside the fields.
    controller_.showReplies_ = activity == Activity::kReading;
    reading_.emplace(controller_.session_, WindowState::kReading);
  }
  // The gauge paints at once when it moves, so the panel takes its caption and its gauge while
  // it is hidden: the other way round, the gauge painted the panel as the last transfer had
  // laid it out, and the window painted it again once laid out for the new caption. The
  // state's change has hidden it.
  controller_.c_.Label_Bar->setText(CaptionOf(activity));
  controller_.c_.Bar->setPosition(0);
  controller_.c_.Panel_bar->show();
}

void ConfigurationController::WindowOperator::BeforeRequest() { ProcessWaitingEvents(kPassesBeforeRequest); }

void ConfigurationController::WindowOperator::Progress(Activity /*activity*/, int percent) {
  controller_.c_.Bar->setPosition(percent);
  QCoreApplication::processEvents();
}

void ConfigurationController::WindowOperator::ProgressEnded() {
  controller_.c_.Panel_bar->hide();
  if (activity_ && *activity_ != Activity::kWriting) {
    controller_.showReplies_ = true;
    controller_.underWay_ = underWayBeforeRead_;
    reading_.reset();
  }
  activity_.reset();
}

void ConfigurationController::WindowOperator::ParameterWritten(const Parameter& parameter, const Bytes& sent) {
  // The acknowledgement confirms what went out, which is what the field shows only if nothing
  // changed it since the payloads were built.
  const bool shown = WritePayload(controller_.window_, controller_.temperature_, parameter) == sent;
  controller_.marks_.Set(parameter, shown ? FieldState::kConfirmedByWrite : FieldState::kEdited);
}

void ConfigurationController::WindowOperator::ReadBackCompared(const std::vector<ValueDifference>& mismatches) {
  // The write has ended: the outcome is told over the window as the session now stands, each
  // field the controller holds otherwise marked first.
  writing_.reset();
  for (const ValueDifference& mismatch : mismatches) {
    controller_.marks_.Set(ParameterTable()[static_cast<std::size_t>(mismatch.row - 1)], FieldState::kUnconfirmed);
  }
}

}  // namespace kr4
