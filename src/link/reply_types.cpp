#include "link/reply_types.h"

#include <array>

namespace kr4 {

namespace {

struct NamedReply {
  std::uint8_t code;
  ReplyType type;
};

constexpr std::array kNamedReplies{
    NamedReply{1, ReplyType::kLogin},          NamedReply{80, ReplyType::kStatus},
    NamedReply{73, ReplyType::kHistoryHeader}, NamedReply{71, ReplyType::kHistoryEntry},
    NamedReply{70, ReplyType::kHistoryEnd},    NamedReply{75, ReplyType::kHistoryStopped},
};

// The parameters' read replies: every even code from 4 to 42.
constexpr std::uint8_t kFirstParameterReply = 4;
constexpr std::uint8_t kLastParameterReply = 42;

}  // namespace

ReplyType ReplyTypeOf(std::uint8_t code) {
  for (const NamedReply& named : kNamedReplies) {
    if (named.code == code) {
      return named.type;
    }
  }
  if (code >= kFirstParameterReply && code <= kLastParameterReply && code % 2 == 0) {
    return ReplyType::kParameter;
  }
  return ReplyType::kOther;
}

}  // namespace kr4
