// The rules of the patient's claim defaults page that need no window: the default service line's
// charge from the procedure library, the carrier text of the primary payer, the providers typed
// on the page that enter the physician library, and the tips of the code fields.
#pragma once

#include "platform/types/Currency.h"
#include "quorvia/claims/engine/ChargeLookup.h"

#include <optional>
#include <string>
#include <utility>

class CPayerSet;

namespace qv {
class Database;
}

namespace claims {

// The default line's charge: the library's unit charge times the units. The unit charge used
// last is kept, so that leaving Units again multiplies the unit charge, never a total.
class DefaultLineCharge {
public:
    DefaultLineCharge(qv::Database& db, std::string library, long contractId);

    // The patient's library and group may change while the page lives.
    void SetLibrary(std::string library, long contractId) {
        library_ = std::move(library);
        contractId_ = contractId;
    }
    // The library row of code; see LookupProcedureCharge.
    std::optional<ProcedureLookup> Lookup(const std::string& code);
    // The charge was typed or loaded: it is taken as it stands at the next units rule.
    void ForgetUnitCharge() { unitCharge_.reset(); }
    // A library charge was put in the field as it is (an authorization's code).
    void SetUnitCharge(qv::Currency unit) { unitCharge_ = unit; }

    // Leaving CPT/HCPCS: the new charge, or nothing to leave the field alone.
    std::optional<qv::Currency> LeaveCode(const std::string& code, const std::string& unitsText);
    // Leaving Units; asks before multiplying a charge the library does not know.
    std::optional<qv::Currency> LeaveUnits(const std::string& code, const std::string& unitsText,
                                           const std::string& chargeText);
    // The charge chosen in the code lookup (number text): times the units with MultiplyUnits on
    // (empty units count as 1, units 0 leave the field alone), as it is with it off.
    std::optional<qv::Currency> ChosenCharge(const std::string& chargeText, const std::string& unitsText);

private:
    qv::Database& db_;
    std::string library_;
    long contractId_;
    std::optional<qv::Currency> unitCharge_;
};

// The Carrier Area text of a payer row: name, address lines, and city, state and zip.
std::string CarrierAreaText(const CPayerSet& payer);

enum class ProviderKind { Facility, Referring, Billing };

// A provider typed on the page that is not in the physician library, as its fields show it.
struct TypedProvider {
    std::string name;
    std::string street, cityLine;   // facility and billing
    std::string otherId, qualifier, npi;
    std::string telephone, taxId;   // billing
    std::string taxIdType;          // "34" SSN, "24" EIN, "XX" neither
};

// Adds the provider to the physician library and, with an other ID, its ID for all payers (payer
// 0), in one transaction. The new PhyRecID; nothing when the insert failed (the message with the
// kind's prefix shown, nothing stored).
std::optional<long> SaveLibraryEntry(qv::Database& db, ProviderKind kind, const TypedProvider& typed);

// The tip of a diagnosis code field: the code's description, empty when not in the library.
std::string DiagnosisCodeTip(qv::Database& db, const std::string& code, long contractId);
// The tip of the default procedure field: "charge - description", "Default Procedure Code" when
// the field is empty or the code not in the library.
std::string ProcedureCodeTip(qv::Database& db, const std::string& code, long contractId);

}  // namespace claims
