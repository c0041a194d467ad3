#include "host/bridge_request.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::host {
namespace {

using nlohmann::json;

Error malformed(std::string_view what) {
  return Error{"malformed request: " + std::string(what)};
}

std::string requestName(const BridgeRequest& request) {
  return request.service + "." + request.operation;
}

const json* member(const json& object, std::string_view name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Checks that `object` has only the named members.
std::optional<std::string> unknownMember(const json& object,
                                         std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (std::string_view name : known) {
      found = found || it.key() == name;
    }
    if (!found) {
      return it.key();
    }
  }
  return std::nullopt;
}

Result<std::string> optionalString(const json& object, std::string_view name) {
  const json* value = member(object, name);
  if (!value || value->is_null()) {
    return std::string();
  }
  if (!value->is_string()) {
    return malformed(std::string("'").append(name) + "' must be a text");
  }
  return value->get_ref<const std::string&>();
}

Result<bool> optionalBool(const json& object, std::string_view name, bool fallback) {
  const json* value = member(object, name);
  if (!value || value->is_null()) {
    return fallback;
  }
  if (!value->is_boolean()) {
    return malformed(std::string("'").append(name) + "' must be true or false");
  }
  return value->get<bool>();
}

bool isPlainExtension(const std::string& extension) {
  if (extension.empty() || extension.size() > 32) {
    return false;
  }
  return std::all_of(extension.begin(), extension.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '*';
  });
}

