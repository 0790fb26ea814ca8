// Reads, parses and atomically rewrites the settings files described in SettingsStore.h.
//
// Readers take no lock: a writer never changes the file in place but renames a complete new file
// over it, so a reader opens either the old or the new file, never a half-written one (also on a
// folder that the reader may not write, such as the machine folder). Writers serialise on an
// exclusive flock of a lock file beside the data file and re-read the data under that lock, so
// a change another process made meanwhile is never lost.
#include "platform/settings/SettingsStore.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/UserFolders.h"
#include "platform/types/FileDescriptor.h"
#include "platform/types/TextScan.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

namespace qv {

namespace {

namespace fs = std::filesystem;

// Name of the data file inside the root's folder. The lock, temporary and damaged-copy names are
// built by adding an ending to it, so changing it moves them as well.
constexpr const char* kDataFileName = "registry.ini";
constexpr const char* kFolderName = "orvel-suite";

using qv::textscan::equalsIgnoringCase;
using qv::textscan::startsWithIgnoringCase;

// An unset variable and one set to nothing both come back as empty text, so callers need one test.
// The null check matters because a std::string must not be built from a null pointer.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A folder taken from an environment variable is used as it stands, while the default locations
// get kFolderName added. For the current user the result is empty when userConfigFolder() gives
// nothing.
fs::path rootFolder(SettingsRoot root) {
    if (root == SettingsRoot::LocalMachine) {
        std::string folder = environment("QV_MACHINE_SETTINGS_DIR");
        return folder.empty() ? fs::path("/etc") / kFolderName : fs::path(folder);
    }
    std::string folder = environment("QV_USER_SETTINGS_DIR");
    if (!folder.empty()) return folder;
    const fs::path config = userConfigFolder();
    return config.empty() ? fs::path() : config / kFolderName;
}

// Adds the ending to the whole name and does not replace the extension: "registry.ini" with
// ".lock" gives "registry.ini.lock". The result stays in the same folder, which the rename in
// replaceFile relies on, as a rename cannot cross file systems.
fs::path siblingFile(const fs::path& file, const std::string& ending) {
    return fs::path(file.string() + ending);
}

// Length of the UTF-8 sequence that starts at pos, or 0 when the bytes there are not UTF-8
// (overlong forms and surrogates included).
std::size_t utf8Length(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The range allowed for the second byte. It is narrowed for four lead bytes: E0 and F0 to shut
    // out overlong forms, ED to shut out surrogates, F4 to stop at U+10FFFF. So E2 82 AC gives 3,
    // while ED A0 80 gives 0 because A0 is above 9F.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, since a sequence cut off by the end of the text would
    // otherwise be read past its end.
    if (pos + length > text.size()) return 0;
    if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
    return length;
}

// Covers ASCII control characters, tab and line breaks among them; parseTree makes its own
// exception for tab.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Key paths go into headers unescaped so that a person can read them; they must be plain text.
bool isWritableKeyPath(std::string_view key) {
    // Steps a whole sequence at a time, so continuation bytes are not mistaken for lead bytes. A
    // line break in a path would split its header over two lines, and parseTree would then call
    // the whole file damaged. The empty path passes.
    for (std::size_t i = 0; i < key.size();) {
        if (isControl(static_cast<unsigned char>(key[i]))) return false;
        std::size_t length = utf8Length(key, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Any byte string survives quoting: bytes that are not UTF-8 text become \xHH.
std::string quote(std::string_view raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        std::size_t length = utf8Length(raw, i);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            // Escapes a single byte and goes on with the next, so a broken sequence is taken apart
            // byte by byte. A lone byte E9 becomes \xE9: the high half 14 picks 'E', the low half
            // 9 picks '9'.
            out += "\\t";
        } else if (isControl(c) || length == 0) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
            length = 1;
        } else {
            out.append(raw.substr(i, length));
            // Copies the sequence whole and skips the ++i below, which serves the branches that
            // consume one byte.
            i += length;
            continue;
        }
        ++i;
    }
    out += '"';
    return out;
}

// Gives -1 for a character that is no hex digit, which unquote tests for. Both letter cases are
// read, though quote writes capitals.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at line[pos] == '"'; leaves pos behind the closing quote.
bool unquote(std::string_view line, std::size_t& pos, std::string& out, std::string& problem) {
    out.clear();
    // The first ++pos steps over the opening quote. On failure pos and out are left part-way, so
    // the caller must go by the result.
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves nothing to escape; the loop ends and the text
        // counts as unclosed.
        if (++pos >= line.size()) break;
        switch (line[pos]) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // Each digit is checked against the end of the line before it is read, and a
                // missing one counts as a bad one.
                const int high = pos + 1 < line.size() ? hexDigit(line[pos + 1]) : -1;
                const int low = pos + 2 < line.size() ? hexDigit(line[pos + 2]) : -1;
                if (high < 0 || low < 0) {
                    problem = "\\x is not followed by two hexadecimal digits";
                    return false;
                }
                out += static_cast<char>(high * 16 + low);
                // Leaves pos on the second digit; the loop's own ++pos then moves past it. For
                // \xE9 the byte added is 14 * 16 + 9 = 233.
                pos += 2;
                break;
            }
            default:
                problem = std::string("unknown escape \\") + line[pos];
                return false;
        }
    }
    problem = "a quoted text has no closing quote";
    return false;
}

