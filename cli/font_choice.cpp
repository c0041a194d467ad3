/*
 * Turns the font name a user typed into a font held in the font cache, and answers the name it is
 * cached under. prepareFont tries the places in a fixed order and hands the first match to
 * loadFontFile, for a file on disk, or to loadBuiltin, for a catalogue font. When nothing matches,
 * the error suggests the catalogue ids nearest to what was typed, ranked by edit distance. The
 * functions keep no state of their own: the loaded fonts live in the caller's FontCache, and the
 * warnings in the caller's list.
 */
#include "cli/font_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/input_file.h"
#include "cli/zip_font.h"
#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/font_loader.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

// The parameter is an unsigned char because tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Counts the single-letter insertions, deletions and replacements that turn `a` into `b`, keeping
// one row of the usual table: "slnt" and "slant" are 1 apart. With `a` empty the answer is the
// length of `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's value one column to the left, which row[j - 1] no longer has once
    // it is overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // Here row[j] is still from the previous round and row[j - 1] already from this one; the
      // three choices are a deletion, an insertion, and a match or replacement.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool looksLikePath(const std::string& font) {
  const std::string ext = lower(std::filesystem::path(font).extension().string());
  return font.find('/') != std::string::npos || ext == ".flf" || ext == ".tlf";
}

std::string fontSourceError(const std::string& font) {
  std::string message = "Unknown font '" + font + "'.";
  std::vector<std::string> close = closestFontIds(font);
  if (!close.empty()) {
    message += " Did you mean ";
    for (std::size_t i = 0; i < close.size(); ++i) {
      // Puts " or " before the last id and ", " before those in between: three ids read "a", "b"
      // or "c", and two read "a" or "b".
      message += (i ? (i + 1 == close.size() ? " or " : ", ") : "") + ("\"" + close[i] + "\"");
    }
    message += "?";
  }
  return message + " Run quillon-cli --list-fonts for every font id, or give a .flf/.tlf file.";
}

}  // namespace

std::vector<std::string> closestFontIds(std::string_view wanted, std::size_t count) {
  const std::string key = lower(wanted);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (std::string_view id : fonts::fontAssetIds()) {
    const std::string candidate = lower(id);
    // A name that contains what was typed (or is contained in it) ranks as a near miss.
    std::size_t distance = editDistance(key, candidate);
    // An empty key is left out because it is found in every string, which would make each font a
    // near miss.
    if (!key.empty() &&
        (candidate.find(key) != std::string::npos || key.find(candidate) != std::string::npos)) {
      distance = std::min<std::size_t>(distance, 1);
    }
    ranked.emplace_back(distance, std::string(id));
  }
  // A stable sort keeps ids of equal distance in catalogue order, so the suggestions come out the
  // same each time.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  // Allows more mistakes in longer names: 2 for up to five letters, 4 for eight. The list is
  // sorted, so the first id beyond the limit ends the search.
  const std::size_t limit = std::max<std::size_t>(2, key.size() / 2);
  for (const auto& [distance, id] : ranked) {
    if (out.size() == count || distance > limit) {
      break;
    }
    out.push_back(id);
  }
  return out;
}

