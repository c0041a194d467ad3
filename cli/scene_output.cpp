/*
 * Turns the parsed flags and the finished art into one request to the core's scene builder, whose
 * result, error included, is returned unchanged.
 */
#include "cli/scene_output.h"

#include <array>
#include <ctime>

#include "core/generate/options.h"

namespace quillon::cli {

bool isSceneFormat(std::string_view kind) {
  return output::findSceneFormat(kind) != nullptr;
}

std::string todayAsSauceDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time the date is left empty rather than failing the export.
  if (localtime_r(&now, &local) == nullptr) {
    return "";
  }
  std::array<char, 16> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y%m%d", &local);
  return std::string(text.data(), n);
}

Result<output::SceneFile> buildSceneOutput(const CliOptions& options, std::string_view art) {
  output::SceneOptions scene;
  scene.release = {options.sauceTitle, options.sauceAuthor, options.sauceGroup,
                   options.sauceDate.value_or(todayAsSauceDate())};
  scene.sauce = options.sauce;
  scene.themeId = options.format.ansiTheme;
  // The style stays unset when the rainbow is off, so the builder can tell plain art from rainbow
  // art.
  if (generate::isOn(options.generation.effects.rainbow)) {
    scene.rainbowStyle = generate::rainbowStyleOf(options.generation.effects);
  }
  return output::buildSceneFile(art, options.format.kind, scene);
}

}  // namespace quillon::cli
