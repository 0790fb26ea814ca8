// Opens a program's help pages beside it in the desktop's browser, by topic or the contents.
#include "shared/HelpPages.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/DesktopOpen.h"

std::filesystem::path HelpPage(const std::filesystem::path& folder, std::optional<int> topic) {
    if (topic) {
        const std::filesystem::path page = folder / ("topic-" + std::to_string(*topic) + ".html");
        std::error_code ignored;
        if (std::filesystem::exists(page, ignored)) return page;
    }
    // A topic without a page of its own is found from the contents.
    return folder / "index.html";
}

bool OpenHelpPage(const std::filesystem::path& folder, std::optional<int> topic, const std::string& caption) {
    const std::filesystem::path page = HelpPage(folder, topic);
    std::error_code ignored;
    if (!std::filesystem::exists(page, ignored)) {
        qv::messages().inform("Cannot find the help file " + page.string() + ".", caption, qv::MessageIcon::Warning);
        return false;
    }
    const qv::StartResult started = qv::openWithDesktop(page.string());
    if (!started.started()) {
        qv::messages().inform("Cannot open the help file " + page.string() + ".", caption, qv::MessageIcon::Warning);
        return false;
    }
    return true;
}
