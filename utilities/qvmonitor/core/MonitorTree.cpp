// The monitor's tree of open workstations and the locks each holds, with the locked patients' names.
#include "utilities/qvmonitor/core/MonitorTree.h"

#include "platform/db/Database.h"
#include "platform/db/PasswordOpen.h"
#include "platform/types/DateValue.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"

#include <charconv>
#include <optional>

namespace qvmonitor {

namespace {

// Plain columns only: the texts are put together below, so that the query runs on any engine.
// Ordered by workstation, so that each one's locks come as one run under one item.
constexpr const char* kQuery =
    "SELECT u.\"ComputerName\", u.\"SessionStart\", u.\"ComputerID\", r.\"lngPatientFID\", r.\"dtmLocked\", "
    "p.\"PatientLastName\", p.\"PatientFirstName\", p.\"PatientMI\", p.\"PatientAccountNo\" "
    "FROM (\"User Table\" u LEFT JOIN \"Record Lock Table\" r ON u.\"ComputerID\" = r.\"strUserName\") "
    "LEFT JOIN \"Patient Table\" p ON r.\"lngPatientFID\" = p.\"PatientID\" "
    "ORDER BY u.\"ComputerName\", u.\"SessionStart\", u.\"ComputerID\", r.\"lngPatientFID\"";

std::string text(const qv::Statement& row, int column) {
    return row.getOptionalText(column).value_or("");
}

// A time as the user reads it; a value that is no date stays as stored.
std::string timeText(const std::optional<std::string>& stored) {
    if (!stored) return {};
    const auto value = qv::DateValue::fromIso(*stored);
    return value ? qv::locale::formatDateTime(*value) : *stored;
}

// A prefix joined to a part that may be missing: nothing at all when it is.
std::string optionalPart(const char* prefix, const std::optional<std::string>& part) {
    return part ? prefix + *part : std::string();
}

bool readsAsNumber(const std::string& value) {
    double number = 0;
    const char* end = value.data() + value.size();
    const auto result = std::from_chars(value.data(), end, number);
    return !value.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::vector<TreeItem> LoadMonitorTree(const std::filesystem::path& path) {
    qv::Database database;
    qv::OpenOptions options;
    options.readOnly = true;   // the monitor only reads
    qv::openAskingPassword(database, path, options);
    qv::Statement row = database.prepare(kQuery);
    std::vector<TreeItem> tree;
    std::string group;
    while (row.step()) {
        const std::string workstation = text(row, 0) + " - Quorvia Opened: " + timeText(row.getOptionalText(1));
        if (tree.empty() || workstation != group) {
            group = workstation;
            const std::string id = text(row, 2);
            tree.push_back({readsAsNumber(id) ? id + " G" : id, workstation, {}});
        }
        const auto patient = row.getOptionalInt64(3);
        if (!patient) continue;
        // A patient with no name yet is one being entered, or a lock on no patient row.
        const std::string name = qv::DisplayPersonName(text(row, 5), text(row, 6), text(row, 7));
        const std::string shown = name.empty() ? "New Patient"
                                               : name + optionalPart(" - ", row.getOptionalText(8)) +
                                                     " - Opened: " + timeText(row.getOptionalText(4));
        tree.back().children.push_back({std::to_string(*patient) + " D", shown, {}});
    }
    if (tree.empty()) tree.push_back({"", "There are no Quorvia Pellimar users.", {}});
    return tree;
}

}  // namespace qvmonitor
