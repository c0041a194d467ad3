/*
 * Stores the ready-made templates as views of string literals and turns an entry into a
 * composition that owns its strings. A caller picks an entry from the table or by id through
 * `findTemplate`, then passes it to `templateComposition` with its own id counter. The segment
 * lists are separate arrays because they differ in length and the table holds only spans of them;
 * they therefore need static storage.
 */
#include "core/compose/templates.h"

#include <algorithm>
#include <string>

namespace quillon::compose {

namespace {

// The values are text, font, border, shadow and padding, in that order. Those left out take the
// defaults of `TemplateSegment`: no border, no shadow, padding 0.
constexpr TemplateSegment FileIdDiz[] = {
    {"Title", "Calvin S", "ascii"},
    {"v1.0 - Description", "Stick Letters"},
};
constexpr TemplateSegment NfoHeader[] = {
    {"GROUP", "Bloody", "none", true, 1},
    {"Release Name v1.0", "Speed"},
    {"Date: 2025 | Type: App | OS: Win", "4Max"},
};
// To give "BBS NAME" its padding, the border and shadow before it have to be written out, even at
// their default values.
constexpr TemplateSegment BbsHeader[] = {
    {"Welcome To", "Speed"},
    {"BBS NAME", "Fire Font-k", "none", false, 1},
    {"SysOp: Name | Nodes: 4 | Est. 1994", "4Max"},
};
constexpr TemplateSegment Cracktro[] = {
    {"CRACKED BY", "AMC Razor"},
    {"GROUP", "Rammstein", "none", true, 1},
    {"Game Name (c) Publisher", "Small Slant"},
};
constexpr TemplateSegment ReleaseInfo[] = {
    {"Release Title", "ANSI Shadow", "none", false, 1},
    {"by Author Name", "Small Shadow"},
    {"2025 | Platform | Type", "4Max"},
    {"Description goes here", "Lean"},
};
constexpr TemplateSegment DemopartyInvite[] = {
    {"PARTY NAME", "Fire Font-s", "none", false, 1},
    {"2025 Edition", "Def Leppard"},
    {"Date: Dec 27-29 | City, Country", "Small Shadow"},
    {"compo.demo.wild.gfx.music", "4Max"},
};
constexpr TemplateSegment AsciiCollection[] = {
    {"COLLECTION", "Graffiti", "none", false, 1},
    {"by Artist", "Poison"},
    {"Released at PartyName 2025", "Small Slant"},
};
constexpr TemplateSegment C64Intro[] = {
    {"GROUP", "Chunky", "block", false, 1},
    {"PRESENTS", "Rectangles"},
    {"Title Name", "Ogre", "none", true},
    {"Code: XX  Gfx: XX  Sfx: XX", "Electronic"},
};

}  // namespace

// The size is fixed in the header too. A ninth entry without a new size does not compile, but a
// removed one would leave an empty template at the end.
const std::array<CompositionTemplate, 8> CompositionTemplates = {{
    {"file-id-diz", "FILE_ID.DIZ", "BBS file description (ASCII only, max 45 chars, max 10 lines)",
     "BBS", TemplateConstraints{45, 10, true}, FileIdDiz, "none", "none", 0, std::nullopt},
    {"nfo-header", "NFO Header", "Scene group NFO with bold logo and release info", "Scene",
     std::nullopt, NfoHeader, "shade", "nfo", 1, std::nullopt},
    {"bbs-header", "BBS Header", "Old-school BBS welcome screen with shade border", "BBS",
     std::nullopt, BbsHeader, "none", "shade", 1, std::nullopt},
    {"cracktro", "Cracktro", "Classic cracktro screen with block border", "Scene", std::nullopt,
     Cracktro, "blank", "block", 1, std::nullopt},
    {"release-info", "Release Info", "Structured release with title/author/date", "Scene",
     std::nullopt, ReleaseInfo, "dashed", "double", 1, std::nullopt},
    {"demoscene-invite", "Demoparty Invite", "Party invitation with fire header and shade border",
     "Scene", std::nullopt, DemopartyInvite, "shade", "shade-heavy", 1, std::nullopt},
    {"ascii-colly", "ASCII Collection", "Multi-style ASCII art collection header", "Scene",
     std::nullopt, AsciiCollection, "single", "wings", 1, "ASCII COLLY"},
    {"c64-intro", "C64 Intro", "Commodore 64 style intro screen", "Retro", std::nullopt, C64Intro,
     "blank", "pipe", 1, std::nullopt},
}};

// The id must match exactly, case included; otherwise the result is null. The pointer leads into
// the constant table, so it stays valid and nobody has to free it.
const CompositionTemplate* findTemplate(std::string_view id) {
  auto found = std::find_if(CompositionTemplates.begin(), CompositionTemplates.end(),
                            [id](const CompositionTemplate& t) { return t.id == id; });
  return found == CompositionTemplates.end() ? nullptr : &*found;
}

// Each segment advances the caller's counter, so a three-segment template loaded at 40 takes
// seg-40 to seg-42 and the next load starts at seg-43.
Composition templateComposition(const CompositionTemplate& tmpl, SegmentIdCounter& ids) {
  Composition composition;
  for (const TemplateSegment& s : tmpl.segments) {
    SegmentOverrides overrides;
    overrides.border = std::string(s.border);
    overrides.shadow = s.shadow;
    overrides.padding = s.padding;
    composition.segments.push_back(
        makeSegment(ids, std::string(s.text), std::string(s.font), overrides));
  }
  composition.separator = tmpl.separator;
  // The table has no alignment column, so a template with another alignment would need a new
  // field.
  composition.alignment = "center";
  composition.outerBorder = tmpl.outerBorder;
  composition.outerPadding = tmpl.outerPadding;
  // Without a title the field keeps the composition's default, so an absent title does not turn
  // into an empty one.
  if (tmpl.outerBorderTitle) {
    composition.outerBorderTitle = std::string(*tmpl.outerBorderTitle);
  }
  return composition;
}

}  // namespace quillon::compose
