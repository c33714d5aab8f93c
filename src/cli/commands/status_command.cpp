/*
 * Asks the controller for its status once and reports it twice over: as Polish lines for a person
 * and as named details for scripts. Both come from the same StatusReply and the session's firmware
 * version, so the two views cannot disagree about the moment they describe. Without a reply the
 * command notes the problem and reports no values.
 */
#include <QJsonValue>

#include "cli/commands/commands.h"
#include "operations/device_commands.h"
#include "operations/outcome_texts.h"
#include "session/status_reply.h"
#include "session/status_text.h"

namespace kr4 {

int RunStatus(CommandRun& run) {
  const std::optional<StatusReply> status = ReadStatus(run.line.link());
  if (!status) {
    run.report.NoteProblem(kNoReplyText);
    return kExitFailed;
  }
  const std::string& firmware = run.line.session().firmwareVersion;
  // kNoSignalReading is a marker and not a strength, so it is tested before the number is turned
  // into text; otherwise the marker itself would be shown as a signal.
  const std::string signal = status->signal == kNoSignalReading ? "brak odczytu" : std::to_string(status->signal);
  CommandReport& report = run.report;
  report.Say("Oprogramowanie: " + (firmware.empty() ? std::string("nieznane") : firmware));
  report.Say("Zasilanie 230V: " + FormatVoltage(status->supplyWord));
  report.Say("Akumulator: " + FormatVoltage(status->batteryWord));
  report.Say("Temperatura: " + FormatLiveTemperature(status->temperatureWord) + " °C");
  report.Say("Modem: " + ModemStageText(status->modemStage));
  report.Say("Sygnał GSM: " + signal);
  report.Say("Zdarzenia czekające: " + std::to_string(status->eventsWaiting));
  report.Say("SMS dzisiaj: " + std::to_string(status->smsUsed));
  report.Say("Połączenia dzisiaj: " + std::to_string(status->callsUsed));
  // For scripts the values themselves: volts, degrees and counts as numbers.
  const auto tenths = [](int value) { return QJsonValue(value / 10.0); };
  // An unknown version is null here, while the text line says \"nieznane\"; a script can test for
  // null without knowing Polish.
  report.Detail(QStringLiteral("firmware"),
                firmware.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::fromStdString(firmware)));
  // The words are converted to whole tenths first and divided by 10.0 last: 137 tenths become
  // 13.7. Dividing by an integer 10 would drop the fraction and give 13.
  report.Detail(QStringLiteral("supply"), tenths(VoltageTenths(status->supplyWord)));
  report.Detail(QStringLiteral("battery"), tenths(VoltageTenths(status->batteryWord)));
  report.Detail(QStringLiteral("temperature"), tenths(LiveTemperatureTenths(status->temperatureWord)));
  report.Detail(QStringLiteral("modem"), QString::fromStdString(ModemStageText(status->modemStage)));
  // Null keeps the marker value out of a script's arithmetic, matching \"brak odczytu\" in the
  // text line.
  report.Detail(QStringLiteral("signal"), status->signal == kNoSignalReading
                                              ? QJsonValue(QJsonValue::Null)
                                              : QJsonValue(static_cast<int>(status->signal)));
  report.Detail(QStringLiteral("eventsWaiting"), static_cast<int>(status->eventsWaiting));
  report.Detail(QStringLiteral("smsUsed"), static_cast<int>(status->smsUsed));
  report.Detail(QStringLiteral("callsUsed"), static_cast<int>(status->callsUsed));
  return kExitDone;
}

}  // namespace kr4
