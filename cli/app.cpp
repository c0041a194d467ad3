#include "cli/app.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/font_choice.h"
#include "cli/options.h"
#include "core/common/utf8.h"
#include "core/fonts/catalogue.h"
#include "core/fonts/layout.h"
#include "core/generate/options.h"

namespace quillon::cli {

namespace {

constexpr int kUsageError = 2;

std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i ? " " : "") + words[i];
  }
  return text;
}

std::string readAll(std::istream& in) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
  }
  return text;
}

int fail(Streams& streams, const std::string& message) {
  streams.err << "quillon-cli: " << message << "\n";
  return kUsageError;
}

Result<std::string> renderArt(const std::string& text, const CliOptions& options) {
  Result<std::string> font = prepareFont(options.font);
  if (!font) {
    return font.error();
  }
  Result<std::string> art = fonts::renderText(
      text, {*font, options.horizontalLayout, options.verticalLayout, options.width});
  if (!art) {
    return art.error();
  }
  if (options.padding > 0) {
    return generate::padArt(*art, options.padding);
  }
  return art;
}

}  // namespace

int runCli(const std::vector<std::string>& args, Streams streams) {
  Result<CliOptions> parsed = parseArguments(args);
  if (!parsed) {
    return fail(streams, parsed.error().message);
  }
  const CliOptions& options = *parsed;
  if (options.help) {
    streams.out << usageText();
    return 0;
  }
  if (options.version) {
    streams.out << "quillon-cli " << QUILLON_VERSION << "\n";
    return 0;
  }
  if (options.listFonts) {
    for (std::string_view id : fonts::fontAssetIds()) {
      streams.out << id << "\n";
    }
    return 0;
  }

  const std::string text =
      sanitizeUtf8(options.words.empty() ? readAll(streams.in) : joinWords(options.words));
  Result<std::string> art = renderArt(text, options);
  if (!art) {
    return fail(streams, art.error().message);
  }
  if (options.output) {
    std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
    file << *art;
    file.close();
    if (!file) {
      return fail(streams, "Cannot write '" + *options.output +
                               "'. Check that its folder exists and is writable.");
    }
    return 0;
  }
  streams.out << *art << "\n";
  return 0;
}

}  // namespace quillon::cli
