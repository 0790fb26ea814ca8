// The files codes travel in: tab-separated text lines, or the legacy archived string list.
#include "quorvia/libraries/io/CodeFile.h"

#include "platform/types/Cp1252.h"
#include "quorvia/db/ArchivedText.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// 65536 bytes. Each of the two passes over a text file keeps one such chunk on the stack.
constexpr std::size_t ChunkSize = 1 << 16;

// Checks UTF-8 across chunk boundaries: `pending` counts continuation bytes still owed.
class Utf8Check {
public:
    void feed(std::string_view bytes) {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (pending_ > 0) {
                // A continuation byte has the form 10xxxxxx. In Windows-1252 text, E9 followed by
                // a comma (2C) fails here: E9 announces two continuation bytes and 2C is not one.
                if ((byte & 0xC0) != 0x80) valid_ = false;
                --pending_;
            } else if (byte >= 0x80) {
                // C0 and C1 could only begin overlong forms, and bytes above F4 would lie past the
                // last Unicode character, so neither may lead.
                if (byte >= 0xC2 && byte <= 0xDF) pending_ = 1;
                else if (byte >= 0xE0 && byte <= 0xEF) pending_ = 2;
                else if (byte >= 0xF0 && byte <= 0xF4) pending_ = 3;
                else valid_ = false;
            }
            if (!valid_) return;
        }
    }
    // A text that ends inside a character, such as one whose last byte is a lone C3, is not UTF-8
    // either.
    bool valid() const { return valid_ && pending_ == 0; }

private:
    int pending_ = 0;
    bool valid_ = true;
};

std::string fileName(const std::filesystem::path& path) { return path.string(); }

[[noreturn]] void refuseNul(const std::filesystem::path& path) {
    throw CodeFileError("The file " + fileName(path) +
                        " is not a text file of codes (it holds NUL bytes, as UTF-16 and binary files do). "
                        "Nothing was imported.");
}

[[noreturn]] void failedRead(const std::filesystem::path& path) {
    throw CodeFileError("The file " + fileName(path) + " could not be read to its end. Nothing was imported.");
}

// First pass over a text file: NUL bytes refuse it; the answer says whether it is all UTF-8.
bool checkText(std::ifstream& in, const std::filesystem::path& path) {
    Utf8Check utf8;
    std::array<char, ChunkSize> chunk;
    while (in) {
        in.read(chunk.data(), chunk.size());
        // The last read usually comes up short and sets the fail state, yet its bytes count:
        // gcount() gives them, and the loop ends only after they are checked.
        const std::string_view bytes(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.find('\0') != std::string_view::npos) refuseNul(path);
        utf8.feed(bytes);
    }
    // Reaching the end sets eofbit and failbit as well, so only badbit tells a real read error
    // from a normal end.
    if (in.bad()) failedRead(path);
    return utf8.valid();
}

std::optional<bool> readText(std::ifstream& in, const std::filesystem::path& path, std::uint64_t total,
                             const std::function<void(std::string&&)>& each,
                             const std::function<bool(std::uint64_t, std::uint64_t)>& done) {
    // The encoding depends on the whole file, so a full pass comes before the first line is handed
    // over; one invalid byte near the end makes every line Windows-1252.
    const bool utf8 = checkText(in, path);
    // The first pass leaves the stream in a failed state, in which seekg would do nothing; clear
    // has to come first.
    in.clear();
    in.seekg(0);
    std::string line;
    bool first = true;
    auto hand = [&] {
        std::string_view text = line;
        // Only one CR is cut, and it may have arrived in an earlier chunk than its LF. A line of
        // CR alone becomes empty and is skipped.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (first && utf8 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        first = false;
        // The text is a view into line, so it is copied or converted before line is cleared for
        // the next one.
        if (!text.empty()) each(utf8 ? std::string(text) : qv::cp1252::toUtf8(text));
        line.clear();
    };
    std::array<char, ChunkSize> chunk;
    std::uint64_t taken = 0;
    while (in) {
        in.read(chunk.data(), chunk.size());
        const std::string_view bytes(chunk.data(), static_cast<std::size_t>(in.gcount()));
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t end = bytes.find('\n', at);
            if (end == std::string_view::npos) {
                // The tail without an LF waits in line for the next chunk: "AB" at the end of one
                // and "C\n" at the start of the next give "ABC".
                line.append(bytes.substr(at));
                break;
            }
            line.append(bytes.substr(at, end - at));
            hand();
            at = end + 1;
        }
        taken += bytes.size();
        // Asked once per chunk, after its complete lines were handed over; on a stop, undoing what
        // was done with them is up to the caller.
        if (done && !done(taken, total)) return false;
    }
    if (in.bad()) failedRead(path);
    // A last line without a line end is still an entry.
    if (!line.empty()) hand();
    return true;
}

