// The procedure code library [Procedure Code Library]: codes per library name and, unless
// codes are shared among all patient groups, per group. Every value is bound.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProcScope {
    std::string library = "Default";
    bool shared = true;
    std::int64_t contractId = 0;
};

// A code as typed or imported: texts, amounts in the user's form.
struct ProcCodeValues {
    std::string code, charge, description, allowed, adjustment, productCode, modifier, category, subCategory;
    bool cmn = false;
    std::string ndcCode;
    bool coPay = false;
};

struct ProcRow {
    std::int64_t id = 0;
    std::string code, modifier;
    std::optional<qv::Currency> charge, allowed, adjust;
    std::string productCode, ndcCode, description, category, subCategory;
    bool cmn = false;
    bool coPay = false;
};

// The stored form of a product code: an empty one is the code, cut to 50 characters, every
// "/" a blank.
std::string StoredProductCode(std::string_view code, std::string_view productCode);

// Adds the code or changes the row with the same library, group (when not shared), code and
// product code, found by the values as they will be stored. An amount that is not money
// leaves its column alone (0 in a new row); an empty amount is 0. Throws qv::DbError.
void AddOrModifyProcCode(qv::Database& db, const ProcScope& scope, const ProcCodeValues& values);

// The dialog's list; sortColumn is the list column (-1 or 0 code ... 9 sub-category).
std::vector<ProcRow> ListProcCodes(qv::Database& db, const ProcScope& scope, int sortColumn = -1, bool ascending = true);
// Edit's look-up: the code with the product code, or a row without one.
std::optional<ProcRow> FindProcCode(qv::Database& db, const ProcScope& scope, std::string_view code,
                                    std::string_view productCode);
bool DeleteProcCode(qv::Database& db, std::int64_t procId);
// Distinct categories (subCategories: sub-categories) of every library, in order.
std::vector<std::string> ProcCategories(qv::Database& db, bool subCategories);

// The code lookup's search (see CodeSearch). sortColumn: 1 modifier, 2 charge, 3 product
// code, 4 description, else code. When the first match's code equals the keyword, or nothing
// matches, the keyword is emptied and the whole library returned.
std::vector<ProcRow> LookupProcCodes(qv::Database& db, const ProcScope& scope, std::string& keyword, int sortColumn,
                                     bool ascending);