namespace {

// A header whose height or comment count cannot be right: the parser would go on to read glyph
// rows as code tags and fail with a message that names nothing.
std::optional<std::string> headerProblem(std::string_view text) {
  const std::string_view header = text.substr(0, text.find('\n'));
  std::vector<std::string_view> fields;
  // Splits at each single space, so two spaces in a row give an empty field and shift the later
  // ones. The min ends the loop after the last field, as npos + 1 would wrap to 0.
  for (std::size_t start = 0; start <= header.size();) {
    const std::size_t space = std::min(header.find(' ', start), header.size());
    fields.push_back(header.substr(start, space - start));
    start = space + 1;
  }
  // Gives nothing for a field that is absent, does not start with a number or does not fit. Text
  // after the digits is ignored, so a carriage return at the line's end does no harm.
  auto number = [&](std::size_t index) -> std::optional<long long> {
    long long value = 0;
    if (index >= fields.size()) {
      return std::nullopt;
    }
    const std::string_view field = fields[index];
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() ? std::optional(value) : std::nullopt;
  };
  // In "flf2a$ 6 5 20 15 3" field 1 is the height, 6, and field 5 the count of comment lines, 3. A
  // field that cannot be read is left for the parser to judge.
  if (const auto height = number(1); height && *height < 1) {
    return "its height is " + std::to_string(*height) + ", and a font is at least one row high";
  }
  if (const auto comments = number(5); comments && *comments < 0) {
    return "its count of comment lines is " + std::to_string(*comments) +
           ", and a count is never negative";
  }
  return std::nullopt;
}

// Reads, unpacks, checks the header and parses, in that order, and answers the path, which is also
// the name given to the cache. `warnings` may be null; they are then dropped.
Result<std::string> loadFontFile(const std::string& path,
                                 fonts::FontCache& figFonts,
                                 std::vector<std::string>* warnings) {
  Result<std::string> bytes = readInputFile(path, "font file");
  if (!bytes) {
    return bytes.error();
  }
  std::string text = std::move(bytes).value();
  const std::string notAFont = "The font file '" + path + "' is not a FIGlet or TOIlet font: ";
  // The content decides, not the file's ending, so a zipped font named .flf is unpacked too.
  if (isZipArchive(text)) {
    Result<std::string> unpacked = unzipFirstFile(text, MaxInputFileBytes);
    if (!unpacked) {
      return Error{notAFont + unpacked.error().message + "."};
    }
    text = std::move(unpacked).value();
  }
  if (std::optional<std::string> problem = headerProblem(text)) {
    return Error{notAFont + *problem + "."};
  }
  Result<std::vector<std::string>> parsed = figFonts.parseWildFont(path, text);
  if (!parsed) {
    const std::string& message = parsed.error().message;
    // A header alone is a font without glyphs, not something else altogether.
    if (message.starts_with("The font has no glyphs")) {
      // Cuts the 8 characters of "The font" from the parser's message, so the sentence goes on
      // from the file's name: "The font file 'x' has no glyphs".
      return Error{"The font file '" + path + "'" + message.substr(8)};
    }
    return Error{notAFont + message};
  }
  if (warnings) {
    for (const std::string& warning : *parsed) {
      warnings->push_back("the font file '" + path + "': " + warning + ".");
    }
  }
  return path;
}

// Where Debian's figlet and toilet keep their fonts.
constexpr const char* kFigletFontFolder = "/usr/share/figlet";

// With an error_code the check does not throw; a path that cannot be examined counts as absent.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The file a name stands for, tried as given and with the two font endings.
std::optional<std::string> findFontFile(const std::string& base) {
  // The empty ending comes first, so a file with exactly the given name wins over one with an
  // ending added.
  for (const char* ending : {"", ".flf", ".tlf"}) {
    if (exists(base + ending)) {
      return base + ending;
    }
  }
  return std::nullopt;
}

// A catalogue id in any letter case, with or without a font file ending ("slant.flf").
std::optional<std::string> catalogueId(const std::string& font) {
  std::string key = lower(font);
  for (std::string_view ending : {".flf", ".tlf"}) {
    if (key.ends_with(ending)) {
      key.resize(key.size() - ending.size());
    }
  }
  for (std::string_view id : fonts::fontAssetIds()) {
    if (lower(id) == key) {
      return std::string(id);
    }
  }
  return std::nullopt;
}

// The lookup afterwards decides whether loading worked, as no result is taken from
// ensureFontLoaded.
Result<std::string> loadBuiltin(const std::string& id, fonts::FontCache& figFonts) {
  fonts::ensureFontLoaded(id, figFonts, fonts::readBuiltinFont);
  if (!figFonts.findFont(id)) {
    return Error{"The built-in font '" + id + "' could not be loaded."};
  }
  return id;
}

}  // namespace

std::string figletFontFolder() {
  const char* folder = std::getenv("FIGLET_FONTDIR");
  // A variable that is set but empty counts as not set.
  return folder && *folder ? folder : kFigletFontFolder;
}

Result<std::string> prepareFont(const std::string& font,
                                fonts::FontCache& figFonts,
                                const std::optional<std::string>& folder,
                                std::vector<std::string>* warnings) {
  // A name with a slash is a path: it skips the folder, the catalogue and the shared folders, and
  // is tried as a file alone.
  const bool pathLike = font.find('/') != std::string::npos;
  if (folder && !pathLike) {
    if (std::optional<std::string> file = findFontFile(*folder + "/" + font)) {
      return loadFontFile(*file, figFonts, warnings);
    }
  }
  // An exact id comes before a file in the current folder, so a local file called "slant" does not
  // hide the built-in font, while "slant.flf" reaches the local file first.
  if (!pathLike && fonts::hasFontAsset(font)) {
    return loadBuiltin(font, figFonts);
  }
  if (std::optional<std::string> file = findFontFile(font)) {
    return loadFontFile(*file, figFonts, warnings);
  }
  if (!pathLike) {
    if (std::optional<std::string> id = catalogueId(font)) {
      return loadBuiltin(*id, figFonts);
    }
    // Without $FIGLET_FONTDIR both entries are the same folder, and the second look simply finds
    // nothing again.
    for (const std::string& shared : {figletFontFolder(), std::string(kFigletFontFolder)}) {
      if (std::optional<std::string> file = findFontFile(shared + "/" + font)) {
        return loadFontFile(*file, figFonts, warnings);
      }
    }
  }
  if (looksLikePath(font)) {
    return loadFontFile(font, figFonts, warnings);  // says why it cannot be read
  }
  if (folder) {
    return Error{"No font '" + font + "' in the folder '" + *folder + "' (nor " + font +
                 ".flf or " + font +
                 ".tlf), and no catalogue font of that name. Run quillon-cli --list-fonts for "
                 "every font id."};
  }
  return Error{fontSourceError(font)};
}

}  // namespace quillon::cli
