#include "core/output/scene_formats.h"

#include "core/output/dos_ansi.h"
#include "core/output/irc_text.h"

namespace quillon::output {

const SceneFormat* findSceneFormat(std::string_view id) {
  for (const SceneFormat& format : SceneFormats) {
    if (format.id == id) {
      return &format;
    }
  }
  return nullptr;
}

FileFilter sceneFileFilter(const SceneFormat& format) {
  return FileFilter{std::string(format.filterName), {std::string(format.extension)}};
}

Result<SceneFile> buildSceneFile(std::string_view art,
                                 std::string_view formatId,
                                 const SceneOptions& options) {
  const SceneFormat* format = findSceneFormat(formatId);
  if (format == nullptr) {
    return Error{"Unknown scene format: " + std::string(formatId)};
  }
  const AnsiTheme* theme = findAnsiTheme(options.themeId);
  if (theme == nullptr) {
    return Error{"Unknown ANSI theme: " + std::string(options.themeId)};
  }
  const bool sauce = options.sauce.value_or(format->sauceByDefault);
  if (format->id == "nfo") {
    return buildNfo(art, options.release, sauce);
  }
  if (format->id == "asc") {
    return buildAsc(art, options.release, sauce);
  }
  if (format->id == "diz") {
    return buildDiz(art, options.release, sauce);
  }
  if (format->id == "ans") {
    return buildDosAnsi(art, *theme, options.release, sauce);
  }
  return SceneFile{buildIrc(art, *theme, options.rainbowStyle), {}};
}

}  // namespace quillon::output
