// The service lines of the claim page as cell texts: one model behind both grids. Line r is row r
// of the line grid and row r + 1 of the other-fields grid (whose row 0 holds the headings); the
// line grid's last row is the entry row, which has line-grid cells only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace claims {

// Line-grid columns.
enum LineColumn {
    ColFrom = 0, ColTo = 1, ColPlace = 2, ColEmg = 3, ColCode = 4, ColModifiers = 5, ColDiagnosis = 6,
    ColCharge = 7, ColApplied = 8, ColUnits = 9, ColEpsdt = 10, ColType = 11, ColQualifier = 12,
    ColProviderId = 13, ColPrint = 14, ColCmn = 15, ColLineId = 16,
};
constexpr int LineColumns = 17;
// The characters a typed line-grid cell may hold; 0 where its rule alone decides (dates, amounts,
// units, Yes or No).
int LineCellLimit(int column);

// Other-fields-grid columns used by name in the rules.
enum OtherColumn {
    OtherDate = 0, OtherCode = 1, OtherCharge = 2, OtherAllowed = 3, OtherPayerPaid = 4, OtherPurchased = 5,
    OtherPatientPayment = 13, OtherInsurancePayment = 14, OtherContractAdj = 15, OtherOtherAdj = 16,
    OtherCasAmount = 17, OtherSecondaryPayment = 18, OtherResponsible = 27, OtherDescription = 28,
    OtherCoPayDue = 31, OtherGuid = 40,
};
constexpr int OtherColumns = 41;

struct ServiceLine {
    std::array<std::string, LineColumns> cells;
    std::array<std::string, OtherColumns> other;
    bool operator==(const ServiceLine&) const = default;
};

class ClaimLines {
public:
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Rows of the line grid: the lines and the entry row.
    int lineGridRows() const { return lineCount() + 1; }
    bool isEntryRow(int row) const { return row == lineCount(); }

    // Line-grid cell; the entry row is row lineCount(). Rows outside read as empty.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    // The cell as the grid shows it: the Print/Export flag of a line reads "Yes" or "No" (only
    // "-1" prints and exports), its CMN mark "Yes" or "No" as ReadStoredCmnMark reads it, any other
    // stored mark as it is; every other cell as it is.
    std::string shownCell(int row, int column) const;
    // Other-fields cell of line `line` (grid row line + 1). Lines outside read as empty.
    const std::string& other(int line, int column) const;
    void setOther(int line, int column, std::string text);

    const ServiceLine& line(int row) const { return lines_.at(static_cast<std::size_t>(row)); }
    ServiceLine& line(int row) { return lines_.at(static_cast<std::size_t>(row)); }
    const std::array<std::string, LineColumns>& entryRow() const { return entry_; }

    // Inserts a line before the entry row.
    void appendLine(ServiceLine line);
    // The entry row becomes a line (with an empty other-fields row) and a new, empty entry row follows.
    void promoteEntryRow();
    void removeLine(int row);
    void clear();
    bool operator==(const ClaimLines&) const = default;

private:
    std::vector<ServiceLine> lines_;
    std::array<std::string, LineColumns> entry_;
};

}  // namespace claims
