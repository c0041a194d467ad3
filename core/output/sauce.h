// SAUCE, the ACiD record (version 00) that scene viewers read at the end of a text or ANSI file
// for its title, author, group, date, width and font: written after an end-of-file byte (0x1A),
// optionally preceded by a block of comment lines.
//
// The 128 bytes: "SAUCE" "00", Title 35, Author 20, Group 20, Date 8 (CCYYMMDD), FileSize 4,
// DataType 1, FileType 1, TInfo1-4 2 each, Comments 1, TFlags 1, TInfoS 22; numbers little-endian,
// text fields in CP437 padded with spaces, TInfoS padded with NULs. The comment block is "COMNT"
// and 64 bytes per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::output {

inline constexpr std::size_t SauceRecordSize = 128;
inline constexpr std::size_t SauceTitleLength = 35;
inline constexpr std::size_t SauceAuthorLength = 20;
inline constexpr std::size_t SauceGroupLength = 20;
inline constexpr std::size_t SauceCommentLength = 64;
inline constexpr std::size_t SauceMaxComments = 255;

inline constexpr std::uint8_t SauceDataTypeCharacter = 1;
inline constexpr std::uint8_t SauceFileTypeAscii = 0;
inline constexpr std::uint8_t SauceFileTypeAnsi = 1;

// TFlags bits 1-2.
enum class SauceLetterSpacing : std::uint8_t { Legacy = 0, EightPixel = 1, NinePixel = 2 };
// TFlags bits 3-4.
enum class SauceAspectRatio : std::uint8_t { Legacy = 0, Stretch = 1, Square = 2 };

// The fields as the program sees them: text fields as UTF-8 (written in CP437), numbers as
// numbers. For character data TInfo1 is the width in columns and TInfo2 the number of lines.
struct SauceRecord {
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // "CCYYMMDD"; anything else is written as eight spaces (unknown)
  std::uint32_t fileSize = 0;
  std::uint8_t dataType = SauceDataTypeCharacter;
  std::uint8_t fileType = SauceFileTypeAscii;
  std::uint16_t width = 0;  // TInfo1
  std::uint16_t lines = 0;  // TInfo2
  std::uint16_t tInfo3 = 0;
  std::uint16_t tInfo4 = 0;
  bool iceColours = false;  // TFlags bit 0: bright backgrounds instead of blinking
  SauceLetterSpacing letterSpacing = SauceLetterSpacing::EightPixel;
  SauceAspectRatio aspectRatio = SauceAspectRatio::Legacy;
  std::string font = "IBM VGA";  // TInfoS, ASCII
  std::vector<std::string> comments;

  bool operator==(const SauceRecord&) const = default;
};

// The 128-byte record alone. Text fields are cut to their length in characters and padded with
// spaces; characters without a CP437 code are written as their stand-ins or as "?". At most
// SauceMaxComments comment lines are counted.
std::string encodeSauceRecord(const SauceRecord& record);

// The file: the content, 0x1A, the comment block when there are comments, the record. FileSize
// is the size of the content; the record's own `fileSize` is ignored.
//   appendSauce("Hi", {.title = "Logo"}).size() == 2 + 1 + 128
std::string appendSauce(std::string content, const SauceRecord& record);

// A file split into its content and its SAUCE record.
struct SauceSplit {
  std::string_view content;  // the bytes before the 0x1A that precedes the record and comments
  std::optional<SauceRecord> sauce;
};

// Finds the record in the last 128 bytes ("SAUCE00" at their start) and strips it, with its
// comment block and the 0x1A before them. Text fields are decoded from CP437 with their padding
// (spaces and NULs) removed. A file without a record, or with a truncated one, comes back whole
// with no record; a comment count whose block is not there is read as no comments, and nothing
// before the record is lost.
SauceSplit splitSauce(std::string_view fileBytes);

// The record of a file, if it has one.
std::optional<SauceRecord> readSauce(std::string_view fileBytes);

}  // namespace quillon::output
