// toilet's quarter turns: the art turned 90 degrees to the left or to the right. A character
// cell is about twice as tall as it is wide, so toilet turns two cells side by side into two
// cells side by side: a row of W cells becomes W/2 rows, each row two cells wide per line.
// Each such pair is replaced by the pair that looks like it turned (| | into __, /\ into ＜).
#pragma once

#include <string>
#include <string_view>

namespace quillon::cli {

std::string toiletRotateLeft(std::string_view art);
std::string toiletRotateRight(std::string_view art);

}  // namespace quillon::cli
