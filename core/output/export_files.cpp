/*
 * Turns a format id into its table entry, an art into the bytes of a text file, and a file name
 * into the save dialog's filter. The functions keep no state; the lookups walk small constant
 * tables.
 */
#include "core/output/export_files.h"

#include "core/common/utf8.h"

namespace quillon::output {

namespace {

struct FilterName {
  std::string_view extension;
  std::string_view name;
};

constexpr std::array<FilterName, 4> FilterNames{{
    {"txt", "Text Files"},
    {"html", "HTML Files"},
    {"ans", "ANSI Files"},
    {"png", "PNG Images"},
}};

constexpr std::string_view OtherFilesName = "Files";
// Dialogs take "*" as "any file"; an empty extension would match nothing at all.
constexpr std::string_view AnyExtension = "*";

// Changes only A to Z, so the bytes of multi-byte UTF-8 characters pass through whatever the
// locale.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

}  // namespace

const ExportFormat* findExportFormat(std::string_view id) {
  for (const ExportFormat& format : ExportFormats) {
    if (format.id == id) {
      // Points into a constant table that lives as long as the program, so the caller frees
      // nothing.
      return &format;
    }
  }
  return nullptr;
}

std::string buildText(std::string art) {
  if (isValidUtf8(art)) {
    return art;
  }
  return sanitizeUtf8(art);
}

FileFilter fileFilterFor(std::string_view defaultFileName) {
  std::size_t dot = defaultFileName.rfind('.');
  // Without the npos test, dot + 1 would wrap to 0 and the whole name would pass for an extension.
  if (dot == std::string_view::npos || dot + 1 == defaultFileName.size()) {
    return FileFilter{std::string(OtherFilesName), {std::string(AnyExtension)}};
  }
  std::string extension = asciiLower(defaultFileName.substr(dot + 1));
  for (const FilterName& known : FilterNames) {
    if (known.extension == extension) {
      return FileFilter{std::string(known.name), {extension}};
    }
  }
  return FileFilter{std::string(OtherFilesName), {extension}};
}

}  // namespace quillon::output
