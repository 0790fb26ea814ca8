// The X12 tokenizer, the date and amount display forms, the text helpers and format detection.
#include "ediscope/engine/modUtilities.h"

#include "ediscope/engine/AppVersion.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "platform/types/Guid.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace modUtilities {

namespace {

// Cuts X12 bytes into segments and elements, shapes values for display and tells a file's format
// by its first bytes. SegmentReader::Next yields a view of one segment, and ElementArray::Split
// cuts that into views again through SplitPieces, so elements must be used before the reader's
// next call. GetSegmentFromArray and GetElementArray run the same code but return copies.
// AdviseHugePages, called before a buffer is filled, and ReleasePassed, which frees it during
// reading, both rely on hugePageRun to agree on page borders. The state shared between threads is
// the installed format chooser, kept under a mutex.
constexpr char kCR = '\r';
constexpr char kLF = '\n';

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Mid$ of a 1-based start and a length, clipped to the text.
std::string_view mid(std::string_view text, std::size_t start1, std::size_t length) {
    // A start past the end gives an empty view, where substr alone would throw. This lets the date
    // helpers take texts of any length.
    if (start1 == 0 || start1 > text.size()) return {};
    return text.substr(start1 - 1, length);
}
std::string_view left(std::string_view text, std::size_t length) { return text.substr(0, length); }
std::string_view right(std::string_view text, std::size_t length) {
    return length >= text.size() ? text : text.substr(text.size() - length);
}

void showUtilityError(const char* routine, const std::string& description) {
    qv::Message message;
    message.text = std::string("modUtilities: ") + routine + ": " + description;
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

// Returns npos when nothing is found, in both modes. Case-blind search goes through textscan, so
// the text itself is never lowered or copied.
std::size_t findFrom(std::string_view text, std::string_view find, std::size_t from, bool caseSensitive) {
    return caseSensitive ? text.find(find, from) : qv::textscan::findIgnoringCase(text, find, from);
}

// Guards chooser(): every read or write of the installed function takes this lock first. Both are
// function-local statics, built on first use, so a call made during static initialization still
// finds them ready.
std::mutex& chooserMutex() {
    static std::mutex mutex;
    return mutex;
}
FileFormatChooser& chooser() {
    static FileFormatChooser installed;
    return installed;
}

// A number as the null-aware helpers compare it: a number, or a text that reads as one.
std::optional<double> numberOf(const Variant& value) {
    // Dates, null and empty values fall through to nullopt, so MinOfTwo compares them by other
    // means.
    if (const double* number = std::get_if<double>(&value)) return *number;
    if (const std::string* text = std::get_if<std::string>(&value)) {
        const std::string_view trimmed = trimBlanks(*text);
        double parsed = 0;
        if (trimmed.empty()) return std::nullopt;
        // The whole trimmed text must be consumed: " 12 " gives 12, but "12a" stops at the "a" and
        // gives nullopt. With the fixed format "1e5" stops at the "e" and is refused too, as is a
        // leading "+", which from_chars does not accept.
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed,
                                                  std::chars_format::fixed);
        if (error == std::errc() && end == trimmed.data() + trimmed.size()) return parsed;
    }
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tokenizer

namespace {

// What a reader keeps behind itself, and how far it reads on between two looks behind.
constexpr std::size_t kKeptBehind = std::size_t{1} << 18;
// With both constants at 256 KiB, a reader first looks behind at 512 KiB and then after each
// further 256 KiB, so the system call is made once per step and not once per segment.
constexpr std::size_t kReleaseStep = std::size_t{1} << 18;

// Huge pages for a buffer read whole: only one the allocator maps apart, never the shared heap.
constexpr std::size_t kHugePagesFrom = std::size_t{32} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
// The last megabytes stay in small pages: near its end a reader keeps as little behind as it
// did in small pages, when the records it made have grown nearly to their largest.
constexpr std::uintptr_t kSmallPagedTail = std::uintptr_t{12} << 20;

// The addresses [first, last) of the buffer that are advised into huge pages: whole ones only.
struct HugePageRun {
    // Left at 0 and 0 the run is empty and holds() is false for every address, which is how a
    // small buffer is described.
    std::uintptr_t first = 0, last = 0;
    bool holds(std::uintptr_t address) const { return address >= first && address < last; }
};
// Rounds the start up and the end down to 2 MiB borders. A 40 MiB buffer starting 16 bytes past
// such a border gets a run from the next border to 28 MiB past the first one: 26 MiB, or 13 huge
// pages. The result depends on address and size, so the advice and the later release agree only
// while the buffer is neither moved nor resized.
HugePageRun hugePageRun(const char* data, std::size_t size) {
    // This test also keeps the subtraction of the 12 MiB tail below from reaching in front of the
    // buffer.
    if (size < kHugePagesFrom) return {};
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = (begin + size - kSmallPagedTail) / kHugePage * kHugePage;
    return last > first ? HugePageRun{first, last} : HugePageRun{};
}

}  // namespace

void AdviseHugePages(const char* data, std::size_t size) {
    const HugePageRun run = hugePageRun(data, size);
    // Advice the system may decline: the buffer then has small pages.
    if (run.last > run.first) ::madvise(reinterpret_cast<void*>(run.first), run.last - run.first, MADV_HUGEPAGE);
}

void SegmentReader::ReleasePassed(Bytes& bytes) {
    // The reader itself holds the bytes as const. Passing them again as non-const is how the
    // caller gives leave to destroy them, and the address check keeps another buffer from being
    // wiped by this reader's position.
    if (&bytes != bytes_) throw std::logic_error("SegmentReader::ReleasePassed: not the reader's own bytes");
    released_ = &bytes;
    releasedUpTo_ = 0;
    nextRelease_ = kKeptBehind + kReleaseStep;
}

// Gives back the whole pages between the last release and 256 KiB behind the reader. Example with
// 4096-byte pages, a large buffer in small pages starting 16 bytes into a page, and the position
// at 600000: upTo is 337856, the end rounds down to 335872 from the page start, and releasedUpTo_
// becomes 335856. The first partial page, 4080 bytes, is left alone because it may hold foreign
// data.
void SegmentReader::releaseBehind(std::size_t segmentStart) {
    // Set before the early returns, so a pass that finds nothing to free waits a full step and
    // does not retry at each segment.
    nextRelease_ = position_ + kReleaseStep;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(released_->data());
    // Never the segment being handed out, however long it is.
    const std::size_t upTo = std::min(std::min(position_, released_->size()) - kKeptBehind, segmentStart);
    if (upTo <= releasedUpTo_) return;
    // Whole pages inside the bytes only (the allocation's own bookkeeping lies outside them), and
    // whole huge pages where they are advised: giving back part of one would only split it, its
    // memory kept.
    const std::uintptr_t from = (base + releasedUpTo_ + page - 1) / page * page;
    const std::uintptr_t end = base + upTo;
    // Judged by the end address alone. When the end lies inside the run, rounding down to 2 MiB
    // cannot fall below the run's start, since that start is itself a 2 MiB border.
    const std::uintptr_t grain = hugePageRun(released_->data(), released_->size()).holds(end) ? kHugePage : page;
    const std::uintptr_t to = end / grain * grain;
    if (to <= from) return;
    // Advice the system may decline: the bytes then simply stay.
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    // Stored as an offset to an exact page border, so the next call's rounding up lands on the
    // same address and leaves no gap. It advances even when the advice was declined; those pages
    // are not tried again.
    releasedUpTo_ = to - base;
}

std::string_view SegmentReader::Next(char terminator) {
    const Bytes& bytes = *bytes_;
    // Must be >= and not ==, because data without a final terminator leaves the position at size +
    // 1. It also keeps the subtraction below from wrapping.
    if (position_ >= bytes.size()) {
        return {};
    }
    const char* const begin = bytes.data() + position_;
    const std::size_t available = bytes.size() - position_;
    const void* hit = std::memchr(begin, terminator, available);
    const std::size_t length = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - begin) : available;
    // Past the terminator, or two past the last byte when the data ends without one.
    position_ += length + 1;
    // Runs before the segment's bytes are examined, which is harmless only because the segment's
    // start is passed as a limit: pages from there on keep their contents.
    if (released_ != nullptr && position_ >= nextRelease_) {
        releaseBehind(static_cast<std::size_t>(begin - bytes.data()));
    }

    std::string_view raw(begin, length);
    // Line breaks between segments, the common place for them, are passed over in place.
    while (!raw.empty() && (raw.front() == kCR || raw.front() == kLF)) raw.remove_prefix(1);
    while (!raw.empty() && (raw.back() == kCR || raw.back() == kLF)) raw.remove_suffix(1);
    // Tested after the ends were stripped, so "\r\nGS*HC" stays a view into the bytes and only a
    // break inside, as in "GS*\nHC", costs a copy. That copy lives in scratch_, which the next
    // such segment overwrites.
    if (std::memchr(raw.data(), kLF, raw.size()) != nullptr || std::memchr(raw.data(), kCR, raw.size()) != nullptr) {
        // Payers put line breaks after (and sometimes inside) segments; they are never data.
        scratch_.clear();
        for (const char c : raw) {
            if (c != kCR && c != kLF) scratch_.push_back(c);
        }
        raw = scratch_;
    }
    // Blanks go last, after the line breaks, so "\n ST*835" becomes "ST*835". Blanks in front of a
    // leading line break are trimmed as well, since the break is by then removed as an inner one.
    return trimBlanks(raw);
}

std::string GetSegmentFromArray(const Bytes& bytes, std::size_t& position, char terminator) {
    SegmentReader reader(bytes, position);
    // Copied into a string at once: the view may point into the scratch buffer of this local
    // reader, which is gone on return.
    std::string segment(reader.Next(terminator));
    position = reader.Position();
    return segment;
}

// "A* B *C " with "*" gives "A", "B " and "C", returns 3 and leaves slot 3 empty. The empty text
// gives one empty piece, so the count is never 0 and slot 0 can be read after any split.
std::size_t SplitPieces(std::string_view text, char separator, std::vector<std::string_view>& pieces) {
    // One pass: every piece loses its leading blanks and the last one its trailing blanks, as
    // the word primitives cut each piece from the front of the trimmed rest.
    text = trimBlanks(text);
    pieces.clear();
    const char* from = text.data();
    const char* const end = from + text.size();
    for (;;) {
        // A blank separator (never sent, but a damaged file may declare one) ends pieces itself.
        if (separator != ' ') {
            while (from < end && *from == ' ') ++from;
        }
        // Byte by byte: an element is a few characters, shorter than a library search pays off on.
        const char* to = from;
        while (to < end && *to != separator) ++to;
        pieces.emplace_back(from, static_cast<std::size_t>(to - from));
        // Leaves only after storing a piece, so a trailing separator still counts: "A*" gives "A"
        // and an empty piece, count 2.
        if (to == end) break;
        from = to + 1;
    }
    const std::size_t count = pieces.size();
    // The extra slot lets ElementArray::At answer for the index equal to the count. It is not part
    // of the returned count.
    pieces.emplace_back();
    return count;
}

namespace {

std::size_t splitToStrings(std::string_view text, char separator, std::vector<std::string>& out) {
    std::vector<std::string_view> pieces;
    const std::size_t count = SplitPieces(text, separator, pieces);
    // Copies the extra empty slot too, so the vector's size is count + 1. Callers must loop to the
    // returned count, not to size().
    out.assign(pieces.begin(), pieces.end());
    return count;
}

}  // namespace

std::size_t GetElementArray(const std::string& segment, char separator, std::vector<std::string>& elements) {
    return splitToStrings(segment, separator, elements);
}

std::size_t GetComponentArray(const std::string& element, char separator, std::vector<std::string>& components) {
    return splitToStrings(element, separator, components);
}

std::optional<std::string> GetElement(const std::vector<std::string>& elements, std::size_t index,
                                      std::optional<std::string> defaultValue) {
    // The size includes the extra slot, but that slot is empty and so yields the default as well.
    if (index >= elements.size() || elements[index].empty()) {
        return defaultValue;
    }
    return elements[index];
}

std::string GetStringFromBytes(const Bytes& bytes, std::size_t length, std::size_t start) {
    // Compared by subtraction, since start + length could overflow. The test of start comes first
    // and keeps the difference from wrapping.
    if (length == 0 || start >= bytes.size() || length > bytes.size() - start) {
        return {};
    }
    return bytes.substr(start, length);
}

std::string GetTextFromBytes(const Bytes& bytes, std::size_t length, std::size_t start) {
    const std::string run = GetStringFromBytes(bytes, length, start);
    std::string text;
    text.reserve(run.size());
    for (const char c : run) {
        if (c == kLF) {
            text.push_back(kCR);
            text.push_back(kLF);
        } else if (c != '\x1A') {
            text.push_back(c);
        }
    }
    return text;
}

// For "A\r\nB" the loop leaves out after "A" and from at "B"; the final move closes the gap and
// the size drops from 4 to 2. A lone carriage return is kept as part of the run before it.
void RemoveCRLFFromChars(Bytes& bytes) {
    // In place, a run at a time from one carriage return to the next: most files have none, and
    // the others one a segment, so the bytes between move whole (the write end never passes the
    // read end).
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    char* out = begin;
    const char* from = begin;
    while (const void* found = std::memchr(from, kCR, static_cast<std::size_t>(end - from))) {
        const char* const cr = static_cast<const char*>(found);
        // The bound is checked first, so a carriage return as the last byte counts as lone.
        const bool pair = cr + 1 < end && cr[1] == kLF;
        const char* const kept = pair ? cr : cr + 1;
        if (out != from) std::memmove(out, from, static_cast<std::size_t>(kept - from));
        out += kept - from;
        from = pair ? cr + 2 : cr + 1;
    }
    // The two pointers part only once a pair has been dropped. While they are equal nothing has
    // changed, and the bytes are left untouched.
    if (out == from) return;
    std::memmove(out, from, static_cast<std::size_t>(end - from));
    out += end - from;
    bytes.resize(static_cast<std::size_t>(out - begin));
}

std::int32_t CountDelimitedWords(std::string_view text, std::string_view delimiter) {
    std::int32_t count = 1;
    if (delimiter.empty()) {
        return count;
    }
    // Goes on one character past each hit, so overlapping hits count: "aaa" with "aa" gives 3.
    for (std::size_t hit = text.find(delimiter); hit != std::string_view::npos; hit = text.find(delimiter, hit + 1)) {
        ++count;
    }
    return count;
}

std::string GetFirstWord(std::string_view text, std::string& rest, std::string_view delimiter) {
    const std::string_view trimmed = trimBlanks(text);
    const std::size_t at = delimiter.empty() ? std::string_view::npos : trimmed.find(delimiter);
    if (at == std::string_view::npos) {
        std::string word(trimmed);
        rest.clear();
        return word;
    }
    // The word is copied out before rest is assigned, so a caller may pass the same string as text
    // and rest and peel off word after word.
    std::string word(trimmed.substr(0, at));
    rest = std::string(trimBlanks(trimmed.substr(at + 1)));
    return word;
}

void ElementArray::Split(std::string_view segment, char separator) {
    count_ = SplitPieces(segment, separator, slots_);
}

std::string_view ElementArray::At(std::size_t index) const {
    // Greater than, not greater or equal: the index equal to the count is the empty slot. The
    // message gives count_ - 1 because the segment identifier is not a data element.
    if (index > count_) {
        throw SubscriptError("Subscript out of range: element " + std::to_string(index) + " of a " +
                             qv::cp1252::toUtf8(Id()) + " segment that has " + std::to_string(count_ - 1) +
                             " data elements");
    }
    return slots_[index];
}

// ---------------------------------------------------------------------------------------------
// Value formatting and text helpers

std::string FormatCCYYMMDDDate(std::string_view text) {
    DateText room;
    return std::string(FormatCCYYMMDDDate(text, room));
}

// "20240315" gives "03", "15" and "2024", shown as "03/15/2024". The pieces are cut to at most 2,
// 2 and 4 characters, so with two slashes they fill at most the 10 bytes of DateText, whatever the
// input's length; widening a piece means widening that buffer.
std::string_view FormatCCYYMMDDDate(std::string_view text, DateText& room) {
    room.size = 0;
    if (text.empty()) return {};
    for (const std::string_view piece : {mid(text, 5, 2), std::string_view("/"), right(text, 2), std::string_view("/"),
                                         left(text, 4)}) {
        std::char_traits<char>::copy(room.bytes + room.size, piece.data(), piece.size());
        room.size += piece.size();
    }
    return room.view();
}

std::string FormatCCYYMMDDDateRange(std::string_view text, std::int32_t which) {
    if (text.empty()) return {};
    std::string out;
    if (which == 1) {
        out.append(mid(text, 5, 2)).append("/").append(mid(text, 7, 2)).append("/").append(left(text, 4));
    } else {
        // In "20240101-20240131" the second date starts at character 10, its month at 14, and its
        // day is the last two: "01/31/2024". Any value of which other than 1 comes here.
        out.append(mid(text, 14, 2)).append("/").append(right(text, 2)).append("/").append(mid(text, 10, 4));
    }
    return out;
}

std::string FormatYYMMDDDate(std::string_view text) {
    if (text.empty()) return {};
    std::string out;
    // "240315" becomes "03/15/24"; the century is neither known nor added.
    out.append(mid(text, 3, 2)).append("/").append(right(text, 2)).append("/").append(left(text, 2));
    return out;
}

std::string FormatCurrency(std::string_view amountText) {
    qv::locale::CurrencyText room;
    // Copied before room goes out of scope, as the view points into it.
    return std::string(FormatCurrency(amountText, room));
}

// An empty amount is a valid answer, an empty view, and differs from nullopt, which means the text
// could not be read. Callers must test the optional, not the view's length.
std::optional<std::string_view> FormatCurrencyIfAmount(std::string_view amountText, qv::locale::CurrencyText& room) {
    if (amountText.empty()) return std::string_view();
    std::string_view number = trimBlanks(amountText);
    // One plus sign is dropped here, before the number is formatted.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (qv::locale::formatCurrencyNumber(number, room)) return room.view();
    return std::nullopt;
}

std::string_view FormatCurrency(std::string_view amountText, qv::locale::CurrencyText& room) {
    // Both an empty amount and an unreadable one end as an empty view; what sets them apart is the
    // message shown for the second.
    if (const std::optional<std::string_view> shown = FormatCurrencyIfAmount(amountText, room)) return *shown;
    showUtilityError("FormatCurrency", "Type mismatch: '" + qv::cp1252::toUtf8(amountText) + "' is not an amount");
    return {};
}

std::string NewGUIDString() {
    try {
        return qv::NewGuidText();
    } catch (const std::exception&) {
        return {};
    }
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ignored;
    // The error_code overload returns false where the other would throw, so an unreadable folder
    // on the way counts as a missing file.
    return std::filesystem::is_regular_file(path, ignored);
}

// For word 2 of "a; b;c" the loop steps past one delimiter to position 2, and the text up to the
// next one is trimmed to "b". An empty word between two delimiters gives the same "" as a word
// past the end.
std::string GetDelimitedWord(std::string_view text, std::int32_t wordNumber, std::string_view delimiter) {
    if (delimiter.empty()) {
        return wordNumber <= 1 ? std::string(trimBlanks(text)) : std::string();
    }
    const char d = delimiter.front();
    std::size_t start = 0;
    for (std::int32_t word = 1; word < wordNumber; ++word) {
        const std::size_t hit = text.find(d, start);
        if (hit == std::string_view::npos) return {};
        start = hit + 1;
    }
    const std::size_t end = text.find(d, start);
    return std::string(trimBlanks(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
}

std::string StripChars(std::string_view text, std::string_view remove) {
    std::string out(text);
    if (remove.size() == 1) {
        std::erase(out, remove.front());
    }
    return out;
}

std::string ReplaceString(std::string_view text, std::string_view find, std::string_view replacement,
                          bool caseSensitive) {
    std::string working(text);
    if (find.empty()) return working;
    std::size_t at = findFrom(working, find, 0, caseSensitive);
    while (at != std::string::npos) {
        working.replace(at, find.size(), replacement);
        // Resuming behind the inserted text guarantees an end: replacing "a" by "aa" in "ba" gives
        // "baa" and stops, where searching the replacement would never finish.
        at = findFrom(working, find, at + replacement.size(), caseSensitive);
    }
    return working;
}

std::string VariantText(const Variant& value) {
    if (const double* number = std::get_if<double>(&value)) {
        char buffer[64];
        // Writes the shortest text that reads back as the same number, with a point as decimal
        // sign whatever the locale.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const qv::DateValue* date = std::get_if<qv::DateValue>(&value)) return qv::locale::formatShortDate(*date);
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

// Null is tested first, then dates, numbers and finally texts. The number 9 beats the text "10",
// and two numeric texts also compare as numbers, so "9" beats "10"; against "9a" the text "10" is
// smaller, by character order. An empty, never set value is not null: its text "" sorts before any
// other text, so it can win.
Variant MinOfTwo(const Variant& first, const Variant& second) {
    const bool firstNull = std::holds_alternative<Null>(first);
    const bool secondNull = std::holds_alternative<Null>(second);
    if (firstNull && secondNull) return Null{};
    if (firstNull) return second;
    if (secondNull) return first;
    bool firstLess = false;
    const qv::DateValue* firstDate = std::get_if<qv::DateValue>(&first);
    const qv::DateValue* secondDate = std::get_if<qv::DateValue>(&second);
    const std::optional<double> firstNumber = numberOf(first);
    const std::optional<double> secondNumber = numberOf(second);
    if (firstDate && secondDate) {
        firstLess = *firstDate < *secondDate;
    } else if (firstNumber && secondNumber) {
        firstLess = *firstNumber < *secondNumber;
    } else {
        firstLess = VariantText(first) < VariantText(second);
    }
    return firstLess ? first : second;
}

Variant NullIfZLS(const Variant& value) {
    // Only a text of length 0 counts; a text of blanks is returned unchanged.
    return VariantText(value).empty() ? Variant(Null{}) : value;
}

Variant ZeroIfZLS(const Variant& value) {
    return VariantText(value).empty() ? Variant(0.0) : value;
}

// ---------------------------------------------------------------------------------------------
// Format detection

void SetFileFormatChooser(FileFormatChooser newChooser) {
    const std::lock_guard lock(chooserMutex());
    chooser() = std::move(newChooser);
}

std::string GetFileFormat(const std::string& path) {
    // The answer for a missing file, an earlier report and any exception caught below. Only the
    // path without a chooser returns the empty text instead.
    std::string format = "Notepad";
    try {
        if (!FileExists(path)) {
            qv::Message message;
            message.text = "The filename\n\n" + path + "\n\ndoes not exist.  Please try again.";
            message.caption = "EDI Ediscope";
            message.icon = qv::MessageIcon::Error;
            qv::messages().show(message);
            return format;
        }
        // Decided by name before the file is opened, and case matters: "X.Analyzed.txt" is read
        // like any other file.
        if (path.ends_with("analyzed.txt")) {
            return format;
        }
        std::ifstream in(path, std::ios::binary);
        char first[3] = {};
        in.read(first, sizeof first);
        // A file of one or two bytes also fails the read, but it goes on with what it has and
        // reaches the chooser. Zero bytes, from an empty file or one that would not open, is the
        // error.
        if (!in && in.gcount() == 0) {
            throw std::runtime_error("Input past end of file: '" + path + "' holds nothing to analyze");
        }
        const std::string_view head(first, static_cast<std::size_t>(in.gcount()));
        if (head == "ISA") return "ANSI";
        if (head == "AA0") return "NSF";

        FileFormatChooser current;
        {
            // The function is copied under the lock and called after it is released. A chooser may
            // wait on the user, and one that itself calls SetFileFormatChooser would otherwise
            // block on a mutex its own thread holds.
            const std::lock_guard lock(chooserMutex());
            current = chooser();
        }
        if (current) {
            // An exception thrown by the chooser is caught below too, so it ends as a message and
            // "Notepad".
            return current(path);
        }
        qv::Message message;
        message.text = "The file\n\n" + path +
                       "\n\nis not an X12 interchange (it does not begin with \"ISA\"), and the chooser of other "
                       "file formats is not available in this release.";
        message.caption = "Unknown File Type";
        message.icon = qv::MessageIcon::Error;
        qv::messages().show(message);
        return {};
    } catch (const std::exception& error) {
        qv::Message message;
        message.text = std::string("modUtilities: GetFileFormat: ") + error.what();
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
        return format;
    }
}

}  // namespace modUtilities
