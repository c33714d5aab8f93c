/*
 * Paints each decoded status reply into the window's fields and, between a login and the session's
 * end, adds it to a record. Work arrives through one reply handler and four session signals, all
 * bound in the constructor. State changes reveal or empty the fields, while the record outlives
 * its session and is replaced at the next NewSession signal.
 */
#include "ui/session/live_status_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStatusBar>

#include "platform/serial/serial_port.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/text_colour.h"
#include "session/status_reply.h"
#include "session/status_text.h"
#include "ui/common/field_colours.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"

namespace kr4 {

namespace {

QColor ButtonFace() { return QPalette().color(QPalette::Button); }

}  // namespace

LiveStatusController::LiveStatusController(LiveStatusControls controls, SessionController& session,
                                           SessionLine& line, std::function<ClockTime()> localTime,
                                           std::function<DailyLimits()> dailyLimits)
    : c_(controls), line_(line), localTime_(std::move(localTime)), dailyLimits_(std::move(dailyLimits)) {
  // The handler holds a bare this, which Qt does not drop with the object as it does the
  // connections below, so no status reply may be delivered after this controller is gone.
  line.HandleReplies(ReplyType::kStatus, [this](std::uint8_t, const Bytes& payload) { ShowLiveStatus(payload); });
  connect(&session, &SessionController::StateChanged, this, &LiveStatusController::ShowState);
  connect(&session, &SessionController::FirmwareVersionChanged, this, &LiveStatusController::ShowFirmwareVersion);
  connect(&session, &SessionController::NewSession, this, &LiveStatusController::StartRecord);
  // Only the recording stops here: record_ and recordPort_ stay readable until the next login.
  connect(&session, &SessionController::SessionEnded, this, [this] {
    recording_ = false;
    ShowVersionUnknown();
  });
}

// The port name is taken at login, so the record keeps it whatever port is chosen later. The
// signal goes last, so that its listeners find the record already empty and the port set.
void LiveStatusController::StartRecord() {
  record_ = StatusRecord();
  recordPort_ = line_.port().PortName();
  recording_ = true;
  emit RecordStarted();
}

// Only kLoggedIn keeps the readings. Any other state, kDownloading for example, hides the modem
// bar, empties three fields and drops the gauge to 0.
void LiveStatusController::ShowState(WindowState state) {
  c_.smsUsed.clear();
  if (state == WindowState::kLoggedIn) {
    c_.modemBar.show();
    c_.modemStage.clear();
    return;
  }
  // The live status shows only while the poll keeps it true.
  c_.modemBar.hide();
  // The background is reset too, or an empty field would keep the colour of its last reading.
  for (QLineEdit* field : {&c_.temperature, &c_.battery, &c_.supply}) {
    SetBackground(field, ButtonFace());
    field->clear();
  }
  c_.signal.setPosition(0);
}

void LiveStatusController::ShowFirmwareVersion(const QString& version) {
  c_.firmware.setText(version);
  SetTextColour(&c_.firmware, Qt::black);
}

void LiveStatusController::ShowVersionUnknown() {
  c_.firmware.setText(QStringLiteral("KR-4 v ..."));
  SetTextColour(&c_.firmware, field_colour::kGrey);
}

void LiveStatusController::ShowLiveStatus(const Bytes& payload) {
  const auto status = DecodeStatusReply(payload);
  if (!status) {
    return;  // a short reply is ignored, never read past its end
  }
  // A state that has no colour leaves the background as it was.
  if (const auto colour = TemperatureStateColour(status->temperatureState)) {
    SetBackground(&c_.temperature, ToQColor(*colour));
  }
  c_.eventsWaiting.setText(QString::fromStdString(EventsWaitingText(status->eventsWaiting)));
  c_.modemStage.setText(QString::fromStdString(ModemStageText(status->modemStage)));
  c_.signal.setPosition(SignalGaugeValue(status->signal));
  c_.smsUsed.setText(QString::fromStdString(UsedOfLimitText(status->smsUsed)));
  c_.callsUsed.setText(QString::fromStdString(UsedOfLimitText(status->callsUsed)));
  c_.temperature.setText(QString::fromStdString(FormatLiveTemperature(status->temperatureWord)));
  c_.supply.setText(QString::fromStdString(FormatVoltage(status->supplyWord)));
  SetBackground(&c_.supply, ToQColor(SupplyVoltageColour(status->supplyWord)));
  c_.battery.setText(QString::fromStdString(FormatVoltage(status->batteryWord)));
  SetBackground(&c_.battery, ToQColor(BatteryVoltageColour(status->batteryWord)));
  // The limits are set before Add, so the reply is recorded with those known now. Add runs before
  // the signal is emitted, so listeners already find the reply in Record().
  if (recording_) {
    record_.SetDailyLimits(dailyLimits_());
    emit ReplyRecorded(record_.Add(localTime_(), line_.line().LinkTime(), *status));
  }
}

}  // namespace kr4
