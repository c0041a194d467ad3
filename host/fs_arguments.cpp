/*
 * Turns bridge requests for files and resources into typed values, or into the first error met.
 * Each parser starts with a check of the request's shape and only then reads its arguments, one
 * after the other. Paths from headers and from JSON arguments end up in the same filePath check,
 * and resource ids in the same resourceIdOf. Byte bodies are handed on as views together with
 * their shared owner. Whether a path may be used is not decided here.
 */
#include "host/fs_arguments.h"

#include "core/common/utf8.h"

#include "host/request_arguments.h"

namespace quillon::host {

using nlohmann::json;
using namespace arguments;

Result<FileWriteRequest> parseFileWriteRequest(const BridgeRequest& request) {
  // The code below dereferences request.body with no test of its own, so this check has to stay
  // first.
  if (Result<bool> shape = byteBodyOnly(request, {"path", "options"}); !shape) {
    return shape.error();
  }
  const auto& headers = request.body->headers;
  auto path = headers.find("path");
  if (path == headers.end() || path->second.empty()) {
    return malformed("missing path");
  }
  // Decoding comes before filePath, so that the check judges the path that will be used:
  // "%2Fhome%2Fa" is checked as "/home/a".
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
  // The view and its owner belong together: a write that outlives the request needs the owner to
  // keep these bytes alive.
  write.bytes = request.body->body.bytes;
  write.owner = request.body->body.owner;
  auto options = headers.find("options");
  if (options != headers.end()) {
    // Text that is not JSON comes back as a discarded value. Valid JSON of another kind, such as
    // [1] or null, fails the object test; fs.open, by contrast, takes null as no options.
    json parsed = parseLimitedJson(options->second).value;
    if (parsed.is_discarded() || !parsed.is_object()) {
      return malformed("the write options are not a JSON record");
    }
    if (auto unknown = unknownMember(parsed, {"append", "create", "createNew"})) {
      return malformed("unsupported write option '" + *unknown + "'");
    }
    Result<bool> append = optionalBool(parsed, "append", false);
    // "create" alone falls back to true, as in the struct, so a missing header and an empty record
    // {} ask for the same write.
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
  // Stands in for options that are missing or null, so the checks below need no special case. It
  // must live as long as the pointer to it. Such a request still fails further down, since neither
  // "write" nor "append" is set.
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
  // "read" is a known option so that an explicit false passes; true gets this refusal of its own
  // instead of the one for unknown names.
  if (*read) {
    return Error{"not permitted: files are opened for writing only"};
  }
  if (!*write && !*append) {
    return malformed("fs.open needs the option 'write' or 'append'");
  }
  if (*truncate && *append) {
    return malformed("the open options 'truncate' and 'append' exclude each other");
  }
  // "write" is not carried over: a request that gets this far is for writing in any case, and
  // "append" alone is enough.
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
  // The header is text, so it is wrapped as a JSON string to pass through the same id check as a
  // JSON argument.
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
  // A string is refused here even if resourceIdOf can read an id from it: 7 passes, "7" does not.
  // A missing "rid" leaves the id empty and gets the same error.
  if (!id || (rid && rid->is_string())) {
    return malformed("'rid' must be a positive whole number");
  }
  return *id;
}

}  // namespace quillon::host
