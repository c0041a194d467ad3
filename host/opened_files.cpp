/*
 * Turns command line arguments into file names, then into bytes or a reason, and then into JSON
 * for the page. fileArguments fails as a whole on a bad option, while readOpenedFiles keeps a
 * failed file in its list as an Error beside the others. absoluteArgument builds its path by the
 * same join as readOne, so a name means the same file whichever process reads it.
 */
#include "host/opened_files.h"

#include "host/base64.h"
#include "host/file_reader.h"

namespace quillon::host {
namespace fs = std::filesystem;

namespace {

OpenedFile readOne(const std::string& argument, const fs::path& workingFolder) {
  if (argument.empty()) {
    return {"", Error{"an empty file name"}};
  }
  // Made absolute without resolving anything: a link on the way is the reader's to refuse.
  fs::path path = (workingFolder / argument).lexically_normal();
  std::string name = path.filename().string();
  // Joining an absolute argument replaces the folder, so only a relative one with no known folder
  // ends up here.
  if (!path.is_absolute()) {
    return {name, Error{"failed to read file at path: " + argument +
                        " with error: the current folder is unknown"}};
  }
  // A path ending in a slash has an empty last part: "/" does, and so does "." once joined and
  // normalized.
  if (name.empty() || name == "." || name == "..") {
    return {argument, Error{"failed to read file at path: " + path.string() +
                            " with error: not a file name; only regular files are read"}};
  }
  return {name, readWholeFile(path)};
}

}  // namespace

Result<std::vector<std::string>> fileArguments(const std::vector<std::string>& arguments,
                                               bool automation) {
  std::vector<std::string> files;
  // Cleared by the first "--"; a second one is then a file name.
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && automation && argument == "--automation") {
      continue;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      return Error{"unknown option " + argument +
                   "; quillon takes no options, only files to open (put -- before a file name "
                   "that starts with -)"};
    } else {
      files.push_back(argument);
    }
  }
  return files;
}

Result<std::string> absoluteArgument(const std::string& argument, const fs::path& workingFolder) {
  if (argument.empty()) {
    return Error{"an empty file name"};
  }
  // A folder passes here, since only the text is checked: ".." from "/" gives "/", which readOne
  // refuses later.
  fs::path path = (workingFolder / argument).lexically_normal();
  if (!path.is_absolute()) {
    return Error{"failed to read file at path: " + argument +
                 " with error: the current folder is unknown"};
  }
  return path.string();
}

std::vector<OpenedFile> readOpenedFiles(const std::vector<std::string>& arguments,
                                        const fs::path& workingFolder) {
  std::vector<OpenedFile> files;
  files.reserve(arguments.size());
  for (const std::string& argument : arguments) {
    files.push_back(readOne(argument, workingFolder));
  }
  return files;
}

nlohmann::json openedFilePayload(const OpenedFile& file) {
  if (!file.bytes) {
    return {{"name", file.name}, {"error", file.bytes.error().message}};
  }
  // Base64 because a file may hold bytes that are not valid UTF-8, which a JSON string cannot
  // carry.
  return {{"name", file.name}, {"data", base64Encode(*file.bytes)}};
}

}  // namespace quillon::host
