/*
 * Dumps both reply records as compact JSON; bad UTF-8 becomes U+FFFD, through the dump's handler
 * for values and through sanitizeUtf8 beforehand for errors.
 */
#include "host/bridge_reply.h"

#include "core/common/utf8.h"

namespace quillon::host {

using nlohmann::json;

std::string replyValue(const nlohmann::json& value) {
  json reply = {{"ok", true}, {"value", value}};
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string replyError(std::string_view text) {
  json reply = {{"ok", false}, {"error", sanitizeUtf8(text)}};
  return reply.dump();
}

}  // namespace quillon::host