Result<std::vector<FileFilter>> parseFilters(const json& options) {
  std::vector<FileFilter> filters;
  const json* list = member(options, "filters");
  if (!list || list->is_null()) {
    return filters;
  }
  if (!list->is_array() || list->size() > 64) {
    return malformed("'filters' must be a list of at most 64 filters");
  }
  for (const json& entry : *list) {
    if (!entry.is_object() || unknownMember(entry, {"name", "extensions"})) {
      return malformed("a filter is a record of 'name' and 'extensions'");
    }
    Result<std::string> name = optionalString(entry, "name");
    if (!name) {
      return name.error();
    }
    const json* extensions = member(entry, "extensions");
    if (!extensions || !extensions->is_array() || extensions->empty() || extensions->size() > 64) {
      return malformed("a filter needs a list of extensions");
    }
    FileFilter filter{*name, {}};
    for (const json& extension : *extensions) {
      if (!extension.is_string() || !isPlainExtension(extension.get_ref<const std::string&>())) {
        return malformed("a filter's extension is a short name without a dot");
      }
      filter.extensions.push_back(extension.get<std::string>());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// A positive whole number below 2^32, as JSON number or (for headers) as decimal text.
std::optional<std::uint32_t> resourceIdOf(const json& value) {
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > 0 &&
      value.get<std::uint64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer() && value.get<std::int64_t>() > 0 &&
      value.get<std::int64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 10 || text[0] == '0') {
      return std::nullopt;
    }
    std::uint64_t id = 0;
    for (char c : text) {
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      id = id * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return id <= UINT32_MAX ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(id))
                            : std::nullopt;
  }
  return std::nullopt;
}

bool isEventName(const std::string& name) {
  if (name.empty() || name.size() > 128) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

Result<bool> namedArgumentsOnly(const BridgeRequest& request,
                                std::initializer_list<std::string_view> known) {
  if (request.body) {
    return malformed(requestName(request) + " takes named arguments, not a body");
  }
  if (auto unknown = unknownMember(request.args, known)) {
    return malformed("unknown argument '" + sanitizeUtf8(*unknown) + "' of " +
                     requestName(request));
  }
  return true;
}

// Checks that the request carries a byte body whose headers are all among `known`.
Result<bool> byteBodyOnly(const BridgeRequest& request,
                          std::initializer_list<std::string_view> known) {
  if (!request.body) {
    return malformed(requestName(request) + " needs a raw byte body");
  }
  for (const auto& entry : request.body->headers) {
    if (std::find(known.begin(), known.end(), entry.first) == known.end()) {
      return malformed("unknown header '" + sanitizeUtf8(entry.first) + "'");
    }
  }
  return true;
}

// A file path as a request names it: present, and free of NUL characters.
Result<std::string> filePath(const std::string& path) {
  if (path.empty()) {
    return malformed("missing path");
  }
  if (path.find('\0') != std::string::npos) {
    return malformed("the path holds a NUL character");
  }
  return path;
}

}  // namespace

std::optional<std::string> decodeUriComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hexDigitValue(text[i + 1]) < 0 || hexDigitValue(text[i + 2]) < 0) {
      return std::nullopt;
    }
    out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
    i += 2;
  }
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
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxNestingDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  parsed.value = json::parse(text, limit, /*allow_exceptions=*/false);
  parsed.tooDeep = tooDeep;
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
    raw.body = {std::string_view(owned->data(), *size), owned};
  }
  if (headers) {
    if (!headers->is_object()) {
      return malformed("'headers' must be a record of texts");
    }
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

std::string replyValue(const nlohmann::json& value) {
  json reply = {{"ok", true}, {"value", value}};
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string replyError(std::string_view text) {
  json reply = {{"ok", false}, {"error", sanitizeUtf8(text)}};
  return reply.dump();
}

Result<FileDialogRequest> parseFileDialogRequest(const BridgeRequest& request) {
  if (request.body) {
    return malformed(requestName(request) + " takes named arguments, not a body");
  }
  if (auto unknown = unknownMember(request.args, {"options"})) {
    return malformed("unknown argument '" + *unknown + "'");
  }
  FileDialogRequest dialog;
  const json* options = member(request.args, "options");
  if (!options || options->is_null()) {
    return dialog;
  }
  if (!options->is_object()) {
    return malformed("'options' must be a record");
  }
  if (auto unknown =
          unknownMember(*options, {"defaultPath", "filters", "title", "multiple", "directory"})) {
    return malformed("unknown dialog option '" + *unknown + "'");
  }
  Result<std::string> defaultPath = optionalString(*options, "defaultPath");
  Result<std::string> title = optionalString(*options, "title");
  Result<std::vector<FileFilter>> filters = parseFilters(*options);
  Result<bool> multiple = optionalBool(*options, "multiple", false);
  Result<bool> directory = optionalBool(*options, "directory", false);
  for (const Error* error :
       {defaultPath ? nullptr : &defaultPath.error(), title ? nullptr : &title.error(),
        filters ? nullptr : &filters.error(), multiple ? nullptr : &multiple.error(),
        directory ? nullptr : &directory.error()}) {
    if (error) {
      return *error;
    }
  }
  if (defaultPath->find('\0') != std::string::npos) {
    return malformed("'defaultPath' holds a NUL character");
  }
  dialog.defaultPath = *defaultPath;
  dialog.title = *title;
  dialog.filters = *filters;
  dialog.multiple = *multiple;
  dialog.directory = *directory;
  return dialog;
}

Result<FileWriteRequest> parseFileWriteRequest(const BridgeRequest& request) {
  if (Result<bool> shape = byteBodyOnly(request, {"path", "options"}); !shape) {
    return shape.error();
  }
  const auto& headers = request.body->headers;
  auto path = headers.find("path");
  if (path == headers.end() || path->second.empty()) {
    return malformed("missing path");
  }
  std::optional<std::string> decoded = decodeUriComponent(path->second);
  if (!decoded) {
    return malformed("the path is not valid percent-encoded Unicode text");
  }
  Result<std::string> checked = filePath(*decoded);
  if (!checked) {
    return checked.error();
  }
  FileWriteRequest write;
  write.path = *checked;
  write.bytes = request.body->body.bytes;
  write.owner = request.body->body.owner;
  auto options = headers.find("options");
  if (options != headers.end()) {
    json parsed = parseLimitedJson(options->second).value;
    if (parsed.is_discarded() || !parsed.is_object()) {
      return malformed("the write options are not a JSON record");
    }
    if (auto unknown = unknownMember(parsed, {"append", "create", "createNew"})) {
      return malformed("unsupported write option '" + *unknown + "'");
    }
    Result<bool> append = optionalBool(parsed, "append", false);
    Result<bool> create = optionalBool(parsed, "create", true);
    Result<bool> createNew = optionalBool(parsed, "createNew", false);
    if (!append || !create || !createNew) {
      return malformed("the write options 'append', 'create' and 'createNew' are true or false");
    }
    write.append = *append;
    write.create = *create;
    write.createNew = *createNew;
  }
  return write;
}

Result<std::string> parseFileReadRequest(const BridgeRequest& request) {
  if (Result<bool> shape = namedArgumentsOnly(request, {"path"}); !shape) {
    return shape.error();
  }
  Result<std::string> named = optionalString(request.args, "path");
  if (!named) {
    return named.error();
  }
  return filePath(*named);
}

Result<FileOpenRequest> parseFileOpenRequest(const BridgeRequest& request) {
  if (Result<bool> shape = namedArgumentsOnly(request, {"path", "options"}); !shape) {
    return shape.error();
  }
  Result<std::string> named = optionalString(request.args, "path");
  if (!named) {
    return named.error();
  }
  Result<std::string> path = filePath(*named);
  if (!path) {
    return path.error();
  }
  FileOpenRequest open{*path, {}};
  const json* options = member(request.args, "options");
  json none = json::object();
  if (!options || options->is_null()) {
    options = &none;
  }
  if (!options->is_object()) {
    return malformed("'options' must be a record");
  }
  if (auto unknown =
          unknownMember(*options, {"read", "write", "append", "truncate", "create", "createNew"})) {
    return malformed("unsupported open option '" + sanitizeUtf8(*unknown) + "'");
  }
  Result<bool> read = optionalBool(*options, "read", false);
  Result<bool> write = optionalBool(*options, "write", false);
  Result<bool> append = optionalBool(*options, "append", false);
  Result<bool> truncate = optionalBool(*options, "truncate", false);
  Result<bool> create = optionalBool(*options, "create", false);
  Result<bool> createNew = optionalBool(*options, "createNew", false);
  if (!read || !write || !append || !truncate || !create || !createNew) {
    return malformed("the open options are true or false");
  }
  if (*read) {
    return Error{"not permitted: files are opened for writing only"};
  }
  if (!*write && !*append) {
    return malformed("fs.open needs the option 'write' or 'append'");
  }
  if (*truncate && *append) {
    return malformed("the open options 'truncate' and 'append' exclude each other");
  }
  open.mode = {
      .append = *append, .truncate = *truncate, .create = *create, .createNew = *createNew};
  return open;
}

Result<ResourceWriteRequest> parseResourceWriteRequest(const BridgeRequest& request) {
  if (Result<bool> shape = byteBodyOnly(request, {"rid"}); !shape) {
    return shape.error();
  }
  auto rid = request.body->headers.find("rid");
  if (rid == request.body->headers.end()) {
    return malformed("missing resource id 'rid'");
  }
  std::optional<std::uint32_t> id = resourceIdOf(json(rid->second));
  if (!id) {
    return malformed("the resource id is not a positive whole number");
  }
  return ResourceWriteRequest{*id, request.body->body.bytes, request.body->body.owner};
}

Result<std::uint32_t> parseResourceCloseRequest(const BridgeRequest& request) {
  if (Result<bool> shape = namedArgumentsOnly(request, {"rid"}); !shape) {
    return shape.error();
  }
  const json* rid = member(request.args, "rid");
  std::optional<std::uint32_t> id = rid ? resourceIdOf(*rid) : std::nullopt;
  if (!id || (rid && rid->is_string())) {
    return malformed("'rid' must be a positive whole number");
  }
  return *id;
}

Result<EventRequest> parseEventRequest(BridgeRequest request) {
  bool unlisten = request.operation == "unlisten";
  bool emit = request.operation == "emit";
  Result<bool> shape = namedArgumentsOnly(
      request, unlisten ? std::initializer_list<std::string_view>{"event", "eventId"}
               : emit   ? std::initializer_list<std::string_view>{"event", "payload"}
                        : std::initializer_list<std::string_view>{"event"});
  if (!shape) {
    return shape.error();
  }
  const json* name = member(request.args, "event");
  if (!name || !name->is_string() || !isEventName(name->get_ref<const std::string&>())) {
    return malformed("'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' and '_'");
  }
  EventRequest event;
  event.event = name->get<std::string>();
  if (unlisten) {
    const json* id = member(request.args, "eventId");
    std::optional<std::uint32_t> listener =
        id && !id->is_string() ? resourceIdOf(*id) : std::nullopt;
    if (!listener) {
      return malformed("'eventId' must be a positive whole number");
    }
    event.listenerId = *listener;
  }
  if (emit) {
    if (auto payload = request.args.find("payload"); payload != request.args.end()) {
      event.payload = std::move(*payload);
    }
  }
  return event;
}

Result<bool> checkNoArguments(const BridgeRequest& request) {
  return namedArgumentsOnly(request, {});
}

Result<std::string> parseOpenAddressRequest(const BridgeRequest& request) {
  if (request.body || unknownMember(request.args, {"path", "with"})) {
    return malformed("shell.open takes the argument 'path'");
  }
  Result<std::string> address = optionalString(request.args, "path");
  if (!address) {
    return address.error();
  }
  for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
    if (address->starts_with(scheme) && address->size() > scheme.size() &&
        address->find_first_of(std::string_view("\0 \t\r\n", 5)) == std::string::npos) {
      return *address;
    }
  }
  return Error{"shell.open only opens web and mail addresses"};
}

}  // namespace quillon::host
