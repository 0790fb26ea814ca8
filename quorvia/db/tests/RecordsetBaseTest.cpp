// The machinery every recordset class shares, seen through a few of the classes: narrowing with
// bound values, sorting, moving across pages, adding, editing, deleting, read-only sources, field
// access by name, and how a recordset finds its connection.
#include "RecordsetTestSupport.h"

#include "platform/db/Transaction.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/ClaimResponseSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/ExportTable.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/db/SummaryItemsSet.h"
#include "quorvia/db/UB92Set.h"

#include <algorithm>
#include <cstdio>

namespace {

using qv::DbError;
using qvtest::errorCode;

// The helpers add rows through SQL, not through the recordset classes, and name only a few
// columns. The others keep the defaults of the table or null, which several tests depend on.
class RecordsetTest : public qvtest::BillingDatabaseTest {
protected:
    void addPayer(const std::string& name, int followupDays = 0) {
        qv::Statement insert = db.prepare("INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerFollowupDays\") VALUES (?1, ?2)");
        insert.bind(1, name).bind(2, followupDays).exec();
    }
    // One transaction spares a commit for each row. The numbers are padded to four digits so that
    // the order of the names as text is also their numeric order, P0009 before P0010.
    void addPayers(int count) {
        qv::Transaction transaction(db);
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "P%04d", i);
            addPayer(name);
        }
        transaction.commit();
    }
    // Reads from the current row onward and leaves the recordset past its last row, so a caller
    // has to move before it looks at a member again.
    std::vector<std::string> payerNames(CPayerSet& payers) {
        std::vector<std::string> names;
        for (; !payers.IsEOF(); payers.MoveNext()) names.push_back(payers.m_PayerName);
        return names;
    }
    std::int64_t addPatient(const std::string& last) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\") VALUES (?1, 0)").bind(1, last).exec();
        return db.lastInsertId();
    }
    std::int64_t addClaim(std::int64_t patient) {
        db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\") VALUES (?1, 0)").bind(1, patient).exec();
        return db.lastInsertId();
    }
};

TEST_F(RecordsetTest, FilterValuesAreBoundSoNamesWithQuotesMatchExactly) {
    for (const char* name : {"O'Brien", "Smith \"Jr\"", "Acme"}) addPayer(name);
    for (const std::string name : {"O'Brien", "Smith \"Jr\""}) {
        CPayerSet payers(&db);
        // The quotes in the names reach the engine as a bound value and not as part of the SQL, so
        // nothing has to be doubled or escaped.
        payers.SetFilter("[PayerName] = ?1", {name});
        payers.Open();
        EXPECT_EQ(payers.GetRecordCount(), 1) << name;
        EXPECT_EQ(payers.m_PayerName, name);
    }
    // Names compare without regard to case, as the stored files from Windows expect.
    CPayerSet payers(&db);
    // A column may be written in brackets or in double quotes, and one filter can mix the two.
    payers.SetFilter("\"PayerName\" = ?1 OR [PayerName] = ?2", {std::string("o'brien"), std::string("ACME")});
    payers.Open();
    EXPECT_EQ(payers.GetRecordCount(), 2);
}

TEST_F(RecordsetTest, FilterAndSortAcceptOnlyTheSourcesColumnsAndOneExpression) {
    addPayer("Acme");
    struct Refused {
        const char* filter;
        const char* sort;
        int code;
    };
    // Text that is not one well-formed expression gives 3075: a second statement, an open bracket,
    // a literal left open because '' inside it stands for one quote, a comma with nothing after
    // it. A name or sort term that is not a column of the source gives ItemNotFound.
    const Refused cases[] = {
        {"[NoSuchColumn] = 1", "", DbError::ItemNotFound},
        {"[PayerName] = 'x'; DROP TABLE \"Payer Table\"", "", 3075},
        {"[PayerName = 1", "", 3075},
        {"[PayerName] = 'it''s", "", 3075},
        {"", "[PayerName] DESCENDING", DbError::ItemNotFound},
        {"", "(SELECT 1)", DbError::ItemNotFound},
        {"", "PayerName; DROP TABLE \"Payer Table\"", DbError::ItemNotFound},
        {"", "[PayerName],", 3075},
    };
    for (const Refused& c : cases) {
        CPayerSet payers(&db);
        payers.SetFilter(c.filter);
        payers.SetSort(c.sort);
        EXPECT_EQ(errorCode([&] { payers.Open(); }), c.code) << c.filter << c.sort;
        EXPECT_FALSE(payers.IsOpen());
    }
    // The row is still there, so neither DROP TABLE was carried out on the way to its refusal.
    EXPECT_EQ(count("Payer Table"), 1);
    CPayerSet literal(&db);
    // Brackets inside a quoted literal are plain text: [not] must not be looked up as a column,
    // nor the doubled quote end the literal.
    literal.SetFilter("[PayerName] <> 'it''s [not] a name'");
    ASSERT_NO_THROW(literal.Open());
    EXPECT_EQ(literal.GetRecordCount(), 1);
}

