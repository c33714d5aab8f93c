/*
 * Runs the live status watch. StatusWatch hands each kept reply and each named change to a
 * listener, which prints it at once as a text line or a one-line JSON object. The replies also
 * gather in a StatusRecord, which supplies the report's counts and the CSV file of --output.
 * RunWatch builds these parts, runs the watch until it ends, then saves what was gathered; when
 * the port is lost it saves first and lets the error travel on to the caller.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstdio>

#include "cli/commands/commands.h"
#include "cli/interrupt_watch.h"
#include "link/port_error.h"
#include "live/status_csv_file.h"
#include "live/status_words.h"
#include "operations/status_watch.h"
#include "session/status_text.h"
#include "text/polish_count.h"

namespace kr4 {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The change's kind as scripts match it.
QString KindName(StatusChangeKind kind) {
  // There is no default, so a compiler that warns about unhandled enumerators will point here when
  // a kind is added. The strings are matched by scripts, so renaming one breaks them even though
  // nothing here fails to build.
  switch (kind) {
    case StatusChangeKind::kSupplyLost:
      return QStringLiteral("supplyLost");
    case StatusChangeKind::kSupplyBack:
      return QStringLiteral("supplyBack");
    case StatusChangeKind::kBatteryLow:
      return QStringLiteral("batteryLow");
    case StatusChangeKind::kBatteryBack:
      return QStringLiteral("batteryBack");
    case StatusChangeKind::kTemperatureState:
      return QStringLiteral("temperatureState");
    case StatusChangeKind::kSmsSent:
      return QStringLiteral("smsSent");
    case StatusChangeKind::kCallMade:
      return QStringLiteral("callMade");
    case StatusChangeKind::kEventsRose:
      return QStringLiteral("eventsRose");
    case StatusChangeKind::kEventsFell:
      return QStringLiteral("eventsFell");
    case StatusChangeKind::kModemStage:
      return QStringLiteral("modemStage");
    case StatusChangeKind::kSignalLost:
      return QStringLiteral("signalLost");
    case StatusChangeKind::kSignalBack:
      return QStringLiteral("signalBack");
  }
  // Reached only with a value outside the cases above; the JSON line then carries an empty kind.
  return {};
}

// The 10.0 makes this a floating-point division: 215 tenths become 21.5, where an integer 10 would
// give 21.
QJsonValue Tenths(int tenths) { return tenths / 10.0; }

// Each reply and change on standard output as it comes, so that the watch is read live and
// a day of it is not kept twice.
class WatchPrinter : public StatusWatchListener {
 public:
  explicit WatchPrinter(bool json) : json_(json) {}

  // The text form is one short line; the JSON form carries the separate values plus the same
  // sentence under \"text\", so a script can log it without composing its own.
  void ReplyKept(const StatusSample& sample) override {
    if (!json_) {
      Print(TimeOfDayText(sample.time) + " " + StatusReplyText(sample.reply));
      return;
    }
    const StatusReply& status = sample.reply;
    QJsonObject object = Stamped(QStringLiteral("status"), sample.time, sample.lineTime);
    object.insert(QStringLiteral("supply"), Tenths(VoltageTenths(status.supplyWord)));
    // The limits are compared with the raw words and not with the rounded tenths printed beside
    // them, so the flag does not depend on the rounding. A word equal to the limit counts as good.
    object.insert(QStringLiteral("supplyGood"), status.supplyWord >= kSupplyLimeMinimumWord);
    object.insert(QStringLiteral("battery"), Tenths(VoltageTenths(status.batteryWord)));
    object.insert(QStringLiteral("batteryGood"), status.batteryWord >= kBatteryLimeMinimumWord);
    object.insert(QStringLiteral("temperature"), Tenths(LiveTemperatureTenths(status.temperatureWord)));
    object.insert(QStringLiteral("temperatureState"), Text(TemperatureStateText(status.temperatureState)));
    object.insert(QStringLiteral("eventsWaiting"), static_cast<int>(status.eventsWaiting));
    // The stage goes out twice, as a number to compare and as Polish text to show.
    object.insert(QStringLiteral("modemStage"), static_cast<int>(status.modemStage));
    object.insert(QStringLiteral("modem"), Text(ModemStageText(status.modemStage)));
    object.insert(QStringLiteral("signal"), status.signal == kNoSignalReading
                                                ? QJsonValue(QJsonValue::Null)
                                                : QJsonValue(static_cast<int>(status.signal)));
    object.insert(QStringLiteral("smsUsed"), static_cast<int>(status.smsUsed));
    object.insert(QStringLiteral("callsUsed"), static_cast<int>(status.callsUsed));
    object.insert(QStringLiteral("text"), Text(StatusReplyText(status)));
    PrintJson(object);
  }

  void ChangeNamed(const NamedChange& change) override {
    if (!json_) {
      Print(TimeOfDayText(change.time) + " Zmiana: " + change.change.text);
      return;
    }
    QJsonObject object = Stamped(QStringLiteral("change"), change.time, change.lineTime);
    object.insert(QStringLiteral("kind"), KindName(change.change.kind));
    object.insert(QStringLiteral("text"), Text(change.change.text));
    PrintJson(object);
  }

 private:
  // Both kinds of JSON line start from this object, so a reader can tell them apart by \"type\"
  // and order them by the same two times. lineTime is given in seconds: 1500 ms become 1.5.
  static QJsonObject Stamped(const QString& type, const ClockTime& time, std::chrono::milliseconds lineTime) {
    return QJsonObject{{QStringLiteral("type"), type},
                       {QStringLiteral("time"), Text(IsoTimeText(time))},
                       {QStringLiteral("lineTime"), static_cast<double>(lineTime.count()) / 1000.0}};
  }
  static void Print(const std::string& line) {
    // Text and newline go out in one call, followed by a flush. Standard output is usually
    // block-buffered when it is a pipe or a file, and without the flush a reader would get the
    // lines late and in bursts.
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
  static void PrintJson(const QJsonObject& object) {
    // The compact form has no line breaks of its own, so one object is exactly one line, which
    // lets a script parse the stream line by line.
    Print(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
  }

  bool json_;
};

// The replies kept, in the file --output names; said in the report.
bool SaveWatch(CommandRun& run, const StatusRecord& record) {
  const std::string& output = run.options().output;
  // No file was asked for, which counts as success; RunWatch would otherwise end with a failure
  // for a plain watch.
  if (output.empty()) {
    return true;
  }
  if (!SaveCommandFile(run.report, output, StatusCsvFileBytes(record.Samples()), false)) {
    return false;
  }
  const auto readings = [](std::uint64_t count) {
    return CountWithNoun(static_cast<int>(count), "odczyt", "odczyty", "odczytów");
  };
  std::string said = "Zapisano stan (" + readings(record.Samples().size()) + ") w pliku " + output;
  // Says when the file holds only the later part of the watch: with 100 replies dropped, the
  // sentence gives the number saved and then the 100 no longer kept.
  if (record.DroppedReplies() > 0) {
    said += "; starszych odczytów (" + readings(record.DroppedReplies()) + ") już nie przechowywano";
  }
  run.report.Say(said);
  return true;
}

}  // namespace

int RunWatch(CommandRun& run) {
  StatusRecord record;
  WatchPrinter printer(run.options().json);
  StatusWatch watch(run.line, record, LocalClockNow, printer);
  // Zero seconds means no time limit. The factor 1000LL forces 64-bit arithmetic: 3,000,000
  // seconds are 3,000,000,000 ms, more than a 32-bit int holds.
  const std::optional<std::chrono::milliseconds> duration =
      run.options().seconds > 0 ? std::optional(std::chrono::milliseconds(run.options().seconds * 1000LL))
                                : std::nullopt;
  WatchEnd end = WatchEnd::kStopped;
  try {
    // Ctrl-C is the ordinary end of a watch without --seconds: the session is logged out after.
    end = watch.Run(duration, [] { return InterruptRequested(); });
  } catch (const PortError&) {
    // The result of the save is ignored because the port error decides the exit code; rethrowing
    // lets the job's own handler report it.
    SaveWatch(run, record);  // what came before the port went
    throw;
  }
  // Counts everything seen and not only what is still held: 50 samples kept and 10 dropped are
  // reported as 60.
  run.report.Detail(QStringLiteral("replies"),
                    static_cast<qint64>(record.Samples().size() + record.DroppedReplies()));
  run.report.Detail(QStringLiteral("changes"),
                    static_cast<qint64>(record.Changes().size() + record.DroppedChanges()));
  // Saved before the end is examined, so a session that ended by itself still leaves its file.
  const bool saved = SaveWatch(run, record);
  if (end == WatchEnd::kSessionEnded) {
    return kExitFailed;  // the line has noted the unanswered request
  }
  return saved ? kExitDone : kExitFailed;
}

}  // namespace kr4
