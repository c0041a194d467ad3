// GenerationOptions and EffectSettings to and from plain JavaScript objects. An absent or
// wrongly typed key is simply absent, so a stored or hand-made object never breaks the core.
#pragma once

#include "core/generate/options.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {

generate::EffectSettings effectsFromJs(const val& object);
val effectsToJs(const generate::EffectSettings& effects);

generate::PartialGenerationOptions partialOptionsFromJs(const val& object);
val optionsToJs(const generate::GenerationOptions& options);

}  // namespace quillon::wasm