TEST_F(RecordsetTest, SortFollowsTheGivenColumnsAndDirections) {
    for (const char* name : {"b", "C", "a"}) addPayer(name, 0);
    addPayer("a", 5);
    CPayerSet payers(&db);
    // The first column is written with brackets and the second without, and a direction belongs to
    // its own column only: names ascend while the days within one name descend.
    payers.SetSort("[PayerName], PayerFollowupDays DESC");
    payers.Open();
    // "C" comes after "b" because sorting ignores case; by byte values the capital would come
    // first.
    EXPECT_EQ(payerNames(payers), (std::vector<std::string>{"a", "a", "b", "C"}));
    // payerNames ran past the end, so the first row has to be fetched again. Of the two rows named
    // "a" it is the one with 5 days.
    payers.MoveFirst();
    EXPECT_EQ(payers.m_PayerFollowupDays, 5);
}

TEST_F(RecordsetTest, WithoutFilterOrSortTheRowsComeInTheOrderTheyWereAdded) {
    // Lines added for the patients in the reverse of their order, so that the patient index,
    // from which the engine may read a whole table's keys, holds them the other way round.
    std::vector<std::int64_t> claims;
    for (const char* last : {"Able", "Baker", "Cole"}) claims.push_back(addClaim(addPatient(last)));
    std::vector<std::int64_t> added;
    for (auto claim = claims.rbegin(); claim != claims.rend(); ++claim) {
        // Three claims with 300 lines each make 900 rows, more than one page, so the order must
        // also hold from one page to the next.
        for (int line = 0; line < 300; ++line) {
            // The patient is copied from the claim, which keeps the line consistent with it.
            db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\") "
                       "SELECT \"ClaimID\", \"PatientID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1")
                .bind(1, *claim)
                .exec();
            added.push_back(db.lastInsertId());
        }
    }
    CBillingItemsSet lines(&db);
    lines.Open();
    EXPECT_EQ(lines.GetRecordCount(), 900);
    std::vector<std::int64_t> seen;
    for (; !lines.IsEOF(); lines.MoveNext()) seen.push_back(lines.m_BillingItemID);
    EXPECT_EQ(seen, added);
    lines.MoveLast();
    // MoveLast gets to the end without passing the rows between, and must arrive at the same row
    // as the scan.
    EXPECT_EQ(lines.m_BillingItemID, added.back());
}

TEST_F(RecordsetTest, AnEmptyRecordsetIsAtBothEnds) {
    CPayerSet payers(&db);
    payers.Open();
    EXPECT_TRUE(payers.IsBOF());
    EXPECT_TRUE(payers.IsEOF());
    EXPECT_EQ(payers.GetRecordCount(), 0);
    // On an empty recordset the first MoveNext is already an error. On a filled one the move off
    // the last row is allowed and only the next one fails.
    EXPECT_EQ(errorCode([&] { payers.MoveNext(); }), DbError::NoCurrentRecord);
    EXPECT_EQ(errorCode([&] { payers.Edit(); }), DbError::NoCurrentRecord);
    EXPECT_EQ(errorCode([&] { payers.Delete(); }), DbError::NoCurrentRecord);
}

TEST_F(RecordsetTest, MovesForwardAndBackAcrossManyPages) {
    addPayers(600);
    CPayerSet payers(&db);
    // Descending order makes the sorted result the opposite of the order of adding, so rows
    // returned unsorted would show at once.
    payers.SetSort("[PayerName] DESC");
    payers.Open();
    EXPECT_EQ(payers.GetRecordCount(), 600);
    std::vector<std::string> forward = payerNames(payers);
    ASSERT_EQ(forward.size(), 600u);
    EXPECT_EQ(forward.front(), "P0599");
    EXPECT_EQ(forward.back(), "P0000");
    // Read from its end the descending list must ascend, which also catches pages joined in the
    // wrong order.
    EXPECT_TRUE(std::is_sorted(forward.rbegin(), forward.rend()));
    EXPECT_TRUE(payers.m_PayerName.empty()) << "past the last row the members hold their initial values";
    EXPECT_EQ(errorCode([&] { payers.MoveNext(); }), DbError::NoCurrentRecord);

    // Past the end there is no current row, so the walk back starts from MoveLast. It ends before
    // the first row, and as at the other end one move further is an error.
    payers.MoveLast();
    std::vector<std::string> backward;
    for (; !payers.IsBOF(); payers.MovePrev()) backward.push_back(payers.m_PayerName);
    EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
    EXPECT_EQ(errorCode([&] { payers.MovePrev(); }), DbError::NoCurrentRecord);
}

