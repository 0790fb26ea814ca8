/*
 * Checks the payer, physician, code and procedure stores and the import of legacy code files
 * against a real billing database. A typical test writes through the store functions and then
 * looks at the tables with plain SQL, so that a store's reader is not the sole judge of its
 * writer. The code searches run in two ways, from the database and from codes a CodeSearch has
 * kept, and both are held to the same expected list. Failures are forced with triggers that abort
 * a statement, to show what a store leaves behind. The import test also depends on the program
 * state, the profile and the recorded messages.
 */
#include "quorvia/libraries/io/CodeLibraryStore.h"
#include "quorvia/libraries/io/LegacyCodeFiles.h"
#include "quorvia/libraries/io/PayerStore.h"
#include "quorvia/libraries/io/PhysicianStore.h"
#include "quorvia/libraries/io/ProcCodeStore.h"
#include "quorvia/libraries/io/tests/LibraryTestSupport.h"

#include "platform/db/Transaction.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientFind.h"
#include "quorvia/db/tests/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using librarytest::LibraryTest;

// A code search reads the codes afresh, or matches the codes a dialog kept once its list was
// shown: both must find the same.
enum class Codes { Read, Kept };
// The search tests loop over both ways, and wayName adds the way to the failure message, since the
// expectation itself is the same for each.
const Codes BothWays[] = {Codes::Read, Codes::Kept};
const char* wayName(Codes codes) { return codes == Codes::Kept ? " from kept codes" : " read afresh"; }

// The keyword goes in and comes out: Lookup empties it when it gives the whole list in place of
// the matches, so callers pass a copy they can inspect afterwards. Each call uses a new
// CodeSearch, so for Read nothing can be left over from an earlier search.
std::vector<CodeRow> searchCodes(qv::Database& db, const CodeScope& scope, std::string& keyword, int sortColumn,
                                 bool ascending, Codes codes) {
    CodeSearch search;
    if (codes == Codes::Kept) search.Keep(db, scope);
    return search.Lookup(db, scope, keyword, sortColumn, ascending);
}

PhysicianEntry named(const std::string& name, const std::string& type = "General") {
    PhysicianEntry entry;
    entry.name = name;
    entry.type = type;
    return entry;
}

// Leaves the record ID at its default, which marks the row as not stored yet; saving fills it in.
// Payer 0 stands for all payers, as in the list the ID grid offers.
PhysicianIdChange idRow(std::int64_t payer, const std::string& type, const std::string& number) {
    PhysicianIdChange change;
    change.row.payer = payer;
    change.row.type = type;
    change.row.number = number;
    return change;
}

// Adds the rows that refer to payers and physicians with plain SQL, and the payers through their
// store. Each helper returns the new row's key for the test to follow.
class LibraryStoresTest : public LibraryTest {
protected:
    // The statement must have ?1 as its one parameter, since nothing else is bound.
    std::int64_t insert(const std::string& sql, std::int64_t a) {
        db.prepare(sql).bind(1, a).exec();
        return db.lastInsertId();
    }
    std::int64_t patient(std::int64_t primary, std::int64_t secondary) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", \"PrimaryPayerFKey\", "
                   "\"SecondaryPayerFKey\") VALUES ('P', 0, ?1, ?2)")
            .bind(1, primary).bind(2, secondary).exec();
        return db.lastInsertId();
    }
    std::int64_t payer(const std::string& name) {
        PayerRecord record;
        record.name = name;
        return SavePayer(db, record);
    }
};

