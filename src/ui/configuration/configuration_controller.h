#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "config/parameter_values.h"
#include "operations/configuration_cases.h"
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

  // The operator as the configuration's cases meet them in the window (configuration_operator.h):
  // the window's work that takes a backup first answers its own question beside these.
  class WindowOperator;
  // What a shared case of the window works with: the line, the configuration as the controller
  // confirmed it, `person`, the backup folder and the computer's time.
  ConfigurationWork Work(Operator& person);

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
  // kPreparing: a write's questions and backup, before anything is written. The window's
  // operator follows each transfer here, and `showReplies_` while a read fills the fields.
  enum class Transfer { kNone, kPreparing, kRead, kWrite };
  Transfer underWay_ = Transfer::kNone;
  ConfigurationTransfer parameters_;
  bool showReplies_ = true;
};

}  // namespace kr4