TEST_F(RecordsetTest, StepsBackAndOnShowTheSameRowsAsAScan) {
    addPayers(600);
    CPayerSet payers(&db);
    payers.Open();
    // One step on and one back at every row, through the page boundaries of a scan in the
    // table's own order: each row shows whole whichever way it was reached.
    for (int i = 0; i + 1 < 600; ++i) {
        char name[16], next[16];
        std::snprintf(name, sizeof name, "P%04d", i);
        std::snprintf(next, sizeof next, "P%04d", i + 1);
        ASSERT_EQ(payers.m_PayerName, name);
        // The key is compared along with the name, so that a row put together from two neighbours
        // would not pass.
        const auto key = payers.m_PayerKey;
        payers.MoveNext();
        ASSERT_EQ(payers.m_PayerName, next);
        payers.MovePrev();
        ASSERT_EQ(payers.m_PayerName, name);
        ASSERT_EQ(payers.m_PayerKey, key);
        // Moves on to the row that the next turn expects. The last turn has i = 598 and leaves the
        // recordset on P0599, so the single move after the loop reaches the end.
        payers.MoveNext();
    }
    payers.MoveNext();
    EXPECT_TRUE(payers.IsEOF());
}

TEST_F(RecordsetTest, RowsAnotherWorkstationDeletedAreSkippedOrReportedDeleted) {
    addPayers(600);
    CPayerSet payers(&db);
    payers.SetSort("[PayerName]");
    payers.Open();
    // For this class the bookmark is the payer key, which is why it can be handed to SetBookmark
    // at the end.
    const auto firstKey = payers.m_PayerKey;
    qv::Database other;
    other.open(path());
    other.execute("DELETE FROM \"Payer Table\" WHERE \"PayerName\" IN ('P0000', 'P0400')");
    // P0000 was read with the first page; P0400 had not been read yet.
    EXPECT_EQ(errorCode([&] { payers.Edit(); }), 3167);
    std::vector<std::string> names = payerNames(payers);
    // P0000 is still listed because its page was read before the deletion; only P0400 drops out,
    // so 600 becomes 599. Going back to the first row by its key asks for it again and reports it
    // as deleted.
    EXPECT_EQ(names.size(), 599u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "P0400"), 0);
    EXPECT_EQ(errorCode([&] { payers.SetBookmark(firstKey); }), 3167);
}

TEST_F(RecordsetTest, RequeryShowsRowsAddedSinceTheOpen) {
    addPayer("first");
    CPayerSet payers(&db);
    payers.Open();
    qv::Database other;
    other.open(path());
    other.execute("INSERT INTO \"Payer Table\" (\"PayerName\") VALUES ('second')");
    // The number of rows is fixed when the recordset opens, so the second payer is not counted
    // until Requery runs the query again.
    EXPECT_EQ(payers.GetRecordCount(), 1);
    payers.Requery();
    EXPECT_EQ(payers.GetRecordCount(), 2);
}

TEST_F(RecordsetTest, AddNewNumbersTheRowAndLeavesTheCurrentRowCurrent) {
    addPayer("Acme");
    CPayerSet payers(&db);
    payers.Open();
    payers.AddNew();
    EXPECT_EQ(payers.GetEditMode(), EditMode::Add);
    // AddNew clears the members, so nothing of the current row "Acme" slips into the new one.
    EXPECT_TRUE(payers.m_PayerName.empty());
    payers.m_PayerName = "O'Brien Health";
    payers.m_PayerFollowupDays = 30;
    payers.Update();
    EXPECT_EQ(payers.GetEditMode(), EditMode::None);
    // Update brings the old row back into the members. The new one is counted but has to be
    // reached through its bookmark, as below, before its key can be read.
    EXPECT_EQ(payers.m_PayerName, "Acme");
    EXPECT_EQ(payers.GetRecordCount(), 2);

    payers.SetBookmark(payers.GetLastModifiedBookmark());
    EXPECT_EQ(payers.m_PayerName, "O'Brien Health");
    EXPECT_GT(payers.m_PayerKey, 0);
    EXPECT_EQ(scalar("SELECT \"PayerFollowupDays\" FROM \"Payer Table\" WHERE \"PayerKey\" = " +
                     std::to_string(payers.m_PayerKey)),
              "30");
}

