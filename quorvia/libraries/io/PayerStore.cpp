// Reading and writing the payer library, and the delete that repairs what pointed to a payer.
#include "quorvia/libraries/io/PayerStore.h"

#include "platform/db/Transaction.h"
#include "quorvia/base/TextHelpers.h"

namespace {

// The column order is a contract with readPayer, which reads by position: 0 is the key, 1 to 13
// are texts, 14 to 16 are numbers. A column added or moved here must be moved there too.
// ListPayers and GetPayer append their own ORDER BY or WHERE.
constexpr const char* PayerColumns =
    "SELECT \"PayerKey\", \"PayerName\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", \"PayerState\", \"PayerZip\", "
    "\"PayerRecCode\", \"PayerID\", \"PayerIDExt\", \"PartnershipInd\", \"PayerPhoneNumber\", \"OfficeNumber\", "
    "\"PayerNotes\", \"PayerFollowupDays\", \"PayerSuppressWhenPrinting\", \"PayerIgnoreRenderingProvider\" "
    "FROM \"Payer Table\"";

PayerRecord readPayer(const qv::Statement& query) {
    PayerRecord payer;
    payer.key = query.getInt64(0);
    // Same order as columns 1 to 13 of PayerColumns: texts[7] is payerId and is filled from column
    // 8, "PayerID".
    std::string* texts[] = {&payer.name, &payer.addr1, &payer.addr2, &payer.city, &payer.state, &payer.zip,
                            &payer.recCode, &payer.payerId, &payer.idExt, &payer.partnership, &payer.phone,
                            &payer.office, &payer.notes};
    for (int i = 0; i < 13; ++i) *texts[i] = query.getText(i + 1);
    // Null numbers read as 0.
    payer.followupDays = query.getOptionalInt64(14).value_or(0);
    // Any number other than 0 counts as true; SavePayer writes only 1 or 0.
    payer.suppressAddress = query.getOptionalInt64(15).value_or(0) != 0;
    payer.ignoreRendering = query.getOptionalInt64(16).value_or(0) != 0;
    return payer;
}

}  // namespace

std::vector<PayerRecord> ListPayers(qv::Database& db) {
    // The key settles ties, so payers with equal name and address keep the same order from call to
    // call.
    qv::Statement query = db.prepare(std::string(PayerColumns) + " ORDER BY \"PayerName\", \"PayerAddr1\", \"PayerKey\"");
    std::vector<PayerRecord> payers;
    while (query.step()) payers.push_back(readPayer(query));
    return payers;
}

std::optional<PayerRecord> GetPayer(qv::Database& db, std::int64_t key) {
    qv::Statement query = db.prepare(std::string(PayerColumns) + " WHERE \"PayerKey\" = ?1");
    query.bind(1, key);
    if (!query.step()) return std::nullopt;
    return readPayer(query);
}

std::optional<PayerRecord> FindPayerNamed(qv::Database& db, std::string_view name, std::int64_t exceptKey) {
    // SameLibraryName decides what counts as equal, so the whole list is read and compared here,
    // not in SQL. With several matches the first in list order is returned. Passing a payer's own
    // key as exceptKey keeps it from matching itself.
    for (PayerRecord& payer : ListPayers(db)) {
        if (payer.key != exceptKey && SameLibraryName(payer.name, name)) return std::move(payer);
    }
    return std::nullopt;
}

std::int64_t SavePayer(qv::Database& db, const PayerRecord& payer) {
    qv::Transaction transaction(db);
    std::int64_t key = payer.key;
    // A key whose payer has been deleted in the meantime is treated like 0: the payer is added
    // under a new key. Callers must therefore go on with the returned key, not the one they passed
    // in.
    if (key == 0 || !GetPayer(db, key)) {
        // Only makes a row to get its key; the UPDATE below then fills new and existing payers
        // alike, so the column list stands in one place.
        db.prepare("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES (NULL)").exec();
        key = db.lastInsertId();
    }
    db.prepare("UPDATE \"Payer Table\" SET \"PayerName\" = ?1, \"PayerAddr1\" = ?2, \"PayerAddr2\" = ?3, \"PayerCity\" = ?4, "
               "\"PayerState\" = ?5, \"PayerZip\" = ?6, \"PayerRecCode\" = ?7, \"PayerID\" = ?8, \"PayerIDExt\" = ?9, "
               "\"PartnershipInd\" = ?10, \"PayerPhoneNumber\" = ?11, \"OfficeNumber\" = ?12, \"PayerNotes\" = ?13, "
               "\"PayerFollowupDays\" = ?14, \"PayerSuppressWhenPrinting\" = ?15, \"PayerIgnoreRenderingProvider\" = ?16 "
               "WHERE \"PayerKey\" = ?17")
        .bind(1, payer.name).bind(2, payer.addr1).bind(3, payer.addr2).bind(4, payer.city).bind(5, payer.state)
        .bind(6, payer.zip).bind(7, payer.recCode).bind(8, payer.payerId).bind(9, payer.idExt)
        .bind(10, payer.partnership).bind(11, payer.phone).bind(12, payer.office).bind(13, payer.notes)
        .bind(14, payer.followupDays).bind(15, payer.suppressAddress ? 1 : 0).bind(16, payer.ignoreRendering ? 1 : 0)
        .bind(17, key)
        .exec();
    transaction.commit();
    return key;
}

std::int64_t CountPayerPatients(qv::Database& db, std::int64_t key) {
    // Both conditions share the one bound value, and a patient who has the payer in both places is
    // counted once.
    qv::Statement query = db.prepare(
        "SELECT count(*) FROM \"Patient Table\" WHERE \"PrimaryPayerFKey\" = ?1 OR \"SecondaryPayerFKey\" = ?1");
    query.bind(1, key);
    // An aggregate without GROUP BY yields exactly one row, even for an empty table, so the result
    // of step needs no test.
    query.step();
    return query.getInt64(0);
}

void DeletePayer(qv::Database& db, std::int64_t key) {
    qv::Transaction transaction(db);
    db.prepare("UPDATE \"Patient Table\" SET \"PrimaryPayerFKey\" = 0 WHERE \"PrimaryPayerFKey\" = ?1").bind(1, key).exec();
    db.prepare("UPDATE \"Patient Table\" SET \"SecondaryPayerFKey\" = 0 WHERE \"SecondaryPayerFKey\" = ?1").bind(1, key).exec();
    db.prepare("DELETE FROM \"Payer Table\" WHERE \"PayerKey\" = ?1").bind(1, key).exec();
    // Must follow the DELETE, because NOT EXISTS finds the numbers of this payer only once its row
    // is gone. After deleting payer 7, numbers tied to 7 become 0, while those tied to a stored
    // payer 9 stay. Numbers left over from payers that vanished earlier are caught as well.
    db.prepare("UPDATE \"Physician ID Table\" SET \"PhyIDPayerFID\" = 0 WHERE \"PhyIDPayerFID\" <> 0 AND NOT EXISTS "
               "(SELECT 1 FROM \"Payer Table\" WHERE \"Payer Table\".\"PayerKey\" = \"Physician ID Table\".\"PhyIDPayerFID\")")
        .exec();
    transaction.commit();
}