TEST_F(LibraryStoresTest, PayerDeleteResetsPatientsAndIdRowsTogether) {
    const std::int64_t gone = payer("Gone"), kept = payer("Kept");
    // One patient has the doomed payer in both columns, the other just as secondary beside a payer
    // that stays. This shows that each column is reset on its own.
    const std::int64_t both = patient(gone, gone), other = patient(kept, gone);
    const std::int64_t physician = SavePhysician(db, named("Dr"));
    std::vector<std::string> refused;
    std::vector<PhysicianIdChange> changes = {idRow(gone, "1C", "A"), idRow(kept, "1D", "B"), idRow(0, "G2", "C")};
    SavePhysicianIds(db, physician, changes, refused);
    // Counts patients, not references: the payer stands in three columns here but belongs to two
    // patients.
    EXPECT_EQ(CountPayerPatients(db, gone), 2);

    DeletePayer(db, gone);
    EXPECT_FALSE(GetPayer(db, gone));
    EXPECT_EQ(scalar("SELECT PrimaryPayerFKey || ',' || SecondaryPayerFKey FROM \"Patient Table\" WHERE PatientID = " +
                     std::to_string(both)), "0,0");
    // The primary payer must survive: a reset of the whole row would give "0,0" here too.
    EXPECT_EQ(scalar("SELECT PrimaryPayerFKey || ',' || SecondaryPayerFKey FROM \"Patient Table\" WHERE PatientID = " +
                     std::to_string(other)), std::to_string(kept) + ",0");
    std::vector<std::int64_t> payers;
    // The ID rows outlive the payer. The row of the deleted payer moves to payer 0, so payers
    // {gone, kept, 0} become {0, kept, 0}, sorted because the load order is not what is tested.
    for (const PhysicianIdRow& row : LoadPhysicianIds(db, physician)) payers.push_back(row.payer);
    std::sort(payers.begin(), payers.end());
    EXPECT_EQ(payers, (std::vector<std::int64_t>{0, 0, kept}));
}

TEST_F(LibraryStoresTest, FailedPayerDeleteChangesNothing) {
    const std::int64_t gone = payer("Gone");
    const std::int64_t used = patient(gone, 0);
    // The trigger lets the patients be reset but aborts the delete of the payer itself.
    // RAISE(ABORT) undoes just the failing statement, so an earlier reset in the same transaction
    // stays unless DeletePayer rolls it back; without that the patient would be left with payer 0.
    db.execute("CREATE TRIGGER refuse BEFORE DELETE ON \"Payer Table\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(DeletePayer(db, gone), qv::DbError);
    EXPECT_EQ(scalar("SELECT PrimaryPayerFKey FROM \"Patient Table\" WHERE PatientID = " + std::to_string(used)),
              std::to_string(gone));
}

TEST_F(LibraryStoresTest, PayerTextsWithApostrophesAndEmptiesAsNull) {
    PayerRecord record;
    record.name = "O'Brien's Mutual";
    record.followupDays = 999;
    record.suppressAddress = true;
    const std::int64_t key = SavePayer(db, record);
    const auto stored = GetPayer(db, key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, record.name);
    EXPECT_EQ(stored->followupDays, 999);
    EXPECT_TRUE(stored->suppressAddress);
    // The address was left empty in the record, and an empty text must reach the table as NULL,
    // not as ''.
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Payer Table\" WHERE PayerAddr1 IS NULL AND PayerKey = " + std::to_string(key)), "1");
    // A key no longer stored adds the payer again.
    record.key = key + 100;
    // An update would find no row under that key and the payer would be lost. The store inserts
    // instead and returns a new key, which the caller has to use from then on.
    EXPECT_NE(SavePayer(db, record), key + 100);
}

