// The text files the scene's viewers and BBSes read: NFO, ASC and FILE_ID.DIZ, in CP437 with
// CR LF line ends, with or without a SAUCE record, and what the encoding had to change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/art_text.h"
#include "core/output/cp437.h"
#include "core/output/sauce.h"

namespace quillon::output {

// What the user tells about the release, for the SAUCE record. The date is given by the caller
// (the core keeps no clock) as "CCYYMMDD"; anything else is written as unknown.
struct ReleaseInfo {
  std::string title;
  std::string author;
  std::string group;
  std::string date;

  bool operator==(const ReleaseInfo&) const = default;
};

// A file body and what it cost: the characters CP437 could not keep.
struct SceneFile {
  std::string bytes;
  Cp437Report report;
};

// The width viewers of DOS text assume; a SAUCE record never names less, so that a viewer that
// takes the record's width and one that takes 80 columns show the same picture.
inline constexpr std::size_t DosScreenWidth = 80;

// The SAUCE record of a character file of these lines: width max(80, longest line), the line
// count, 8-pixel letters, square pixels, the font "IBM VGA".
SauceRecord sauceFor(const ArtLines& lines, const ReleaseInfo& release, std::uint8_t fileType);

// NFO: the art in CP437, CR LF between lines and none after the last; a SAUCE record only when
// asked for (NFO viewers and BBS upload processors read plain text).
//   buildNfo("╔╗\n╚╝", {}).bytes == "\xC9\xBB\r\n\xC8\xBC"
SceneFile buildNfo(std::string_view art, const ReleaseInfo& release, bool withSauce = false);

// ASC: the same text with a SAUCE record (file type ASCII) unless told not to.
SceneFile buildAsc(std::string_view art, const ReleaseInfo& release, bool withSauce = true);

// FILE_ID.DIZ: the same text, no SAUCE record unless asked for. Its limits (45 columns, 10 lines,
// plain ASCII) are the FILE_ID.DIZ target's, which the faces check (core/compose/targets.h).
SceneFile buildDiz(std::string_view art, const ReleaseInfo& release, bool withSauce = false);

}  // namespace quillon::output
