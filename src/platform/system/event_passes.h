#pragma once

namespace kr4 {

// Lets the window handle the events that are waiting, pass after pass, up to the given number
// of passes. It stops at the first pass that finds nothing to do: every further pass would
// cost a system call and find only what arrives meanwhile, which the next wait handles as well.
void ProcessWaitingEvents(int passes);

}  // namespace kr4
