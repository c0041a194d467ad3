/*
 * Encodes art as CP437 and, on request, appends a SAUCE record. The three builders share one path
 * and differ only in the default the header gives withSauce. The body is encoded first and the
 * record goes behind it, while the record's width and line count are taken from the art itself and
 * not from the encoded bytes.
 */
#include "core/output/scene_text.h"

#include <algorithm>
#include <limits>

namespace quillon::output {

namespace {

// Saturates instead of wrapping: 65536 lines are written as 65535, where a bare cast would write
// 0.
std::uint16_t clampToField(std::size_t n) {
  return static_cast<std::uint16_t>(
      std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
}

SceneFile plainText(std::string_view art, const ReleaseInfo& release, bool withSauce) {
  Cp437Text text = encodeCp437(art);
  SceneFile out{std::move(text.bytes), std::move(text.report)};
  if (withSauce) {
    out.bytes =
        appendSauce(std::move(out.bytes), sauceFor(ArtLines(art), release, SauceFileTypeAscii));
  }
  return out;
}

}  // namespace

// Leaves fileSize unset, since the lines do not tell how many bytes the encoded body takes.
SauceRecord sauceFor(const ArtLines& lines, const ReleaseInfo& release, std::uint8_t fileType) {
  SauceRecord record;
  record.title = release.title;
  record.author = release.author;
  record.group = release.group;
  record.date = release.date;
  record.dataType = SauceDataTypeCharacter;
  record.fileType = fileType;
  record.width = clampToField(std::max(lines.longest(), DosScreenWidth));
  record.lines = clampToField(lines.count());
  record.letterSpacing = SauceLetterSpacing::EightPixel;
  record.aspectRatio = SauceAspectRatio::Square;
  return record;
}

SceneFile buildNfo(std::string_view art, const ReleaseInfo& release, bool withSauce) {
  return plainText(art, release, withSauce);
}

SceneFile buildAsc(std::string_view art, const ReleaseInfo& release, bool withSauce) {
  return plainText(art, release, withSauce);
}

SceneFile buildDiz(std::string_view art, const ReleaseInfo& release, bool withSauce) {
  return plainText(art, release, withSauce);
}

}  // namespace quillon::output