TEST_F(RecordsetTest, AddNewLeavesEmptyTextsAndDatesToTheColumnDefaultsAndWritesNumbers) {
    CPatientSet patients(&db);
    patients.Open();
    patients.AddNew();
    // Only the last name is set. Members left at their initial values are treated by type: empty
    // texts and dates are left out of the insert, while numbers are written as 0.
    patients.m_PatientLastName = "Smith \"Jr\"";
    patients.Update();
    const std::string row = "FROM \"Patient Table\" WHERE \"PatientLastName\" = 'Smith \"Jr\"'";
    EXPECT_EQ(scalar("SELECT \"DateFormat\" " + row), "MMDDYYYY");
    EXPECT_EQ(scalar("SELECT \"DefaultClaimTemplate\" " + row), "<Use Default Values>");
    // Tests for null and for 0 separately, since the point is that a zero was stored and the
    // column not just left out.
    EXPECT_EQ(scalar("SELECT \"PatientSex\" IS NOT NULL AND \"PatientSex\" = 0 " + row), "1");
    EXPECT_EQ(scalar("SELECT \"DefaultCharge\" = 0 " + row), "1");
    EXPECT_EQ(scalar("SELECT \"PatientBirthDate\" IS NULL AND \"PatientFirstName\" IS NULL " + row), "1");
}

TEST_F(RecordsetTest, EditWritesOnlyTheFieldsThatChanged) {
    const auto patient = addPatient("Doe");
    CPatientSet patients(&db);
    patients.Open();
    // The row was added without a charge. The member alone cannot show that, as it holds 0 for a
    // null too; the null is known by asking for the field.
    EXPECT_TRUE(patients.IsFieldNull("DefaultCharge"));
    EXPECT_TRUE(IsNullValue(patients.GetFieldValue("[DefaultCharge]")));
    patients.Edit();
    patients.m_PatientFirstName = "Jane";
    // Another workstation changes another column meanwhile; its change must survive.
    qv::Database other;
    other.open(path());
    other.prepare("UPDATE \"Patient Table\" SET \"PatientCity\" = 'Springfield' WHERE \"PatientID\" = ?1").bind(1, patient).exec();
    patients.Update();
    const std::string row = "FROM \"Patient Table\" WHERE \"PatientID\" = " + std::to_string(patient);
    EXPECT_EQ(scalar("SELECT \"PatientFirstName\" " + row), "Jane");
    EXPECT_EQ(scalar("SELECT \"PatientCity\" " + row), "Springfield");
    // Both members held 0 during the edit while the row held null. Writing them would have turned
    // unknown values into zeros.
    EXPECT_EQ(scalar("SELECT \"DefaultCharge\" IS NULL AND \"PatientSex\" IS NULL " + row), "1");
    EXPECT_TRUE(patients.IsFieldNull("DefaultCharge"));

    patients.Edit();
    EXPECT_EQ(patients.m_PatientCity, "Springfield") << "Edit reads the row afresh";
    patients.m_DefaultCharge = qv::Currency::fromRaw(0);
    // A null is asked for by name, because an empty member cannot say whether an empty text or a
    // null is meant.
    patients.SetFieldNull("PatientFirstName");
    patients.Update();
    EXPECT_EQ(scalar("SELECT \"DefaultCharge\" IS NULL " + row), "1") << "0 where the row held null is no change";
    EXPECT_EQ(scalar("SELECT \"PatientFirstName\" IS NULL " + row), "1");
    patients.Edit();
    // Here the value is again 0, but setting a field by name marks it as changed, so unlike the
    // assignment to the member above it replaces the null.
    patients.SetFieldValue("DefaultCharge", qv::Currency());
    patients.Update();
    EXPECT_EQ(scalar("SELECT \"DefaultCharge\" " + row), "0") << "a value set by name is written";
}

TEST_F(RecordsetTest, AFailedUpdateKeepsTheEditUntilItIsCancelled) {
    addPayer("Acme");
    CPayerSet payers(&db);
    payers.Open();
    // Without Edit or AddNew before it there is nothing to write, and Update is refused with the
    // same code as a CancelUpdate without an edit.
    EXPECT_EQ(errorCode([&] { payers.Update(); }), 3020);
    payers.Edit();
    // Three letters are more than the column takes. The text is refused and not cut to fit.
    payers.m_PayerState = "ILL";
    EXPECT_EQ(errorCode([&] { payers.Update(); }), DbError::FieldTooSmall);
    // The edit is still open after the failure, so a caller can correct the member and call Update
    // again, or must cancel before moving on.
    EXPECT_EQ(payers.GetEditMode(), EditMode::InProgress);
    payers.CancelUpdate();
    EXPECT_EQ(payers.GetEditMode(), EditMode::None);
    // Cancelling puts the values of the row back into the members, here an empty state.
    EXPECT_TRUE(payers.m_PayerState.empty());
    EXPECT_EQ(errorCode([&] { payers.CancelUpdate(); }), 3020);
}

