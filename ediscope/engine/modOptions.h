// The analyzer's settings object: the main program's defaults, which the analyzer reads.
#pragma once

#include "shared/ProgramSettings.h"

#include <memory>

namespace modOptions {

// Creates the process-wide settings object over the current user's
// SOFTWARE\Orvel Consulting\Quorvia\Defaults. A failure is shown as
// "modOptions: CreateProgramSettings: " and its description.
void CreateProgramSettings();
// The object CreateProgramSettings made, or null before it ran.
std::shared_ptr<CProgramSettings> ProgramSettings();

}  // namespace modOptions
