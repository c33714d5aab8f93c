/*
 * Sorts a reply frame's type byte into a ReplyType: a table of exact codes is searched first, then
 * the parameter range is tested, and whatever is left becomes kOther.
 */
#include "protocol/reply_types.h"

#include <array>

#include "protocol/protocol.h"

namespace kr4 {

namespace {

struct NamedReply {
  std::uint8_t code;
  ReplyType type;
};

// The others answer with their request's code.
constexpr std::array kNamedReplies{
    NamedReply{request::kLogin, ReplyType::kLogin},
    NamedReply{request::kStatus, ReplyType::kStatus},
    NamedReply{request::kHistoryStart, ReplyType::kHistoryHeader},
    NamedReply{reply::kHistoryEntry, ReplyType::kHistoryEntry},
    NamedReply{reply::kHistoryEnd, ReplyType::kHistoryEnd},
    NamedReply{request::kHistoryStop, ReplyType::kHistoryStopped},
};

}  // namespace

ReplyType ReplyTypeOf(std::uint8_t code) {
  for (const NamedReply& named : kNamedReplies) {
    if (named.code == code) {
      return named.type;
    }
  }
  // Even codes from 4 to 42 only: 6 is a parameter, while 7 falls through to kOther. No table code
  // lies in this range.
  if (parameter_code::IsRead(code)) {
    return ReplyType::kParameter;
  }
  return ReplyType::kOther;
}

}  // namespace kr4
