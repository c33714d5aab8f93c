#pragma once

#include <QString>
#include <optional>

#include "link/bytes.h"
#include "ui/configuration_files.h"
#include "ui/field_editors.h"
#include "ui/temperature_settings.h"

namespace kr4 {

class FileAccess;
class SessionController;
struct MainWindowControls;

// The controller's 20 configuration parameters in the window: read from the controller and
// written to it (one transfer at a time), each read reply shown in its field, the fields'
// editing and their files.
class ConfigurationController {
 public:
  ConfigurationController(SessionController& session, FileAccess& files);

  TemperatureSettings& temperature() { return temperature_; }
  const TemperatureSettings& temperature() const { return temperature_; }
  FieldEditors& editors() { return editors_; }
  ConfigurationFiles& files() { return files_; }

  // The window's start: every field in the colour of a value the controller has.
  void Start();
  // What closing the window now would cut short, as a question; nothing when no transfer runs.
  std::optional<QString> QuestionBeforeClosing() const;

  void SpeedButton3Click();
  void Icon_putClick();
  void Pobierz1Click();
  void Zapisz1Click();

 private:
  void ReadConfiguration();
  void WriteConfiguration();
  // The look of a transfer under way: speed buttons and session controls off, the bar shown.
  void ShowTransferStarting(const QString& caption);
  void ApplyParameterReply(std::uint8_t type, const Bytes& payload);

  SessionController& session_;
  const MainWindowControls& c_;
  TemperatureSettings temperature_;
  FieldEditors editors_;
  ConfigurationFiles files_;
  enum class Transfer { kNone, kRead, kWrite };
  Transfer transfer_ = Transfer::kNone;
};

}  // namespace kr4
