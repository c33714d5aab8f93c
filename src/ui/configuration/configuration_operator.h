#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/configuration/configuration_controller.h"
#include "ui/session/box_operator.h"
#include "ui/session/session_controller.h"

namespace kr4 {

// The operator as the configuration's cases meet them in the window: the differences window,
// the question of going on without a backup, the progress panel with each transfer's caption,
// the window held in the transfer's state and kept alive between the requests, the fields'
// marks as the controller confirms them. A write's state holds from its first frame to the
// read-back's outcome, so a read-back cut short still counts what the write had sent. The
// window's work that takes a backup first (the erase, the firmware update) adds its own
// question to these.
class ConfigurationController::WindowOperator : public BoxOperator {
 public:
  explicit WindowOperator(ConfigurationController& controller);
  ~WindowOperator() override;
  WindowOperator(const WindowOperator&) = delete;
  WindowOperator& operator=(const WindowOperator&) = delete;

  bool Confirm(Question question, const std::string& detail) override;
  bool ApproveDifferences(const std::vector<ValueDifference>& differences) override;
  void ActivityBegins(Activity activity) override;
  void BeforeRequest() override;
  void Progress(Activity activity, int percent) override;
  void ProgressEnded() override;
  void ParameterWritten(const Parameter& parameter, const Bytes& sent) override;
  void ReadBackCompared(const std::vector<ValueDifference>& mismatches) override;

 protected:
  SessionController& session() { return controller_.session_; }

 private:
  ConfigurationController& controller_;
  // The activity under way, and what the controller's transfer was before a read began.
  std::optional<Activity> activity_;
  Transfer underWayBeforeRead_ = Transfer::kNone;
  // The writing state encloses the read-back's reading state: declared first, it ends last.
  std::optional<ActivityHold> writing_;
  std::optional<ActivityHold> reading_;
};

}  // namespace kr4