TEST_F(LibraryStoresTest, PhysicianDeleteClearsEveryReference) {
    const std::int64_t id = SavePhysician(db, named("Dr O'Hara", "Rendering"));
    const std::int64_t keep = SavePhysician(db, named("Other", "Billing"));
    // Taken before any reference exists, so the later true can come from nothing but the rows
    // added in between.
    EXPECT_FALSE(PhysicianInUse(db, id));
    const std::string columns[] = {"FacilityFID", "ReferringProviderFID", "BillingProviderFID", "RenderingProviderFID"};
    // One patient row per column, so a column the delete forgets leaves exactly its own row
    // behind. The column name is joined into the text because SQL parameters can stand for values
    // but not for names.
    for (const std::string& column : columns)
        insert("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", \"" + column + "\") VALUES ('P', 0, ?1)", id);
    const std::string claimColumns[] = {"FacilityClaimFID", "RenderingPhyFID", "OrderingPhyFID", "SupervisingPhyFID"};
    for (const std::string& column : claimColumns)
        insert("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"" + column + "\") VALUES (1, ?1)", id);
    // A claim of another physician in one of the cleared columns: a delete that cleared the column
    // without looking at the ID would lose it.
    insert("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"RenderingPhyFID\") VALUES (1, ?1)", keep);
    std::vector<std::string> refused;
    std::vector<PhysicianIdChange> changes = {idRow(0, "1C", "A")};
    SavePhysicianIds(db, id, changes, refused);
    EXPECT_TRUE(PhysicianInUse(db, id));

    DeletePhysician(db, id);
    EXPECT_FALSE(GetPhysician(db, id));
    // Counts the rows that still point at the deleted ID. What the column holds instead is left
    // open.
    for (const std::string& column : columns)
        EXPECT_EQ(rows("\"Patient Table\" WHERE \"" + column + "\" = " + std::to_string(id)), 0) << column;
    for (const std::string& column : claimColumns)
        EXPECT_EQ(rows("\"Claim Form Table\" WHERE \"" + column + "\" = " + std::to_string(id)), 0) << column;
    EXPECT_EQ(rows("\"Claim Form Table\" WHERE \"RenderingPhyFID\" = " + std::to_string(keep)), 1);
    EXPECT_EQ(rows("\"Physician ID Table\" WHERE PhyRecFID = " + std::to_string(id)), 0);
}

TEST_F(LibraryStoresTest, IdRowsWithoutTypeOrNumberAreRefusedOthersSaved) {
    const std::int64_t id = SavePhysician(db, named("Dr"));
    std::vector<std::string> refused;
    // Four cases: no type, no number, a complete row, and neither. The complete one stands between
    // refused ones, so a save that stopped at the first refusal would miss it.
    std::vector<PhysicianIdChange> changes = {idRow(0, "", "123"), idRow(0, "1C", ""), idRow(0, "G2", "O'9"),
                                              idRow(0, "", "")};
    EXPECT_FALSE(SavePhysicianIds(db, id, changes, refused));
    // Adds the flags up: three rows refused, one saved. The call as a whole returns false as soon
    // as rows are refused, though the good row is stored.
    EXPECT_EQ(changes[0].refused + changes[1].refused + changes[2].refused + changes[3].refused, 3);
    // The save writes the new record ID back into the change, so a later save of the same entry
    // can address the stored row.
    EXPECT_NE(changes[2].row.recId, 0);
    // One message per refused row, in row order. The row lacking both gets the type message alone,
    // because the type is checked before the number.
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "The ID Type is a required field.  Delete the record before closing.",
                           "The ID Number is a required field.  Delete the record before closing.",
                           "The ID Type is a required field.  Delete the record before closing."}));
    auto stored = LoadPhysicianIds(db, id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].number, "O'9");
    // Deleting and changing stored rows.
    stored[0].number = "X";
    refused.clear();
    // The row was loaded, so it carries its record ID and is updated in place. The second member
    // marks a deletion: false changes the row, true below removes it.
    changes = {PhysicianIdChange{stored[0], false}};
    EXPECT_TRUE(SavePhysicianIds(db, id, changes, refused));
    EXPECT_EQ(LoadPhysicianIds(db, id)[0].number, "X");
    changes = {PhysicianIdChange{stored[0], true}};
    EXPECT_TRUE(SavePhysicianIds(db, id, changes, refused));
    EXPECT_TRUE(LoadPhysicianIds(db, id).empty());
}

TEST_F(LibraryStoresTest, PayerListOfTheIdGrid) {
    PayerRecord a;
    a.name = "Acme";
    a.addr1 = "1 Main";
    a.payerId = "P1";
    const std::int64_t key = SavePayer(db, a);
    const std::int64_t bare = payer("Bare");
    // Entries are separated by '|', each being '#', the key, ';' and the text to show, with key 0
    // for all payers in front. The text joins the parts with " - " and leaves out empty ones, so
    // "Bare" has no trailing dashes.
    EXPECT_EQ(PhysicianPayerList(db),
              "#0;All Payers|#" + std::to_string(key) + ";Acme - 1 Main - P1|#" + std::to_string(bare) + ";Bare");
}

