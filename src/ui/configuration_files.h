#pragma once

class QWidget;

namespace kr4 {

class FileAccess;
class TemperatureSettings;
class UiServices;
struct MainWindowControls;

// "Plik → Zapis" and "Plik → Odczyt": the configuration in the window saved to a .kcf file
// and loaded back into the window; nothing goes to the controller.
class ConfigurationFiles {
 public:
  ConfigurationFiles(QWidget& window, const MainWindowControls& controls, UiServices& services,
                     FileAccess& files, TemperatureSettings& temperature);

  void Zapis1Click();
  void Odczyt1Click();

 private:
  void SaveConfigurationFile();
  void LoadConfigurationFile();

  QWidget& window_;
  const MainWindowControls& c_;
  UiServices& services_;
  FileAccess& files_;
  TemperatureSettings& temperature_;
};

}  // namespace kr4
