#pragma once

#include <string>

#include "program/sim_options.h"

namespace kr4::sim {

// The simulator's options on Windows: the shared ones, and the COM port it runs on.
struct ComPortSimOptions {
  std::string portName;  // such as "COM7"; empty only with --help
  SimOptions sim;
};

// Throws UsageError, also for --name, which only the pseudo-terminal build has.
ComPortSimOptions ParseComPortSimOptions(int argc, const char* const* argv);

std::string ComPortSimUsage();

}  // namespace kr4::sim
