#include "host/icon_image.h"

namespace quillon::host {
namespace {

constexpr unsigned char kField[4] = {0x00, 0x00, 0x33, 0xff};
constexpr unsigned char kMark[4] = {0xaa, 0xaa, 0xff, 0xff};

}  // namespace

IconImage drawIcon(int size) {
  IconImage icon{size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 4)};
  // The mark: a short bar, a quarter of the width, in the lower middle (on 16 x 16: columns 6
  // to 9, rows 11 and 12), like a text cursor under a line.
  int width = size / 4;
  int height = size >= 24 ? size / 12 + 1 : 2;
  int left = (size - width) / 2;
  int top = size * 11 / 16;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool mark = x >= left && x < left + width && y >= top && y < top + height;
      const unsigned char* colour = mark ? kMark : kField;
      for (int c = 0; c < 4; ++c) {
        icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + c] = colour[c];
      }
    }
  }
  return icon;
}

}  // namespace quillon::host