// The name keeps the spelling it was first stored with; a later write in another letter case
// changes the value and not the name.
struct StoredValue {
    std::string name;
    SettingsValue value;
};

// One [key] header with its values in file order. The tree is a flat list of whole paths, so a
// parent key need not have an entry of its own.
struct StoredKey {
    std::string path;
    std::vector<StoredValue> values;
};

using Tree = std::vector<StoredKey>;

// The return type follows the tree's constness, and the front() inside decltype is not evaluated,
// so an empty tree is fine. The pointer points into the vector and is no longer valid once a key
// is added. Null means no such key.
template <typename TreeType>
auto findKey(TreeType& tree, std::string_view path) -> decltype(&tree.front()) {
    for (auto& key : tree)
        if (equalsIgnoringCase(key.path, path)) return &key;
    return nullptr;
}

// Works like findKey, within one key. The pointer lasts until the key's values are added to or
// erased.
template <typename KeyType>
auto findValue(KeyType& key, std::string_view name) -> decltype(&key.values.front()) {
    for (auto& value : key.values)
        if (equalsIgnoringCase(value.name, name)) return &value;
    return nullptr;
}

// Returns a view into the caller's text, so nothing is copied and the text must outlive the
// result. Spaces and tabs are the characters removed.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Parses one value line ("name"=... ) into value; returns a problem text on failure.
std::optional<std::string> parseValueLine(std::string_view line, StoredValue& value) {
    // Expects a line parseTree has already trimmed, so spaces at its end need no handling here.
    std::string problem;
    std::size_t pos = 0;
    if (line.empty() || line[0] != '"') return "a line is neither a [key] header nor a \"name\"=value";
    if (!unquote(line, pos, value.name, problem)) return problem;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '=') return "the value name is not followed by '='";
    ++pos;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos < line.size() && line[pos] == '"') {
        std::string text;
        if (!unquote(line, pos, text, problem)) return problem;
        // Nothing may follow the value, not even a comment: "a"="b" # note is a fault.
        if (pos != line.size()) return "text follows the closing quote";
        value.value = std::move(text);
        return std::nullopt;
    }
    std::int32_t number = 0;
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    // from_chars skips no spaces and takes a leading '-' but no '+'. The checks below refuse an
    // empty value, a number out of range such as 2147483648, and leftovers: 0x10 stops after the
    // 0, so end is not last.
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc() || end != last)
        return "the value is neither a quoted text nor a 32-bit integer";
    value.value = number;
    return std::nullopt;
}

