#pragma once

namespace kr4 {

// A crash leaves no core file and no other user's tool may read the process's memory: it
// holds the access code and the SIM PIN. Called first thing in main. Nothing on Windows,
// which writes no core files unasked.
void ForbidCoreDumps();

}  // namespace kr4