// ---- Code lookup ---------------------------------------------------------------------------

TEST_F(LibraryStoresTest, LookupKeywordContainsAnyPartEscapedAndWithoutCase) {
    const CodeScope scope{"Diagnostic Code", true, 0, "Default"};
    AddOrModifyCode(db, scope, "250.00", "Diabetes mellitus");
    AddOrModifyCode(db, scope, "401.9", "Hypertension 100%");
    AddOrModifyCode(db, scope, "V70_0", "Exam O'Neil");
    AddOrModifyCode(db, scope, "X\\1", "Back slash");
    // The keyword as typed, the codes expected in code order, and what must be left in the keyword
    // after the search.
    struct Case {
        const char* keyword;
        std::vector<std::string> codes;
        const char* keywordAfter;
    };
    // The description and the code are searched as one text. Were '%' a wildcard, "0%" would also
    // find 250.00 and V70_0, which contain a 0. "401.9" finds one row whose code equals the
    // keyword, so all four rows come back and the keyword is emptied.
    const Case cases[] = {
        {"MELL", {"250.00"}, "MELL"},           // description, any case
        {"0%", {"401.9"}, "0%"},                // '%' is no wildcard
        {"_", {"V70_0"}, "_"},                  // nor '_'
        {"'Neil", {"V70_0"}, "'Neil"},
        {"\\1", {"X\\1"}, "\\1"},                 // '\\' is no escape without a wildcard
        {"_0\\", {}, "_0\\"},                          // nor with one
        {"401.9", {"250.00", "401.9", "V70_0", "X\\1"}, ""},   // the first match's code: the whole list
        {"zzz", {}, "zzz"},
    };
    for (const Codes way : BothWays) {
        for (const Case& c : cases) {
            // Copied anew for each run, because the search may empty it.
            std::string keyword = c.keyword;
            std::vector<std::string> codes;
            for (const CodeRow& row : searchCodes(db, scope, keyword, -1, true, way)) codes.push_back(row.code);
            EXPECT_EQ(codes, c.codes) << c.keyword << wayName(way);
            EXPECT_EQ(keyword, c.keywordAfter) << c.keyword << wayName(way);
        }
    }
}

