/*
 * Turns the arguments of a file-dialog request into a FileDialogRequest, or into the error that
 * says why it is refused. The checks go from the outside in: no body, no argument but 'options',
 * no unknown option, then the type of each option. The result is filled in only after all of them
 * have passed, so a caller gets a complete request or an error. Absent or null options leave the
 * defaults.
 */
#include "host/dialog_arguments.h"

#include <algorithm>

#include "host/request_arguments.h"

namespace quillon::host {

using nlohmann::json;
using namespace arguments;

namespace {

// Accepts 1 to 32 ASCII letters, digits, '_', '-' and '*', compared by range so that the locale
// plays no part. "nfo" and "*" pass; "tar.gz" fails on its dot.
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
    // A missing 'filters' list is fine, but a filter that is given must name at least one
    // extension, so an empty list is refused here.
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

}  // namespace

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
  // The options are parsed before this loop, so when several are wrong the order of the list
  // decides which error is answered: a bad path comes before a bad title.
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

}  // namespace quillon::host
