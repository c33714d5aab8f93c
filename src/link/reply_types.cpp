/*
 * Sorts a reply's code into its ReplyType: the table of named replies is searched first, then the
 * range of even parameter codes, and whatever matches neither is kOther.
 */
#include "link/reply_types.h"

#include <array>

#include "link/link.h"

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
    NamedReply{kHistoryEntryReply, ReplyType::kHistoryEntry},
    NamedReply{kHistoryEndReply, ReplyType::kHistoryEnd},
    NamedReply{request::kHistoryStop, ReplyType::kHistoryStopped},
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
  // Reached only by codes the table does not name, so a named even code keeps its own type. Unless
  // named, 42 is a parameter, while 7 and 44 are kOther.
  if (code >= kFirstParameterReply && code <= kLastParameterReply && code % 2 == 0) {
    return ReplyType::kParameter;
  }
  return ReplyType::kOther;
}

}  // namespace kr4
