/*
 * Turns the text given with a flag into changes on the options record. Each reader checks the
 * whole value before it writes, so a refused value leaves the record as it was and comes back as
 * an error. Names are looked up in the core's tables, and the same tables fill the lists in the
 * messages, so the two agree. The readers work on one shared record in the order of the flags, so
 * a later one can overwrite what an earlier one set.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/common/utf8.h"
#include "core/compose/templates.h"
#include "core/generate/border_styles.h"
#include "core/generate/frames.h"
#include "core/generate/moods.h"
#include "core/generate/shadows.h"
#include "core/output/ansi_export.h"
#include "core/output/preview_cells.h"

namespace quillon::cli {

namespace {

// Flattens the groups into one list in table order, which is also the order an error message
// shows. The views point into the core's table and own no text.
std::vector<std::string_view> borderIds() {
  std::vector<std::string_view> ids;
  for (const auto& group : generate::BorderGroups) {
    for (const auto& style : group.styles) {
      ids.push_back(style.id);
    }
  }
  return ids;
}

std::vector<std::string_view> moodIds() {
  std::vector<std::string_view> ids;
  ids.reserve(generate::MoodPresets.size());
  for (const auto& mood : generate::MoodPresets) {
    ids.push_back(mood.id);
  }
  return ids;
}

// The names as the table spells them, for messages; findLogo is what accepts looser spellings.
std::vector<std::string_view> logoNames() {
  std::vector<std::string_view> names;
  names.reserve(generate::AutoLogoStyles.size());
  for (const auto& style : generate::AutoLogoStyles) {
    names.push_back(style.name);
  }
  return names;
}

// "heavy-block", "Heavy Block" and "heavy block" all name the logo style "Heavy Block".
const generate::AutoLogoStyle* findLogo(std::string_view wanted) {
  auto fold = [](std::string_view text) {
    std::string out;
    for (char c : text) {
      // The cast matters: tolower is undefined for negative values, and the bytes of non-ASCII
      // text are negative where char is signed.
      out += c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
  };
  for (const auto& style : generate::AutoLogoStyles) {
    if (fold(style.name) == fold(wanted)) {
      return &style;
    }
  }
  return nullptr;
}

// 0.25 as "0.25", 4 as "4".
std::string decimalText(double value) {
  // A stream drops trailing zeros, where std::to_string would put "0.250000" into the zoom
  // message.
  std::ostringstream out;
  out << value;
  return out.str();
}

std::vector<std::string_view> ansiThemeIds() {
  std::vector<std::string_view> ids;
  ids.reserve(output::AnsiThemes.size());
  for (const auto& theme : output::AnsiThemes) {
    ids.push_back(theme.id);
  }
  return ids;
}

std::vector<std::string_view> templateIds() {
  std::vector<std::string_view> ids;
  ids.reserve(compose::CompositionTemplates.size());
  for (const auto& tmpl : compose::CompositionTemplates) {
    ids.push_back(tmpl.id);
  }
  return ids;
}

}  // namespace

// An exact comparison, letter case included: "Double" does not match "double".
bool contains(std::span<const std::string_view> values, std::string_view value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

Error notOneOf(std::string_view flag,
               std::string_view value,
               std::span<const std::string_view> valid) {
  return badValue(flag, value, "Use one of " + quotedList(valid) + ".");
}

// The whole text as a decimal int, or nothing ("12px", "" and out-of-range numbers are not).
std::optional<int> parseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no white space and takes no plus sign, so " 5" and "+5" give nothing either.
  // "-5" does give -5, so a caller that needs a positive number has to check for it.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

// Both bounds are allowed: with 0 to 10, "10" is kept and "11" refused. Text that is no int keeps
// the error of wholeNumber, since the range is compared only when there is a number.
Result<int> numberIn(std::string_view flag,
                     std::string_view text,
                     int low,
                     int high,
                     std::string_view what) {
  Result<int> n = wholeNumber(flag, text);
  if (n && (*n < low || *n > high)) {
    return badValue(
        flag, text,
        std::string(what) + " is " + std::to_string(low) + " to " + std::to_string(high) + ".");
  }
  return n;
}

std::string quotedList(std::span<const std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? ", \"" : "\"") + std::string(values[i]) + "\"";
  }
  return out;
}

// The advice follows a full stop, so it has to be a whole sentence with its own ending.
Error badValue(std::string_view flag, std::string_view value, const std::string& advice) {
  return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(value) + "'. " +
               advice};
}

// Reads as parseWhole does, but keeps the two kinds of failure apart because the user sees the
// message.
Result<int> wholeNumber(std::string_view flag, std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // On overflow from_chars still moves past all the digits, so "99999999999" ends here, while
  // "99999999999px" stops before the end and is reported below as not a whole number.
  if (!text.empty() && ptr == end && ec == std::errc::result_out_of_range) {
    return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(text) +
                 "' is out of range (from -2147483648 to 2147483647)."};
  }
  if (text.empty() || ec != std::errc() || ptr != end) {
    return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(text) +
                 "' is not a whole number."};
  }
  return value;
}

Result<void> applyFormat(CliOptions& o, std::string_view flag, std::string_view value) {
  const std::size_t colon = value.find(':');
  const std::string_view kind = value.substr(0, colon);
  // The optional keeps "png" (no setting) apart from "png:" (an empty setting), which is refused
  // further down.
  const std::optional<std::string_view> detail =
      colon == std::string_view::npos ? std::nullopt : std::optional(value.substr(colon + 1));
  if (kind == "txt" || kind == "html" || kind == "nfo" || kind == "asc" || kind == "diz") {
    if (detail) {
      return badValue(flag, value, "The " + std::string(kind) + " format takes no setting.");
    }
  } else if (kind == "ansi" || kind == "ans" || kind == "irc") {
    // Without a theme the record's theme stays as it is, including one set by an earlier format
    // flag.
    if (detail) {
      const std::vector<std::string_view> themes = ansiThemeIds();
      if (!contains(themes, *detail)) {
        return Error{"Unknown ANSI theme '" + std::string(*detail) + "'. Use one of " +
                     quotedList(themes) + "."};
      }
      o.format.ansiTheme = std::string(*detail);
    }
  } else if (kind == "png" || kind == "svg") {
    if (detail) {
      double zoom = 0;
      const char* end = detail->data() + detail->size();
      auto [ptr, ec] = std::from_chars(detail->data(), end, zoom);
      // The end check refuses trailing text: "png:2" gives 2, but in "png:2x" reading stops at the
      // x.
      if (detail->empty() || ec != std::errc() || ptr != end || zoom < output::MinZoom ||
          zoom > output::MaxZoom) {
        return badValue(flag, value,
                        std::string(kind == "png" ? "The PNG" : "The SVG") +
                            " zoom is a number from " + decimalText(output::MinZoom) + " to " +
                            decimalText(output::MaxZoom) + ", e.g. " + std::string(kind) + ":2.");
      }
      o.format.zoom = zoom;
    }
  } else {
    return badValue(flag, value,
                    "Use txt, html, ansi[:THEME] or png[:ZOOM]. For scene viewers: nfo, asc, "
                    "diz, ans[:THEME] (DOS ANSI), irc[:THEME] (mIRC colours) or svg[:ZOOM].");
  }
  o.format.kind = std::string(kind);
  return {};
}

// W[xL][,ascii][,cp437]: "45x10,ascii", "80", "80x25", "45,ascii", "80,cp437".
Result<void> applyLimit(CliOptions& o, std::string_view flag, std::string_view value) {
  // Made up front because four different checks below return the same advice.
  const Error bad = badValue(flag, value,
                             "Give a width, optionally x a line count, optionally ,ascii and "
                             ",cp437: e.g. 45x10,ascii or 80,cp437.");
  const std::size_t comma = value.find(',');
  const std::string_view size = value.substr(0, comma);
  compose::TemplateConstraints limit;
  // Walks from comma to comma. In "80x25,ascii,cp437" the first round has at 5 and next 11, so it
  // takes 5 characters, "ascii"; in the second, next is npos and substr cuts the huge count at the
  // end, giving "cp437". A trailing comma gives an empty name, which is refused.
  for (std::size_t at = comma; at != std::string_view::npos;) {
    const std::size_t next = value.find(',', at + 1);
    const std::string_view set = value.substr(at + 1, next - at - 1);
    if (set == "ascii") {
      limit.asciiOnly = true;
    } else if (set == "cp437") {
      limit.cp437Only = true;
    } else {
      return bad;
    }
    at = next;
  }
  const std::size_t x = size.find('x');
  // Zero and negative sizes count as no number, so "0x10" is refused.
  auto positive = [](std::string_view text) -> std::optional<int> {
    const std::optional<int> n = parseWhole(text);
    return n && *n >= 1 ? n : std::nullopt;
  };
  // Without an x the position is npos and the whole size is the width: "80" gives 80, "45x10"
  // gives 45 here and 10 below.
  limit.maxWidth = positive(size.substr(0, x));
  if (!limit.maxWidth) {
    return bad;
  }
  if (x != std::string_view::npos) {
    limit.maxLines = positive(size.substr(x + 1));
    // "80x" has an empty line count and is refused rather than taken as having no line limit.
    if (!limit.maxLines) {
      return bad;
    }
  }
  // Replaces the whole limit, so a second --limit does not add to the first.
  o.limit = limit;
  return {};
}

Result<void> applySegment(CliOptions& o, std::string_view flag, std::string_view value) {
  const std::size_t colon = value.find(':');
  const std::optional<int> number = parseWhole(value.substr(0, colon));
  // The split is at the first colon, so "2:A:B" puts "A:B" into segment 2, and "2:" gives it an
  // empty text. Only the lower bound is checked, as the template or file may come later on the
  // command line.
  if (colon == std::string_view::npos || !number || *number < 1) {
    return badValue(flag, value, "Give the segment's number (from 1) and its text: e.g. 1:GROUP.");
  }
  o.segmentTexts.push_back({*number, std::string(value.substr(colon + 1))});
  return {};
}

// The returned function ignores the flag's spelling and value; applyFlag has already refused a
// value for a switch.
Apply setFlag(bool CliOptions::*member) {
  return [member](CliOptions& o, std::string_view, std::string_view) -> Result<void> {
    o.*member = true;
    return {};
  };
}

// `what` is kept as a view, not copied, so it must outlive the returned function; a string literal
// does.
Apply setText(std::string_view what, std::function<void(CliOptions&, std::string)> set) {
  return [what, set = std::move(set)](CliOptions& o, std::string_view flag,
                                      std::string_view v) -> Result<void> {
    if (v.empty()) {
      return Error{"Invalid value for " + std::string(flag) + ": give " + std::string(what) + "."};
    }
    set(o, std::string(v));
    return {};
  };
}

// Only the span is kept, so `valid` must be an array that lives as long as the flag table, not a
// temporary list.
Apply oneOf(std::span<const std::string_view> valid,
            std::function<void(CliOptions&, std::string)> set) {
  return [valid, set = std::move(set)](CliOptions& o, std::string_view flag,
                                       std::string_view v) -> Result<void> {
    if (!contains(valid, v)) {
      return notOneOf(flag, v, valid);
    }
    set(o, std::string(v));
    return {};
  };
}

Result<void> applyPadding(CliOptions& o, std::string_view flag, std::string_view v) {
  Result<int> n = numberIn(flag, v, 0, generate::MostPadding, "The padding");
  if (!n) {
    return n.error();
  }
  o.generation.padding = *n;
  return {};
}

Result<void> applyBorder(CliOptions& o, std::string_view flag, std::string_view v) {
  const std::vector<std::string_view> ids = borderIds();
  if (!contains(ids, v)) {
    return notOneOf(flag, v, ids);
  }
  o.generation.border = std::string(v);
  return {};
}

// An empty title is accepted, unlike the values read through setText.
Result<void> applyTitle(CliOptions& o, std::string_view, std::string_view v) {
  o.generation.borderTitle = std::string(v);
  return {};
}

Result<void> applyBorderChars(CliOptions& o, std::string_view flag, std::string_view v) {
  // Counts characters, not bytes: a box-drawing character takes three bytes in UTF-8 but counts
  // once.
  if (decodeUtf8(v).size() != static_cast<std::size_t>(generate::CustomFrameCharacters)) {
    return badValue(flag, v,
                    "Give exactly six characters: top left, top right, bottom left, "
                    "bottom right, horizontal, vertical.");
  }
  o.generation.customBorderChars = std::string(v);
  // Giving the characters alone is enough to get the custom frame, but a frame already chosen is
  // kept.
  if (o.generation.border == "none") {
    o.generation.border = "custom";
  }
  return {};
}

Result<void> applyShadow(CliOptions& o, std::string_view, std::string_view v) {
  const std::size_t colon = v.find(':');
  const std::string_view style = v.substr(0, colon);
  const std::string_view direction =
      colon == std::string_view::npos ? "right" : v.substr(colon + 1);
  // The style is checked before the direction, so when both are wrong the message is about the
  // style.
  if (!contains(generate::ShadowStyles, style)) {
    std::string directions;
    // Joins the directions with commas and a final "or": a, b and c become ":a, :b or :c".
    for (std::size_t i = 0; i < generate::ShadowDirections.size(); ++i) {
      const bool last = i + 1 == generate::ShadowDirections.size();
      directions += std::string(i == 0 ? ""
                                : last ? " or "
                                       : ", ") +
                    ":" + std::string(generate::ShadowDirections[i]);
    }
    return Error{"Unknown shadow style '" + std::string(style) + "'. Use one of " +
                 quotedList(generate::ShadowStyles) + ", optionally followed by " + directions +
                 "."};
  }
  if (!contains(generate::ShadowDirections, direction)) {
    return Error{"Unknown shadow direction '" + std::string(direction) + "'. Use one of " +
                 quotedList(generate::ShadowDirections) + "."};
  }
  o.generation.shadow = true;
  o.generation.shadowStyle = std::string(style);
  o.generation.shadowDirection = std::string(direction);
  return {};
}

Result<void> applyMood(CliOptions& o, std::string_view, std::string_view v) {
  const generate::MoodPreset* mood = generate::findMood(v);
  if (!mood) {
    return Error{"Unknown mood '" + std::string(v) + "'. Use one of " + quotedList(moodIds()) +
                 "."};
  }
  // The mood is applied on top of the settings so far and the result replaces them all, so where
  // the flag stands among the others matters.
  o.generation = generate::applyMood(o.generation, *mood);
  return {};
}

Result<void> applyLogo(CliOptions& o, std::string_view, std::string_view v) {
  const generate::AutoLogoStyle* style = findLogo(v);
  if (!style) {
    return Error{"Unknown logo style '" + std::string(v) + "'. Use one of " +
                 quotedList(logoNames()) + "."};
  }
  o.generation = generate::applyAutoLogoStyle(o.generation, *style);
  return {};
}

Result<void> applyColorDepth(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v != "24" && v != "8" && v != "4") {
    return badValue(flag, v, "Use 24, 8 or 4 (bits of colour).");
  }
  // Only three values get this far, so the last branch can only be 4.
  o.colorDepth = v == "24" ? 24 : v == "8" ? 8 : 4;
  return {};
}

Result<void> applyTemplate(CliOptions& o, std::string_view, std::string_view v) {
  // Only the id is stored; looking it up here makes a wrong id fail while the flags are read.
  if (!compose::findTemplate(v)) {
    return Error{"Unknown template '" + std::string(v) + "'. Use one of " +
                 quotedList(templateIds()) + "."};
  }
  o.templateId = std::string(v);
  return {};
}

}  // namespace quillon::cli
