// The formats of the ".nfo" menu and of the command line's scene formats: their names, default
// file names and save-dialog filters, and the one call that builds any of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/output/export_files.h"
#include "core/output/scene_text.h"

namespace quillon::output {

struct SceneFormat {
  std::string_view id;  // "nfo" | "asc" | "diz" | "ans" | "irc"
  std::string_view label;
  // The menu entry's accessible name; DOS ANSI's is followed by the theme's label.
  std::string_view accessibleName;
  std::string_view defaultFileName;
  std::string_view downloadType;
  std::string_view filterName;
  std::string_view extension;
  bool sauceByDefault;
};

// In the order of the ".nfo" menu.
inline constexpr std::array<SceneFormat, 5> SceneFormats{{
    {"nfo", "NFO (CP437)", "Export as NFO (CP437)", "ascii-art.nfo", "text/plain", "NFO Files",
     "nfo", false},
    {"asc", "ASC (CP437)", "Export as ASC (CP437)", "ascii-art.asc", "text/plain",
     "ASCII Art Files", "asc", true},
    {"diz", "FILE_ID.DIZ", "Export as FILE_ID.DIZ", "FILE_ID.DIZ", "text/plain",
     "FILE_ID.DIZ Files", "diz", false},
    {"ans", "DOS ANSI", "Export as DOS ANSI: ", "ascii-art-dos.ans", "text/plain", "DOS ANSI Files",
     "ans", true},
    {"irc", "mIRC text", "Export as mIRC text", "ascii-art.irc.txt", "text/plain",
     "mIRC Text Files", "txt", false},
}};

// The format with that id, or nullptr.
const SceneFormat* findSceneFormat(std::string_view id);

// The save dialog's one filter for a format.
FileFilter sceneFileFilter(const SceneFormat& format);

struct SceneOptions {
  ReleaseInfo release;
  std::optional<bool> sauce;  // none: the format's default (mIRC text never carries one)
  std::string_view themeId = "c64-blue";    // DOS ANSI and mIRC text
  std::optional<std::string> rainbowStyle;  // mIRC text: the rainbow when it is on
};

// The body of a scene format. mIRC text is UTF-8 and reports nothing. Fails with
// "Unknown scene format: <id>" or "Unknown ANSI theme: <id>".
Result<SceneFile> buildSceneFile(std::string_view art,
                                 std::string_view formatId,
                                 const SceneOptions& options);

}  // namespace quillon::output