TEST_F(LibraryStoresTest, LookupOrdersAsTheDatabaseOrdersAndMatchesAcrossTheParts) {
    const CodeScope scope{"Diagnostic Code", true, 0, "Default"};
    // Codes and descriptions that differ in case only, ties, non-ASCII letters, a prefix, and a
    // row without a description; added out of code order.
    const std::pair<const char*, const char*> added[] = {
        {"b10", "beta kind"}, {"A10", "Alpha kind"}, {"a10", "alpha KIND"}, {"\xC3\x89t1", "\xC3\xA9t\xC3\xA9 kind"},
        {"B1", "Beta"},       {"_x", "under kind"},  {"Zed", ""},           {"\xC3\xA9t2", "\xC3\x89T\xC3\x89 kind"},
    };
    // Inserted with plain SQL, so the rows and their order in the table do not depend on how the
    // store adds a code.
    for (const auto& [code, description] : added)
        db.prepare("INSERT INTO \"Code Libraries\" (\"LibField\", \"LibCode\", \"LibDescription\", \"ContractID\", "
                   "\"LibraryName\") VALUES ('Diagnostic Code', ?1, ?2, 0, 'Default')")
            .bind(1, std::string(code))
            .bind(2, std::string(description))
            .exec();
    // What the database itself gives for the same search.
    const auto expected = [&](const std::string& keyword, int sortColumn, bool ascending) {
        // Description, code and product code are joined in this order, so a keyword may run across
        // a boundary: "kindb1" is found in "beta kind" + "b10". COALESCE is needed because one
        // NULL makes the whole joined text NULL, and the row would drop out of the search.
        std::string sql = "SELECT \"LibCode\" FROM \"Code Libraries\" WHERE \"LibField\" = 'Diagnostic Code' AND "
                          "(COALESCE(\"LibDescription\", '') || COALESCE(\"LibCode\", '') || "
                          "COALESCE(\"LibProductCode\", '')) LIKE ?1 ESCAPE '\\' ORDER BY ";
        // Column 1 sorts by description; the -1 used below, meaning no chosen column, sorts by
        // code.
        sql += sortColumn == 1 ? "\"LibDescription\"" : "\"LibCode\"";
        // DESC applies to the sorted column alone. Rows with equal values stay in ascending LibID
        // order in both directions, so a descending list is not simply the ascending one reversed.
        sql += ascending ? ", \"LibID\"" : " DESC, \"LibID\"";
        qv::Statement query = db.prepare(sql);
        // The leading '%' lets the keyword stand anywhere in the joined text.
        query.bind(1, "%" + LikePrefix(keyword));
        std::vector<std::string> codes;
        while (query.step()) codes.push_back(query.getText(0));
        return codes;
    };
    // One search keeps the codes for all that follow, as the dialog does.
    CodeSearch kept;
    // All the orders and keywords that follow are answered after this one Keep, so sorting for one
    // search must not disturb the result of the next.
    kept.Keep(db, scope);
    for (const char* keyword : {"", "KIND", "a", "\xC3\xA9", "\xC3\x89t", "kindb1", "a1", "d0b", "_"}) {
        for (const int sortColumn : {-1, 1}) {
            for (const bool ascending : {true, false}) {
                for (const Codes way : BothWays) {
                    std::string typed = keyword;
                    std::vector<std::string> codes;
                    const std::vector<CodeRow> rows = way == Codes::Kept
                                                          ? kept.Lookup(db, scope, typed, sortColumn, ascending)
                                                          : searchCodes(db, scope, typed, sortColumn, ascending, way);
                    for (const CodeRow& row : rows) codes.push_back(row.code);
                    // A keyword equal to the first match's code gives the whole list, checked below.
                    if (typed.empty() && *keyword != '\0') continue;
                    EXPECT_EQ(codes, expected(keyword, sortColumn, ascending))
                        << '"' << keyword << "\" by " << sortColumn << (ascending ? " ascending" : " descending")
                        << wayName(way);
                }
            }
        }
    }
    for (const Codes way : BothWays) {
        // Two rows contain "b1", b10 and B1, and B1 sorts first whether or not case counts. The
        // keyword therefore equals the first match's code and all eight rows come back.
        std::string keyword = "B1";
        EXPECT_EQ(searchCodes(db, scope, keyword, -1, true, way).size(), 8u) << wayName(way);
        EXPECT_EQ(keyword, "");
    }
}

TEST_F(LibraryStoresTest, ARepeatedLookupSeesEveryCommittedChange) {
    const CodeScope scope{"Diagnostic Code", true, 0, "Default"};
    AddOrModifyCode(db, scope, "250.00", "Diabetes");
    // One search that keeps the codes after each search, as the dialog does once a list is shown.
    CodeSearch search;
    // Looks up first and keeps afterwards, so each call meets the codes kept by the call before it
    // and has to notice that they are out of date. The keyword is taken by value because Lookup
    // may empty it.
    const auto codes = [&](const CodeScope& in, std::string keyword) {
        std::vector<std::string> found;
        for (const CodeRow& row : search.Lookup(db, in, keyword, -1, true)) found.push_back(row.code);
        search.Keep(db, in);
        return found;
    };
    EXPECT_EQ(codes(scope, "dia"), std::vector<std::string>{"250.00"});

    AddOrModifyCode(db, scope, "250.01", "Diabetes, type 1");
    EXPECT_EQ(codes(scope, "dia"), (std::vector<std::string>{"250.00", "250.01"})) << "a change of this connection";

    // A second connection to the same file. Its change does not pass through db, so the search
    // cannot learn of it from what this connection has written.
    qv::Database other;
    other.open(path());
    AddOrModifyCode(other, scope, "250.02", "Diabetes, type 2");
    EXPECT_EQ(codes(scope, "dia"), (std::vector<std::string>{"250.00", "250.01", "250.02"})) << "another program's";

    {
        // The block ends without a commit, so the delete is rolled back. Within it the connection
        // must see its own uncommitted delete.
        qv::Transaction open(db);
        DeleteCode(db, scope, "250.00");
        EXPECT_EQ(codes(scope, "dia"), (std::vector<std::string>{"250.01", "250.02"})) << "inside a transaction";
    }
    // The call inside the transaction kept a list without 250.00. That list must not be used again
    // once the rollback has brought the code back.
    EXPECT_EQ(codes(scope, "dia"), (std::vector<std::string>{"250.00", "250.01", "250.02"})) << "after its rollback";

    // From here the scope changes between calls: codes kept for one kind or group must not answer
    // for another.
    AddOrModifyCode(db, CodeScope{"Modifier", true, 0, "Default"}, "DI", "Distinct");
    AddOrModifyCode(db, CodeScope{"Diagnostic Code", false, 7, "Default"}, "250.07", "Diabetes of group 7");
    EXPECT_EQ(codes(CodeScope{"Modifier", true, 0, "Default"}, "dI"), std::vector<std::string>{"DI"});
    EXPECT_EQ(codes(CodeScope{"Diagnostic Code", false, 7, "Default"}, "dia"), std::vector<std::string>{"250.07"});
    // Group 7's code stays out of group 0's list. The codes added under the shared scope were
    // stored with contract 0, so they are found here as well.
    EXPECT_EQ(codes(CodeScope{"Diagnostic Code", false, 0, "Default"}, "dia"),
              (std::vector<std::string>{"250.00", "250.01", "250.02"}));
}

