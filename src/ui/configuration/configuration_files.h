#pragma once

#include <QString>
#include <functional>

#include "config/parameter_values.h"

class QWidget;

namespace kr4 {

class FileAccess;
class TemperatureSettings;
class UiServices;
struct ConfigurationControls;
struct FileConfigurationResult;

// "Plik → Zapis" and "Plik → Odczyt": the configuration in the window saved to a .kcf file
// and loaded back into the window; "Plik → Porównaj z plikiem…" shows how a file differs from
// the window without loading it. Nothing goes to the controller.
class ConfigurationFiles {
 public:
  ConfigurationFiles(QWidget& window, const ConfigurationControls& controls, UiServices& services,
                     FileAccess& files, TemperatureSettings& temperature);

  void SaveConfigurationFile();
  void LoadConfigurationFile();
  void CompareWithFile();

  // Loads the file into the window, whole or not at all, with the boxes of a failure.
  void LoadFile(const QString& path);
  // Runs with the path of each file loaded or saved whole.
  void OnFileUsed(std::function<void(const QString&)> used) { fileUsed_ = std::move(used); }
  // A load asks mayReplace before it changes a field, and hands the values the fields held
  // before to loaded once it has filled them.
  void AroundLoad(std::function<bool()> mayReplace, std::function<void(const ParameterValues&)> loaded) {
    mayReplace_ = std::move(mayReplace);
    loaded_ = std::move(loaded);
  }

 private:
  // The box of a file's refusal, over the window.
  void ShowRefusal(const FileConfigurationResult& refused);

  QWidget& window_;
  const ConfigurationControls& c_;
  UiServices& services_;
  FileAccess& files_;
  TemperatureSettings& temperature_;
  std::function<void(const QString&)> fileUsed_;
  std::function<bool()> mayReplace_;
  std::function<void(const ParameterValues&)> loaded_;
};

}  // namespace kr4
