// Runs a report definition against the billing database and lays it out on pages.
#include "platform/report/ReportRun.h"

#include "platform/db/Database.h"
#include "platform/report/ReportFormula.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace qv::report {

namespace {

using qv::textscan::asciiLowered;

// One value of a row, kept as the database gave it so that sums stay exact.
struct Cell {
    // Kind says which of the other members holds the value. A default Cell is Null and prints as
    // an empty text.
    CellValue::Kind kind = CellValue::Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

// Also gives the group keys compared in run(). A Null and an empty text both come out empty, so a
// change from one to the other does not start a new group. Reals are cut to 15 significant digits,
// which hides binary noise: 0.1 + 0.2 prints as 0.3.
std::string PlainText(const Cell& cell) {
    switch (cell.kind) {
    case CellValue::Kind::Null: return {};
    case CellValue::Kind::Integer: return std::to_string(cell.integer);
    case CellValue::Kind::Real: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", cell.real);
        return buffer;
    }
    default: return cell.text;
    }
}

// A format applies only to a cell of the matching kind; everything else falls through to the plain
// text. "money" needs an integer in ten-thousandths. "date" reads the first ten characters, so a
// time after the date is dropped, and a text that is no ISO date is shown unchanged.
std::string Format(const Cell& cell, const std::string& format) {
    if (format == "money" && cell.kind == CellValue::Kind::Integer) return FormatMoney(cell.integer);
    if (format == "date" && cell.kind == CellValue::Kind::Text && cell.text.size() >= 10) {
        if (const auto date = DateValue::fromIso(cell.text.substr(0, 10))) return date->toUsDate();
    }
    return PlainText(cell);
}

const std::string& SourceName(const ReportSource& source) { return source.name.empty() ? source.table : source.name; }

// The table, and the name the fields use when it is another one.
std::string SourceSql(const ReportSource& source) {
    // The AS part is needed because fieldSql() qualifies each column with the source name, not the
    // table name.
    const std::string& name = SourceName(source);
    return quoteIdentifier(source.table) + (name == source.table ? "" : " AS " + quoteIdentifier(name));
}

// Integers and reals are kept apart so that a column of integers, such as money, is added without
// floating-point rounding.
struct Sum {
    std::int64_t integer = 0;
    double real = 0;
    bool anyReal = false;
    std::size_t count = 0;

    // Null and text cells raise the count but add nothing to the sum, so count is the number of
    // rows, not of filled values.
    void add(const Cell& cell) {
        ++count;
        if (cell.kind == CellValue::Kind::Integer) integer += cell.integer;
        else if (cell.kind == CellValue::Kind::Real) { real += cell.real; anyReal = true; }
    }
    // One real cell is enough to make the total real: integers adding to 3 and a real 0.5 give
    // 3.5. Without any real, even with no rows at all, the total is an integer, so the "money"
    // format still applies to it.
    Cell total() const {
        Cell cell;
        if (anyReal) {
            cell.kind = CellValue::Kind::Real;
            cell.real = real + static_cast<double>(integer);
        } else {
            cell.kind = CellValue::Kind::Integer;
            cell.integer = integer;
        }
        return cell;
    }
};

// Does a single run: the SQL, its parameters, the sums and the page position build up in the
// members, and run() moves the document out at the end. The database, definition and options are
// held by reference and must outlive it.
class Runner {
public:
    Runner(Database& database, const ReportDefinition& definition, const RunOptions& options)
        : database_(database), definition_(definition), options_(options) {}

