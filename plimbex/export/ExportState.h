// What the database export keeps on this thread from one export to the next: the database path
// of the last export, the host's progress offset and total, the cancel flag, the notes of the
// follow-up re-query and the custom-field name lists. A run's own database, statements and
// flags live in its ExportRun, so an export started from a progress handler never shares them.
#pragma once

#include "plimbex/core/ComError.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace modAccess {

// The error numbers the export tells apart.
inline constexpr std::int32_t kColumnMissing = 3265;                              // no column of that name
inline constexpr std::int32_t kValueRefused = plimbex::comNumber(0x80040E21);     // the column refuses the value
inline constexpr std::int32_t kTableMissing = plimbex::comNumber(0x80040E37);     // no table of that name
inline constexpr std::int32_t kDatabaseFailed = plimbex::comNumber(0x80004005);   // any other database failure

// Texts in the order they were first noted, each once; texts compare without regard to case.
class NoteSet {
public:
    void Add(const std::string& text);
    const std::vector<std::string>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<std::string> items_;
    std::unordered_set<std::string> keys_;
};

struct ExportState {
    std::string ExportPath;            // the database path of the last export
    std::int32_t RecordOffset = 0;     // the host's offset and total for progress; total 0: none
    std::int32_t TotalRecords = 0;
    bool CancelRequested = false;
    bool DynUpdateRunning = false;     // the follow-up re-query is running
    // The custom-field names by owner; a name's position is its column's number.
    std::array<std::string, 7> customerFields;
    std::array<std::string, 7> vendorFields;
    std::array<std::string, 7> employeeFields;
    std::array<std::string, 10> itemFields;
    // The follow-up's notes; absent until the first DynUpdateInit with recursive updates on.
    std::optional<NoteSet> DynEntityRefs;
    std::optional<NoteSet> DynItemRefs;
    std::optional<NoteSet> DynInvoices;
    std::optional<NoteSet> DynBills;
    std::optional<NoteSet> DynSalesOrders;
    std::optional<NoteSet> DynPurchaseOrders;
};

// This thread's export state.
ExportState& exportState();

}  // namespace modAccess
