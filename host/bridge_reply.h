// The texts the bridge answers: {"ok": true, "value": ...} or {"ok": false, "error": "<text>"},
// and the ways a step's Result becomes one, so that each handler says it once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/common/result.h"

namespace quillon::host {

std::string replyValue(const nlohmann::json& value);
std::string replyError(std::string_view text);

// The reply to a step that failed; nothing when it succeeded, and the request goes on.
template <typename T>
std::optional<std::string> errorReply(const Result<T>& result) {
  if (result) {
    return std::nullopt;
  }
  return replyError(result.error().message);
}

// The reply to a step whose value is the answer: that value, or the error.
template <typename T>
std::string replyOf(const Result<T>& result) {
  if (!result) {
    return replyError(result.error().message);
  }
  if constexpr (std::is_void_v<T>) {
    return replyValue(nullptr);
  } else {
    return replyValue(nlohmann::json(*result));
  }
}

// The reply to a step that answers nothing: null, or the error.
template <typename T>
std::string replyDone(const Result<T>& result) {
  return result ? replyValue(nullptr) : replyError(result.error().message);
}

}  // namespace quillon::host
