#pragma once

namespace kr4 {

class SessionController;

// While a firmware update runs, the main window offers no way to the line: "POŁĄCZ",
// "ROZŁĄCZ", the port list and "COM ?" are disabled. Once the hold ends, the window shows the
// session as it stands (the update logs out, the port may have been lost meanwhile).
class LineControlsHold {
 public:
  explicit LineControlsHold(SessionController& session);
  ~LineControlsHold();
  LineControlsHold(const LineControlsHold&) = delete;
  LineControlsHold& operator=(const LineControlsHold&) = delete;

  // Disables them (again, after a step that showed the session's look meanwhile).
  void Disable();

 private:
  SessionController& session_;
  bool disconnectWasEnabled_;
};

}  // namespace kr4
