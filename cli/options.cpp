#include "cli/options.h"

#include "cli/flag_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "core/common/utf8.h"
#include "core/compose/templates.h"
#include "core/fonts/layout.h"
#include "core/generate/border_styles.h"
#include "core/generate/frames.h"
#include "core/generate/greets.h"
#include "core/generate/moods.h"
#include "core/generate/option_fields.h"
#include "core/generate/rainbow.h"
#include "core/generate/shadows.h"
#include "core/generate/transforms.h"
#include "core/output/ansi_export.h"
#include "core/output/preview_cells.h"

namespace quillon::cli {

namespace {

constexpr std::string_view kEffects[] = {"rainbow", "reflection", "scanlines", "stretch", "glitch",
                                         "outline", "petscii",    "leet",      "scroll"};
constexpr std::string_view kColorWhen[] = {"auto", "always", "never"};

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
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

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

using generate::EffectSettings;

// The effects that take a whole number in a range ("glitch=4"): the number is optional.
struct NumberEffect {
  std::string_view name;
  int low;
  int high;
  std::string_view what;
  std::optional<int> EffectSettings::*value;
  std::optional<bool> EffectSettings::*on;
};

// A parameter's row of the core's table: its range is the core's.
constexpr const generate::OptionField& effectField(std::string_view name) {
  return *generate::findField(generate::EffectFields, name);
}

constexpr NumberEffect kNumberEffects[] = {
    {"reflection", effectField("reflectionDepth").least, effectField("reflectionDepth").most,
     "The reflection depth", &EffectSettings::reflectionDepth, &EffectSettings::reflection},
    {"glitch", effectField("glitchIntensity").least, effectField("glitchIntensity").most,
     "The glitch intensity", &EffectSettings::glitchIntensity, &EffectSettings::glitch},
    {"leet", effectField("leetLevel").least, effectField("leetLevel").most, "The leet level",
     &EffectSettings::leetLevel, &EffectSettings::leetSpeak},
    {"scroll", effectField("scrollWidth").least, effectField("scrollWidth").most,
     "The scroll width", &EffectSettings::scrollWidth, &EffectSettings::scrollText},
};

// The effects that take no value.
struct PlainEffect {
  std::string_view name;
  std::optional<bool> EffectSettings::*on;
};

constexpr PlainEffect kPlainEffects[] = {
    {"scanlines", &EffectSettings::scanlines},
    {"stretch", &EffectSettings::verticalStretch},
    {"outline", &EffectSettings::outline},
    {"petscii", &EffectSettings::petscii},
};

// "glitch=4" as its name and value; "outline" has no value.
struct EffectRequest {
  std::string_view name;
  std::optional<std::string_view> value;
};

EffectRequest splitEffect(std::string_view request) {
  const std::size_t eq = request.find('=');
  if (eq == std::string_view::npos) {
    return {request, std::nullopt};
  }
  return {request.substr(0, eq), request.substr(eq + 1)};
}

Result<void> applyRainbow(EffectSettings& e, std::optional<std::string_view> style) {
  e.rainbow = true;
  if (style) {
    if (!contains(generate::RainbowStyles, *style)) {
      return Error{"Invalid rainbow style '" + std::string(*style) + "'. Use one of " +
                   quotedList(generate::RainbowStyles) + "."};
    }
    e.rainbowStyle = std::string(*style);
  }
  return {};
}

Result<void> applyNumberEffect(EffectSettings& e,
                               const NumberEffect& effect,
                               std::string_view flag,
                               std::optional<std::string_view> value) {
  e.*effect.on = true;
  if (!value) {
    return {};
  }
  const std::optional<int> n = parseWhole(*value);
  if (!n || *n < effect.low || *n > effect.high) {
    return Error{"Invalid value for " + std::string(flag) + " " + std::string(effect.name) + ": '" +
                 std::string(*value) + "'. " + std::string(effect.what) +
                 " is a whole number from " + std::to_string(effect.low) + " to " +
                 std::to_string(effect.high) + "."};
  }
  e.*effect.value = *n;
  return {};
}

Result<void> applyEffect(CliOptions& o, std::string_view flag, std::string_view request) {
  const EffectRequest r = splitEffect(request);
  EffectSettings& e = o.generation.effects;
  if (r.name == "rainbow") {
    return applyRainbow(e, r.value);
  }
  for (const NumberEffect& effect : kNumberEffects) {
    if (effect.name == r.name) {
      return applyNumberEffect(e, effect, flag, r.value);
    }
  }
  for (const PlainEffect& effect : kPlainEffects) {
    if (effect.name == r.name) {
      if (r.value) {
        return Error{"The effect " + std::string(r.name) + " takes no value."};
      }
      e.*effect.on = true;
      return {};
    }
  }
  return Error{"Unknown effect '" + std::string(r.name) + "'. Use one of " + quotedList(kEffects) +
               "."};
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

Result<void> applyFormat(CliOptions& o, std::string_view flag, std::string_view value) {
  const std::size_t colon = value.find(':');
  const std::string_view kind = value.substr(0, colon);
  const std::optional<std::string_view> detail =
      colon == std::string_view::npos ? std::nullopt : std::optional(value.substr(colon + 1));
  if (kind == "txt" || kind == "html" || kind == "nfo" || kind == "asc" || kind == "diz") {
    if (detail) {
      return badValue(flag, value, "The " + std::string(kind) + " format takes no setting.");
    }
  } else if (kind == "ansi" || kind == "ans" || kind == "irc") {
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
      if (detail->empty() || ec != std::errc() || ptr != end || zoom < output::MinZoom ||
          zoom > output::MaxZoom) {
        return badValue(flag, value,
                        kind == "png" ? "The PNG zoom is a number from 0.25 to 4, e.g. png:2."
                                      : "The SVG zoom is a number from 0.25 to 4, e.g. svg:2.");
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
  const Error bad = badValue(flag, value,
                             "Give a width, optionally x a line count, optionally ,ascii and "
                             ",cp437: e.g. 45x10,ascii or 80,cp437.");
  const std::size_t comma = value.find(',');
  const std::string_view size = value.substr(0, comma);
  compose::TemplateConstraints limit;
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
  auto positive = [](std::string_view text) -> std::optional<int> {
    const std::optional<int> n = parseWhole(text);
    return n && *n >= 1 ? n : std::nullopt;
  };
  limit.maxWidth = positive(size.substr(0, x));
  if (!limit.maxWidth) {
    return bad;
  }
  if (x != std::string_view::npos) {
    limit.maxLines = positive(size.substr(x + 1));
    if (!limit.maxLines) {
      return bad;
    }
  }
  o.limit = limit;
  return {};
}

Result<void> applySegment(CliOptions& o, std::string_view flag, std::string_view value) {
  const std::size_t colon = value.find(':');
  const std::optional<int> number = parseWhole(value.substr(0, colon));
  if (colon == std::string_view::npos || !number || *number < 1) {
    return badValue(flag, value, "Give the segment's number (from 1) and its text: e.g. 1:GROUP.");
  }
  o.segmentTexts.push_back({*number, std::string(value.substr(colon + 1))});
  return {};
}

Apply setFlag(bool CliOptions::*member) {
  return [member](CliOptions& o, std::string_view, std::string_view) -> Result<void> {
    o.*member = true;
    return {};
  };
}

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

Result<void> applyTitle(CliOptions& o, std::string_view, std::string_view v) {
  o.generation.borderTitle = std::string(v);
  return {};
}

Result<void> applyBorderChars(CliOptions& o, std::string_view flag, std::string_view v) {
  if (decodeUtf8(v).size() != static_cast<std::size_t>(generate::CustomFrameCharacters)) {
    return badValue(flag, v,
                    "Give exactly six characters: top left, top right, bottom left, "
                    "bottom right, horizontal, vertical.");
  }
  o.generation.customBorderChars = std::string(v);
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
  if (!contains(generate::ShadowStyles, style)) {
    return Error{"Unknown shadow style '" + std::string(style) + "'. Use one of " +
                 quotedList(generate::ShadowStyles) +
                 ", optionally followed by :right, :left or "
                 ":both."};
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
  o.colorDepth = v == "24" ? 24 : v == "8" ? 8 : 4;
  return {};
}

Result<void> applyTemplate(CliOptions& o, std::string_view, std::string_view v) {
  if (!compose::findTemplate(v)) {
    return Error{"Unknown template '" + std::string(v) + "'. Use one of " +
                 quotedList(templateIds()) + "."};
  }
  o.templateId = std::string(v);
  return {};
}

std::vector<Flag> fontAndLayoutFlags() {
  constexpr HelpSection section = HelpSection::FontAndLayout;
  return {
      described({0, "hlayout", true,
                 oneOf(fonts::LayoutOverrides,
                       [](CliOptions& o, std::string v) {
                         o.generation.horizontalLayout = std::move(v);
                       })},
                section, "--hlayout MODE",
                "default | full | fitted | controlled smushing | universal smushing"),
      described(
          {0, "vlayout", true,
           oneOf(fonts::LayoutOverrides,
                 [](CliOptions& o, std::string v) { o.generation.verticalLayout = std::move(v); })},
          section, "--vlayout MODE", "the same values, for stacking lines"),
      described({0, "padding", true, applyPadding}, section, "--padding N",
                "blank margin on every side (0 to 100)"),
  };
}

std::vector<Flag> decorationFlags() {
  constexpr HelpSection section = HelpSection::Decoration;
  return {
      described({'b', "border", true, applyBorder}, section, "-b, --border ID",
                "frame style (default none; --list-borders lists them)"),
      described({0, "title", true, applyTitle}, section, "--title TEXT",
                "title set into the frame's top line"),
      described({0, "border-chars", true, applyBorderChars}, section, "--border-chars SIX",
                "the six characters of the \"custom\" frame: TL TR BL BR H V"),
      described({0, "shadow", true, applyShadow}, section, "--shadow STYLE[:DIR]",
                "drop | long | block | gradient, then right | left | both\n"
                "(default right)"),
      described({'e', "effect", true, applyEffect}, section, "-e, --effect NAME[=VALUE]",
                "repeatable: rainbow[=horizontal|vertical|diagonal],\n"
                "reflection[=DEPTH 1-6], scanlines, stretch, glitch[=INTENSITY 1-5],\n"
                "outline, petscii, leet[=LEVEL 1-3], scroll[=WIDTH]"),
      described({0, "mood", true, applyMood}, section, "--mood ID",
                "apply a mood (font, frame, shadow, padding, effects); later flags\n"
                "override it (--list-moods lists them)"),
      described({0, "logo", true, applyLogo}, section, "--logo NAME",
                "apply an Auto Logo style (--list-logos lists them)"),
      described({0, "transform", true,
                 oneOf(generate::TransformIds,
                       [](CliOptions& o, std::string v) { o.transforms.push_back(std::move(v)); })},
                section, "--transform T",
                "mirror-h | mirror-v | symmetric; repeatable, applied in order"),
      described({0, "greets", true,
                 oneOf(generate::GreetsStyles,
                       [](CliOptions& o, std::string v) { o.greets = std::move(v); })},
                section, "--greets STYLE",
                "lay the input out as greets (dots | commas | lined | boxed) at\n"
                "--width (10 to 1000)"),
  };
}

std::vector<Flag> compositionFlags() {
  constexpr HelpSection section = HelpSection::Composition;
  return {
      described({0, "template", true, applyTemplate}, section, "--template ID",
                "render a template's composition (--list-templates lists them)"),
      described({0, "composition", true,
                 setText("a composition file (JSON)",
                         [](CliOptions& o, std::string v) { o.compositionFile = std::move(v); })},
                section, "--composition FILE",
                "render a composition stored as JSON; its font files are found\n"
                "beside it"),
      described({0, "segment", true, applySegment}, section, "--segment N:TEXT",
                "replace segment N's text (from 1) of the template or file; repeatable"),
  };
}

std::vector<Flag> outputFlags() {
  constexpr HelpSection section = HelpSection::Output;
  return {
      described(
          {0, "output", true,
           setText("a file name", [](CliOptions& o, std::string v) { o.output = std::move(v); })},
          section, "--output FILE",
          "write exactly the art to FILE (UTF-8, no added line feed, no\n"
          "colour); the old file is replaced only once the new one is whole"),
      described({0, "format", true, applyFormat}, section, "--format FMT",
                "txt (default) | html | ansi[:THEME] | png[:ZOOM] (png needs --output);\n"
                "for scene viewers: nfo | asc | diz (CP437 text) | ans[:THEME] (DOS\n"
                "ANSI) | irc[:THEME] (mIRC colours, the rainbow when it is on) |\n"
                "svg[:ZOOM] (the preview as a vector picture)"),
      described({0, "limit", true, applyLimit}, section, "--limit W[xL][,ascii][,cp437]",
                "warn where the art is wider than W, longer than L lines, not ASCII\n"
                "or not CP437, e.g. --limit 45x10,ascii or --limit 80,cp437"),
      described({0, "color", true,
                 oneOf(kColorWhen,
                       [](CliOptions& o, const std::string& v) {
                         o.color = v == "always"  ? ColorWhen::Always
                                   : v == "never" ? ColorWhen::Never
                                                  : ColorWhen::Auto;
                       })},
                section, "--color WHEN",
                "auto | always | never: draw the rainbow effect with colour escapes\n"
                "(auto: when standard output is a terminal and NO_COLOR is unset or\n"
                "empty)"),
      described({0, "color-depth", true, applyColorDepth}, section, "--color-depth N",
                "24 | 8 | 4 bits of colour (default from COLORTERM)"),
  };
}

std::vector<Flag> informationFlags() {
  constexpr HelpSection section = HelpSection::Information;
  return {
      described({0, "font-info", true,
                 setText("a font id or a .flf/.tlf file",
                         [](CliOptions& o, std::string v) { o.fontInfo = std::move(v); })},
                section, "--font-info FONT",
                "the font's own comment lines, its height and layouts"),
      described({0, "wall", false, setFlag(&CliOptions::wall)}, section, "--wall",
                "TEXT in every catalogue font (first 8 characters, width 120)"),
      described({0, "list-fonts", false, setFlag(&CliOptions::listFonts)}, section, "--list-fonts",
                "every font id; with TEXT, the fonts whose label or tag contains it"),
      described({0, "list-separators", false, setFlag(&CliOptions::listSeparators)}, section,
                "--list-separators", "the separators a composition's \"separator\" takes"),
      described({0, "list-patterns", false, setFlag(&CliOptions::listPatterns)}, section,
                "--list-patterns",
                "the Decorations palette's separator patterns (drawn lines of text,\n"
                "not values of \"separator\")"),
      described({0, "list-borders", false, setFlag(&CliOptions::listBorders)}, section,
                "--list-borders, --list-moods, --list-logos, --list-templates, --list-motifs",
                "the ids with their labels"),
      {0, "list-moods", false, setFlag(&CliOptions::listMoods)},
      {0, "list-logos", false, setFlag(&CliOptions::listLogos)},
      {0, "list-templates", false, setFlag(&CliOptions::listTemplates)},
      {0, "list-motifs", false, setFlag(&CliOptions::listMotifs)},
  };
}

const Flag* findFlag(std::string_view longName, char shortName) {
  for (const Flag& flag : flagTable()) {
    if ((!longName.empty() && flag.longName == longName) ||
        (shortName && flag.shortName == shortName)) {
      return &flag;
    }
  }
  return nullptr;
}

// Applies one flag, taking its value from the next argument when it needs one and has none.
Result<void> applyFlag(const Flag* flag,
                       const std::string& spelled,
                       std::optional<std::string> value,
                       const std::vector<std::string>& args,
                       std::size_t& i,
                       CliOptions& options) {
  if (!flag) {
    return Error{"Unknown option '" + spelled + "'. Run quillon-cli --help for the options."};
  }
  if (flag->takesValue && !value) {
    if (i + 1 >= args.size()) {
      return Error{"Option " + spelled + " needs a value. Run quillon-cli --help for usage."};
    }
    value = args[++i];
  } else if (!flag->takesValue && value) {
    return Error{"Option " + spelled + " takes no value."};
  }
  return flag->apply(options, spelled, value.value_or(""));
}

}  // namespace

std::string quotedList(std::span<const std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? ", \"" : "\"") + std::string(values[i]) + "\"";
  }
  return out;
}

Error badValue(std::string_view flag, std::string_view value, const std::string& advice) {
  return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(value) + "'. " +
               advice};
}

Result<int> wholeNumber(std::string_view flag, std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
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

Flag described(Flag flag,
               HelpSection section,
               std::string_view label,
               std::string_view description) {
  flag.section = section;
  flag.label = label;
  flag.description = description;
  return flag;
}

const std::vector<Flag>& flagTable() {
  static const std::vector<Flag> table = [] {
    std::vector<Flag> all = figletFlags();
    for (auto part : {fontAndLayoutFlags, decorationFlags, compositionFlags, outputFlags,
                      sceneFlags, informationFlags}) {
      std::vector<Flag> rows = part();
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }();
  return table;
}

Result<CliOptions> parseArguments(const std::vector<std::string>& args) {
  CliOptions options;
  bool onlyWords = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyWords || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && std::isdigit(static_cast<unsigned char>(arg[1])))) {
      options.words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyWords = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::size_t eq = arg.find('=');
      const std::string spelled = arg.substr(0, eq);
      const Flag* flag = findFlag(std::string_view(spelled).substr(2), 0);
      std::optional<std::string> value;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      }
      if (Result<void> applied = applyFlag(flag, spelled, value, args, i, options); !applied) {
        return applied.error();
      }
      continue;
    }
    // Short flags may be bundled ("-kt"); one that takes a value takes the rest of the word, or
    // the next word ("-fStandard", "-f Standard").
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const std::string spelled = std::string("-") + arg[at];
      const Flag* flag = findFlag({}, arg[at]);
      std::optional<std::string> value;
      if (flag && flag->takesValue && at + 1 < arg.size()) {
        value = arg.substr(at + 1);
        at = arg.size();
      }
      if (Result<void> applied = applyFlag(flag, spelled, value, args, i, options); !applied) {
        return applied.error();
      }
    }
  }
  if (options.greets && (options.generation.width < 10 || options.generation.width > 1000)) {
    return Error{"Invalid width for --greets: " + std::to_string(options.generation.width) +
                 ". Greets are laid out 10 to 1000 columns wide."};
  }
  if (options.templateId && options.compositionFile) {
    return Error{"Give either --template or --composition, not both."};
  }
  if (!options.segmentTexts.empty() && !options.templateId && !options.compositionFile) {
    return Error{"--segment changes a segment of a --template or --composition; give one."};
  }
  if (options.format.kind == "png" && !options.output) {
    return Error{"--format png writes an image: add --output FILE.png."};
  }
  if (options.generation.border == "custom" && !options.generation.customBorderChars) {
    return Error{"The custom frame needs its characters: add --border-chars with six characters."};
  }
  return options;
}

}  // namespace quillon::cli
