#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "config/parameter_values.h"
#include "operations/configuration_transfer.h"
#include "operations/operator.h"
#include "ui/configuration/configuration_backups.h"
#include "ui/configuration/configuration_controls.h"
#include "ui/configuration/configuration_files.h"
#include "ui/configuration/field_editors.h"
#include "ui/configuration/parameter_marks.h"
#include "ui/configuration/temperature_settings.h"

class QWidget;

namespace kr4 {

class ExceptionHook;
class FileAccess;
class Link;
class ProgramSettings;
class SessionController;
class SessionLine;
class UiServices;

// The controller's 20 configuration parameters in the window: read from the controller and
// written to it (one transfer at a time), each read reply shown in its field, the fields'
// editing and their files. It keeps what the controller last confirmed in this session, so a
// write shows first what it will change, keeps a backup, and is read back after.
class ConfigurationController {
 public:
  struct Environment {
    QWidget& window;
    ConfigurationControls controls;
    SessionController& session;
    SessionLine& line;
    UiServices& services;
    ExceptionHook& hook;
    FileAccess& files;
    // The read-back check follows the settings' choice and keeps the operator's change there.
    ProgramSettings& settings;
    // The backups' names take the computer's time.
    std::function<ClockTime()> localTime;
  };

  explicit ConfigurationController(Environment environment);

  TemperatureSettings& temperature() { return temperature_; }
  const TemperatureSettings& temperature() const { return temperature_; }
  FieldEditors& editors() { return editors_; }
  ConfigurationFiles& files() { return files_; }
  ConfigurationBackups& backups() { return backups_; }
  const ParameterMarks& marks() const { return marks_; }

  // Each parameter as the controller last confirmed it since the login, by a read reply or an
  // acknowledged write; nothing for one it has not.
  const ParameterValues& Confirmed() const { return parameters_.Confirmed(); }
  // Reads all 20 parameters into Confirmed without changing a field, showing the caption on
  // the progress bar; `activity` is what the read is for. The controls look logged in again
  // after it. True when every read was answered; a read that was not has told the operator and
  // logged out.
  bool ReadIntoConfirmed(const QString& caption, Activity activity);

  // The window's start: every field marked as not read.
  void Start();
  // What closing the window now would cut short, as a question; nothing when no transfer runs.
  std::optional<QString> QuestionBeforeClosing() const;
  // Before the fields are replaced (a file, a backup, the window closing): when a field is
  // red, asks whether to drop those edits. True when nothing is red or the operator agrees.
  bool MayDropEdits(const QString& question);

  void ReadConfiguration();
  void WriteConfiguration();

 private:
  // Reads all 20 by the shared read, showing each reply in its field or only keeping it in
  // Confirmed; `activity` is what the read is for.
  bool ReadAll(const QString& caption, Activity activity, bool showInFields);
  // The differences window before a write, with the read it offers when nothing is known
  // yet; true for "Zapisz".
  bool ConfirmWrite();
  // After a read-back: one line when the controller holds what was sent, else each parameter
  // it holds otherwise, its field red.
  void ShowReadBack(const ParameterValues& sent);
  // The look of a transfer under way: speed buttons and session controls off, the bar shown.
  void ShowTransferStarting(const QString& caption);
  class WindowOperator;
  class WindowTransferView;
  // A read reply's value in its field, confirmed; the operator list follows the whole reply.
  void ShowReadValue(const Parameter& parameter, const Bytes& value, const Bytes& reply);
  // After a file or a backup filled the fields: a value equal to the one the controller
  // confirmed is confirmed, one the file changed is edited, the rest keep their marks.
  void MarkLoadedValues(const ParameterValues& before);

  QWidget& window_;
  ConfigurationControls c_;
  SessionController& session_;
  SessionLine& line_;
  Link& link_;
  UiServices& services_;
  // The backups' names take the computer's time.
  std::function<ClockTime()> localTime_;
  ParameterMarks marks_;
  TemperatureSettings temperature_;
  FieldEditors editors_;
  ConfigurationFiles files_;
  ConfigurationBackups backups_;
  // kPreparing: a write's questions and backup, before anything is written.
  enum class Transfer { kNone, kPreparing, kRead, kWrite };
  Transfer underWay_ = Transfer::kNone;
  ConfigurationTransfer parameters_;
  bool showReplies_ = true;
};

}  // namespace kr4
