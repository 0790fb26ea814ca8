// Reads and writes report definition files, our own XML of sources, selection, formulas, groups and
// sections.
#include "platform/report/ReportDefinition.h"

#include "platform/types/TextScan.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using qv::textscan::equalsIgnoringCase;

namespace qv::report {

namespace {

// Turns a report definition in XML into a ReportDefinition, refusing anything it does not
// recognise. ReadReportDefinition() loads the file's bytes and hands them to
// ParseReportDefinition(), which walks the root's child elements in file order and passes each
// section on to ReadSection() and its items to ReadItem(). The first problem ends the reading
// through this function with a DefinitionError naming the report, so a caller never gets a
// half-filled definition. WrapText() stands apart and breaks text into lines for a given width.
[[noreturn]] void Fail(const std::string& name, const std::string& cause) {
    throw DefinitionError("The report " + name + " cannot be read: " + cause + ".");
}

// A missing attribute gives the fallback, but one that is present must be a complete number from 0
// to 10000. "12" passes, while "", "12pt", "-1" and "nan" fail. Comparing the end pointer with the
// end of the text is what catches trailing characters.
double Number(const pugi::xml_node& node, const char* attribute, double fallback, const std::string& name) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) return fallback;
    const std::string text = value.value();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number) || number < 0 || number > 10000)
        Fail(name, std::string("the ") + attribute + " of a <" + node.name() + "> is not a size (\"" + text + "\")");
    return number;
}

Align ReadAlign(const pugi::xml_node& node, const std::string& name) {
    const std::string align = node.attribute("align").value();
    if (align.empty() || align == "left") return Align::Left;
    if (align == "center") return Align::Center;
    if (align == "right") return Align::Right;
    // No return follows because Fail() is declared as never returning.
    Fail(name, "unknown alignment \"" + align + "\"");
}

ReportItem ReadItem(const pugi::xml_node& node, const std::string& name) {
    static const std::map<std::string, ReportItem::Kind> kinds = {
        {"text", ReportItem::Kind::Text},     {"field", ReportItem::Kind::Field}, {"formula", ReportItem::Kind::Formula},
        {"sum", ReportItem::Kind::Sum},       {"count", ReportItem::Kind::Count}, {"special", ReportItem::Kind::Special}};
    const auto kind = kinds.find(node.name());
    // The element's own name selects the kind, so a misspelt item stops the reading instead of
    // vanishing from the report.
    if (kind == kinds.end()) Fail(name, std::string("unknown item <") + node.name() + ">");
    ReportItem item;
    item.kind = kind->second;
    // Where the value comes from depends on the kind: the content of a text, the "ref" of a field,
    // sum or count, and the "name" of a formula or special item.
    switch (item.kind) {
    case ReportItem::Kind::Text: item.value = node.text().get(); break;
    case ReportItem::Kind::Field:
    case ReportItem::Kind::Sum:
    case ReportItem::Kind::Count: item.value = node.attribute("ref").value(); break;
    case ReportItem::Kind::Formula:
    case ReportItem::Kind::Special: item.value = node.attribute("name").value(); break;
    }
    // A text may be empty and a count may leave out its "ref"; every other kind needs something to
    // refer to.
    if (item.kind != ReportItem::Kind::Text && item.kind != ReportItem::Kind::Count && item.value.empty())
        Fail(name, std::string("a <") + node.name() + "> names nothing");
    if (item.kind == ReportItem::Kind::Special && item.value != "comments" && item.value != "page" &&
        item.value != "date" && item.value != "title")
        Fail(name, "unknown special item \"" + item.value + "\"");
    item.format = node.attribute("format").value();
    if (!item.format.empty() && item.format != "date" && item.format != "money")
        Fail(name, "unknown format \"" + item.format + "\"");
    item.x = Number(node, "x", 0, name);
    item.y = Number(node, "y", 0, name);
    item.width = Number(node, "width", 100, name);
    item.align = ReadAlign(node, name);
    // A missing attribute reads as false, so bold and wrap are off unless asked for.
    item.bold = node.attribute("bold").as_bool();
    item.wrap = node.attribute("wrap").as_bool();
    const double lines = Number(node, "lines", 0, name);
    // Number() has already refused negative values, so this leaves whole numbers from 0 to 100: 3
    // passes, 2.5 does not. It also makes the cast to int below exact.
    if (lines != std::floor(lines) || lines > 100) Fail(name, "the lines of a <" + std::string(node.name()) + "> are no count");
    item.lines = static_cast<int>(lines);
    item.lineHeight = Number(node, "line-height", 12, name);
    // A fixed block of lines and wrapping exclude each other; with lines at 0, the default, wrap
    // is free to be set.
    if (item.lines > 0 && item.wrap) Fail(name, "a <" + std::string(node.name()) + "> is either a block of lines or wraps");
    return item;
}