// Fills tree from the file's bytes; returns a description of the first fault, if any.
std::optional<std::string> parseTree(std::string_view bytes, Tree& tree) {
    // Some editors put a UTF-8 byte order mark at the start; left in place it would become part of
    // the first line and spoil it.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    StoredKey* current = nullptr;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        // The last line may lack a line end: find then gives npos, substr takes the rest, and
        // remove_prefix empties the view, which ends the loop.
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Accepts files saved with CR LF line ends. A carriage return elsewhere in the line is
        // caught below as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto fault = [&](const std::string& what) {
            return "line " + std::to_string(lineNumber) + ": " + what;
        };
        // Runs before comments are skipped, so a bad byte in a comment makes the file damaged too.
        for (std::size_t i = 0; i < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (isControl(c) && c != '\t') return fault("a control character that is not text");
            const std::size_t length = utf8Length(line, i);
            if (length == 0) return fault("bytes that are not UTF-8 text");
            i += length;
        }

        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 2) return fault("a [key] header has no closing ']'");
            const std::string_view path = line.substr(1, line.size() - 2);
            // A header that repeats an earlier path, in whatever letter case, goes on filling that
            // key, so a key's values may be spread over several places. Saving gathers them under
            // one header.
            current = findKey(tree, path);
            if (!current) {
                tree.push_back(StoredKey{std::string(path), {}});
                // Taken after push_back, which may move the keys already in the vector; current is
                // looked up again at the next header.
                current = &tree.back();
            }
            continue;
        }
        if (!current) return fault("a value stands before the first [key] header");
        StoredValue value;
        if (auto problem = parseValueLine(line, value)) return fault(*problem);
        if (findValue(*current, value.name))
            return fault("the value \"" + value.name + "\" stands twice in its key");
        current->values.push_back(std::move(value));
    }
    return std::nullopt;
}

// Writes text that parseTree reads back to the same tree. Paths go out unquoted, which is why
// write checks them with isWritableKeyPath first. Numbers stay unquoted so that their type
// survives: 42 returns as an integer, "42" as text.
std::string formatTree(const Tree& tree, SettingsRoot root) {
    std::string text = root == SettingsRoot::CurrentUser
                           ? "# Settings of the Quorvia suite for this user.\n"
                           : "# Settings of the Quorvia suite for every user of this machine.\n";
    text +=
        "# [key path] opens a key; \"name\"=\"text\" and \"name\"=number are its values.\n"
        "# In quotes: \\\\ \\\" \\n \\r \\t \\xHH. Comments are not kept when a program saves.\n";
    for (const StoredKey& key : tree) {
        text += "\n[" + key.path + "]\n";
        for (const StoredValue& value : key.values) {
            text += quote(value.name) + "=";
            if (const auto* number = std::get_if<std::int32_t>(&value.value))
                text += std::to_string(*number);
            else
                text += quote(std::get<std::string>(value.value));
            text += '\n';
        }
    }
    return text;
}

// The four cases matter to modify: Missing starts a new file, Read is edited, Damaged is copied
// aside before it is replaced, and Unreadable stops the write.
enum class FileState { Missing, Read, Damaged, Unreadable };

// What one load found. The raw bytes are kept beside the tree so that a damaged file can be copied
// exactly, and the mode so that a rewrite keeps the file's permissions.
struct LoadedFile {
    FileState state = FileState::Missing;
    std::string bytes;
    Tree tree;
    std::string problem;
    mode_t mode = 0;
};

LoadedFile load(const fs::path& file) {
    LoadedFile loaded;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        // Only a file that does not exist counts as Missing. Other failures, such as a denied
        // permission, must not look like an empty store, or a write would replace the file.
        loaded.state = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        return loaded;
    }
    struct stat info{};
    // A folder can also be opened for reading, so a successful open does not yet prove that this
    // is an ordinary file.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        loaded.state = FileState::Unreadable;
        return loaded;
    }
    loaded.mode = info.st_mode & 07777;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the read before it gave any data; the read is simply tried
            // again.
            if (errno == EINTR) continue;
            loaded.state = FileState::Unreadable;
            return loaded;
        }
        loaded.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    if (auto problem = parseTree(loaded.bytes, loaded.tree)) {
        loaded.state = FileState::Damaged;
        loaded.problem = *problem;
        // Drops the keys parsed before the fault, so a damaged file reads as empty and not as half
        // of its settings.
        loaded.tree.clear();
    } else {
        loaded.state = FileState::Read;
    }
    return loaded;
}

