#pragma once

namespace kr4 {

// What the window is doing, as far as the controls that reach the controller go. The
// session gives the first three; an activity under way holds the window in one of the others
// until it ends.
enum class WindowState {
  kDisconnected,      // no session: a port is chosen and the code typed for "POŁĄCZ"
  kConnected,         // the port is open and the login not accepted: "POŁĄCZ" again, or "ROZŁĄCZ"
  kLoggedIn,          // every command is offered and the status poll runs
  kReading,           // the configuration comes from the controller
  kWriting,           // the configuration goes to the controller
  kDownloading,       // the log comes from the controller: only "STOP" and "ROZŁĄCZ"
  kStoppingDownload,  // "STOP" was pressed and the log still comes: the configuration arrows are back
  kInDialog,          // a window that talks to the controller itself is open over this one
  kUpdatingFirmware,  // the bootloader has the line: nothing reaches it from here
};

}  // namespace kr4