ReportSection ReadSection(const pugi::xml_node& node, const std::string& name) {
    static const std::map<std::string, ReportSection::Kind> kinds = {
        {"report-header", ReportSection::Kind::ReportHeader}, {"page-header", ReportSection::Kind::PageHeader},
        {"group-header", ReportSection::Kind::GroupHeader},   {"detail", ReportSection::Kind::Detail},
        {"group-footer", ReportSection::Kind::GroupFooter},   {"report-footer", ReportSection::Kind::ReportFooter}};
    const auto kind = kinds.find(node.attribute("kind").value());
    if (kind == kinds.end()) Fail(name, std::string("unknown section kind \"") + node.attribute("kind").value() + "\"");
    ReportSection section;
    section.kind = kind->second;
    section.code = section.kind == ReportSection::Kind::Detail ? 4000 : 0;
    section.height = Number(node, "height", 12, name);
    // The file states the opposite of the field, so a section without a "hidden" attribute is
    // visible.
    section.visible = !node.attribute("hidden").as_bool();
    section.newPage = node.attribute("new-page").as_bool();
    for (const pugi::xml_node& item : node.children()) {
        // Loose text between the items also appears among the children; only elements are items.
        // They keep their order from the file.
        if (item.type() == pugi::node_element) section.items.push_back(ReadItem(item, name));
    }
    return section;
}

}  // namespace

