// quillon-icons FOLDER: writes the application icon in each size of the desktop's icon theme as
// FOLDER/<size>x<size>/com.orbelle.quillon.png, and the scalable one as
// FOLDER/scalable/com.orbelle.quillon.svg, drawn as the window icon is.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/icon_image.h"

namespace {

bool writePng(const std::filesystem::path& path, const quillon::host::IconImage& icon) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero and leads
  // into the cleanup. It is reached only once both structs exist. Keep objects with destructors
  // out of the code between here and the last libpng call, since the jump would skip them.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, icon.size, icon.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < icon.size; ++y) {
    // Rows are packed without padding, four bytes a pixel: at size 48, row 1 starts at byte 192.
    png_write_row(png, icon.rgba.data() + static_cast<std::size_t>(y) * icon.size * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can first show in the result of
  // fclose.
  return std::fclose(file) == 0;
}

bool writeSvg(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream out(folder / "com.orbelle.quillon.svg", std::ios::binary);
  out << quillon::host::iconSvg();
  // Closing flushes the stream, so a late write error is seen by good() below.
  out.close();
  return !error && out.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillon-icons FOLDER\n");
    // Wrong usage exits with 2, a failed write with 1.
    return 2;
  }
  for (int size : quillon::host::kThemeIconSizes) {
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The first failure ends the run; icons written before it stay in place.
    if (error || !writePng(folder / "com.orbelle.quillon.png", quillon::host::drawIcon(size))) {
      std::fprintf(stderr, "quillon-icons: cannot write the %s icon into %s\n", name.c_str(),
                   folder.c_str());
      return 1;
    }
  }
  const std::filesystem::path scalable = std::filesystem::path(argv[1]) / "scalable";
  if (!writeSvg(scalable)) {
    std::fprintf(stderr, "quillon-icons: cannot write the scalable icon into %s\n",
                 scalable.c_str());
    return 1;
  }
  return 0;
}
