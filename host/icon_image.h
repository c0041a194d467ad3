// The application's icon, drawn in code so that the window icon, the installed PNG files and the
// scalable one agree: a dark blue field (0x000033) with a small light mark in the lower middle.
#pragma once

#include <string>
#include <vector>

namespace quillon::host {

struct IconImage {
  int size = 0;                     // width and height in pixels
  std::vector<unsigned char> rgba;  // rows top to bottom, 4 bytes per pixel
};

// Where the mark lies on an icon of `size` pixels, in whole pixels.
struct IconMark {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

IconMark iconMark(int size);
IconImage drawIcon(int size);

// The icon as an SVG document: the 512 x 512 picture in vector form, so that it scales to any
// size as the PNG files do.
std::string iconSvg();

// The sizes of the window's icon set: the window's default icon is the smallest.
inline constexpr int kIconSizes[] = {16, 24, 32};
// The sizes installed into the desktop's icon theme, for launchers, menus and software centres.
inline constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
inline constexpr int kSvgIconSize = 512;

}  // namespace quillon::host
