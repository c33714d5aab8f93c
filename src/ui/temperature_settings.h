#pragma once

#include <cstdint>

namespace kr4 {

struct MainWindowControls;

// The temperature settings group: the three temperature codes as the controller holds them,
// shown as degrees in their fields, stepped by the fields' arrows, and the log interval.
class TemperatureSettings {
 public:
  explicit TemperatureSettings(const MainWindowControls& controls) : c_(controls) {}

  std::uint8_t TempMinCode = 0;
  std::uint8_t TempMaxCode = 0;
  std::uint8_t TempCorrectionCode = 0;

  // The codes a fresh window starts with, shown in their pale fields.
  void Start();
  void ShowTempMin();
  void ShowTempMax();
  void ShowTempCorrection();

  void SpinButton3DownClick();
  void SpinButton3UpClick();
  void SpinButton2DownClick();
  void SpinButton2UpClick();
  void SpinButton1DownClick();
  void SpinButton1UpClick();
  void SpinButton4DownClick();
  void SpinButton4UpClick();
  void TempMinChange();
  void TempMaxChange();
  void TempZapiszChange();

 private:
  const MainWindowControls& c_;
};

}  // namespace kr4
