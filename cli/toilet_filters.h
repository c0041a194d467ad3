// toilet's turning filters: the art mirrored left to right ("flip"), upside down ("flop") or
// both ("180"), each character replaced by the one that looks like its mirror image, as toilet
// replaces it (/ and \, ( and ), b and d, ▀ and ▄, and so on).
#pragma once

#include <string>
#include <string_view>

namespace quillon::cli {

std::string toiletFlip(std::string_view art);
std::string toiletFlop(std::string_view art);
std::string toiletRotate180(std::string_view art);

}  // namespace quillon::cli
