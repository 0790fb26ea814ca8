// A report definition file: XML of our own holding the summary, the sources and their joins,
// the selection formula, named formulas (parameters among them), sort, groups and sections.
// It holds no script and no SQL: everything it reads goes through the formula compiler.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::report {

// A definition that cannot be read; the message names the file and the cause.
class DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReportSummary {
    std::string title;
    std::string subject;
    std::string keywords;   // the saved query the report reads
    std::string comments;
};

struct ReportSource {
    std::string table;   // a table or saved query of the billing database
    // What fields call it ({Name.Field}): the table's own name, or another one, so that one
    // table can be joined twice (the billing provider and the referring physician of a claim).
    std::string name;
    enum class Join { None, Inner, Left } join = Join::None;
    std::string joinLeft;    // "{Table.Field}" of a source before this one
    std::string joinRight;   // "{Table.Field}" of this source
};

struct NamedFormula {
    std::string name;
    std::string text;
    std::string prompt;   // shown when a "Param_" formula is asked for
};

struct SortKey {
    std::string field;
    bool descending = false;
};

enum class Align { Left, Center, Right };

struct ReportItem {
    enum class Kind { Text, Field, Formula, Sum, Count, Special };
    Kind kind = Kind::Text;
    std::string value;    // the text, "{Table.Field}", the formula's name, or the special's name
    std::string format;   // "", "date", "money"
    double x = 0;         // points from the left margin
    double y = 0;         // points below the section's top
    double width = 0;
    Align align = Align::Left;
    bool bold = false;
    // A long text goes on over as many lines of the section's height as it needs (notes), broken
    // between words and at its own line breaks; the section grows, and goes on over pages.
    bool wrap = false;
    // A block of lines in a fixed place (an address where an envelope's window shows it): the
    // text's own lines, wrapped to the width, at most this many, lineHeight apart, with empty lines
    // left out; the section keeps its height. 0: a plain one-line item.
    int lines = 0;
    double lineHeight = 12;
};

// The lines a text wraps into for a width in points, by the average width of the report's
// 9-point type (five points a character): between words where it can, else inside a word.
std::vector<std::string> WrapText(const std::string& text, double width);

struct ReportSection {
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter };
    Kind kind = Kind::Detail;
    int code = 0;          // 4000 for the detail
    double height = 12;    // points
    bool visible = true;
    // Starts on a page of its own (each patient's statement), unless the page holds nothing yet.
    bool newPage = false;
    std::vector<ReportItem> items;
};

struct ReportDefinition {
    ReportSummary summary;
    std::vector<ReportSource> sources;
    std::string selection;
    std::vector<NamedFormula> formulas;
    std::vector<SortKey> sort;
    std::vector<std::string> groups;   // "{Table.Field}", outermost first
    std::vector<ReportSection> sections;
    bool landscape = false;
};

// Throws DefinitionError naming the file for a damaged or foreign file.
ReportDefinition ReadReportDefinition(const std::filesystem::path& file);
// The same from the text of a definition; `name` stands for the file in messages.
ReportDefinition ParseReportDefinition(std::string_view xml, const std::string& name);

}  // namespace qv::report
