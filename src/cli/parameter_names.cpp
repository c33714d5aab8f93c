#include "cli/parameter_names.h"

#include <algorithm>
#include <array>

#include "config/field_checks.h"
#include "text/polish_count.h"

namespace kr4 {

namespace {

// A row names each part of its kind, in the kind's order.
constexpr std::size_t kNameCount = [] {
  std::size_t count = 0;
  for (const Parameter& parameter : kParameters) {
    count += static_cast<std::size_t>(std::ranges::count_if(
        parameter.settings, [](const SettingText& setting) { return !setting.name.empty(); }));
  }
  return count;
}();

// The names in table order.
constexpr std::array<SettingName, kNameCount> kNames = [] {
  std::array<SettingName, kNameCount> names{};
  std::size_t next = 0;
  for (const Parameter& parameter : kParameters) {
    for (std::size_t part = 0; part < parameter.settings.size(); ++part) {
      const SettingText& setting = parameter.settings[part];
      if (!setting.name.empty()) {
        names[next++] = {setting.name, parameter.row, part, setting.description};
      }
    }
  }
  return names;
}();

const Parameter& RowOf(const SettingName& name) { return kParameters[static_cast<std::size_t>(name.row - 1)]; }

const KindPart& PartOf(const SettingName& name) { return RowOf(name).kind->parts[name.part]; }

}  // namespace

std::span<const SettingName> SettingNames() { return kNames; }

std::string SettingDescription(const SettingName& name) {
  const Parameter& parameter = RowOf(name);
  std::string text(name.description);
  if (parameter.kind == &kind::kText) {
    const TypedText& typing = *parameter.typing;
    if (parameter.exitRule.minimumLength == static_cast<std::size_t>(typing.maxLength)) {
      return text + " (" + CountWithNoun(typing.maxLength, "cyfra", "cyfry", "cyfr") + ")";
    }
    text += " (do " + std::to_string(typing.maxLength) + " znaków";
    switch (typing.filter) {
      case KeyFilter::kDigits:
        text += ": cyfry";
        break;
      case KeyFilter::kPhoneNumber:
        text += ": cyfry i +";
        break;
      case KeyFilter::kNonBlank:
        text += ", bez spacji";
        break;
      case KeyFilter::kAny:
        break;
    }
    return text + ")";
  }
  if (PartOf(name).rangeInHelp) {
    text += ", " + std::to_string(parameter.range.min) + "-" + std::to_string(parameter.range.max);
  }
  return text;
}

const SettingName* FindSettingName(std::string_view name) {
  const auto found = std::ranges::find(kNames, name, &SettingName::name);
  return found == kNames.end() ? nullptr : &*found;
}

std::optional<std::string> ApplySetting(ParameterValues& values, std::string_view name, std::string_view text) {
  const SettingName* setting = FindSettingName(name);
  if (setting == nullptr) {
    return "Nieznany parametr: " + std::string(name) + " (nazwy podaje „kr4ctl write --help”)";
  }
  const Parameter& parameter = RowOf(*setting);
  std::optional<Bytes>& value = values[IndexOf(parameter)];
  const std::optional<Bytes> changed = PartOf(*setting).set(parameter, value.value_or(Bytes{}), text);
  if (!changed) {
    return PartOf(*setting).refuse(parameter, text);
  }
  // The limits typing would have set, checked where the value is given.
  if (std::optional<std::string> refusal = RefusalOfPayload(parameter, *changed)) {
    return refusal;
  }
  value = changed;
  return std::nullopt;
}

std::optional<std::string> RefusalOfSetting(std::string_view name, std::string_view text) {
  // Any value of each row's size: a part is set into it and checked with it.
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = Bytes(std::max<std::size_t>(parameter.kind->payloadSize, 1), 0);
  }
  return ApplySetting(values, name, text);
}

}  // namespace kr4