    // The order of the first steps matters. checkSources() fills the column maps that fieldSql()
    // reads, prepareFormulas() sets up the context for compiling, and buildQuery() fixes the
    // number of expressions that the rows and sums are sized by.
    ReportDocument run() {
        checkSources();
        prepareFormulas();
        const std::string sql = buildQuery();
        Statement statement = database_.prepare(sql);
        // Parameter positions count from 1 and values_ from 0.
        for (std::size_t i = 0; i < values_.size(); ++i) bindValue(statement, static_cast<int>(i + 1), values_[i]);

        document_.title = definition_.summary.title;
        // Must come before the first newPage() and place(), which measure against the page height.
        if (definition_.landscape) std::swap(document_.pageWidth, document_.pageHeight);
        for (const ReportSection& section : definition_.sections) {
            if (section.kind != ReportSection::Kind::Detail) continue;
            for (const ReportItem& item : section.items) {
                if (item.kind == ReportItem::Kind::Field || item.kind == ReportItem::Kind::Formula)
                    document_.detailHeadings.push_back(item.value);
            }
        }
        groupSums_.assign(definition_.groups.size(), std::vector<Sum>(expressions_.size()));
        reportSums_.assign(expressions_.size(), Sum());

        newPage();
        bool headerShown = false;
        std::vector<Cell> row(expressions_.size());
        std::vector<CellValue> cells(expressions_.size());
        std::optional<std::vector<std::string>> previousKeys;
        while (statement.step()) {
            // The cells are in the order of expressions_, so an index from groupColumns_ or
            // itemColumns_ works on the row as well as on the sums.
            if (!cells.empty()) statement.readCells(0, cells);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                row[i].kind = cells[i].kind;
                row[i].integer = cells[i].integer;
                row[i].real = cells[i].real;
                row[i].text.assign(cells[i].text);
            }
            // The report header shows the first row's values, as its formulas may read them.
            if (!headerShown) emit(ReportSection::Kind::ReportHeader, &row);
            headerShown = true;
            std::vector<std::string> keys;
            for (std::size_t g = 0; g < definition_.groups.size(); ++g) keys.push_back(PlainText(row[groupColumns_[g]]));
            // The outermost group level whose key differs from the row before; that level and all
            // inside it close and reopen. With keys (A, X) followed by (B, X) it is 0, so the
            // inner group restarts although X stayed the same. A value equal to the number of
            // groups means no change.
            std::size_t changed = definition_.groups.size();
            if (!previousKeys) changed = 0;
            else {
                for (std::size_t g = 0; g < keys.size(); ++g) {
                    if (keys[g] != (*previousKeys)[g]) { changed = g; break; }
                }
            }
            if (previousKeys) {
                // Footers close from the innermost level outwards, the reverse of the headers. At
                // this point current_ and the sums still belong to the row before, so a footer
                // shows the group that ends.
                for (std::size_t g = definition_.groups.size(); g-- > changed;) emitGroupFooter(g);
            }
            for (std::size_t g = changed; g < definition_.groups.size(); ++g) emit(ReportSection::Kind::GroupHeader, &row, g);
            previousKeys = keys;
            // Set only after the footers above are out, as they read the previous row from here.
            current_ = row;
            for (std::size_t i = 0; i < row.size(); ++i) {
                reportSums_[i].add(row[i]);
                // The row goes into the sums of all levels; emitGroupFooter() has already cleared
                // those of the levels that just closed.
                for (auto& sums : groupSums_) sums[i].add(row[i]);
            }
            ++document_.detailRows;
            emitDetail(row);
        }
        // No later row closes the last groups, so they are closed here, provided there was a row
        // at all.
        if (previousKeys) {
            for (std::size_t g = definition_.groups.size(); g-- > 0;) emitGroupFooter(g);
        }
        // With no rows the header and footer still appear. Their fields stay blank, and sums in
        // the footer show zero.
        if (!headerShown) emit(ReportSection::Kind::ReportHeader);
        // The report footer shows the last row's values, as the header shows the first's.
        emit(ReportSection::Kind::ReportFooter, headerShown ? &current_ : nullptr, 0, &reportSums_);
        return std::move(document_);
    }

private:
    static void bindValue(Statement& statement, int position, const BoundValue& value) {
        if (const auto* text = std::get_if<std::string>(&value)) statement.bind(position, *text);
        else if (const auto* number = std::get_if<std::int64_t>(&value)) statement.bind(position, *number);
        else if (const auto* real = std::get_if<double>(&value)) statement.bind(position, *real);
        else statement.bindNull(position);
    }

