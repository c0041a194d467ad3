// How the command line finds the font it was asked for: a catalogue id, or a font file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace quillon::cli {

// Makes the font named by `font` renderable and answers the name it is cached under. A built-in
// id loads from the embedded pack; anything that looks like a path (a "/" or a .flf/.tlf ending)
// or names an existing file is read and parsed. Fails with a message that says what to do.
Result<std::string> prepareFont(const std::string& font);

// Up to `count` built-in ids closest to `wanted` (ignoring case), best first.
std::vector<std::string> closestFontIds(std::string_view wanted, std::size_t count = 3);

}  // namespace quillon::cli