std::optional<bool> readArchived(std::ifstream& in, const std::filesystem::path& path, std::uint64_t total,
                                 const std::function<void(std::string&&)>& each,
                                 const std::function<bool(std::uint64_t, std::uint64_t)>& done) {
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(total));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than the file size mean the read failed or the file shrank meanwhile.
    if (static_cast<std::uint64_t>(in.gcount()) != total) failedRead(path);
    std::uint64_t count = 0;
    std::uint64_t handed = 0;
    bool going = true;
    try {
        count = forEachArchivedString(bytes, [&](std::string&& entry) {
            // The callback cannot end the walk, so after a stop the remaining entries are passed
            // over unused.
            if (!going) return;
            each(std::move(entry));
            ++handed;
            if (done && (handed % 256) == 0) going = done(handed, count ? count : handed);
        });
    } catch (const ArchivedTextError&) {
        throw CodeFileError("The file " + fileName(path) +
                            " is damaged: it ends before the codes it announces. Nothing was imported.");
    }
    return going;
}

}  // namespace

CodeFileForm CodeFileFormFor(std::string_view extension) {
    return extension == "dat" ? CodeFileForm::Archived : CodeFileForm::Text;
}

std::optional<bool> ReadCodeFile(const std::filesystem::path& path, CodeFileForm form,
                                 const std::function<void(std::string&&)>& each,
                                 const std::function<bool(std::uint64_t, std::uint64_t)>& done) {
    std::error_code error;
    // On some platforms a directory opens as a stream and fails only when read, so it is turned
    // away first.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::uint64_t total = error ? 0 : static_cast<std::uint64_t>(size);
    if (form == CodeFileForm::Archived) return readArchived(in, path, total, each, done);
    return readText(in, path, total, each, done);
}

std::optional<CodeEntry> ParseCodeEntry(std::string_view entry) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t tab = entry.find('\t', at);
        // N TABs always give N + 1 fields, empty ones included; an empty entry gives one field and
        // so ends as nullopt. The fields are views into entry, copied when assigned to out.
        fields.push_back(entry.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) break;
        at = tab + 1;
    }
    CodeEntry out;
    switch (fields.size() - 1) {
    case 1:
        out.code = fields[0];
        out.description = fields[1];
        return out;
    case 4:
    case 5:
        // With four or five TABs the description comes fifth: "A1\t80\t60\t20\tVisit" gives charge
        // 80, allowed 60, adjustment 20 and description "Visit".
        out.code = fields[0];
        out.charge = fields[1];
        out.allowed = fields[2];
        out.adjustment = fields[3];
        out.description = fields[4];
        if (fields.size() == 6) out.productCode = fields[5];
        return out;
    default: return std::nullopt;
    }
}

std::vector<std::string> ParseProcCodeLine(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // Always ten, so callers may index 0 to 9 unchecked. "A1\t80\t\t" is cut to "A1\t80" and
    // leaves eight empty fields; anything after a tenth TAB is dropped.
    std::vector<std::string> fields(10);
    std::size_t at = 0;
    for (std::size_t field = 0; field < fields.size() && at <= line.size(); ++field) {
        const std::size_t tab = line.find('\t', at);
        fields[field] = line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
        if (tab == std::string_view::npos) break;
        at = tab + 1;
    }
    return fields;
}

CodeFileWriter::CodeFileWriter(const std::filesystem::path& path) : path_(path) {
    std::error_code error;
    // Opening empties an existing file at once, so rows to export are best read before the writer
    // is made, as both exports do.
    if (!std::filesystem::is_directory(path, error)) out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_.is_open() || !out_) throw CodeFileError("Could not open file for export");
}

void CodeFileWriter::writeLine(const std::vector<std::string_view>& fields) {
    line_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line_ += '\t';
        line_ += qv::cp1252::fromUtf8(fields[i]);
    }
    // The stream is binary, so CR LF goes out unchanged on every platform.
    line_ += "\r\n";
    // Not checked here: a failed stream stays failed and ignores later writes, so finish() still
    // sees it.
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void CodeFileWriter::finish() {
    // Buffered bytes may first meet a full disk here or in close, so both are checked. Without
    // finish() the destructor would close the file and report nothing.
    out_.flush();
    const bool written = static_cast<bool>(out_);
    out_.close();
    if (!written || out_.fail())
        throw CodeFileError("The export file " + path_.string() + " could not be written completely.");
}
