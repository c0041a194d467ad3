// The scene formats on the command line: the file body with the record the flags describe.
#pragma once

#include <string>
#include <string_view>

#include "cli/options.h"
#include "core/common/result.h"
#include "core/output/scene_formats.h"

namespace quillon::cli {

// "nfo", "asc", "diz", "ans" and "irc".
bool isSceneFormat(std::string_view kind);

// Today's local date as CCYYMMDD, for the SAUCE record.
std::string todayAsSauceDate();

// The body of the chosen scene format, from the art as it is shown.
Result<output::SceneFile> buildSceneOutput(const CliOptions& options, std::string_view art);

}  // namespace quillon::cli