TEST_F(RecordsetTest, MoneyDatesAndLongTextsComeBackExactly) {
    const auto patient = addPatient("Doe");
    const auto claim = addClaim(patient);
    {
        // The writing recordset goes out of scope before the values are read through a new one, so
        // they come from the database and not from members still in memory.
        CClaimSet claims(&db);
        claims.Open();
        claims.Edit();
        claims.m_ClaimNote = std::string(5000, 'n') + "end";
        // Amounts are counted in ten-thousandths: 1234.5678 is 12345678 raw, and -0.0001 further
        // down is -1, the smallest step below zero.
        claims.m_BalanceDue = qv::parseCurrency("1234.5678");
        // A leap day with a time of day to the second checks that neither part is lost or shifted.
        claims.m_dtmFollowUp = qv::DateValue::fromParts(2024, 2, 29, 13, 45, 7);
        claims.Update();
    }
    {
        CBillingItemsSet lines(&db);
        lines.Open();
        lines.AddNew();
        lines.m_ClaimID = static_cast<std::int32_t>(claim);
        lines.m_PatientID = static_cast<std::int32_t>(patient);
        lines.m_Charges = qv::parseCurrency("-0.0001");
        lines.m_fDays = 1.5f;
        lines.m_FromDate = qv::DateValue::fromParts(2003, 1, 2);
        lines.Update();
    }
    CClaimSet claims(&db);
    claims.Open();
    EXPECT_EQ(claims.m_ClaimNote.size(), 5003u);
    EXPECT_EQ(claims.m_BalanceDue.raw(), 12345678);
    EXPECT_EQ(claims.m_dtmFollowUp->toIso(), "2024-02-29 13:45:07");
    CBillingItemsSet lines(&db);
    lines.Open();
    EXPECT_EQ(lines.m_Charges.raw(), -1);
    // 1.5 has an exact binary form, so comparing a float for equality is sound here; 0.1 would not
    // be a fit value.
    EXPECT_EQ(lines.m_fDays, 1.5f);
    EXPECT_EQ(lines.m_FromDate->toIso(), "2003-01-02");
    EXPECT_FALSE(lines.m_ToDate.has_value());
    EXPECT_EQ(lines.m_PrintLineItem, "-1") << "the column default of an empty text";
}

// A value of another type than the field's, stored by another program, is refused by name
// when the row is read, by a dynaset's pages and a snapshot alike, and never read as zero.
TEST_F(RecordsetTest, AStoredValueOfTheWrongTypeIsRefusedByItsField) {
    const auto patient = addPatient("Doe");
    const auto claim = addClaim(patient);
    struct Stored {
        const char* column;
        const char* value;
        const char* said;
    };
    for (const Stored& stored : {Stored{"Charges", "'abc'", "holds text, not an amount of money"},
                                 Stored{"FromDate", "'13/45/2003'", "holds '13/45/2003', not a date"},
                                 Stored{"fDays", "x'01'", "holds binary data, not a number"}}) {
        SCOPED_TRACE(stored.column);
        // Clears the row of the turn before, whose bad value would otherwise be refused first and
        // under the wrong field name.
        db.execute("DELETE FROM \"Billing Item Table\"");
        db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\") VALUES (?1, ?2)")
            .bind(1, claim)
            .bind(2, patient)
            .exec();
        // The value is pasted in as an SQL literal, not bound, because the last one is binary
        // data. Going past the recordset class is what lets a wrong type into the column at all.
        db.execute("UPDATE \"Billing Item Table\" SET \"" + std::string(stored.column) + "\" = " + stored.value);
        for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
            CBillingItemsSet lines(&db);
            // Opening already reads the first row, so the error comes from Open and no move is
            // needed.
            const DbError error = qvtest::caughtError([&] { lines.Open(type); });
            EXPECT_EQ(error.code(), DbError::TypeMismatch);
            EXPECT_EQ(error.detail(), "the field '" + std::string(stored.column) + "' " + stored.said);
        }
    }
}

// Every row's fields, through GetFieldValue, moving on from the first row or back from the last.
template <typename Set>
std::vector<std::vector<FieldValue>> fieldsOfEveryRow(qv::Database& db, RecordsetType type, bool backward) {
    Set set(&db);
    set.Open(type);
    std::vector<std::vector<FieldValue>> rows;
    if (backward) set.MoveLast();
    // The walk has to test the end it is heading for: going back it stops before the first row,
    // going on after the last.
    while (backward ? !set.IsBOF() : !set.IsEOF()) {
        rows.emplace_back();
        for (int i = 0; i < set.GetFieldCount(); ++i) {
            // Whether a field is null is told by the row as read, which a page makes only when asked.
            rows.back().push_back(set.GetFieldValue(set.GetFieldName(i)));
            // The alternative is named outright, so the flag is stored as a bool. It follows its
            // value, and thereby a null and a zero that read alike still compare as different.
            rows.back().emplace_back(std::in_place_type<bool>, set.IsFieldNull(set.GetFieldName(i)));
        }
        backward ? set.MovePrev() : set.MoveNext();
    }
    // Turned round so that the rows of both directions can be compared with the same snapshot.
    if (backward) std::reverse(rows.begin(), rows.end());
    return rows;
}

