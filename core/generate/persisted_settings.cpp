#include "core/generate/persisted_settings.h"

namespace quillon::generate {

namespace {

void dropOutside(std::optional<int>& value, int min, int max) {
  if (value && (*value < min || *value > max)) {
    value.reset();
  }
}

}  // namespace

std::string restoredText(std::optional<std::string_view> stored) {
  return stored && !stored->empty() ? std::string(*stored) : std::string(DefaultText);
}

GenerationOptions restoredOptions(std::optional<std::string_view> storedFont,
                                  const std::optional<PartialGenerationOptions>& storedOptions) {
  GenerationOptions out = DefaultGenerationOptions;
  if (storedFont && !storedFont->empty()) {
    out.font = std::string(*storedFont);
  }
  if (storedOptions) {
    PartialGenerationOptions layer = *storedOptions;
    layer.font.reset();
    dropOutside(layer.width, MinWidthOption, MaxWidthOption);
    dropOutside(layer.padding, MinPaddingOption, MaxPaddingOption);
    out = mergeOptions(out, layer);
  }
  return out;
}

}  // namespace quillon::generate
