// The two grids' rows kept in one list, so that a line's two rows can never drift apart.
#include "quorvia/claims/engine/ClaimLines.h"

#include "quorvia/base/YesNoMark.h"

#include <stdexcept>

namespace claims {

namespace {
// Grid cells are read and written by row and column over one vector of lines plus a separate array
// for the entry row. Row lineCount() of the line grid is that array, so the entry row's number
// shifts with each line added or removed. A read outside the rows gives the shared empty NoText,
// while a write or a removal there throws std::out_of_range, and so does a bad column in either
// case.
const std::string NoText;

void checkColumn(int column, int columns) {
    if (column < 0 || column >= columns) throw std::out_of_range("grid column " + std::to_string(column));
}
}  // namespace

int LineCellLimit(int column) {
    switch (column) {
    case ColPlace:
    case ColEmg:
    case ColEpsdt:
    case ColQualifier: return 5;
    case ColCode: return 48;
    case ColModifiers: return 20;
    case ColDiagnosis: return 10;
    case ColProviderId: return 100;
    default: return 0;
    }
}

// The reference points into the model, so copy the text before a call that adds or removes lines.
// With 2 lines, rows 0 and 1 are lines, row 2 is the entry row and row 3 reads as empty.
const std::string& ClaimLines::cell(int row, int column) const {
    checkColumn(column, LineColumns);
    if (row == lineCount()) return entry_[static_cast<std::size_t>(column)];
    if (row < 0 || row > lineCount()) return NoText;
    return lines_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

std::string ClaimLines::shownCell(int row, int column) const {
    const std::string& text = cell(row, column);
    // The entry row is returned raw, so an empty Print cell there stays empty and does not turn
    // into "No".
    if ((column != ColPrint && column != ColCmn) || row < 0 || row >= lineCount()) return text;
    // The lines printed and exported are picked by the stored "-1" alone.
    if (column == ColPrint) return text == "-1" ? "Yes" : "No";
    if (const std::optional<bool> mark = ReadStoredCmnMark(text)) return *mark ? "Yes" : "No";
    // A stored mark that is neither is shown as it is, so that the clerk sees what to correct.
    return text;
}

void ClaimLines::setCell(int row, int column, std::string text) {
    checkColumn(column, LineColumns);
    if (row == lineCount()) {
        entry_[static_cast<std::size_t>(column)] = std::move(text);
        return;
    }
    // A negative row becomes a huge size_t, so at() refuses it like a row past the end.
    lines_.at(static_cast<std::size_t>(row)).cells[static_cast<std::size_t>(column)] = std::move(text);
}

const std::string& ClaimLines::other(int line, int column) const {
    checkColumn(column, OtherColumns);
    if (line < 0 || line >= lineCount()) return NoText;
    return lines_[static_cast<std::size_t>(line)].other[static_cast<std::size_t>(column)];
}

void ClaimLines::setOther(int line, int column, std::string text) {
    checkColumn(column, OtherColumns);
    lines_.at(static_cast<std::size_t>(line)).other[static_cast<std::size_t>(column)] = std::move(text);
}

void ClaimLines::appendLine(ServiceLine line) {
    lines_.push_back(std::move(line));
}

void ClaimLines::promoteEntryRow() {
    ServiceLine line;
    line.cells = entry_;
    lines_.push_back(std::move(line));
    entry_ = {};
}

void ClaimLines::removeLine(int row) {
    if (row < 0 || row >= lineCount()) throw std::out_of_range("service line " + std::to_string(row));
    lines_.erase(lines_.begin() + row);
}

void ClaimLines::clear() {
    lines_.clear();
    entry_ = {};
}

}  // namespace claims
