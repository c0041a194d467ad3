#include "host/bridge_reply.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace quillon::host {
namespace {

using nlohmann::json;

struct ReplyCase {
  const char* name;
  std::optional<std::string> failure;  // the step's error, or none when it succeeded
  std::string replyOf;                 // the value, or the error
  std::string replyDone;               // null, or the error
};

// One step, answering the number 7 when it succeeds; `T` picks the kind of result.
template <typename T>
Result<T> step(const std::optional<std::string>& failure) {
  if (failure) {
    return Error{*failure};
  }
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return T(7);
  }
}

void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

class BridgeReplyTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(BridgeReplyTest, AStepBecomesItsReply) {
  const ReplyCase& c = GetParam();
  std::optional<std::string> error =
      c.failure ? std::optional<std::string>(replyError(*c.failure)) : std::nullopt;
  EXPECT_EQ(errorReply(step<std::uint32_t>(c.failure)), error);
  EXPECT_EQ(errorReply(step<void>(c.failure)), error);
  EXPECT_EQ(replyOf(step<std::uint32_t>(c.failure)), c.replyOf);
  EXPECT_EQ(replyOf(step<json>(c.failure)), c.replyOf);
  EXPECT_EQ(replyDone(step<bool>(c.failure)), c.replyDone);
  EXPECT_EQ(replyDone(step<void>(c.failure)), c.replyDone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    BridgeReplyTest,
    testing::Values(
        ReplyCase{"Succeeded", std::nullopt, R"({"ok":true,"value":7})",
                  R"({"ok":true,"value":null})"},
        ReplyCase{"Failed", "no resource has the id 3",
                  R"({"error":"no resource has the id 3","ok":false})",
                  R"({"error":"no resource has the id 3","ok":false})"},
        // An error naming a path of the user's keeps its quotes escaped and its bad bytes out
        ReplyCase{"FailedWithQuotesAndBadBytes", std::string("cannot write \"a\xff\".txt"),
                  R"({"error":"cannot write \"a�\".txt","ok":false})",
                  R"({"error":"cannot write \"a�\".txt","ok":false})"},
        ReplyCase{"FailedWithoutMessage", "", R"({"error":"","ok":false})",
                  R"({"error":"","ok":false})"}),
    [](const testing::TestParamInfo<ReplyCase>& param) { return std::string(param.param.name); });

TEST(BridgeReplyTest, AValueReplyKeepsItsShape) {
  EXPECT_EQ(replyOf(Result<json>(json{{"width", 2}, {"height", 3}})),
            R"({"ok":true,"value":{"height":3,"width":2}})");
  EXPECT_EQ(replyOf(Result<std::string>(std::string("/home/a"))),
            R"({"ok":true,"value":"/home/a"})");
  EXPECT_EQ(replyOf(Result<void>()), R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace quillon::host