// A dynaset keeps its pages in a packed form of its own: every type of field comes back from it
// as a snapshot reads it (straight from the engine), moving on through a page or back.
TEST_F(RecordsetTest, EveryTypeOfFieldReadsTheSameFromAPageMovingOnOrBack) {
    const auto patient = addPatient("Doe");
    addPatient("Roe");
    db.execute("UPDATE \"Patient Table\" SET \"PatientSex\" = -2 WHERE \"PatientLastName\" = 'Doe'");
    const auto claim = addClaim(patient);
    // The three lines differ in each type of field: dates from 27 to 29 February, amounts of
    // -0.0001 to -0.0003, and 0.25, 0.5 and 0.75 days, which floats hold exactly. Only the second
    // has a description, so a filled text lies between two empty ones.
    for (int line = 1; line <= 3; ++line) {
        // The numbers of the placeholders do not follow the columns: the date is ?6 and the days
        // are ?7. Values are bound by number, so a change to the list must keep the numbers and
        // not the order.
        db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\", \"Charges\", "
                   "\"fDays\", \"LineItemDesc\") VALUES (?1, ?2, ?6, ?3, ?4, ?7, ?5)")
            .bind(1, claim)
            .bind(2, patient)
            .bind(3, "9921" + std::to_string(line))
            .bind(4, qv::Currency::fromRaw(-line))
            .bind(5, line == 2 ? std::string("Office visit, established patient") : std::string())
            .bind(6, "2024-02-2" + std::to_string(line + 6) + " 13:45:07")
            .bind(7, line / 4.0)
            .exec();
    }
    // One row has the flag set and a text, the other has it cleared and a null.
    db.execute("INSERT INTO \"Claim Response Table\" (\"bClaimError\", \"ResponseText\") VALUES (1, 'rejected'), (0, NULL)");
    db.prepare("INSERT INTO \"UB92 Table\" (\"UB92ClaimFID\", \"UB92QtyQuantity\") VALUES (?1, 2.5)").bind(1, claim).exec();

    // The pointer argument is not used; it only tells the template which class to open, and that
    // is why the calls pass null pointers. The row count is checked first, since empty results
    // would agree with each other.
    auto sameEveryWay = [&]<typename Set>(Set*, std::size_t rows) {
        const auto snapshot = fieldsOfEveryRow<Set>(db, RecordsetType::Snapshot, false);
        EXPECT_EQ(snapshot.size(), rows);
        EXPECT_EQ(fieldsOfEveryRow<Set>(db, RecordsetType::Dynaset, false), snapshot);
        EXPECT_EQ(fieldsOfEveryRow<Set>(db, RecordsetType::Dynaset, true), snapshot);
    };
    sameEveryWay(static_cast<CBillingItemsSet*>(nullptr), 3);
    sameEveryWay(static_cast<CPatientSet*>(nullptr), 2);
    sameEveryWay(static_cast<CClaimResponseSet*>(nullptr), 2);
    sameEveryWay(static_cast<CUB92Set*>(nullptr), 1);

    // The comparisons show only that the ways of reading agree. These checks against known values
    // catch an error that they share, such as a lost minus sign.
    CPatientSet patients(&db);
    patients.Open();
    EXPECT_EQ(patients.m_PatientSex, -2);
    CClaimResponseSet responses(&db);
    responses.Open();
    EXPECT_TRUE(responses.m_bClaimError);
    CUB92Set ub92(&db);
    ub92.Open();
    EXPECT_EQ(ub92.m_UB92QtyQuantity, 2.5);
}

TEST_F(RecordsetTest, DeleteLeavesAHoleUntilTheNextMove) {
    for (const char* name : {"a", "b", "c"}) addPayer(name);
    CPayerSet payers(&db);
    payers.SetSort("[PayerName]");
    payers.Open();
    payers.MoveNext();
    // Deletes "b", the middle row, so that a neighbour remains on each side of the hole.
    payers.Delete();
    EXPECT_TRUE(payers.IsDeleted());
    EXPECT_TRUE(payers.m_PayerName.empty());
    EXPECT_EQ(errorCode([&] { payers.GetBookmark(); }), 3167);
    EXPECT_EQ(errorCode([&] { payers.Edit(); }), 3167);
    // The count drops at once, although the recordset still stands where the row was.
    EXPECT_EQ(payers.GetRecordCount(), 2);
    // The move goes from the hole to "c" and passes nothing over. The move back then skips the
    // hole and lands on "a".
    payers.MoveNext();
    EXPECT_EQ(payers.m_PayerName, "c");
    payers.MovePrev();
    EXPECT_EQ(payers.m_PayerName, "a");
    EXPECT_EQ(count("Payer Table"), 2);
}

