// What the claim transfer needs of its window, and what the window hands it: the claim list's
// rows with their values by the list view's column names. The window implements TransferView;
// tests run the transfer headless against a recording one.
#pragma once

#include "platform/types/TextScan.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// The two shapes of the claim list: one row per claim ("QB Transfer"), or the claim charges and
// each payment as rows of their own ("QB Transfer All Transactions").
enum class ClaimListShape { Claims, AllTransactions };

struct ClaimListRow {
    int position = 0;        // from 1, in list order
    bool checked = false;
    std::string text;        // the row's text: the name column
    std::string tag;         // the claim id of the claims shape
    // The row's values by the view's column names (any case); a null value is absent.
    std::map<std::string, std::string, qv::textscan::LessIgnoringCase> values;

    // The value of that column, or nullopt when it is null or not in the view.
    std::optional<std::string> Value(std::string_view column) const;
};

struct ClaimList {
    ClaimListShape shape = ClaimListShape::Claims;
    std::vector<ClaimListRow> rows;
};

class TransferView {
public:
    virtual ~TransferView() = default;
    // The status line; the window repaints it at once.
    virtual void SetStatus(const std::string& text) = 0;
    // The progress bar: its maximum (its minimum is 0) and its value.
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void SetProgressValue(int value) = 0;
    // The run unchecks a row that went over; the window's count of checked rows drops by one.
    virtual void UncheckRow(int position) = 0;
    // Reloads the list after a run.
    virtual void LoadInvoices() = 0;
};

}  // namespace qvlink