// A kind of many codes is read on in the table's order once its first codes lie close
// together, a scattered one through its index: either way a search sees exactly the codes the
// database finds for the scope, kinds in any case.
TEST_F(LibraryStoresTest, LookupOfALongKindSeesExactlyTheScopesCodes) {
    {
        // One transaction for all the inserts, which would otherwise each commit on their own.
        // Without the commit below the rows would be rolled back at the end of the block.
        qv::Transaction rows(db);
        qv::Statement add = db.prepare("INSERT INTO \"Code Libraries\" (\"LibField\", \"LibCode\", \"LibDescription\", "
                                       "\"ContractID\", \"LibraryName\") VALUES (?1, ?2, 'Code', ?3, 'Default')");
        for (int i = 0; i < 6000; ++i) {
            // Every tenth row is a Modifier, 600 in all, even where 7 divides i as well, as with
            // 63. The other 5400 are diagnostic codes in two spellings.
            const char* kind = i % 10 == 3 ? "Modifier" : i % 7 == 0 ? "DIAGNOSTIC code" : "Diagnostic Code";
            // 7919 and 6000 share no factor, so the 6000 codes are all different and lie out of
            // order in the table: i = 0, 1, 2 give C10000, C11919, C13838. With five digits
            // throughout, text order equals number order.
            const std::string code = "C" + std::to_string(10000 + (i * 7919) % 6000);
            // Every fifth row belongs to group 7. None of these is a Modifier, so the group has
            // 1200 diagnostic codes and group 0 has 4200.
            add.bind(1, kind).bind(2, code).bind(3, i % 5 == 0 ? 7 : 0).exec();
        }
        rows.commit();
    }
    const auto expected = [&](const CodeScope& scope) {
        qv::Statement query = db.prepare(
            scope.shared ? "SELECT \"LibCode\" FROM \"Code Libraries\" WHERE \"LibField\" = ?1 ORDER BY \"LibCode\", \"LibID\""
                         : "SELECT \"LibCode\" FROM \"Code Libraries\" WHERE \"LibField\" = ?1 AND \"ContractID\" = ?2 "
                           "ORDER BY \"LibCode\", \"LibID\"");
        query.bind(1, scope.kind);
        // Bound just for one group, as the shared query has no second parameter.
        if (!scope.shared) query.bind(2, scope.contractId);
        std::vector<std::string> codes;
        while (query.step()) codes.push_back(query.getText(0));
        return codes;
    };
    const CodeScope scopes[] = {
        {"Diagnostic Code", true, 0, "Default"},    // most of the table: read on in its order
        {"diagnostic CODE", false, 0, "Default"},   // the same, of one group
        {"Diagnostic Code", false, 7, "Default"},   // scattered: read through the index
        {"Modifier", true, 0, "Default"},           // short: read through the index alone
    };
    for (const CodeScope& scope : scopes) {
        const std::vector<std::string> wanted = expected(scope);
        // Guards against comparing two empty lists. "diagnostic CODE" equals neither stored
        // spelling, so this also fails if the database told kinds apart by case.
        EXPECT_GT(wanted.size(), 200u) << scope.kind;
        for (const Codes way : BothWays) {
            std::string keyword;
            std::vector<std::string> codes;
            for (const CodeRow& row : searchCodes(db, scope, keyword, -1, true, way)) codes.push_back(row.code);
            EXPECT_EQ(codes, wanted) << scope.kind << " of " << (scope.shared ? "every group" : "one group") << wayName(way);
        }
    }
}

