// Runs a report definition against the billing database and lays it out on pages: one query
// (fields checked against the schema, every value bound), then sections, groups and sums.
// The pages are plain positioned texts that a printer, a PDF or a test reads alike.
#pragma once

#include "platform/report/ReportDefinition.h"

#include <map>
#include <string>
#include <vector>

namespace qv {
class Database;
}

namespace qv::report {

struct PlacedText {
    double x = 0;   // points from the page's left edge
    double y = 0;   // points from the page's top edge to the line's top
    double width = 0;
    double height = 0;
    Align align = Align::Left;
    bool bold = false;
    std::string text;
};

struct ReportPage {
    std::vector<PlacedText> texts;
};

struct ReportDocument {
    std::string title;
    double pageWidth = 612;    // US letter, points
    double pageHeight = 792;
    std::vector<ReportPage> pages;
    std::size_t detailRows = 0;
    // The detail rows as texts, one per field item of the detail section, for a CSV export.
    std::vector<std::string> detailHeadings;
    std::vector<std::vector<std::string>> detailTable;
};

struct RunOptions {
    std::string selection;                          // the report's own selection is replaced by this
    std::map<std::string, std::string> values;      // named formulas set to these values (as texts)
    std::string comments;                           // what a "comments" item prints
    bool hideDetail = false;
    std::string today;                              // "YYYY-MM-DD"; empty: the local date
};

// Throws DefinitionError for a source or field the database does not have, FormulaError for a
// formula that cannot be compiled, DbError when the database fails.
ReportDocument RunReport(Database& database, const ReportDefinition& definition, const RunOptions& options);

// Money of the database (ten-thousandths) as "1234.50", "-" before the absolute amount.
std::string FormatMoney(std::int64_t tenThousandths);

}  // namespace qv::report