// Tells the user once per process and file; the caller holds no lock, since a dialog may wait.
void reportDamage(const fs::path& file, const std::string& problem) {
    static std::mutex guard;
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> lock(guard);
        // The file is marked as reported before the message is shown, and guard is released at the
        // end of this block, so another thread neither repeats the message nor waits for the
        // dialog.
        if (!reported.insert(file.string()).second) return;
    }
    messages().inform("The settings file \"" + file.string() + "\" is damaged (" + problem +
                          "). Its settings are ignored. When a setting is next saved, the damaged "
                          "file is kept beside it under a name beginning \"" +
                          file.filename().string() + ".damaged\".",
                      "Settings", MessageIcon::Warning);
}

// An empty path or an unreadable file gives an empty tree without a message, so the reading
// methods find nothing there and report nothing.
LoadedFile loadForReading(SettingsRoot root) {
    const fs::path file = SettingsStore(root).file();
    if (file.empty()) return {};
    LoadedFile loaded = load(file);
    if (loaded.state == FileState::Damaged) reportDamage(file, loaded.problem);
    return loaded;
}

// A write may take fewer bytes than asked; the rest is sent in further rounds. On failure part of
// the data may already be in the file.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Never overwrites an earlier copy: "registry.ini.damaged", then ".damaged.2", ".damaged.3"...
bool keepDamagedCopy(const fs::path& file, std::string_view bytes, mode_t mode) {
    for (int number = 1; number < 1000; ++number) {
        const std::string ending = number == 1 ? ".damaged" : ".damaged." + std::to_string(number);
        FileDescriptor fd(::open(siblingFile(file, ending).c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd.valid()) {
            // O_EXCL makes the open fail when the name is taken, so the test and the creation are
            // one step and the next number is tried. After 999 taken names the function gives up,
            // and modify then leaves the damaged file in place.
            if (errno == EEXIST) continue;
            return false;
        }
        // The copy must be on disk before modify replaces the original, so a failed sync or close
        // also counts as not kept.
        return writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
    }
    return false;
}

// Swaps in the complete new text by rename. On failure the old file stays as it was. The caller
// must hold the lock.
bool replaceFile(const fs::path& file, std::string_view text, mode_t mode) {
    // A fixed name is safe: only the holder of the exclusive lock writes it.
    const fs::path temporary = siblingFile(file, ".tmp");
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!fd.valid()) return false;
    // The mode given to open is cut by the umask and ignored when an old temporary file is there,
    // so fchmod sets it exactly. The sync comes before the rename, so that a power cut cannot
    // leave the new name on a file whose data never reached the disk.
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), text) &&
                         ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is done and visible; syncing the folder only makes it survive a power cut.
    FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
    return true;
}

// Unchanged is kept apart from Written because the callers read it differently: for write the
// value is already stored, for deleteValue there was nothing to remove.
enum class Outcome { Failed, Unchanged, Written };

