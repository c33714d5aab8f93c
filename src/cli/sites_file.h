#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kr4 {

// One controller of a batch: its port and the parameters set for it alone.
struct Site {
  std::string port;
  std::vector<std::pair<std::string, std::string>> settings;  // name, value
  std::string simPin;  // the "pin" column: four digits, or empty to keep the file's
};

struct SitesResult {
  std::vector<Site> sites;
  std::string refusal;  // UTF-8; empty when the file was taken
};

// A sites file: UTF-8 (a byte order mark is passed over), a header row naming the column
// "port" and any parameter names of `--set`, then one row per controller. Fields are
// separated by commas or, when the header has no comma, by semicolons, and may be quoted as in
// RFC 4180. An empty cell sets nothing. A "pin" column gives the SIM PIN, four digits, kept
// apart from the settings since it is a secret. Refused: an unknown column, no port column, a
// row without a port, a port named twice, a cell that `--set` would refuse or a PIN that is
// not four digits (the message names the row, never the PIN), so a batch sends nothing to
// any controller for one bad cell.
SitesResult ParseSitesFile(std::string_view text);

// `pattern` with every "{port}" replaced by the port's name as a file name can hold it:
// "/dev/ttyUSB0" gives "ttyUSB0", "COM3" stays "COM3", other characters than letters, digits,
// dots and dashes become dashes.
std::string WithPortName(std::string pattern, std::string_view port);

}  // namespace kr4
