// The record commands a format's QvImport_Command fields name, in one table: which layouts act on
// each and whether it writes rows. The format check and both dispatches read it, so a command the
// check accepts always has a step that runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class RecordCommandId : std::uint8_t {
    StoreTempValue1,
    AssignDefaults,
    Ignore,
    CheckAndSkipIfExists,
    CheckAndDeleteRecord,
    CheckAndAddRecordAndAssignDefaults,
    CheckAndAddRecord,
    CheckIfDiffAndAddPatientRecord,
    AddToExistingClaimRecordOrSetDefaults,
    AddClaimRecordAndSetDefaults,
    CheckIfDiffAndAddClaimRecord,
    AddRecord,
    UpdateRecord,
    EditRecord,
};

// How a command changes what an import leaves in the database. A format with no command that
// writes would import nothing and still report success. The format check names the writing
// commands in this order.
enum class RecordWrite : std::uint8_t {
    None,             // adds, finds or opens rows without saving them
    SavesPendingRow,  // saves the row the record's fields filled
    SavesAddedRow,    // adds a row and saves it at once, so that the rows after it can name it
    DeletesFoundRow,
};

struct RecordCommandInfo {
    std::string_view Name;
    RecordCommandId Id;
    // Acted on by the Delimited, DelimitedRecords and Print Image layouts, and by NSF; a command
    // a layout does not act on is refused by the format check.
    bool InFieldLayouts;
    bool InNsf;
    RecordWrite Write;

    constexpr bool In(bool nsf) const { return nsf ? InNsf : InFieldLayouts; }
};

// In the order the format check lists them.
inline constexpr RecordCommandInfo kRecordCommands[] = {
    {"StoreTempValue1", RecordCommandId::StoreTempValue1, true, true, RecordWrite::None},
    {"AssignDefaults", RecordCommandId::AssignDefaults, true, false, RecordWrite::None},
    {"Ignore", RecordCommandId::Ignore, true, true, RecordWrite::None},
    {"CheckAndSkipIfExists", RecordCommandId::CheckAndSkipIfExists, true, false, RecordWrite::None},
    {"CheckAndDeleteRecord", RecordCommandId::CheckAndDeleteRecord, true, false, RecordWrite::DeletesFoundRow},
    {"CheckAndAddRecordAndAssignDefaults", RecordCommandId::CheckAndAddRecordAndAssignDefaults, true, true,
     RecordWrite::None},
    {"CheckAndAddRecord", RecordCommandId::CheckAndAddRecord, true, true, RecordWrite::None},
    {"CheckIfDiffAndAddPatientRecord", RecordCommandId::CheckIfDiffAndAddPatientRecord, true, false,
     RecordWrite::SavesAddedRow},
    {"AddToExistingClaimRecordOrSetDefaults", RecordCommandId::AddToExistingClaimRecordOrSetDefaults, true, false,
     RecordWrite::SavesAddedRow},
    {"AddClaimRecordAndSetDefaults", RecordCommandId::AddClaimRecordAndSetDefaults, true, false,
     RecordWrite::SavesAddedRow},
    {"CheckIfDiffAndAddClaimRecord", RecordCommandId::CheckIfDiffAndAddClaimRecord, true, false,
     RecordWrite::SavesAddedRow},
    {"AddRecord", RecordCommandId::AddRecord, true, true, RecordWrite::None},
    {"UpdateRecord", RecordCommandId::UpdateRecord, true, true, RecordWrite::SavesPendingRow},
    {"EditRecord", RecordCommandId::EditRecord, false, true, RecordWrite::None},
};

// Each command once, in the order of its id.
static_assert([] {
    std::size_t next = 0;
    for (const RecordCommandInfo& command : kRecordCommands) {
        if (static_cast<std::size_t>(command.Id) != next++) return false;
    }
    return next == static_cast<std::size_t>(RecordCommandId::EditRecord) + 1;
}());

// The command of exactly that name (letter case counts) that the layout acts on; nullptr for any
// other name, which does nothing where no format check ran first.
constexpr const RecordCommandInfo* FindRecordCommand(std::string_view name, bool nsf) {
    for (const RecordCommandInfo& command : kRecordCommands) {
        if (command.Name == name && command.In(nsf)) return &command;
    }
    return nullptr;
}
