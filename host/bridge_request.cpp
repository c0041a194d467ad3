/*
 * Turns one message of the page into a BridgeRequest or an error text. parseBridgeRequest checks
 * size, nesting, field names, the permission and then the payload, in that order, and the first
 * check that fails names the error. The payload is either the named arguments, moved out of the
 * parsed JSON, or bytes, which come from beside the text or are decoded from its Base64 body.
 */
#include "host/bridge_request.h"

#include "core/common/text.h"
#include "core/common/utf8.h"

#include "host/request_arguments.h"

namespace quillon::host {

using nlohmann::json;
using namespace arguments;

std::optional<std::string> decodeUriComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // `i + 2` must be an index in the text: "%2" ends too soon and is refused, while "%2F" gives 2
    // * 16 + 15 = 47, a slash.
    if (i + 2 >= text.size() || hexDigitValue(text[i + 1]) < 0 || hexDigitValue(text[i + 2]) < 0) {
      return std::nullopt;
    }
    out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
    i += 2;
  }
  // Checked once at the end, since one character can span several escapes, as in "%E2%96%88".
  if (sanitizeUtf8(out) != out) {
    return std::nullopt;
  }
  return out;
}

ParsedJson parseLimitedJson(std::string_view text) {
  ParsedJson parsed;
  bool tooDeep = false;
  // Values opened deeper than the limit are dropped as they start, so nothing deep is built.
  json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
    // The outermost value starts at depth 0, so 32 levels pass and the 33rd is dropped.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxNestingDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  parsed.value = json::parse(text, limit, /*allow_exceptions=*/false);
  parsed.tooDeep = tooDeep;
  // The library can hand back null for a top value its callback dropped, which would read as JSON.
  if (tooDeep) {
    parsed.value = json(json::value_t::discarded);
  }
  return parsed;
}

Result<BridgeRequest> parseBridgeRequest(std::string_view message,
                                         const PermissionSet& permissions,
                                         std::string_view windowLabel,
                                         std::optional<ByteBody> body) {
  if (message.size() > kMaxMessageBytes || (body && body->bytes.size() > kMaxMessageBytes)) {
    return Error{std::string(kTooLargeText)};
  }
  ParsedJson limited = parseLimitedJson(message);
  if (limited.tooDeep) {
    return malformed("nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
  }
  json& parsed = limited.value;
  if (parsed.is_discarded() || !parsed.is_object()) {
    return malformed("not a JSON record");
  }
  if (auto unknown = unknownMember(parsed, {"service", "operation", "args", "body", "headers"})) {
    return malformed("unknown field '" + sanitizeUtf8(*unknown) + "'");
  }
  const json* service = member(parsed, "service");
  const json* operation = member(parsed, "operation");
  if (!service || !service->is_string() || !operation || !operation->is_string()) {
    return malformed("'service' and 'operation' must be texts");
  }
  BridgeRequest request;
  request.service = service->get<std::string>();
  request.operation = operation->get<std::string>();
  // Checked before the payload, so a refused request has no Base64 decoded.
  if (!isGranted(permissions, windowLabel, request.service, request.operation)) {
    return Error{"not permitted: " + sanitizeUtf8(requestName(request))};
  }

  auto args = parsed.find("args");
  auto bodyText = parsed.find("body");
  json* text = bodyText == parsed.end() ? nullptr : &*bodyText;
  const json* headers = member(parsed, "headers");
  bool hasArgs = args != parsed.end();
  if (body && (hasArgs || text)) {
    return malformed("a request with bytes beside it carries neither 'args' nor 'body'");
  }
  // True for both and for neither: the two must differ.
  if (!body && hasArgs == (text != nullptr)) {
    return malformed("a request carries either 'args' or 'body'");
  }
  if (hasArgs) {
    if (!args->is_object() || headers) {
      return malformed("'args' must be a record, without headers");
    }
    request.args = std::move(*args);
    return request;
  }
  RawBody raw;
  if (body) {
    raw.body = std::move(*body);
  } else {
    if (!text->is_string()) {
      return malformed("the body must be Base64 text");
    }
    // Decoded over the parsed text itself, which the request then owns.
    auto owned = std::make_shared<std::string>(std::move(text->get_ref<std::string&>()));
    std::optional<std::size_t> size = decodeBase64InPlace(owned->data(), owned->size());
    if (!size) {
      return malformed("the body is not Base64");
    }
    // The view is made after the text moved into `owned`, as a short string's characters can move
    // with it. It covers the decoded front alone: "QUJD" gives the 3 bytes "ABC".
    raw.body = {std::string_view(owned->data(), *size), owned};
  }
  if (headers) {
    if (!headers->is_object()) {
      return malformed("'headers' must be a record of texts");
    }
    // Header names pass unchecked here, so an unknown one is for the operation's parser to refuse.
    for (auto it = headers->begin(); it != headers->end(); ++it) {
      if (!it.value().is_string()) {
        return malformed("the header '" + sanitizeUtf8(it.key()) + "' must be a text");
      }
      raw.headers.emplace(it.key(), it.value().get<std::string>());
    }
  }
  request.body = std::move(raw);
  return request;
}

}  // namespace quillon::host
