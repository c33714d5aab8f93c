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

  void StepTempMinDown();
  void StepTempMinUp();
  void StepTempMaxDown();
  void StepTempMaxUp();
  void StepCorrectionDown();
  void StepCorrectionUp();
  void StepLogIntervalDown();
  void StepLogIntervalUp();
  void MarkTempMinEdited();
  void MarkTempMaxEdited();
  void MarkLogIntervalEdited();

 private:
  const MainWindowControls& c_;
};

}  // namespace kr4
