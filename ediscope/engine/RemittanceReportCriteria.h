// The criteria of the remittance reports: the lists the report options offer, and the
// record-selection formula and plain-words sentence built from what is chosen in them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ediscope {

inline constexpr const char* kAllDataCriteria = "All data will be printed on the report.";
inline constexpr const char* kAnyAdjustment = "Any Adjustment";

// The texts of the boxes: two claim statuses, four adjustment reasons and a transfer warning;
// an empty text adds no criterion.
struct ReportCriteria {
    std::array<std::string, 2> claimStatus;
    std::array<std::string, 4> adjustmentReason;
    std::string transferWarning;
};

// The items of the lists, the empty item first.
const std::vector<std::string>& ClaimStatusItems();
const std::vector<std::string>& AdjustmentReasonItems();
const std::vector<std::string>& TransferWarningItems();

// The code of a list item: its text up to the first "-", trimmed of blanks.
std::string ItemCode(std::string_view item);

// Within a group the boxes are joined by "or", between groups by "and"; empty without criteria.
std::string BuildSelectionFormula(const ReportCriteria& criteria);
// The same in words; kAllDataCriteria without criteria.
std::string BuildCriteriaCaption(const ReportCriteria& criteria);

}  // namespace ediscope
