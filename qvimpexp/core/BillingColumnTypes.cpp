// The billing columns' value types as their recordsets bind them, where the schema alone does not tell
// them.
#include "qvimpexp/core/BillingColumnTypes.h"

#include "quorvia/db/AmbulanceSet.h"
#include "quorvia/db/BillingItemLibrarySet.h"
#include "quorvia/db/BillingItemPaymentsSet.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ChiroRecordset.h"
#include "quorvia/db/ClaimLibrarySet.h"
#include "quorvia/db/ClaimResponseSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/LibrarySet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/db/PhyIDLibrary.h"
#include "quorvia/db/PhyLibrary.h"
#include "quorvia/db/ProcCodeLibrary.h"
#include "quorvia/db/UB92Set.h"
#include "platform/types/TextScan.h"

#include <cctype>
#include <map>

using qv::textscan::asciiUppered;

namespace {

// Gives every recordset class the same plain function signature, so that the map below can hold
// their constructors as function pointers. The object is built on the database but not opened.
template <typename Set>
std::unique_ptr<RecordsetBase> Make(qv::Database& database) {
    return std::make_unique<Set>(&database);
}

}  // namespace

// The table name is upper-cased before the search, so the keys of the map have to be in upper
// case: "Patient Table" finds "PATIENT TABLE", while a key holding a small letter could not be
// found.
std::unique_ptr<RecordsetBase> BillingTypeSource(qv::Database& database, const std::string& table) {
    using Maker = std::unique_ptr<RecordsetBase> (*)(qv::Database&);
    // Built once, on the first call, and shared by later ones.
    static const std::map<std::string, Maker> makers = {
        {"PATIENT TABLE", &Make<CPatientSet>},
        {"CLAIM FORM TABLE", &Make<CClaimSet>},
        {"BILLING ITEM TABLE", &Make<CBillingItemsSet>},
        {"BILLING ITEM PAYMENTS TABLE", &Make<CBillingItemPaymentsSet>},
        {"PHYSICIAN LIBRARY TABLE", &Make<CPhyLibrary>},
        {"CONTRACT TABLE", &Make<CContractSet>},
        {"PAYER TABLE", &Make<CPayerSet>},
        {"PHYSICIAN ID TABLE", &Make<CPhyIDLibrary>},
        {"PROCEDURE CODE LIBRARY", &Make<CProcCodeLibrary>},
        {"CODE LIBRARIES", &Make<CLibrarySet>},
        {"AMBULANCE TABLE", &Make<CAmbulanceSet>},
        {"BILLING ITEM LIBRARY TABLE", &Make<CBillingItemLibrarySet>},
        {"CHIROPRACTIC TABLE", &Make<CChiroRecordset>},
        {"CLAIM FORM LIBRARY TABLE", &Make<CClaimLibrarySet>},
        {"CLAIM RESPONSE TABLE", &Make<CClaimResponseSet>},
        {"UB92 TABLE", &Make<CUB92Set>},
    };
    const auto found = makers.find(asciiUppered(table));
    return found == makers.end() ? nullptr : found->second(database);
}

// What is remembered of one table. The name and the column keys are kept upper-cased, which is
// what makes the lookups in TypeOf independent of letter case.
struct BillingColumnTypes::Table {
    std::string name;
    std::map<std::string, FieldType> columns;
};

BillingColumnTypes::BillingColumnTypes(qv::Database& database) : database_(database) {}
// Defined here because destroying tables_ needs the complete Table, which the header only
// declares.
BillingColumnTypes::~BillingColumnTypes() = default;

// Reads a table's columns from its recordset class on the first question and answers later ones
// from tables_.
std::optional<FieldType> BillingColumnTypes::TypeOf(const std::string& table, const std::string& column) {
    const std::string name = asciiUppered(table);
    Table* known = nullptr;
    for (const auto& entry : tables_) {
        if (entry->name == name) known = entry.get();
    }
    if (known == nullptr) {
        auto entry = std::make_unique<Table>();
        entry->name = name;
        // A table without a recordset class still gets an entry, with no columns, so later
        // questions about it end in nullopt without asking for the class again.
        if (const auto source = BillingTypeSource(database_, table)) {
            for (int i = 0; i < source->GetFieldCount(); ++i) {
                // emplace keeps the first type when two fields have the same upper-cased name.
                entry->columns.emplace(asciiUppered(source->GetFieldName(i)), source->GetFieldType(i));
            }
        }
        // The pointer is taken before the entry moves into the vector. It stays good because the
        // Table itself lives on the heap and does not move.
        known = entry.get();
        tables_.push_back(std::move(entry));
    }
    const auto found = known->columns.find(asciiUppered(column));
    if (found == known->columns.end()) return std::nullopt;
    return found->second;
}