    // Maps the lowercased source and column names to their real spelling, so that formulas find
    // fields whatever their case. A table the database cannot describe is reported as an error of
    // the definition.
    void checkSources() {
        for (const ReportSource& source : definition_.sources) {
            std::vector<ColumnInfo> columns;
            try {
                columns = database_.columns(source.table);
            } catch (const DbError&) {
                throw DefinitionError("The report reads " + source.table + ", which the database does not have.");
            }
            const std::string& name = SourceName(source);
            auto& known = columns_[asciiLowered(name)];
            for (const ColumnInfo& column : columns) known[asciiLowered(column.name)] = column.name;
            tableNames_[asciiLowered(name)] = name;
        }
    }

    // Puts into the SQL the spelling stored by checkSources(), not the one typed in the formula.
    // An unknown source or column gives nullopt, which CompileFormula turns into a FormulaError.
    std::optional<std::string> fieldSql(const FieldRef& ref) const {
        const auto table = columns_.find(asciiLowered(ref.source));
        if (table == columns_.end()) return std::nullopt;
        const auto column = table->second.find(asciiLowered(ref.column));
        if (column == table->second.end()) return std::nullopt;
        return quoteIdentifier(tableNames_.at(table->first)) + "." + quoteIdentifier(column->second);
    }

    void prepareFormulas() {
        for (const NamedFormula& formula : definition_.formulas) {
            const auto value = options_.values.find(formula.name);
            // A value given for this run replaces the formula of the same name. It becomes a text
            // formula and is not parsed, so braces or operators in it stay plain characters.
            named_[formula.name] = value != options_.values.end() ? TextFormula(value->second) : ParseFormula(formula.text);
        }
        // Values without a formula of that name in the definition can be called as {@Name} too.
        for (const auto& [name, value] : options_.values) {
            if (!named_.count(name)) named_[name] = TextFormula(value);
        }
        // Both functions capture this, so the Runner must stay where it is once they are set.
        context_.field = [this](const FieldRef& ref) { return fieldSql(ref); };
        context_.namedFormula = [this](const std::string& name) -> Formula {
            const auto found = named_.find(name);
            return found == named_.end() ? nullptr : found->second;
        };
        context_.today = options_.today.empty() ? DateValue::today().toIsoDate() : options_.today;
    }

    // Keeps the parameter numbers in step with values_: with two values already bound, the next
    // formula is told to start after them. Each compiled formula adds its values, so its SQL has
    // to end up in the statement.
    CompiledFormula compile(const std::string& text) {
        context_.boundBefore = values_.size();
        CompiledFormula compiled = CompileFormula(ParseFormula(text), context_);
        values_.insert(values_.end(), compiled.values.begin(), compiled.values.end());
        return compiled;
    }

    // For places where an empty formula would leave a hole in the SQL, such as one side of a join.
    CompiledFormula compileRequired(const std::string& text, const std::string& what) {
        CompiledFormula compiled = compile(text);
        if (compiled.sql.empty()) throw FormulaError(what + " names no field");
        return compiled;
    }

    // The position of an expression in the SELECT list, compiled once.
    std::size_t expression(const std::string& formulaText) {
        // The key is the exact formula text. A group and an item with the same text share one
        // column and one set of parameters.
        const auto found = expressionIndex_.find(formulaText);
        if (found != expressionIndex_.end()) return found->second;
        const CompiledFormula compiled = compile(formulaText);
        if (compiled.sql.empty()) throw FormulaError("An empty formula cannot be shown");
        expressions_.push_back(compiled.sql);
        expressionIndex_[formulaText] = expressions_.size() - 1;
        return expressions_.size() - 1;
    }

