// quillon-cli(1), written from the flag table as --help is, so that the page cannot miss,
// misname or misdescribe a flag. Each flag is a .TP entry: its spellings in bold, its value's
// name in italics, the description as one paragraph that man fills to the reader's width.
#include <string>
#include <string_view>

#include "cli/flag_table.h"
#include "cli/options.h"

namespace quillon::cli {

namespace {

// Text made safe for roff: backslashes and hyphens escaped (a bare "-" may be printed as a
// hyphen, which cannot be copied into a shell), a leading dot or quote kept from being read as
// a request.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
    out.insert(0, "\\&");
  }
  return out;
}

// "-f, --font FONT" as "\fB\-f\fR, \fB\-\-font\fR \fIFONT\fR": the spellings bold, the rest
// (the value's name) in italics, commas plain.
std::string flagLabel(std::string_view label) {
  std::string out;
  while (!label.empty()) {
    const std::size_t space = label.find(' ');
    std::string_view word = label.substr(0, space);
    label = space == std::string_view::npos ? std::string_view() : label.substr(space + 1);
    const bool comma = word.ends_with(',');
    if (comma) {
      word.remove_suffix(1);
    }
    out += word.starts_with('-') ? "\\fB" : "\\fI";
    out += roff(word);
    out += "\\fR";
    if (comma) {
      out += ',';
    }
    if (!label.empty()) {
      out += ' ';
    }
  }
  return out;
}

// The help's lines joined into one paragraph.
std::string paragraph(std::string_view description) {
  std::string text(description);
  for (char& c : text) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return roff(text);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

constexpr std::string_view kDescription = R"(.SH DESCRIPTION
.B quillon\-cli
renders
.I TEXT
(or, without
.IR TEXT ,
standard input) as ASCII art with the FIGlet and TOIlet fonts and the frames, shadows and
effects of the desktop program
.BR quillon (1):
the same settings give the same art in both.
The short options are figlet's, with figlet's meanings;
.B \-F
and
.B \-E
are toilet's.
Besides the 194 built\-in fonts, any FIGlet (.flf) or TOIlet (.tlf) font file is read, also
zipped.
.PP
figlet's
.BR \-o ", " \-p " and " \-s
are layout and paragraph options here: the output file, the padding and the shadow are
.BR \-\-output ", " \-\-padding " and " \-\-shadow .
)";

constexpr std::string_view kClosing = R"(.SH ENVIRONMENT
.TP
.B NO_COLOR
When set and not empty,
.B \-\-color auto
draws no colour.
.TP
.B COLORTERM
The default of
.BR \-\-color\-depth :
24 bits when it is truecolor or 24bit, else 8.
.SH EXIT STATUS
0 on success; 2 on a usage, input or output error, with a message on standard error that says
what to do.
Characters a font lacks and invalid UTF\-8 are left out with a warning on standard error.
.SH EXAMPLES
.TP
.B quillon\-cli Hello
"Hello" in the default font, "Stronger Than All".
.TP
.B quillon\-cli \-f slant \-w 60 \-c "Greetings to all"
A catalogue font, wrapped at 60 columns, each line centred.
.TP
.B quillon\-cli \-f Standard \-\-border double \-\-shadow drop Hello
A framed art with a drop shadow.
.TP
.B quillon\-cli \-\-template nfo\-header \-\-segment 1:GROUP \-\-output group.nfo
A composition from a template, its first segment's text replaced, written to a file.
.TP
.B quillon\-cli \-\-format png \-\-output hello.png Hello
The art as a PNG image.
.TP
.B quillon\-cli \-\-wall Hi
"Hi" in every catalogue font.
.SH SEE ALSO
.BR quillon (1),
.BR figlet (6),
.BR toilet (1)
)";

}  // namespace

std::string manualPage(std::string_view version, std::string_view date) {
  std::string page = ".TH QUILLON-CLI 1 \"" + std::string(date) + "\" \"quillon\\-cli " +
                     std::string(version) + "\" \"User Commands\"\n";
  page +=
      ".SH NAME\n"
      "quillon\\-cli \\- ASCII art from FIGlet and TOIlet fonts, with figlet's options\n"
      ".SH SYNOPSIS\n"
      ".B quillon\\-cli\n"
      "[\\fIoptions\\fR] [\\fB\\-\\-\\fR] [\\fITEXT\\fR...]\n";
  page += kDescription;
  for (const HelpHeading& heading : kHelpHeadings) {
    page += ".SH " + upper(heading.title) + "\n";
    for (const Flag& flag : flagTable()) {
      if (flag.section == heading.section && !flag.label.empty()) {
        page += ".TP\n" + flagLabel(flag.label) + "\n" + paragraph(flag.description) + "\n";
      }
    }
  }
  page += kClosing;
  return page;
}

}  // namespace quillon::cli
