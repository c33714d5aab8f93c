#pragma once

namespace kr4 {

// Ctrl-C and SIGTERM as the operator's request to stop. The handler only raises a flag (and,
// on POSIX, makes a descriptor readable so that a waiting event loop wakes): the work looks at
// the flag between two exchanges, so nothing is cut inside one and the terminal, the trace
// and the report are all handled by the ordinary code paths.
void WatchInterrupts();
bool InterruptRequested();
// Readable once an interrupt has come; -1 where there is none (Windows).
int InterruptWakeDescriptor();

// Thrown by the work at its next stop between two exchanges once an interrupt came.
struct OperationInterrupted {};
// Throws OperationInterrupted when an interrupt has come.
void StopIfInterrupted();

}  // namespace kr4
