/*
 * Turns script text into one flat list of changes, in the order of the lines and of the words on
 * them. Each line is cut into words, and each word behind the request number is looked up in a
 * table that gives the field, its highest value and whether it can be added to. The last request
 * number is carried from line to line, so the list comes out ordered by request without sorting.
 * Errors found in a line are thrown bare, and the outer loop puts the line number in front.
 */
#include "core/status_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>

namespace kr4::sim {

namespace {

constexpr unsigned long kMaxPoll = 1'000'000'000;

struct FieldRule {
  std::string_view name;
  StatusField field;
  unsigned max;
  bool counter;  // takes +N to go up by N
};

// The size must match the rows: a spare element would have an empty name, and a word such as "=0"
// would then find it as a field.
constexpr std::array<FieldRule, 11> kFields = {{
    {"supply", StatusField::kSupply, 0xFFFF, false},
    {"battery", StatusField::kBattery, 0xFFFF, false},
    {"temperature", StatusField::kTemperature, 0xFFFF, false},
    {"state", StatusField::kTemperatureState, 3, false},
    {"supply-missing", StatusField::kSupplyMissing, 1, false},
    {"battery-missing", StatusField::kBatteryMissing, 1, false},
    {"events", StatusField::kEventsWaiting, 127, false},
    {"stage", StatusField::kModemStage, 255, false},
    {"signal", StatusField::kSignal, 255, false},
    {"sms", StatusField::kSmsUsed, 255, true},
    {"calls", StatusField::kCallsUsed, 255, true},
}};

// Refuses anything but plain digits: from_chars skips no blanks and takes no plus sign, "12x"
// stops before the end, and a number too big for the type comes back as an error.
std::optional<unsigned long> WholeNumber(std::string_view text, unsigned long min, unsigned long max) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

std::string FieldNames() {
  std::string names;
  for (const FieldRule& rule : kFields) {
    names += (names.empty() ? "" : ", ") + std::string(rule.name);
  }
  return names;
}

const FieldRule* FindField(std::string_view name) {
  for (const FieldRule& rule : kFields) {
    if (rule.name == name) {
      return &rule;
    }
  }
  return nullptr;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) {
      return words;
    }
    // The last word has no blank behind it, so npos is brought down to the line's size. In "12
    // sms=+1" the words span 0 to 2 and 3 to 9, and the search from 9 ends the loop.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

StatusChange ParseField(std::string_view word, unsigned long poll) {
  const std::size_t equals = word.find('=');
  // Without "=" this is the whole word, so an unknown name is reported before a missing value.
  const std::string_view name = word.substr(0, equals);
  const FieldRule* rule = FindField(name);
  if (rule == nullptr) {
    throw StatusScriptError("unknown field \"" + std::string(name) + "\" (the fields: " + FieldNames() + ")");
  }
  if (equals == std::string_view::npos) {
    throw StatusScriptError(std::string(name) + " needs a value, such as " + std::string(name) + "=1");
  }
  std::string_view text = word.substr(equals + 1);
  // "sms=+1" becomes 1 with added set. For other fields the plus stays in the text and WholeNumber
  // refuses it. The limit below applies to N itself, not to the sum.
  const bool added = rule->counter && text.starts_with('+');
  if (added) {
    text.remove_prefix(1);
  }
  const std::optional<unsigned long> value = WholeNumber(text, 0, rule->max);
  if (!value) {
    throw StatusScriptError(std::string(name) + " needs a whole number from 0 to " +
                            std::to_string(rule->max) + (rule->counter ? ", or +N to add N," : ",") +
                            " not \"" + std::string(word.substr(equals + 1)) + "\"");
  }
  return StatusChange{
      .poll = poll, .field = rule->field, .value = static_cast<unsigned>(*value), .added = added};
}

// Appends the line's changes; `lastPoll` is the request of the line before.
void ParseLine(std::string_view line, unsigned long& lastPoll, StatusScript& script) {
  if (line.size() > kMaxStatusScriptLine) {
    throw StatusScriptError("more than " + std::to_string(kMaxStatusScriptLine) + " characters");
  }
  const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
  if (words.empty()) {
    return;
  }
  if (words.size() < 2) {
    throw StatusScriptError(
        "needs the number of a status request and at least one field, such as \"12 supply=205\"");
  }
  const std::optional<unsigned long> poll = WholeNumber(words[0], 1, kMaxPoll);
  if (!poll) {
    throw StatusScriptError("the status request needs a whole number from 1 to " + std::to_string(kMaxPoll) +
                            ", not \"" + std::string(words[0]) + "\"");
  }
  // An equal number passes, so several lines can share one request. The first line always passes,
  // as lastPoll starts at 0 and the smallest request is 1.
  if (*poll < lastPoll) {
    throw StatusScriptError("status request " + std::to_string(*poll) + " comes after " +
                            std::to_string(lastPoll) + " on an earlier line");
  }
  lastPoll = *poll;
  std::set<StatusField> seen;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const StatusChange change = ParseField(words[i], *poll);
    // The set lives for one line only; a later line for the same request may name the field again.
    if (!seen.insert(change.field).second) {
      throw StatusScriptError(std::string(words[i].substr(0, words[i].find('='))) + " given twice");
    }
    script.push_back(change);
  }
}

}  // namespace

StatusScript ParseStatusScript(std::string_view text) {
  if (text.size() > kMaxStatusScriptBytes) {
    throw StatusScriptError("more than " + std::to_string(kMaxStatusScriptBytes) + " bytes");
  }
  StatusScript script;
  unsigned long lastPoll = 0;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; end + 1 would then reach past the text, which
    // remove_prefix does not allow.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    try {
      ParseLine(line, lastPoll, script);
    } catch (const StatusScriptError& error) {
      throw StatusScriptError("line " + std::to_string(lineNumber) + ": " + error.what());
    }
  }
  return script;
}

}  // namespace kr4::sim