    // A Formula item holds just a name, which is wrapped as a call; for the other kinds the value
    // is itself formula text.
    static std::string itemFormula(const ReportItem& item) {
        return item.kind == ReportItem::Kind::Formula ? "{@" + item.value + "}" : item.value;
    }

    // Fills groupColumns_ and itemColumns_ while it builds the SELECT list, then compiles joins,
    // selection and order. The definition needs at least one source, as the first one becomes the
    // FROM table.
    std::string buildQuery() {
        for (const std::string& group : definition_.groups) groupColumns_.push_back(expression(group));
        for (const ReportSection& section : definition_.sections) {
            for (const ReportItem& item : section.items) {
                if (item.kind == ReportItem::Kind::Field || item.kind == ReportItem::Kind::Formula ||
                    item.kind == ReportItem::Kind::Sum)
                    itemColumns_[&item] = expression(itemFormula(item));
            }
        }
        // A report may show only fixed texts or counts. The constant keeps the SELECT list valid,
        // and the rows can still be counted.
        if (expressions_.empty()) expression("1");
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < expressions_.size(); ++i) sql += (i ? ", " : "") + expressions_[i];
        sql += " FROM " + SourceSql(definition_.sources.front());
        for (std::size_t i = 1; i < definition_.sources.size(); ++i) {
            const ReportSource& source = definition_.sources[i];
            const CompiledFormula left = compileRequired(source.joinLeft, "The join of " + SourceName(source));
            const CompiledFormula right = compileRequired(source.joinRight, "The join of " + SourceName(source));
            sql += (source.join == ReportSource::Join::Left ? " LEFT JOIN " : " INNER JOIN ") + SourceSql(source) +
                   " ON " + left.sql + " = " + right.sql;
        }
        const CompiledFormula where = compile(options_.selection);
        if (!where.sql.empty()) sql += " WHERE " + where.sql;
        std::vector<std::string> order;
        // Groups sort before the sort keys so that rows of one group arrive together; run()
        // compares a row only with the one before it.
        for (const std::string& group : definition_.groups) order.push_back(compileRequired(group, "A group").sql);
        for (const SortKey& key : definition_.sort)
            order.push_back(compileRequired(key.field, "A sort").sql + (key.descending ? " DESC" : ""));
        for (std::size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : " ORDER BY ") + order[i];
        return sql;
    }

    // Page headers go straight to draw(), because place() could itself ask for a new page. They
    // get no row and no sums, so their fields stay blank.
    void newPage() {
        document_.pages.emplace_back();
        y_ = kMargin;
        for (const ReportSection& section : definition_.sections) {
            if (section.kind == ReportSection::Kind::PageHeader) draw(section, nullptr, nullptr);
        }
    }

    void emitDetail(const std::vector<Cell>& row) {
        // Only the drawing is skipped: the row has already been counted and added to the sums.
        if (options_.hideDetail) return;
        emit(ReportSection::Kind::Detail, &row);
    }

    // The sums are cleared even when the definition has no footer section for this level, so the
    // next group starts from zero.
    void emitGroupFooter(std::size_t group) {
        emit(ReportSection::Kind::GroupFooter, &current_, group, &groupSums_[group]);
        groupSums_[group].assign(expressions_.size(), Sum());
    }

    void emit(ReportSection::Kind kind, const std::vector<Cell>* row = nullptr, std::size_t group = 0,
              const std::vector<Sum>* sums = nullptr) {
        // Group sections are given per level: the n-th group header belongs to the n-th group.
        std::size_t level = 0;
        for (const ReportSection& section : definition_.sections) {
            if (section.kind != kind) continue;
            const bool perGroup = kind == ReportSection::Kind::GroupHeader || kind == ReportSection::Kind::GroupFooter;
            // A hidden section still takes up its level, since visibility is checked later in
            // place(). Hiding the first group header therefore does not shift the second one to
            // the first group.
            if (perGroup && level++ != group) continue;
            place(section, row, sums);
        }
    }

    void place(const ReportSection& section, const std::vector<Cell>* row, const std::vector<Sum>* sums) {
        if (!section.visible) return;
        // A page holding nothing but its headers is not left for another. Otherwise a section
        // taller than the page would never find room, and newPage on the first section would leave
        // an empty page in front. On a page 792 high the limit is 756, so a section of height 20
        // at 740 moves to the next page.
        const bool pageUsed = y_ > pageBodyTop();
        if (pageUsed && (section.newPage || y_ + section.height > document_.pageHeight - kMargin)) newPage();
        draw(section, row, sums);
    }

    double pageBodyTop() const {
        double top = kMargin;
        for (const ReportSection& section : definition_.sections) {
            if (section.kind == ReportSection::Kind::PageHeader && section.visible) top += section.height;
        }
        return top;
    }

    void draw(const ReportSection& section, const std::vector<Cell>* row, const std::vector<Sum>* sums) {
        if (!section.visible) return;
        std::vector<std::string> detailTexts;
        std::vector<WrappedLine> wrapped;
        for (const ReportItem& item : section.items) {
            PlacedText text;
            text.x = kMargin + item.x;
            text.y = y_ + item.y;
            text.width = item.width;
            text.height = section.height;
            text.align = item.align;
            text.bold = item.bold;
            switch (item.kind) {
            case ReportItem::Kind::Text: text.text = item.value; break;
            case ReportItem::Kind::Field:
            case ReportItem::Kind::Formula:
                if (row) text.text = Format((*row)[itemColumns_.at(&item)], item.format);
                // An empty text is kept here, although it is not placed on the page, so that the
                // later values of the row keep their positions.
                if (section.kind == ReportSection::Kind::Detail) detailTexts.push_back(text.text);
                break;
            case ReportItem::Kind::Sum:
                text.text = Format(sums ? (*sums)[itemColumns_.at(&item)].total() : Cell{}, item.format);
                break;
            // Any of the sums would do, as each one counts every row. Without sums, as in a
            // header, the count is 0.
            case ReportItem::Kind::Count:
                text.text = std::to_string(sums && !sums->empty() ? sums->front().count : 0);
                break;
            // "page" is the number of pages begun so far, not the total. Any value other than the
            // three named ones prints the report's date.
            case ReportItem::Kind::Special:
                if (item.value == "comments") text.text = options_.comments;
                else if (item.value == "title") text.text = definition_.summary.title;
                else if (item.value == "page") text.text = "Page " + std::to_string(document_.pages.size());
                else text.text = Format(Cell{CellValue::Kind::Text, 0, 0, context_.today}, "date");
                break;
            }
            // A fixed number of lines takes precedence over wrap.
            if (item.lines > 0) {
                placeBlock(item, std::move(text));
                continue;
            }
            if (item.wrap) {
                // The lines are only collected here. Placing them may start a new page, and the
                // section's other texts must first be put on the page where it begins.
                for (std::string& line : WrapText(text.text, item.width)) wrapped.push_back({text, std::move(line)});
                continue;
            }
            if (!text.text.empty()) document_.pages.back().texts.push_back(std::move(text));
        }
        if (section.kind == ReportSection::Kind::Detail) document_.detailTable.push_back(std::move(detailTexts));
        placeWrapped(section, wrapped);
    }

    // Blank lines are skipped without using up one of the item's lines, so the filled lines close
    // up. Lines beyond the limit are dropped. The block does not move y_; the section's own height
    // has to make room for it.
    void placeBlock(const ReportItem& item, PlacedText first) {
        int placed = 0;
        for (std::string& line : WrapText(first.text, item.width)) {
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            if (placed == item.lines) break;
            PlacedText text = first;
            text.y = first.y + placed++ * item.lineHeight;
            text.height = item.lineHeight;
            text.text = std::move(line);
            document_.pages.back().texts.push_back(std::move(text));
        }
    }

    // The lines of wrapped items, one section height each, on as many pages as they need; the
    // section ends after the longest.
    struct WrappedLine {
        // Supplies position, width and style; its text is still the whole unwrapped one and is
        // replaced when the line is placed.
        PlacedText first;
        std::string text;
    };
    void placeWrapped(const ReportSection& section, const std::vector<WrappedLine>& wrapped) {
        if (wrapped.empty()) {
            y_ += section.height;
            return;
        }
        // Each item's lines are rows 0, 1, 2...; rows are placed in order, a page at a time.
        std::vector<std::pair<std::size_t, const WrappedLine*>> rows;
        // Counted per x position: items at the same x continue one numbering and so stack instead
        // of overprinting. Three lines at x 100 and two at x 200 give rows 0, 1, 2, 0, 1, which
        // sort to 0, 0, 1, 1, 2.
        std::map<double, std::size_t> nextRow;
        for (const WrappedLine& line : wrapped) rows.emplace_back(nextRow[line.first.x]++, &line);
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        double pageTop = y_;
        std::size_t pageRow = 0;
        for (const auto& [row, line] : rows) {
            // With pageTop 700, a height of 12 and a limit of 756, rows 0 to 3 fit; row 4 would
            // end at 760 and opens a new page, where it becomes the first row. The test on row >
            // pageRow puts at least one row on each page, so a very tall row cannot cause endless
            // page breaks.
            if (row > pageRow && pageTop + static_cast<double>(row - pageRow + 1) * section.height >
                                     document_.pageHeight - kMargin) {
                newPage();
                pageRow = row;
                pageTop = y_;
            }
            PlacedText text = line->first;
            // The item's own y offset is not used here: wrapped lines start at the top of the
            // section.
            text.y = pageTop + static_cast<double>(row - pageRow) * section.height;
            text.text = line->text;
            if (!text.text.empty()) document_.pages.back().texts.push_back(std::move(text));
        }
        // The rows are sorted, so the last one is the lowest on the page.
        y_ = pageTop + static_cast<double>(rows.back().first - pageRow + 1) * section.height;
    }

    // The distance kept free at the left, top and bottom of the page.
    static constexpr double kMargin = 36;

    Database& database_;
    const ReportDefinition& definition_;
    const RunOptions& options_;
    ReportDocument document_;
    // Lowercased source name to lowercased column name to the column's real spelling.
    std::map<std::string, std::map<std::string, std::string>> columns_;
    std::map<std::string, std::string> tableNames_;
    std::map<std::string, Formula> named_;
    CompileContext context_;
    // Bound by position, so the order must stay the one in which compile() appended them.
    std::vector<BoundValue> values_;
    std::vector<std::string> expressions_;
    std::map<std::string, std::size_t> expressionIndex_;
    std::vector<std::size_t> groupColumns_;
    // Keyed by the item's address inside definition_, so its sections and items must not be copied
    // or changed during the run.
    std::map<const ReportItem*, std::size_t> itemColumns_;
    // One list per group level, each with one Sum per expression.
    std::vector<std::vector<Sum>> groupSums_;
    std::vector<Sum> reportSums_;
    std::vector<Cell> current_;
    // Where the next section starts, measured downwards from the top of the current page.
    double y_ = 0;
};

}  // namespace

// Rounds ten-thousandths to cents: 12349 gives 1.23 and 12350 gives 1.24.
std::string FormatMoney(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Half a cent and more rounds away from zero; the magnitude is taken without overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : static_cast<std::uint64_t>(tenThousandths);
    const std::uint64_t cents = (magnitude + 50) / 100;
    char buffer[48];
    // The sign depends on the rounded cents, so -49 prints as 0.00 and not as -0.00, while -50
    // prints as -0.01.
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative && cents ? "-" : "",
                  static_cast<unsigned long long>(cents / 100), static_cast<unsigned long long>(cents % 100));
    return buffer;
}

ReportDocument RunReport(Database& database, const ReportDefinition& definition, const RunOptions& options) {
    return Runner(database, definition, options).run();
}

}  // namespace qv::report