TEST_F(RecordsetTest, ReadOnlyRecordsetsAndSavedQueriesRefuseChanges) {
    addClaim(addPatient("Doe"));
    addPayer("Acme");
    CPayerSet payers(&db);
    // The payer table itself can be changed; here it is the option given to Open that forbids it.
    payers.Open(RecordsetType::Default, RecordsetBase::ReadOnly);
    EXPECT_FALSE(payers.CanUpdate());
    EXPECT_EQ(errorCode([&] { payers.AddNew(); }), 3027);
    EXPECT_EQ(errorCode([&] { payers.Edit(); }), 3027);
    CClaimListSet claims(&db);
    // The claim list is a saved query and cannot be changed even though it is opened as a dynaset
    // without the read-only option. Nor can it be opened as a table, as the last line shows.
    claims.Open(RecordsetType::Dynaset);
    EXPECT_EQ(claims.GetRecordCount(), 1);
    EXPECT_FALSE(claims.CanUpdate());
    EXPECT_EQ(errorCode([&] { claims.Delete(); }), 3027);
    EXPECT_EQ(errorCode([&] { claims.Open(RecordsetType::Table); }), 3219);
}

TEST_F(RecordsetTest, SavedQueriesReadThroughTheirOwnColumns) {
    const auto patient = addPatient("O'Brien");
    const auto claim = addClaim(patient);
    for (const char* charge : {"10.25", "5.5"}) {
        db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"CPT\", \"Charges\", \"fDays\", "
                   "\"FromDate\") VALUES (?1, ?2, '99213', ?3, 1, '2003-01-02')")
            .bind(1, claim).bind(2, patient).bind(3, qv::parseCurrency(charge)).exec();
    }
    CClaimListSet list(&db);
    list.SetFilter("[PatientID] = ?1", {static_cast<std::int32_t>(patient)});
    list.Open();
    ASSERT_EQ(list.GetRecordCount(), 1);
    EXPECT_EQ(list.m_ClaimID, claim);
    // Only a part of the name is looked for, as the query builds the full name from several parts.
    EXPECT_NE(list.m_FullName.find("O'Brien"), std::string::npos) << list.m_FullName;

    CSummaryItemsSet summary(&db);
    summary.SetFilter("[ClaimID] = ?1", {static_cast<std::int32_t>(claim)});
    // Sorting by amount puts 5.5 before 10.25. Sorted as text, "10.25" would come first.
    summary.SetSort("[Charges]");
    summary.Open();
    ASSERT_EQ(summary.GetRecordCount(), 2);
    // Money is written out with four decimals, however few were given.
    EXPECT_EQ(summary.m_Charges.toText(), "5.5000");
    EXPECT_EQ(summary.m_FromDate->toIso(), "2003-01-02");
    EXPECT_EQ(summary.m_Days, 1.0);
}

struct Conversion {
    const char* column;
    FieldValue given;
    FieldValue stored;   // what GetFieldValue gives back; std::monostate for a refusal
    // 0 means that the value is accepted, and only then is the stored value compared.
    int error;
};

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of
// Conversion. Without it a failing case would be printed as raw bytes.
void PrintTo(const Conversion& c, std::ostream* out) { *out << c.column << " <- " << VariantToText(c.given); }

class FieldConversion : public RecordsetTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(FieldConversion, ConvertsAsTheEngineDoesOrRefuses) {
    const Conversion& c = GetParam();
    CBillingItemsSet lines(&db);
    lines.Open();
    // A field can be set only while a row is being added or edited. Update is not called, so the
    // cases add no rows to the table.
    lines.AddNew();
    EXPECT_EQ(errorCode([&] { lines.SetFieldValue(c.column, c.given); }), c.error);
    if (c.error == 0) {
        EXPECT_EQ(lines.GetFieldValue(c.column), c.stored) << VariantToText(lines.GetFieldValue(c.column));
    }
}

// Field names match in any case and with brackets. "(12.50)" is read as -12.5, "1/2/2003" as 2
// January, and the blanks around 42 are ignored. A text that is only partly a number, "12x", is
// refused whole with 3421, while 4000000000 is a number but lies beyond 2147483647 and gives 3349.
INSTANTIATE_TEST_SUITE_P(
    TextsAndNumbers, FieldConversion,
    ::testing::Values(Conversion{"Charges", std::string("$1,234.50"), qv::parseCurrency("1234.5"), 0},
                      Conversion{"[Charges]", std::string("(12.50)"), qv::parseCurrency("-12.5"), 0},
                      Conversion{"charges", std::int32_t{3}, qv::parseCurrency("3"), 0},
                      Conversion{"FromDate", std::string("1/2/2003"), *qv::DateValue::fromParts(2003, 1, 2), 0},
                      Conversion{"fDays", std::string("1.5"), 1.5f, 0},
                      Conversion{"ClaimID", std::string(" 42 "), std::int32_t{42}, 0},
                      Conversion{"CPT", std::int32_t{99213}, std::string("99213"), 0},
                      Conversion{"FromDate", *qv::DateValue::fromParts(2003, 1, 2), *qv::DateValue::fromParts(2003, 1, 2), 0},
                      Conversion{"Charges", std::string("abc"), {}, 3421},
                      Conversion{"FromDate", std::string("13/45/2003"), {}, 3421},
                      Conversion{"ClaimID", std::string("12x"), {}, 3421},
                      Conversion{"ClaimID", std::string("4000000000"), {}, 3349},
                      Conversion{"NoSuchField", std::string("1"), {}, DbError::ItemNotFound}));

