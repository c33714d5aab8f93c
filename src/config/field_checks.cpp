#include "config/field_checks.h"

#include "config/access_code.h"
#include "config/parameter_values.h"
#include "text/one_line_excerpt.h"
#include "text/polish_count.h"
#include "text/utf8.h"

namespace kr4 {

namespace {

// A value in a message keeps its start and end within this many characters, so a box or a
// line of kr4ctl's output never runs past the screen.
constexpr std::size_t kShownValueLength = 40;

// What a text field takes, as its key filter and length limit and the length its exit rule
// leaves it with.
struct TextRule {
  std::string_view label;
  bool secret;
  TypedText typing;
  std::size_t minimumLength;
};

TextRule RuleOf(const Parameter& parameter) {
  return {parameter.label, parameter.secret, *parameter.typing, parameter.exitRule.minimumLength};
}

std::string Characters(int count) { return CountWithNoun(count, "znak", "znaki", "znaków"); }

// The PIN and the access code are exactly so many digits.
std::string ExactLength(const TypedText& typing) {
  return typing.filter == KeyFilter::kDigits ? CountWithNoun(typing.maxLength, "cyfra", "cyfry", "cyfr")
                                             : Characters(typing.maxLength);
}

std::string_view WrongCharacters(KeyFilter filter) {
  switch (filter) {
    case KeyFilter::kDigits:
      return "tylko cyfry";
    case KeyFilter::kPhoneNumber:
      return "tylko cyfry i +";
    case KeyFilter::kNonBlank:
    case KeyFilter::kAny:
      break;
  }
  return "niedozwolony znak";
}

std::optional<std::string_view> Shown(const TextRule& rule, std::string_view text) {
  return rule.secret ? std::nullopt : std::optional<std::string_view>(text);
}

std::optional<std::string> TextRefusal(const TextRule& rule, std::string_view text) {
  const bool exact = rule.minimumLength == static_cast<std::size_t>(rule.typing.maxLength);
  if (!FilterKeepsWhole(rule.typing.filter, text)) {
    return InvalidValueMessage(
        rule.label, Shown(rule, text),
        exact ? ExactLength(rule.typing) : std::string(WrongCharacters(rule.typing.filter)));
  }
  const std::size_t length = DecodeUtf8(text).size();
  if (length < rule.minimumLength || length > static_cast<std::size_t>(rule.typing.maxLength)) {
    // A text's minimum is none or its whole length (held by the table's test).
    return InvalidValueMessage(
        rule.label, Shown(rule, text),
        exact ? ExactLength(rule.typing)
              : Characters(static_cast<int>(length)) + ", najwyżej " + std::to_string(rule.typing.maxLength));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalOfText(const Parameter& parameter, std::string_view text) {
  return TextRefusal(RuleOf(parameter), text);
}

std::optional<std::string> RefusalOfNumber(const Parameter& parameter, int value) {
  if (value >= parameter.range.min && value <= parameter.range.max) {
    return std::nullopt;
  }
  return InvalidValueMessage(parameter.label, std::to_string(value), RangeText(parameter.range));
}

std::string RangeText(const NumberRange& range) {
  return "od " + std::to_string(range.min) + " do " + std::to_string(range.max);
}

std::optional<std::string_view> ShownValue(const Parameter& parameter, std::string_view text) {
  return parameter.secret ? std::nullopt : std::optional<std::string_view>(text);
}

std::optional<std::string> RefusalOfPayload(const Parameter& parameter, const Bytes& payload) {
  if (!HasSizeOfItsRow(parameter, payload)) {
    return InvalidValueMessage(parameter.label, ParameterValueText(parameter, payload), "");
  }
  return parameter.kind->check(parameter, payload);
}

std::string RefusalOfUnusableText(const Parameter& parameter, std::string_view text) {
  return parameter.kind->refuseTyped(parameter, text);
}

std::optional<std::string> RefusalOfAccessCode(std::string_view code) {
  return TextRefusal({kAccessCodeLabel, true, kAccessCodeTyping, kAccessCodeExitRule.minimumLength}, code);
}

std::string InvalidValueMessage(std::string_view label, std::optional<std::string_view> value,
                                std::string_view why) {
  std::string message = "Nieprawidłowa wartość: " + std::string(label) + " ";
  message += value ? "„" + OneLineExcerpt(*value, kShownValueLength) + "”" : std::string(kHiddenValueText);
  if (!why.empty()) {
    message += " – " + std::string(why);
  }
  return message;
}

}  // namespace kr4