// Applies change to the current tree under the exclusive lock; change returns whether it
// changed anything (nothing is written otherwise).
Outcome modify(SettingsRoot root, const std::function<bool(Tree&)>& change) {
    const fs::path file = SettingsStore(root).file();
    if (file.empty()) return Outcome::Failed;
    std::error_code error;
    // The error is not looked at here, because the next line tests what matters: whether the
    // folder is there now.
    fs::create_directories(file.parent_path(), error);
    if (!fs::is_directory(file.parent_path(), error)) return Outcome::Failed;

    LoadedFile loaded;
    Outcome outcome = Outcome::Failed;
    {
        // flock needs no write access to the lock file, only to open it.
        FileDescriptor lock(
            ::open(siblingFile(file, ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
        if (!lock.valid()) return Outcome::Failed;
        int locked;
        do {
            locked = ::flock(lock.get(), LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) return Outcome::Failed;

        // Read after the lock is taken, so change works on what the last writer left. Loading
        // earlier could bring back old values over that writer's.
        loaded = load(file);
        // An unreadable file is not empty: writing over it would lose what it holds.
        if (loaded.state == FileState::Unreadable) return Outcome::Failed;
        // For a damaged file the tree is empty here, so deleteValue finds nothing and the file
        // stays untouched, while write starts a new tree from its one value.
        if (!change(loaded.tree)) {
            outcome = Outcome::Unchanged;
        } else {
            // A new file for the user is private to that user; the machine's file can be read by
            // others. An existing file keeps its mode.
            const mode_t mode = loaded.state == FileState::Missing
                                    ? (root == SettingsRoot::CurrentUser ? 0600 : 0644)
                                    : loaded.mode;
            // The && below means the original is replaced only once its copy is stored; if copying
            // fails, the outcome stays Failed.
            const bool kept = loaded.state != FileState::Damaged ||
                              keepDamagedCopy(file, loaded.bytes, mode);
            if (kept && replaceFile(file, formatTree(loaded.tree, root), mode))
                outcome = Outcome::Written;
        }
    }  // the lock is released here, before any message can wait for the user
    if (loaded.state == FileState::Damaged) reportDamage(file, loaded.problem);
    return outcome;
}

}  // namespace

std::filesystem::path SettingsStore::file() const {
    try {
        const fs::path folder = rootFolder(root_);
        // Joining the file name to an empty folder would give a relative path, and so a file in
        // the current directory. The empty path tells callers that there is no store.
        return folder.empty() ? fs::path() : folder / kDataFileName;
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<SettingsValue> SettingsStore::read(std::string_view key, std::string_view name) const {
    try {
        const LoadedFile loaded = loadForReading(root_);
        const StoredKey* stored = findKey(loaded.tree, key);
        if (!stored) return std::nullopt;
        const StoredValue* value = findValue(*stored, name);
        if (!value) return std::nullopt;
        // Returns a copy, as the pointer leads into loaded, which ends with this call.
        return value->value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SettingsStore::write(std::string_view key, std::string_view name,
                          const SettingsValue& value) const {
    // Checked before the lock is taken and the file read. The value name needs no such check,
    // because quote can escape whatever bytes it holds.
    if (!isWritableKeyPath(key)) return false;
    try {
        return modify(root_, [&](Tree& tree) {
                   StoredKey* stored = findKey(tree, key);
                   if (!stored) {
                       tree.push_back(StoredKey{std::string(key), {}});
                       stored = &tree.back();
                   }
                   if (StoredValue* existing = findValue(*stored, name)) {
                       // Programs write back values they read at every start and exit; the
                       // same value again is not worth a rewrite and two syncs.
                       if (existing->value == value) return false;
                       existing->value = value;
                   } else {
                       stored->values.push_back(StoredValue{std::string(name), value});
                   }
                   // Unchanged counts as success, since the value asked for is already in the
                   // file.
                   return true;
               }) != Outcome::Failed;
    } catch (const std::exception&) {
        return false;
    }
}

bool SettingsStore::keyExists(std::string_view key) const {
    if (key.empty()) return true;
    try {
        const LoadedFile loaded = loadForReading(root_);
        // The added backslash ties the match to a whole level: for "SOFTWARE\Orvel" a header
        // "SOFTWARE\Orvel\App" counts as below it, but "SOFTWARE\OrvelApp" does not.
        const std::string below = std::string(key) + "\\";
        for (const StoredKey& stored : loaded.tree)
            if (equalsIgnoringCase(stored.path, key) || startsWithIgnoringCase(stored.path, below)) return true;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool SettingsStore::deleteValue(std::string_view key, std::string_view name) const {
    try {
        return modify(root_, [&](Tree& tree) {
                   StoredKey* stored = findKey(tree, key);
                   if (!stored) return false;
                   StoredValue* value = findValue(*stored, name);
                   if (!value) return false;
                   // Turns the pointer into an index and then into the iterator erase needs: for
                   // the third value the difference is 2. The values after it move up and keep
                   // their order.
                   stored->values.erase(stored->values.begin() + (value - stored->values.data()));
                   return true;
               }) == Outcome::Written;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> SettingsStore::valueNames(std::string_view key) const {
    try {
        // The file is read once, so the names belong to one state of it. By the time a name is
        // passed to read, another process may have removed that value.
        const LoadedFile loaded = loadForReading(root_);
        std::vector<std::string> names;
        if (const StoredKey* stored = findKey(loaded.tree, key))
            for (const StoredValue& value : stored->values) names.push_back(value.name);
        return names;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace qv