TEST_F(RecordsetTest, AnIntegerFieldRefusesAValueBeyondSixteenBits) {
    CPatientSet patients(&db);
    patients.Open();
    patients.AddNew();
    // 40000 would fit a 32-bit field but is above 32767, the largest value of sixteen bits. It is
    // refused and not wrapped round to a negative number.
    EXPECT_EQ(errorCode([&] { patients.SetFieldValue("PatientSex", std::string("40000")); }), 3349);
    EXPECT_EQ(errorCode([&] { patients.SetFieldValue("PatientSex", std::string("-2")); }), 0);
    EXPECT_EQ(patients.m_PatientSex, -2);
}

// The process-wide shared connection: each test leaves it closed and forgets the location.
class SharedConnectionTest : public RecordsetTest {
protected:
    // The file layer that reads a scan's pages ahead answers its own setting; a connection it is
    // not under has none.
    static bool openedToScan(qv::Database& database) { return database.prepare("PRAGMA qv_read_ahead").step(); }
    void TearDown() override {
        SharedDatabase().close();
        // The source set by a test holds a pointer to its fixture, so it must be gone before the
        // fixture is destroyed, or the next opening would call into a dead object.
        SetDatabaseLocationSource(nullptr);
    }
};

TEST_F(SharedConnectionTest, TheGroupClassOpensItWithThePasswordTheOthersWithout) {
    db.setPassword("", "s3cret");
    // Closes the connection of the fixture, so that the file is next opened through the shared one
    // and meets the password that was just set.
    db.close();
    SetDatabaseLocationSource([this] { return DatabaseLocation{path(), "s3cret"}; });
    EXPECT_EQ(GetDefaultDBName(), path());
    // Asking for the name of the database reads the location only and must not open the
    // connection.
    ASSERT_FALSE(SharedDatabase().isOpen());

    CPayerSet payers;
    // The location does hold the password, but this class does not pass it on. So the refusal
    // depends on the class that opens the connection first, and a failed attempt leaves it closed
    // for the next one.
    EXPECT_EQ(errorCode([&] { payers.Open(); }), DbError::NotValidPassword);
    EXPECT_FALSE(payers.IsOpen());
    EXPECT_FALSE(SharedDatabase().isOpen());

    CContractSet groups;
    ASSERT_NO_THROW(groups.Open());
    EXPECT_TRUE(SharedDatabase().isOpen());
    EXPECT_TRUE(openedToScan(SharedDatabase())) << "opened as wherever else the program opens it";
    groups.Close();
    EXPECT_TRUE(SharedDatabase().isOpen()) << "it stays open for everybody";
    // The same call that failed above works now, because the connection is already open and no
    // password is asked for again.
    ASSERT_NO_THROW(payers.Open());
    EXPECT_EQ(&payers.GetDatabase(), &SharedDatabase());
}

TEST_F(SharedConnectionTest, TheExportTableOpensAConnectionOfItsOwn) {
    db.close();
    SetDatabaseLocationSource([this] { return DatabaseLocation{path(), {}}; });
    CExportTable exports;
    exports.Open();
    EXPECT_TRUE(exports.IsOpen());
    // The recordset was given no database, as in the test before, yet it does not fall back on the
    // shared one. That stays closed throughout, and the private one is opened without reading
    // ahead.
    EXPECT_NE(&exports.GetDatabase(), &SharedDatabase());
    EXPECT_FALSE(openedToScan(exports.GetDatabase()));
    EXPECT_FALSE(SharedDatabase().isOpen());
}

TEST_F(SharedConnectionTest, WithoutALocationAClosedConnectionCannotBeOpened) {
    CPayerSet payers;
    // No location source is set here. The connection of the fixture is open, but a recordset built
    // without a database does not know of it and turns to the shared one, which has no file to
    // open.
    EXPECT_EQ(errorCode([&] { payers.Open(); }), DbError::FileNotFound);
    EXPECT_FALSE(payers.IsOpen());
}

}  // namespace
