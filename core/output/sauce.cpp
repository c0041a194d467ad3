#include "core/output/sauce.h"

#include <algorithm>

#include "core/common/utf8.h"
#include "core/output/cp437.h"

namespace quillon::output {

namespace {

constexpr std::string_view SauceId = "SAUCE00";
constexpr std::string_view CommentId = "COMNT";
constexpr char EndOfFile = '\x1A';
constexpr std::size_t DateLength = 8;
constexpr std::size_t FontLength = 22;

// Offsets inside the record.
constexpr std::size_t TitleAt = 7;
constexpr std::size_t AuthorAt = TitleAt + SauceTitleLength;
constexpr std::size_t GroupAt = AuthorAt + SauceAuthorLength;
constexpr std::size_t DateAt = GroupAt + SauceGroupLength;
constexpr std::size_t FileSizeAt = DateAt + DateLength;
constexpr std::size_t DataTypeAt = FileSizeAt + 4;
constexpr std::size_t FileTypeAt = DataTypeAt + 1;
constexpr std::size_t TInfo1At = FileTypeAt + 1;
constexpr std::size_t CommentsAt = TInfo1At + 8;
constexpr std::size_t FlagsAt = CommentsAt + 1;
constexpr std::size_t FontAt = FlagsAt + 1;
static_assert(FontAt + FontLength == SauceRecordSize);

// The first `length` characters of `text` in CP437, padded with `pad`. The record cannot carry a
// line end, so line feeds go out as "?" like any control.
std::string field(std::string_view text, std::size_t length, char pad) {
  std::string bytes = encodeCp437(text, "?").bytes;
  bytes.resize(length, pad);
  return bytes;
}

void putNumber(std::string& out, std::size_t at, std::uint32_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) {
    out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

std::uint32_t number(std::string_view in, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    value |= std::uint32_t{static_cast<std::uint8_t>(in[at + i])} << (8 * i);
  }
  return value;
}

bool isDate(std::string_view date) {
  return date.size() == DateLength &&
         std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text field back as UTF-8, without the spaces or NULs that pad it.
std::string text(std::string_view bytes) {
  const std::size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
  return decodeCp437(end == std::string_view::npos ? std::string_view{} : bytes.substr(0, end + 1));
}

}  // namespace

std::string encodeSauceRecord(const SauceRecord& record) {
  std::string out(SauceRecordSize, '\0');
  out.replace(0, SauceId.size(), SauceId);
  out.replace(TitleAt, SauceTitleLength, field(record.title, SauceTitleLength, ' '));
  out.replace(AuthorAt, SauceAuthorLength, field(record.author, SauceAuthorLength, ' '));
  out.replace(GroupAt, SauceGroupLength, field(record.group, SauceGroupLength, ' '));
  out.replace(DateAt, DateLength, isDate(record.date) ? record.date : std::string(DateLength, ' '));
  putNumber(out, FileSizeAt, record.fileSize, 4);
  out[DataTypeAt] = static_cast<char>(record.dataType);
  out[FileTypeAt] = static_cast<char>(record.fileType);
  putNumber(out, TInfo1At, record.width, 2);
  putNumber(out, TInfo1At + 2, record.lines, 2);
  putNumber(out, TInfo1At + 4, record.tInfo3, 2);
  putNumber(out, TInfo1At + 6, record.tInfo4, 2);
  out[CommentsAt] = static_cast<char>(std::min(record.comments.size(), SauceMaxComments));
  const auto flags = static_cast<unsigned>(record.iceColours) |
                     (static_cast<unsigned>(record.letterSpacing) & 3U) << 1 |
                     (static_cast<unsigned>(record.aspectRatio) & 3U) << 3;
  out[FlagsAt] = static_cast<char>(flags);
  out.replace(FontAt, FontLength, field(record.font, FontLength, '\0'));
  return out;
}

std::string appendSauce(std::string content, const SauceRecord& record) {
  SauceRecord sized = record;
  sized.fileSize = static_cast<std::uint32_t>(content.size());
  const std::size_t comments = std::min(record.comments.size(), SauceMaxComments);
  // Grown once, to its end: a large file is copied at most once on the way.
  content.reserve(content.size() + 1 + CommentId.size() + comments * SauceCommentLength +
                  SauceRecordSize);
  content.push_back(EndOfFile);
  if (comments > 0) {
    content += CommentId;
    for (std::size_t i = 0; i < comments; ++i) {
      content += field(record.comments[i], SauceCommentLength, ' ');
    }
  }
  content += encodeSauceRecord(sized);
  return content;
}

SauceSplit splitSauce(std::string_view fileBytes) {
  if (fileBytes.size() < SauceRecordSize) {
    return {fileBytes, std::nullopt};
  }
  const std::size_t recordAt = fileBytes.size() - SauceRecordSize;
  const std::string_view raw = fileBytes.substr(recordAt);
  if (!raw.starts_with(SauceId)) {
    return {fileBytes, std::nullopt};
  }
  SauceRecord record;
  record.title = text(raw.substr(TitleAt, SauceTitleLength));
  record.author = text(raw.substr(AuthorAt, SauceAuthorLength));
  record.group = text(raw.substr(GroupAt, SauceGroupLength));
  record.date = text(raw.substr(DateAt, DateLength));
  record.fileSize = number(raw, FileSizeAt, 4);
  record.dataType = static_cast<std::uint8_t>(raw[DataTypeAt]);
  record.fileType = static_cast<std::uint8_t>(raw[FileTypeAt]);
  record.width = static_cast<std::uint16_t>(number(raw, TInfo1At, 2));
  record.lines = static_cast<std::uint16_t>(number(raw, TInfo1At + 2, 2));
  record.tInfo3 = static_cast<std::uint16_t>(number(raw, TInfo1At + 4, 2));
  record.tInfo4 = static_cast<std::uint16_t>(number(raw, TInfo1At + 6, 2));
  const auto flags = static_cast<std::uint8_t>(raw[FlagsAt]);
  record.iceColours = (flags & 1U) != 0;
  record.letterSpacing = static_cast<SauceLetterSpacing>((flags >> 1) & 3U);
  record.aspectRatio = static_cast<SauceAspectRatio>((flags >> 3) & 3U);
  record.font = text(raw.substr(FontAt, FontLength));

  std::size_t contentEnd = recordAt;
  const std::size_t comments = static_cast<std::uint8_t>(raw[CommentsAt]);
  const std::size_t blockSize = CommentId.size() + comments * SauceCommentLength;
  if (comments > 0 && blockSize <= recordAt &&
      fileBytes.substr(recordAt - blockSize).starts_with(CommentId)) {
    contentEnd = recordAt - blockSize;
    for (std::size_t i = 0; i < comments; ++i) {
      const std::size_t at = contentEnd + CommentId.size() + i * SauceCommentLength;
      record.comments.push_back(text(fileBytes.substr(at, SauceCommentLength)));
    }
  }
  if (contentEnd > 0 && fileBytes[contentEnd - 1] == EndOfFile) {
    --contentEnd;
  }
  return {fileBytes.substr(0, contentEnd), std::move(record)};
}

std::optional<SauceRecord> readSauce(std::string_view fileBytes) {
  return splitSauce(fileBytes).sauce;
}

}  // namespace quillon::output
