// The payer library [Payer Table]: list, load, save and the delete that repairs what pointed
// to the payer. Every value is bound.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PayerRecord {
    std::int64_t key = 0;   // 0: not stored yet
    std::string name, addr1, addr2, city, state, zip, recCode, payerId, idExt, partnership, phone, office, notes;
    std::int64_t followupDays = 0;
    bool suppressAddress = false;
    bool ignoreRendering = false;
};

// Payers in the order of name and address 1.
std::vector<PayerRecord> ListPayers(qv::Database& db);
std::optional<PayerRecord> GetPayer(qv::Database& db, std::int64_t key);
// A payer other than the one of `exceptKey` whose name reads as `name` in the list: letter case
// and the blanks around it aside. Throws qv::DbError.
std::optional<PayerRecord> FindPayerNamed(qv::Database& db, std::string_view name, std::int64_t exceptKey);
// Changes the stored payer of the key, or adds a new one when the key is 0 or no longer
// stored; empty texts are stored as null. Returns the payer's key. Throws qv::DbError.
std::int64_t SavePayer(qv::Database& db, const PayerRecord& payer);
// Patients that have the payer as primary or secondary payer.
std::int64_t CountPayerPatients(qv::Database& db, std::int64_t key);
// In one transaction: the patients' references to the payer become 0, the payer goes, and
// provider ID numbers tied to payers that no longer exist become numbers for all payers.
void DeletePayer(qv::Database& db, std::int64_t key);
