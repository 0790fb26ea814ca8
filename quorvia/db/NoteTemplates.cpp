// Template files: folder rule, file names and the note writer.
#include "quorvia/db/NoteTemplates.h"

#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/ArchivedText.h"

#include <fstream>

namespace fs = std::filesystem;

// The setting wins, then the folder of the open database's file, then databaseFolder when no path
// is known. "/data/billing.db" gives "/data/"; if all of this yields nothing the result is "/".
std::string TemplateFolder() {
    std::string folder = GetProfileString("Defaults", "Memorized Claims Path", "");
    if (folder.empty()) {
        const std::string& database = Program().databasePath;
        folder = database.empty() ? Program().databaseFolder : fs::path(database).parent_path().string();
    }
    if (folder.empty()) return "/";
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

std::optional<fs::path> TemplateFile(const std::string& folder, std::string_view name, std::string_view extension) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos) {
        return std::nullopt;
    }
    // The extension is appended, not exchanged, so "visit.1" with ".qvn" becomes "visit.1.qvn".
    return fs::path(folder) / (std::string(name) + std::string(extension));
}

std::string NoteWithLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // Skips the LF of a CR LF pair so that it counts as one break: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string NoteWithCrLf(std::string_view text) {
    std::string out;
    // Reducing to LF first keeps an existing CR LF from turning into CR CR LF.
    for (char c : NoteWithLf(text)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool WriteNoteTemplate(const fs::path& file, std::string_view note) {
    const std::string bytes = encodeArchivedText(NoteWithCrLf(note));
    fs::path partial = file;
    // Written beside the target, so the rename stays within one folder and an older template
    // survives a failed write.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings a write error, such as a full disk, to light before the old file is
        // replaced.
        out.flush();
        if (!out) {
            // Closed first because Windows does not delete a file that is still open; the
            // enclosing block closes it before the rename for a similar reason.
            out.close();
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(partial, file, error);
    if (error) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}