ReportDefinition ParseReportDefinition(std::string_view xml, const std::string& name) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    // Has to come before any look at the tree, and passes the parser's own description on to the
    // user.
    if (!parsed) Fail(name, std::string("it is not well-formed XML (") + parsed.description() + ")");
    const pugi::xml_node root = document.child("report");
    // With the default parse options the XML declaration and comments are not kept as nodes, so
    // they may precede the root without upsetting this comparison.
    if (!root || document.first_child() != root) Fail(name, "it is not a report definition");
    // Compared as text, so "1.0" or a missing version is refused as well.
    if (std::string(root.attribute("version").value()) != "1") Fail(name, "it is a report definition of another version");

    ReportDefinition definition;
    // Any other value, or none, leaves the report out of landscape without an error.
    definition.landscape = std::string(root.attribute("orientation").value()) == "landscape";
    // If there is no summary, pugixml gives an empty node whose child values are empty strings, so
    // the four fields need no check.
    const pugi::xml_node summary = root.child("summary");
    definition.summary.title = summary.child_value("title");
    definition.summary.subject = summary.child_value("subject");
    definition.summary.keywords = summary.child_value("keywords");
    definition.summary.comments = summary.child_value("comments");

    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string element = node.name();
        // Already read above; skipped here so that it does not end up as an unknown element.
        if (element == "summary") continue;
        if (element == "source") {
            ReportSource source;
            source.table = node.attribute("table").value();
            if (source.table.empty()) Fail(name, "a <source> names no table");
            source.name = node.attribute("as").value();
            // The table name stands in for a missing "as", so using one table twice requires
            // another name for at least one of the two. This must precede the duplicate check,
            // which compares the final names.
            if (source.name.empty()) source.name = source.table;
            for (const ReportSource& other : definition.sources) {
                // Source names are compared without regard to case: "Orders" and "orders" collide.
                if (equalsIgnoringCase(other.name, source.name))
                    Fail(name, "two sources are called " + source.name + " (give one another name with as=\"...\")");
            }
            const std::string join = node.attribute("join").value();
            // The source is not in the list yet, so an empty list means this is the first one. It
            // has nothing to join to, while every later source must state a join and both of its
            // fields.
            if (definition.sources.empty()) {
                if (!join.empty()) Fail(name, "the first source cannot be joined");
            } else {
                if (join == "inner") source.join = ReportSource::Join::Inner;
                else if (join == "left") source.join = ReportSource::Join::Left;
                else Fail(name, "the source " + source.table + " is not joined (join=\"inner\" or \"left\")");
                source.joinLeft = node.attribute("left").value();
                source.joinRight = node.attribute("right").value();
                if (source.joinLeft.empty() || source.joinRight.empty())
                    Fail(name, "the join of " + source.table + " names no fields");
            }
            definition.sources.push_back(std::move(source));
        } else if (element == "selection") {
            definition.selection = node.text().get();
        } else if (element == "formula") {
            NamedFormula formula{node.attribute("name").value(), node.text().get(), node.attribute("prompt").value()};
            if (formula.name.empty()) Fail(name, "a <formula> has no name");
            for (const NamedFormula& other : definition.formulas) {
                // Unlike source names, formula names are compared exactly, so names that differ
                // only in case are two formulas.
                if (other.name == formula.name) Fail(name, "the formula " + formula.name + " is defined twice");
            }
            definition.formulas.push_back(std::move(formula));
        } else if (element == "sort") {
            // Only the exact word "descending" turns the order round; anything else sorts
            // ascending.
            SortKey key{node.attribute("field").value(), std::string(node.attribute("order").value()) == "descending"};
            if (key.field.empty()) Fail(name, "a <sort> names no field");
            definition.sort.push_back(std::move(key));
        } else if (element == "group") {
            std::string field = node.attribute("field").value();
            if (field.empty()) Fail(name, "a <group> names no field");
            // Groups, like sort keys and sections, are kept in the order in which the file lists
            // them.
            definition.groups.push_back(std::move(field));
        } else if (element == "section") {
            definition.sections.push_back(ReadSection(node, name));
        } else {
            Fail(name, "unknown element <" + element + ">");
        }
    }
    // Checked after the loop because a source may stand anywhere among the elements.
    if (definition.sources.empty()) Fail(name, "it names no source");
    return definition;
}

ReportDefinition ReadReportDefinition(const std::filesystem::path& file) {
    // Binary mode passes the bytes to the parser unchanged, whatever the platform does with line
    // ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file.string(), "the file cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fail(file.string(), "the file cannot be read");
    // The path serves as the report's name, so messages about the content point to the file too.
    return ParseReportDefinition(text.str(), file.string());
}

// Breaks at line feeds first, then at spaces within each paragraph. Blank lines inside the text
// are kept and those at the end are dropped, so an empty text gives no lines at all.
std::vector<std::string> WrapText(const std::string& text, double width) {
    // Reckons 5 units of width per character, so a width of 100 gives 20 characters. The minimum
    // of 1 guarantees that each pass below removes something and the loop ends.
    const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(width / 5.0));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // Text with CR LF line ends would otherwise carry the CR into the line and its length.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (paragraph.empty()) lines.emplace_back();
        while (!paragraph.empty()) {
            if (paragraph.size() <= perLine) {
                // Trailing spaces are cut off. For a paragraph of spaces only, find_last_not_of()
                // gives npos, and adding 1 wraps it to 0, which yields an empty line.
                lines.push_back(paragraph.substr(0, paragraph.find_last_not_of(' ') + 1));
                break;
            }
            // The search includes the position just after a full line. With 5 per line, "hello
            // world" is cut at the space at index 5 and gives "hello" and "world".
            std::size_t cut = paragraph.rfind(' ', perLine);
            // A space at the very start is no use as a break, since it would give an empty line;
            // such a paragraph is cut at full length like a word that is too long.
            const bool atSpace = cut != std::string::npos && cut > 0;
            if (!atSpace) cut = perLine;
            lines.push_back(paragraph.substr(0, cut));
            // The space at the break is dropped, but a cut inside a word removes only what was
            // written: "abcdefgh" at 5 per line gives "abcde" and "fgh".
            paragraph.erase(0, atSpace ? cut + 1 : cut);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace qv::report
