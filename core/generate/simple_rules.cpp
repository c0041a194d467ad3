/*
 * Chooses fitting fonts from the trimmed, decoded text, and wraps a caller-supplied renderer so
 * that a failed or invisible result is replaced by the text in the fallback font. The fallback
 * logic first renders with the caller's options, then may render the letters alone to detect a
 * font without digits, and calls the renderer at most three times. Nothing is kept between calls.
 */
#include "core/generate/simple_rules.h"

#include <algorithm>
#include <array>

#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/fonts/font_loader.h"

namespace quillon::generate {

namespace {

// suggestFonts returns views of these arrays, which live as long as the program, so they must not
// become locals.
constexpr std::array<std::string_view, 3> kShouting = {"Colossal", "Block", "Doom"};
constexpr std::array<std::string_view, 3> kShort = {"Isometric1", "Pellam 3D", "Doh"};
constexpr std::array<std::string_view, 3> kLong = {"Small", "Mini", "Calvin S"};
constexpr std::array<std::string_view, 3> kNumeric = {"Digital", "LCD", "Computer"};
constexpr std::array<std::string_view, 3> kAnyOther = {"ANSI Shadow", "Graffiti", "Speed"};

bool isBlank(std::string_view text) {
  return isBlankText(text);
}

bool isAsciiDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool isAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Whether upper-casing changes c, for the scripts a banner text is likely to use: Latin (with
// Latin-1 and Latin Extended-A), Greek and Cyrillic lower-case letters.
bool changesInUpperCase(char32_t c) {
  if (c >= U'a' && c <= U'z') {
    return true;
  }
  // 0xF7 is the division sign, which sits among the Latin-1 small letters but has no case.
  if (c == 0xB5 || c == 0xDF || c == 0xFF || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
    return true;
  }
  // Capitals and small letters alternate here with the capital on the even code: 0x100 is Ā, 0x101
  // is ā.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return c % 2 == 1;
  }
  // In these stretches the capital has the odd code instead: 0x139 is Ĺ, 0x13A is ĺ.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return c % 2 == 0;
  }
  if (c == 0x149 || c == 0x17F) {
    return true;
  }
  return (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F);
}

// The text with its digits and symbols removed: what a font without digits would show of it.
std::string lettersOnly(std::u32string_view text) {
  std::u32string kept;
  for (char32_t c : text) {
    if (isAsciiLetter(c) || isWhiteSpace(c)) {
      kept.push_back(c);
    }
  }
  // Only the ends are trimmed, so "A 1 B" keeps both inner spaces.
  return encodeUtf8(trimWhiteSpace(kept));
}

// Trimming lets " AREA  ", drawn from " AREA 51 " without its digits, match the art of "AREA";
// white space inside the art still counts.
bool sameWhenTrimmed(std::string_view a, std::string_view b) {
  return trimWhiteSpace(decodeUtf8(a)) == trimWhiteSpace(decodeUtf8(b));
}

std::string quoted(std::string_view font, std::string_view rest) {
  std::string out = "\"";
  out += font;
  out += "\"";
  out += rest;
  return out;
}

}  // namespace

std::span<const std::string_view> suggestFonts(std::string_view text) {
  const std::u32string decoded = decodeUtf8(text);
  const std::u32string_view t = trimWhiteSpace(decoded);
  if (t.empty()) {
    return {};
  }
  // The second condition keeps caseless texts such as "123!" out; that one falls through to the
  // short fonts.
  const bool shouting =
      std::none_of(t.begin(), t.end(), changesInUpperCase) &&
      std::any_of(t.begin(), t.end(), [](char32_t c) { return c >= U'A' && c <= U'Z'; });
  if (shouting) {
    return kShouting;
  }
  if (t.size() <= 4) {
    return kShort;
  }
  if (t.size() > 20) {
    return kLong;
  }
  if (std::any_of(t.begin(), t.end(), isAsciiDigit)) {
    return kNumeric;
  }
  return kAnyOther;
}

SimpleArt generateWithFallback(std::string_view text,
                               const GenerationOptions& options,
                               const ArtRenderer& render) {
  if (isBlank(text)) {
    return {};
  }
  GenerationOptions inStandard = options;
  inStandard.font = std::string(fonts::FallbackFontId);

  // The warning names the requested font, not the one that was drawn.
  auto fallBack = [&]() -> SimpleArt {
    Result<std::string> standard = render(text, inStandard);
    if (standard) {
      return {std::move(standard).value(), failureWarning(options.font)};
    }
    return {"Error generating art for: " + std::string(text), std::nullopt};
  };

  Result<std::string> art = render(text, options);
  if (!art) {
    return fallBack();
  }
  // Blank art is sorted out before the digit check, so "51" in a font without digits gets the
  // unsupported warning.
  if (!isBlank(*art)) {
    // An ASCII digit is one byte in UTF-8 and no byte of a longer sequence, so the bytes tell;
    // a long text without digits is not decoded at all.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const std::string letters = lettersOnly(decodeUtf8(text));
      // A text of digits and symbols alone leaves no letters to compare.
      if (!letters.empty()) {
        Result<std::string> lettersArt = render(letters, options);
        if (!lettersArt) {
          return fallBack();
        }
        if (sameWhenTrimmed(*lettersArt, *art)) {
          return {std::move(art).value(), digitsWarning(options.font)};
        }
      }
    }
    return {std::move(art).value(), std::nullopt};
  }
  Result<std::string> standard = render(text, inStandard);
  // fallBack renders the fallback font once more, so a renderer that keeps failing is called twice
  // for it before the error text is returned.
  if (!standard) {
    return fallBack();
  }
  return {std::move(standard).value(), unsupportedWarning(options.font)};
}

std::string digitsWarning(std::string_view font) {
  return quoted(font, " only supports letters — numbers are ignored");
}

std::string unsupportedWarning(std::string_view font) {
  return quoted(font, " does not support these characters");
}

std::string failureWarning(std::string_view font) {
  return quoted(font, " failed — showing Standard");
}

}  // namespace quillon::generate
