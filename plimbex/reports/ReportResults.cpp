// A report answer's columns, rows and cells, read from the answer's elements.
#include "plimbex/reports/ReportResults.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace plimbex::reports {

// Turns the elements of a report answer into column headers, rows and cells. The readers match
// element and attribute names without their namespace prefix and pass over names they don't know,
// so a field whose attribute is absent keeps its earlier value. ReadRow adds a cell for each
// ColData child and lets ReadColData fill it, while ReadColDesc fills a header with its type,
// title lines and field code. Numbers that can't be read and indexes out of range raise ComError,
// which leaves the object partly filled.
std::string_view BaseName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const auto colon = name.find(':');
    // Cuts after the first colon, so "a:ColData" gives "ColData".
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view BaseName(const pugi::xml_attribute& attribute) {
    std::string_view name = attribute.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::int32_t TextToLong(std::string_view text) {
    std::size_t from = text.find_first_not_of(" \t");
    std::size_t to = text.find_last_not_of(" \t");
    // Must come before the substr below: for an empty or blank text both positions are npos.
    if (from == std::string_view::npos) throw ComError(13, "Plimbex", "Type mismatch");
    std::string trimmed(text.substr(from, to - from + 1));
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // The whole text has to be used up, so "12abc" is a type mismatch. strtod also accepts
    // hexadecimal, infinity and NaN spellings, and the letter check turns those away, while an
    // exponent still passes: "1e3" gives 1000. "1e999" becomes infinite and so raises 13, not 6.
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value) || trimmed.find_first_of("xXpPnN") != std::string::npos)
        throw ComError(13, "Plimbex", "Type mismatch");
    // In the default rounding mode halves go to the even neighbour: "2.5" gives 2 and "3.5" gives
    // 4.
    const double rounded = std::nearbyint(value);
    // Tested after rounding and before the cast, since casting a double outside the integer's
    // range is undefined. "2147483647.4" still fits; "2147483647.5" rounds up to 2147483648 and
    // overflows.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw ComError(6, "Plimbex", "Overflow");
    return static_cast<std::int32_t>(rounded);
}

void RaiseSubscriptOutOfRange() { throw ComError(9, "Plimbex", "Subscript out of range"); }

namespace {

// The leading number of a text, as the runtime's Val reads it: digits with an optional sign
// and point after leading blanks; 0 when the text opens with anything else.
double LeadingNumber(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return 0;
    std::string head;
    if (text[at] == '+' || text[at] == '-') head += text[at++];
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            // Only digits and one point are collected, so "2nd" gives 2, "1.5.2" gives 1.5 and
            // "1e3" gives 1.
            head += c;
        } else if (c == '.' && !point) {
            point = true;
            head += c;
        } else {
            break;
        }
    }
    // With no digit collected, as for "abc" or a lone sign, strtod converts nothing and returns 0.
    return std::strtod(head.c_str(), nullptr);
}

}  // namespace
}  // namespace plimbex::reports

using plimbex::reports::BaseName;
using plimbex::reports::TextToLong;

void rptColumn::ReadColData(const pugi::xml_node& element) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = BaseName(attribute);
        if (name == "colID") id_ = TextToLong(attribute.value());
        else if (name == "value") text_ = attribute.value();
        else if (name == "dataType") dataType_ = attribute.value();
    }
}

// The list and the caller share the new cell, so it can be filled after it was added.
std::shared_ptr<rptColumn> rptColumns::Add() {
    auto made = std::make_shared<rptColumn>();
    items_.Add(made);
    return made;
}

rptColumns& rptRow::Columns() {
    if (!columns_) columns_ = std::make_unique<rptColumns>();
    return *columns_;
}

// The element's name decides the row type; an unknown name leaves the type as it was. Cells are
// appended, so reading twice into one row would double them.
void rptRow::ReadRow(const pugi::xml_node& element) {
    const std::string_view own = BaseName(element);
    if (own == "TextRow") rowType_ = qbRptRowTypeText;
    else if (own == "DataRow") rowType_ = qbrptRowTypeData;
    else if (own == "TotalRow") rowType_ = qbRptRowTypeTotal;
    else if (own == "SubtotalRow") rowType_ = qbRptRowTypeSubTotal;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = BaseName(attribute);
        if (name == "rowNumber") rowNumber_ = TextToLong(attribute.value());
        else if (name == "value") text_ = attribute.value();
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        if (name == "ColData") {
            Columns().Add()->ReadColData(child);
        } else if (name == "RowData") {
            // RowData has a value attribute of its own, kept apart from the row's text.
            for (pugi::xml_attribute attribute : child.attributes()) {
                const std::string_view attributeName = BaseName(attribute);
                if (attributeName == "rowType") rowDataType_ = attribute.value();
                else if (attributeName == "value") rowDataValue_ = attribute.value();
            }
        }
    }
}

