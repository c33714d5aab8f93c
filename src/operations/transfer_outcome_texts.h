#pragma once

#include <string>

namespace kr4 {

// How far a configuration write got: whether any of its frames reached the port, and the rows
// the controller acknowledged, which are always the first ones of the table.
struct WriteProgress {
  bool anythingSent = false;
  int rowsAcknowledged = 0;
  // The row after them was being written (it may have gone out, whole or in part) and its
  // acknowledgement did not come back.
  bool nextRowSent = false;
};

// What a configuration transfer cut short leaves behind, in the operator's words (UTF-8): the
// window and the command line both say it this way.

// "Przerwano odczyt konfiguracji przy 23 %."
std::string ReadCutShortText(int percent);

// A write cut short: that the controller may hold part of the new values, which rows it
// acknowledged, the one it may or may not have taken, and that none after it went out.
// Empty when nothing of the write reached the port, so the controller holds what it held.
std::string WriteCutShortText(int percent, const WriteProgress& progress);

}  // namespace kr4
