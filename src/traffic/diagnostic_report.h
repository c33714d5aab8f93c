#pragma once

#include <deque>
#include <string>
#include <vector>

#include "traffic/traffic_log.h"

namespace kr4 {

// What support needs to know about this PC and this run, each as a line of text.
struct DiagnosticFacts {
  std::string created;              // the report's local date and time
  std::string programVersion;       // "kr4-configurator 2.3"
  std::string qtVersion;            // the Qt the program runs on and the one it was built with
  std::string system;               // the operating system, its kernel and the processor
  std::string port;                 // the port's name, or none chosen
  std::string portSettings;         // "4800 8N1"
  std::string linkState;            // open or closed, logged in or not
  std::vector<std::string> errors;  // the last messages of errors and warnings, oldest first
};

// The diagnostic report: the facts, the last errors and the traffic log, as UTF-8 text with
// CR LF line ends. The traffic log's records are masked already.
std::string DiagnosticReportText(const DiagnosticFacts& facts, const std::deque<TrafficRecord>& traffic);

}  // namespace kr4
