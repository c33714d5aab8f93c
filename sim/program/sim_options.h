#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/adapter_buffer.h"
#include "core/controller.h"

namespace kr4::sim {

struct SimOptions {
  ControllerOptions controller;
  std::string deviceName;  // empty: kr4-sim-<pid>
  std::string imageOut;    // empty: the received firmware image is not written anywhere
  std::string linkPath;    // empty: the port is known by the pseudo-terminal's own path
  // How often the live values move on their own; zero: only with each status request.
  std::chrono::milliseconds statusInterval{0};
  // --chunk and --latency: answers reach the configurator as a USB serial adapter hands them over.
  std::optional<AdapterSettings> adapter;
  bool verbose = false;
  bool showHelp = false;
};

// A command line that cannot be run; the text says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError, and StatusScriptError for a status script that cannot be read or used.
SimOptions ParseSimOptions(int argc, const char* const* argv);

std::string SimUsage();

}  // namespace kr4::sim
