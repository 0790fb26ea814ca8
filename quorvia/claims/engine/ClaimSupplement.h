// A claim's ambulance or chiropractic supplement: at most one row per claim in its own table,
// edited through a small dialog by control id. Loading, saving, deleting and copying the
// patient's latest row live here so that tests reach them without a window.
#pragma once

#include <map>
#include <span>
#include <string>

namespace qv {
class Database;
}

namespace claims {

class ClaimEntry;

// One field of a supplement dialog: its column, the control that edits it, the control's caption
// with its Alt letter (empty for a control without its own label) and input limit, and for the
// ambulance its default in the profile section "Ambulance".
struct SupplementField {
    const char* column;
    int controlId;
    const char* label;
    int limit;
    const char* defaultKey;
};

// What differs between the two supplements.
struct SupplementKind {
    const char* table;
    const char* claimColumn;
    std::span<const SupplementField> fields;
    // The date field (chiropractic only): its column and control; null column for none.
    const char* dateColumn;
    int dateControl;
    const char* dateLabel;
    bool defaultsFromProfile;
    const char* messagePrefix;
    const char* copyOperation;
    const char* noClaimMessage;
    const char* nothingToCopyMessage;
    // The page's refusal while the claim has no row yet.
    const char* noLinesMessage;
};

extern const SupplementKind AmbulanceSupplement;
extern const SupplementKind ChiropracticSupplement;

// The profile section of the ambulance defaults.
inline constexpr const char* AmbulanceSection = "Ambulance";

// The page's side of the supplement buttons: the screen is saved first, and a claim that still
// has no row is refused with the kind's message. True when the dialog may open.
bool ReadyForSupplement(ClaimEntry& entry, const SupplementKind& kind);

// The dialog's data: the field texts by control id, the claim and patient it works on.
class ClaimSupplement {
public:
    ClaimSupplement(qv::Database& db, const SupplementKind& kind);

    long claimId = 0;
    long patientId = 0;
    std::map<int, std::string> values;

    const SupplementKind& kind() const { return kind_; }
    const std::string& value(int controlId) const;

    // The claim's row into the fields; without a row the ambulance takes its saved defaults and
    // the chiropractic fields are emptied. A database error is shown and leaves the fields.
    void LoadFields();
    // Writes the fields as the claim's row, or deletes the row when every field is empty. True
    // when the dialog may close: stored, nothing to store, or no claim to store for (told).
    // False after a failure, which is shown; nothing is written and the fields stay.
    bool SaveFields();
    // Asks first; true when the dialog closes (as cancelled): the answer was Yes.
    bool DeleteRecord();
    // The patient's row of the claim with the latest first date into the fields; nothing saved.
    void CopyPrevious();
    // The ambulance fields become the profile's defaults.
    void SetDefaults() const;
    bool AllEmpty() const;

private:
    void showError(const char* operation, const std::string& description) const;

    qv::Database& db_;
    const SupplementKind& kind_;
};

}  // namespace claims
