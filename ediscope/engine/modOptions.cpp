// The process-wide settings object of the analyzer.
#include "ediscope/engine/modOptions.h"

#include "ediscope/engine/AppVersion.h"
#include "platform/messages/MessageService.h"

namespace modOptions {

namespace {

// Holds an empty pointer until CreateProgramSettings succeeds.
std::shared_ptr<CProgramSettings>& settings() {
    static std::shared_ptr<CProgramSettings> object;
    return object;
}

}  // namespace

void CreateProgramSettings() {
    try {
        // The new object is complete before it is assigned, so an exception leaves the earlier
        // settings in place.
        settings() = std::make_shared<CProgramSettings>(MainProgramDefaults());
    } catch (const std::exception& error) {
        qv::Message message;
        message.text = std::string("modOptions: CreateProgramSettings: ") + error.what();
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
    }
}

// Returns a shared pointer by value, so a caller's settings stay alive if they are replaced
// meanwhile.
std::shared_ptr<CProgramSettings> ProgramSettings() {
    return settings();
}

}  // namespace modOptions
