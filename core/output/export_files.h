// What the export buttons write: the formats with their default file names and download types,
// the text body, and the save dialog's filter for a file name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::output {

struct ExportFormat {
  std::string_view id;  // "text" | "html" | "ansi" | "png"
  std::string_view defaultFileName;
  std::string_view downloadType;  // MIME type of the download fallback
};

inline constexpr std::array<ExportFormat, 4> ExportFormats{{
    {"text", "ascii-art.txt", "text/plain"},
    {"html", "ascii-art.html", "text/html"},
    // ANSI art has no MIME type of its own; browsers save it as plain text.
    {"ansi", "ascii-art.ans", "text/plain"},
    // The image goes out as the canvas's data URL, whose type this is.
    {"png", "ascii-art.png", "image/png"},
}};

// The format with that id, or nullptr.
const ExportFormat* findExportFormat(std::string_view id);

// The body of the text file: the art as UTF-8 without a byte-order mark, line ends untouched
// and no final line feed added. Bytes that are not UTF-8 become U+FFFD, since the file is
// promised to be UTF-8.
//   buildText("ab\ncd") == "ab\ncd"  (five bytes)
// Valid art is handed back as it is (its buffer taken over, not copied).
std::string buildText(std::string art);

// One filter of the native save dialog: its name and its extensions without the dot.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;

  bool operator==(const FileFilter&) const = default;
};

// The single filter offered when saving under `defaultFileName`; the extension is what follows
// the last ".", in lower case.
//   fileFilterFor("ascii-art.ans") == FileFilter{"ANSI Files", {"ans"}}
//   fileFilterFor("notes.MD") == FileFilter{"Files", {"md"}}
// A name without an extension gets "Files" matching every file ("*").
FileFilter fileFilterFor(std::string_view defaultFileName);

}  // namespace quillon::output