TEST_F(LibraryStoresTest, ProcedureLookupShowsTheWholeLibraryWhenNothingMatches) {
    const ProcScope scope{"Default", true, 0};
    for (const char* code : {"99213", "99214"}) {
        ProcCodeValues values;
        values.code = code;
        AddOrModifyProcCode(db, scope, values);
    }
    std::string keyword = "nothing";
    // Unlike the code search, which returns nothing for "zzz" and leaves the keyword, a procedure
    // search without a match gives the whole library and empties the keyword.
    EXPECT_EQ(LookupProcCodes(db, scope, keyword, -1, true).size(), 2u);
    EXPECT_EQ(keyword, "");
    // Found in the middle of 99214 but not in 99213, so this is a real match and not the whole
    // library again.
    keyword = "9214";
    EXPECT_EQ(LookupProcCodes(db, scope, keyword, -1, true).size(), 1u);
}

// ---- Start-up import -----------------------------------------------------------------------

TEST_F(LibraryStoresTest, LegacyFilesOnceInOrderAnyCase) {
    // The program state is shared by the whole process, so it is reset to keep values set by other
    // tests out of the import.
    Program() = ProgramState{};
    Program().currentContract = "0";
    using qvtest::archived;
    using qvtest::archivedList;
    // The file names differ in case on purpose; the import has to find them even where the file
    // system tells cases apart.
    write("CPT.DAT", archivedList({archived("99213\t75\t60\t15\tVisit")}));
    write("Diag.dat", archivedList({archived("250\tDiabetes")}));
    write("place.dat", archivedList({archived("11\tOffice")}));
    // Not a readable archive: it must yield one message and no codes, and must not stop the other
    // three files from being imported.
    write("type.dat", "damaged");
    ImportLegacyCodeFilesOnce(db, folder.path());
    EXPECT_EQ(rows("\"Procedure Code Library\""), 1);
    EXPECT_EQ(rows("\"Code Libraries\" WHERE LibField = 'Diagnostic Code'"), 1);
    EXPECT_EQ(rows("\"Code Libraries\" WHERE LibField = 'Place of Service'"), 1);
    EXPECT_EQ(rows("\"Code Libraries\" WHERE LibField = 'Type of Service'"), 0);
    ASSERT_EQ(recorder->shown().size(), 1u);   // the damaged file, no question
    // The flag is set although one file failed, so the import is not tried again at each start.
    EXPECT_EQ(GetProfileInt("Defaults", "LibsUpdated", -1), 1);
    ImportLegacyCodeFilesOnce(db, folder.path());
    // Still the one message: a second pass over the files would have reported the damaged one
    // again.
    EXPECT_EQ(recorder->shown().size(), 1u);

    // With the flag back at 0 and codes already in the library, the import asks first. The answer
    // is queued beforehand because the recorder has to give it while the call runs.
    WriteProfileInt("Defaults", "LibsUpdated", 0);
    recorder->queueAnswer(qv::MessageAnswer::No);
    ImportLegacyCodeFilesOnce(db, folder.path());
    EXPECT_EQ(recorder->shown().back().text, "Do you want to import your current code libraries into the new library system?");
    // Declining counts as done too, so the question does not come back at the next start.
    EXPECT_EQ(GetProfileInt("Defaults", "LibsUpdated", -1), 1);
}

}  // namespace
