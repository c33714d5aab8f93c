#pragma once

#include <cstdint>

namespace kr4 {

class ParameterMarks;
struct ConfigurationControls;

// The temperature settings group: the three temperature codes as the controller holds them,
// shown as degrees in their fields, stepped by the fields' arrows, and the log interval.
class TemperatureSettings {
 public:
  TemperatureSettings(const ConfigurationControls& controls, ParameterMarks& marks)
      : c_(controls), marks_(marks) {}

  std::uint8_t TempMinCode = 0;
  std::uint8_t TempMaxCode = 0;
  std::uint8_t TempCorrectionCode = 0;

  // The codes a fresh window starts with.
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

 private:
  void ShowInterval(std::uint8_t minutes);

  const ConfigurationControls& c_;
  ParameterMarks& marks_;
};

}  // namespace kr4
