// Lists the format files of one kind beside the program and finds one by its name.
#include "qvimpexp/core/FormatList.h"

#include <algorithm>

std::vector<std::string> ListFormats(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overloads, a folder that is missing or cannot be read ends the loop and
    // gives an empty list instead of an exception.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        // The extension is compared with its dot and in its exact letter case.
        if (file.extension() == extension && it->is_regular_file(ec)) names.push_back(file.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::filesystem::path> FormatFile(const std::filesystem::path& folder, const std::string& name,
                                                const std::string& extension) {
    const std::vector<std::string> names = ListFormats(folder, extension);
    // The name must equal a listed one exactly. Listed names are bare file stems, so a name
    // carrying a folder part matches none.
    if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
    return folder / (name + extension);
}
