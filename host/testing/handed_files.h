// The font and the art the desktop tests name on the command line (`quillon FONT ART`), as a
// file manager's "Open with" does, and what the page shows once both have arrived.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "pack/builtin_fonts.h"

namespace quillon::host::harness {

// "handed.flf" (the built-in Small) and "handed.nfo" (a 5 x 2 box in CP437) in `folder`; false
// when the font cannot be read.
inline bool writeHandedFiles(const std::filesystem::path& folder) {
  std::optional<std::string> small = fonts::readBuiltinFont("Small");
  if (!small) {
    return false;
  }
  std::ofstream(folder / "handed.flf", std::ios::binary) << *small;
  std::ofstream(folder / "handed.nfo", std::ios::binary)
      << std::string("\xC9\xCD\xCD\xCD\xBB\r\n\xC8\xCD\xCD\xCD\xBC", 12);
  return true;
}

// A WebDriver script: the font's message once the art is in the preview and the font chosen,
// else null.
inline constexpr const char* kHandedFilesArrived = R"js(
    const size = document.querySelector(".preview-size");
    const current = document.querySelector(".font-picker-current");
    const message = document.querySelector(".font-file-message");
    return size && size.textContent === "5 x 2 chars" && current &&
      current.textContent === "handed" && message ? message.textContent : null;
  )js";

}  // namespace quillon::host::harness
