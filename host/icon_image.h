// The application's icon, drawn in code so that the window icon and the installed PNG files
// agree: a dark blue field (0x000033) with a small light mark in the lower middle.
#pragma once

#include <vector>

namespace quillon::host {

struct IconImage {
  int size = 0;                     // width and height in pixels
  std::vector<unsigned char> rgba;  // rows top to bottom, 4 bytes per pixel
};

IconImage drawIcon(int size);

// The sizes of the icon set: the window's default icon is the smallest.
inline constexpr int kIconSizes[] = {16, 24, 32};

}  // namespace quillon::host
