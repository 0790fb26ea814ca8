// The procedure library's entry for a typed code, as the claim page and the patient's claim
// defaults page both look it up: by library, product code and procedure code, and by patient
// group unless the codes are shared by all groups.
#pragma once

#include "platform/types/Currency.h"

#include <optional>
#include <string>

namespace qv {
class Database;
}

namespace claims {

// What the code lookup gave for the entry chosen.
struct CodeLookupResult {
    std::string code;
    std::string charge;
    std::string modifier;
    std::string productCode;
};

// The line description a product code carries: the text after "EI=" or after "EI", one
// character and "="; empty for any other product code.
std::string DescriptionOfProductCode(const std::string& productCode);

// What the procedure library gives for a code.
struct ProcedureLookup {
    qv::Currency charge, allowed, adjustment;
    std::string cmnMark, coPayRequired, modifier, ndcCode;
};

// The first library row for code ("123" or "123/A1": procedure code and product code) in the
// library named (empty: "Default") of group contractId. Not found: nullopt; a database error is
// shown ("OnEnterCharge: ") and counts as not found.
std::optional<ProcedureLookup> LookupProcedureCharge(qv::Database& db, const std::string& library, long contractId,
                                                     const std::string& code);

}  // namespace claims
