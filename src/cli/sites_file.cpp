#include "cli/sites_file.h"

#include <algorithm>
#include <set>

#include "cli/command_options.h"
#include "cli/parameter_names.h"

namespace kr4 {

namespace {

// The fields of one record starting at `position`, which is moved past the record's end.
std::vector<std::string> ReadRecord(std::string_view text, std::size_t& position, char separator) {
  // Starts with one field, so an empty line gives a single empty field, which Blank recognises.
  std::vector<std::string> fields(1);
  bool quoted = false;
  while (position < text.size()) {
    const char c = text[position++];
    if (quoted) {
      // A doubled quote inside quotes stands for one: "a""b" in quotes gives a"b. A lone quote
      // ends the quoted part, and until then separators and line breaks are plain text.
      if (c == '"' && position < text.size() && text[position] == '"') {
        fields.back() += '"';
        ++position;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else if (c == '\n') {
      // Outside quotes the line feed ends the record and a carriage return is dropped, so CRLF and
      // LF files read alike.
      break;
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

bool Blank(const std::vector<std::string>& fields) {
  return std::ranges::all_of(fields, [](const std::string& field) { return field.empty(); });
}

}  // namespace

SitesResult ParseSitesFile(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  const std::string_view headerLine = text.substr(0, text.find('\n'));
  const char separator = headerLine.find(',') == std::string_view::npos && headerLine.find(';') != std::string_view::npos
                             ? ';'
                             : ',';
  std::size_t position = 0;
  const std::vector<std::string> header = ReadRecord(text, position, separator);
  const auto portColumn = std::ranges::find(header, "port");
  if (portColumn == header.end()) {
    return {{}, "Plik sterowników nie ma kolumny „port”."};
  }
  for (const std::string& column : header) {
    if (column != "port" && column != kSimPinName && FindSettingName(column) == nullptr) {
      return {{}, "Nieznana kolumna „" + column + "” w pliku sterowników (nazwy podaje „kr4ctl write --help”)."};
    }
  }
  SitesResult result;
  std::set<std::string> ports;
  int line = 1;
  while (position < text.size()) {
    const std::vector<std::string> fields = ReadRecord(text, position, separator);
    ++line;
    if (Blank(fields)) {
      continue;
    }
    Site site;
    for (std::size_t column = 0; column < fields.size() && column < header.size(); ++column) {
      if (header[column] == "port") {
        site.port = fields[column];
      } else if (header[column] == kSimPinName) {
        site.simPin = fields[column];
      } else if (!fields[column].empty()) {
        if (std::optional<std::string> why = RefusalOfSetting(header[column], fields[column])) {
          return {{}, *why + " (wiersz " + std::to_string(line) + " pliku sterowników)"};
        }
        site.settings.emplace_back(header[column], fields[column]);
      }
    }
    if (fields.size() > header.size() && !Blank({fields.begin() + static_cast<long>(header.size()), fields.end()})) {
      return {{}, "Wiersz " + std::to_string(line) + " pliku sterowników ma więcej pól niż nagłówek."};
    }
    if (site.port.empty()) {
      return {{}, "Wiersz " + std::to_string(line) + " pliku sterowników nie podaje portu."};
    }
    if (std::optional<std::string> why = site.simPin.empty() ? std::nullopt : RefusalOfSetting(kSimPinName, site.simPin)) {
      return {{}, *why + " (wiersz " + std::to_string(line) + " pliku sterowników)"};
    }
    if (!ports.insert(site.port).second) {
      return {{}, "Port " + site.port + " występuje w pliku sterowników więcej niż raz."};
    }
    result.sites.push_back(std::move(site));
  }
  if (result.sites.empty()) {
    return {{}, "Plik sterowników nie podaje żadnego sterownika."};
  }
  return result;
}

std::string WithPortName(std::string pattern, std::string_view port) {
  if (const std::size_t slash = port.find_last_of("/\\"); slash != std::string_view::npos) {
    port.remove_prefix(slash + 1);
  }
  std::string name(port);
  std::ranges::replace_if(
      name,
      [](char c) {
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-');
      },
      '-');
  // Dots pass the replacement above, so "." and ".." could still come through and would name
  // directories. The name is empty when the port ends in a slash.
  if (name.empty() || name == "." || name == "..") {
    name = "port";
  }
  // Six is the length of "{port}"; the search goes on behind the inserted name.
  for (std::size_t at = pattern.find("{port}"); at != std::string::npos; at = pattern.find("{port}", at + name.size())) {
    pattern.replace(at, 6, name);
  }
  return pattern;
}

}  // namespace kr4
