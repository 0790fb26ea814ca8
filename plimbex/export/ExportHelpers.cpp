// The helpers the export's writers share: the error log line, addresses as columns, texts cleaned and cut
// in characters.
#include "plimbex/export/ExportHelpers.h"

#include "platform/types/Cp1252.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportRun.h"

#include <algorithm>

namespace modAccess {

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

std::string FirstChars(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken)
        end += sequenceLength(static_cast<unsigned char>(text[end]));
    return std::string(text.substr(0, std::min(end, text.size())));
}

void LogDBError(const plimbex::ComError& error, const std::string& ProcName, const std::string& TableName,
                const std::string& FieldName, const std::string& ID) {
    const auto& log = plimbex::session().libraryLog;
    if (!log) return;
    log->LogEntry(error.number(), "ERROR: " + error.description() + "(" + ProcName + " " + FieldName + " in table " +
                                      TableName + " " + "" + " " + ID + ")");
}

void DoAddressColumns(pugi::xml_node address, const std::string& ElementName, ExportRow& row) {
    for (pugi::xml_node part : address.children()) {
        if (part.type() != pugi::node_element) continue;
        std::string name = part.name();
        if (const auto colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
        if (name.empty()) continue;
        const std::string column = ElementName + "_" + (name == "County" ? std::string("Province") : name);
        std::string value = part.text().get();
        const int size = row.DefinedSize(column);
        if (size > 4 && static_cast<std::size_t>(size) < CharCount(value)) value = FirstChars(value, size);
        row.Set(column, CleanDBText(value));
    }
}

std::string CleanDBText(std::string& Text) {
    static const std::string apostrophe = "'";
    std::string marked;
    std::string cleaned;
    marked.reserve(Text.size());
    cleaned.reserve(Text.size());
    for (std::size_t at = 0; at < Text.size();) {
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(Text[at])), Text.size() - at);
        const std::string_view character(Text.data() + at, length);
        at += length;
        // U+0090, the left single quotation mark and the acute accent: codes 144, 145 and 180.
        if (character == "\xC2\x90" || character == "\xE2\x80\x98" || character == "\xC2\xB4") {
            marked += apostrophe;
            cleaned += apostrophe;
            continue;
        }
        marked += character;
        cleaned += qv::cp1252::fromUtf8(character) == "?" ? std::string(" ") : std::string(character);
    }
    Text = std::move(marked);
    return cleaned;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<pugi::xml_node> ElementChildren(pugi::xml_node node) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) children.push_back(child);
    return children;
}

std::string ChildText(pugi::xml_node node, std::size_t position) {
    const std::vector<pugi::xml_node> children = ElementChildren(node);
    return position < children.size() ? children[position].text().get() : std::string();
}

}  // namespace modAccess