std::shared_ptr<rptRow> rptRows::Add() {
    auto made = std::make_shared<rptRow>();
    items_.Add(made);
    return made;
}

// A row added this way can also be found and removed by its key, not just by position.
std::shared_ptr<rptRow> rptRows::AddWithKey(std::string_view skey) {
    auto made = std::make_shared<rptRow>();
    items_.Add(made, skey);
    return made;
}

void rptColumnHeader::SetTitleLines(std::int16_t count) {
    // Checked before the cast, which would turn a negative count into a huge size.
    if (count < 0) plimbex::reports::RaiseSubscriptOutOfRange();
    titleLines_.assign(static_cast<std::size_t>(count), std::string());
}

const std::string& rptColumnHeader::TitleText(std::int32_t Index) const {
    // Positions start at 1, so a header without title lines refuses every index.
    if (Index < 1 || Index > static_cast<std::int32_t>(titleLines_.size())) plimbex::reports::RaiseSubscriptOutOfRange();
    return titleLines_[static_cast<std::size_t>(Index - 1)];
}

void rptColumnHeader::SetTitleText(std::int32_t Index, std::string value) {
    if (Index < 1 || Index > static_cast<std::int32_t>(titleLines_.size())) plimbex::reports::RaiseSubscriptOutOfRange();
    titleLines_[static_cast<std::size_t>(Index - 1)] = std::move(value);
}

void rptColumnHeader::ReadColDesc(const pugi::xml_node& element) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = BaseName(attribute);
        if (name == "colID") {
            id_ = TextToLong(attribute.value());
        } else if (name == "dataType") {
            // Several names share a code, such as AMTTYPE and QUANTYPE with 6. The match is exact,
            // and a name not listed leaves the data type unchanged.
            static constexpr std::pair<std::string_view, std::int32_t> kTypes[] = {
                {"STRTYPE", 8}, {"DATETYPE", 7}, {"AMTTYPE", 6}, {"INTTYPE", 3}, {"BOOLTYPE", 11},
                {"QUANTYPE", 6}, {"PERCENTTYPE", 4}, {"TIMEINTERVALTYPE", 4}, {"ENUMTYPE", 8}};
            for (const auto& [text, code] : kTypes)
                if (text == attribute.value()) dataType_ = code;
        }
    }
    titleRow_ = 0;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        if (name == "ColTitle") {
            for (pugi::xml_attribute attribute : child.attributes()) {
                const std::string_view attributeName = BaseName(attribute);
                if (attributeName == "titleRow") {
                    // Read leniently, unlike colID: trailing text is ignored and a fraction is
                    // rounded, so "0.4" becomes 0 and is refused below.
                    const double lines = std::nearbyint(plimbex::reports::LeadingNumber(attribute.value()));
                    if (lines < 1 || lines > std::numeric_limits<std::int16_t>::max())
                        plimbex::reports::RaiseSubscriptOutOfRange();
                    // Makes the line numbered titleRow the last one and keeps those before it.
                    // Titles for rows 1 and 2, read in that order, end as two lines; a lower
                    // number after a higher one would drop lines.
                    titleLines_.resize(static_cast<std::size_t>(lines));
                } else if (attributeName == "value") {
                    // The value goes into the last line, so titleRow must come before value in the
                    // element.
                    if (titleLines_.empty()) plimbex::reports::RaiseSubscriptOutOfRange();
                    // With several titles, Title ends as the last one read, while the lines keep
                    // each text.
                    title_ = attribute.value();
                    titleLines_.back() = title_;
                }
            }
        } else if (name == "ColType") {
            const std::string text = child.text().get();
            // Anything starting with these 11 characters gets field 0 without a table lookup; a
            // shorter text can't match.
            if (text.compare(0, 11, "Unsupported") == 0) field_ = 0;
            else field_ = modQBObjLib::EnumCodeByKey(text, pweReportField);
        }
    }
}

// Also forgets that a caller chose the columns, which Reset leaves standing.
void rptColumnHeaders::Clear() {
    items_.Clear();
    userSet_ = false;
}

std::shared_ptr<rptColumnHeader> rptColumnHeaders::Add(std::int32_t Field) {
    auto made = AddForRead(Field);
    // Set only after AddForRead, the shared path that leaves the flag alone, so that reading an
    // answer doesn't count as a caller's choice.
    userSet_ = true;
    return made;
}

std::shared_ptr<rptColumnHeader> rptColumnHeaders::AddForRead(std::int32_t Field) {
    auto made = std::make_shared<rptColumnHeader>();
    made->SetField(Field);
    items_.Add(made);
    return made;
}
