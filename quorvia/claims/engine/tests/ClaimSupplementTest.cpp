// The ambulance and chiropractic rows of a claim: load with defaults, save or delete by content,
// a failed save that keeps the entries, delete, copy from the patient's latest claim.
#include "ClaimEntryFixture.h"

#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/ClaimSupplement.h"

namespace claimstest {
namespace {

using namespace claims;

// Every test starts with claim 21 of patient 9 and no supplement row. The helpers add further
// claims, make an edit object as a newly opened dialog would have it, and read back single stored
// columns.
class SupplementTest : public ClaimEntryTest {
protected:
    void SetUp() override {
        ClaimEntryTest::SetUp();
        claim(21, "2024-03-01");
    }
    void claim(long id, const char* firstDate) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "dtmFirstClaimDate") VALUES (?1, 9, ?2))")
            .bind(1, static_cast<std::int64_t>(id))
            .bind(2, firstDate)
            .exec();
    }
    // Each call gives a new object with its own entries. Two of them for one claim share only what
    // is in the database, which is how the tests tell stored values from typed ones.
    ClaimSupplement supplement(const SupplementKind& kind, long claimId = 21) {
        ClaimSupplement made(db, kind);
        made.claimId = claimId;
        made.patientId = Patient;
        return made;
    }
    // The value comes back as an SQL literal, so a stored NULL reads as NULL and stays distinct
    // from an empty text, and 12 stored as text reads as '12'.
    std::string stored(const SupplementKind& kind, const char* column, long claimId = 21) {
        return scalar(std::string("SELECT quote(") + qv::quoteIdentifier(column) + ") FROM " +
                      qv::quoteIdentifier(kind.table) + " WHERE " + qv::quoteIdentifier(kind.claimColumn) + " = " +
                      std::to_string(claimId));
    }
};

// The defaults come from the profile when the claim has no ambulance row, and SaveFields then
// stores them like typed entries. The profile key and the column can differ: AmbMiles fills
// AmbTransMiles. A field without a default stays empty and is stored as NULL, not as an empty
// text.
TEST_F(SupplementTest, AmbulanceWithoutRowShowsDefaultsAndOkStoresThem) {
    WriteProfileString(AmbulanceSection, "AmbMiles", "12");
    WriteProfileString(AmbulanceSection, "AmbOrigin", "O'Brien St");
    ClaimSupplement ambulance = supplement(AmbulanceSupplement);
    ambulance.LoadFields();
    EXPECT_EQ(ambulance.value(1553), "12");
    EXPECT_EQ(ambulance.value(1559), "O'Brien St");
    EXPECT_EQ(ambulance.value(1551), "");
    ASSERT_TRUE(ambulance.SaveFields());
    EXPECT_EQ(stored(AmbulanceSupplement, "AmbTransMiles"), "'12'");
    EXPECT_EQ(stored(AmbulanceSupplement, "AmbOriginInfo"), "'O''Brien St'");
    EXPECT_EQ(stored(AmbulanceSupplement, "AmbTransCode"), "NULL");
    EXPECT_TRUE(texts().empty());
}

// A default kept for the ambulance fields does not reach the chiropractic ones. With nothing
// filled in, SaveFields succeeds and makes no row.
TEST_F(SupplementTest, ChiropracticWithoutRowStaysEmpty) {
    WriteProfileString(AmbulanceSection, "AmbMiles", "12");
    ClaimSupplement chiro = supplement(ChiropracticSupplement);
    chiro.LoadFields();
    EXPECT_TRUE(chiro.AllEmpty());
    ASSERT_TRUE(chiro.SaveFields());
    EXPECT_EQ(count("Chiropractic Table"), 0);
}

// One field is enough to run the shared tests for a kind: the control id its value is kept under,
// and the column that value must be stored in.
struct KindCase {
    const SupplementKind* kind;
    int field;
    const char* column;
};

class EitherSupplement : public SupplementTest, public ::testing::WithParamInterface<KindCase> {};

// Content alone decides whether the row exists: nothing is written for empty entries, one filled
// field makes the row, and clearing that field deletes it again.
TEST_P(EitherSupplement, OneFieldKeepsTheRowAndAllEmptyDeletesIt) {
    const KindCase& c = GetParam();
    ClaimSupplement edit = supplement(*c.kind);
    edit.LoadFields();
    // LoadFields may have put profile defaults into the ambulance fields, so every value is
    // emptied before the save.
    for (auto& [id, text] : edit.values) text.clear();
    ASSERT_TRUE(edit.SaveFields());
    EXPECT_EQ(count(c.kind->table), 0) << "an empty dialog for a claim without a row writes nothing";

    edit.values[c.field] = "5\"";
    ASSERT_TRUE(edit.SaveFields());
    EXPECT_EQ(count(c.kind->table), 1);
    EXPECT_EQ(stored(*c.kind, c.column), "'5\"'");

    ClaimSupplement again = supplement(*c.kind);
    again.LoadFields();
    EXPECT_EQ(again.value(c.field), "5\"");
    again.values[c.field] = "";
    ASSERT_TRUE(again.SaveFields());
    EXPECT_EQ(count(c.kind->table), 0) << "a claim never keeps an all-empty row";
}

// The trigger makes the engine refuse the insert. SaveFields must return false with one message,
// which starts with the kind's prefix and carries the engine's text, and must leave the typed
// value in place.
TEST_P(EitherSupplement, FailedSaveKeepsEntriesAndTheNextSaveStores) {
    const KindCase& c = GetParam();
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON " + qv::quoteIdentifier(c.kind->table) +
               " BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    ClaimSupplement edit = supplement(*c.kind);
    edit.values[c.field] = "7";
    EXPECT_FALSE(edit.SaveFields());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind(std::string(c.kind->messagePrefix) + "SaveFields: ", 0), 0u) << texts()[0];
    EXPECT_NE(texts()[0].find("disk is full"), std::string::npos) << texts()[0];
    EXPECT_EQ(count(c.kind->table), 0);
    EXPECT_EQ(edit.value(c.field), "7");

    db.execute("DROP TRIGGER refuse");
    // The same object saves again without being filled anew, so a failed save may not leave it in
    // a state that blocks the next one.
    EXPECT_TRUE(edit.SaveFields());
    EXPECT_EQ(stored(*c.kind, c.column), "'7'");
}

// Claim id 0 means there is no claim to attach to. LoadFields leaves the entries as they are,
// SaveFields reports success so that the dialog can close, and DeleteRecord refuses without asking
// its question. The three calls show the kind's message twice in all.
TEST_P(EitherSupplement, NoClaimIdTellsAndStoresNothing) {
    const KindCase& c = GetParam();
    ClaimSupplement edit = supplement(*c.kind, 0);
    edit.values[c.field] = "7";
    edit.LoadFields();
    EXPECT_EQ(edit.value(c.field), "7");
    EXPECT_TRUE(edit.SaveFields()) << "the dialog closes: nothing can be stored for it";
    EXPECT_FALSE(edit.DeleteRecord());
    EXPECT_EQ(texts(), (std::vector<std::string>{c.kind->noClaimMessage, c.kind->noClaimMessage}));
    EXPECT_EQ(count(c.kind->table), 0);
}

// Claims 21 and 22 each get a row, and only the row of 21 may go. No returns false and keeps both.
// The question comes before any look at the row, so it is asked a third time when the row is
// already gone.
TEST_P(EitherSupplement, DeleteAsksAndRemovesOnlyThisClaimsRow) {
    const KindCase& c = GetParam();
    claim(22, "2024-04-01");
    for (long id : {21L, 22L}) {
        ClaimSupplement edit = supplement(*c.kind, id);
        edit.values[c.field] = "1";
        ASSERT_TRUE(edit.SaveFields());
    }
    ClaimSupplement edit = supplement(*c.kind);
    answer(qv::MessageAnswer::No);
    EXPECT_FALSE(edit.DeleteRecord());
    EXPECT_EQ(count(c.kind->table), 2);
    answer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(edit.DeleteRecord());
    EXPECT_EQ(count(c.kind->table), 1);
    EXPECT_EQ(stored(*c.kind, c.column, 22), "'1'");
    answer(qv::MessageAnswer::Yes);
    EXPECT_TRUE(edit.DeleteRecord()) << "no row: the dialog closes without a message";
    EXPECT_EQ(texts(), (std::vector<std::string>(3, "Are you sure you want to delete this record?")));
}

// With no other row to copy, the user gets an information message and the entry "mine" stays.
// After that, claim 22 of 5/1 wins over claim 23 of 4/1: the claim's first date decides, not the
// higher id.
TEST_P(EitherSupplement, CopyPreviousTakesTheLatestClaimsRowWithoutSaving) {
    const KindCase& c = GetParam();
    ClaimSupplement edit = supplement(*c.kind);
    edit.values[c.field] = "mine";
    edit.CopyPrevious();
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, c.kind->nothingToCopyMessage);
    EXPECT_EQ(recorder->shown()[0].icon, qv::MessageIcon::Information);
    EXPECT_EQ(edit.value(c.field), "mine");

    claim(22, "2024-05-01");
    claim(23, "2024-04-01");
    for (auto [id, text] : {std::pair{22L, "newest"}, std::pair{23L, "older"}}) {
        ClaimSupplement other = supplement(*c.kind, id);
        other.values[c.field] = text;
        ASSERT_TRUE(other.SaveFields());
    }
    edit.CopyPrevious();
    EXPECT_EQ(edit.value(c.field), "newest");
    EXPECT_EQ(count(c.kind->table), 2) << "nothing is saved until OK";

    // Without a patient there is nothing to search, and CopyPrevious returns without a message:
    // the count stays at the one shown earlier.
    ClaimSupplement none = supplement(*c.kind);
    none.patientId = 0;
    none.CopyPrevious();
    EXPECT_EQ(recorder->shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EitherSupplement,
                         ::testing::Values(KindCase{&AmbulanceSupplement, 1561, "AmbBox32Line3"},
                                           KindCase{&ChiropracticSupplement, 1567, "ChiroConditionDesc2"}));

// The stored text is the SQL literal that stored() returns, quotes included; typed and shown are
// plain dialog text.
struct DateCase {
    const char* typed;
    const char* stored;
    const char* shown;
};

class ChiropracticDate : public SupplementTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ChiropracticDate, StoredAsDateAndShownInTheUsersForm) {
    ClaimSupplement chiro = supplement(ChiropracticSupplement);
    // Another field is filled so that the row is kept even when the date is empty. Otherwise the
    // last case would write no row and there would be no NULL to read.
    chiro.values[1564] = "3";
    chiro.values[1848] = GetParam().typed;
    ASSERT_TRUE(chiro.SaveFields());
    EXPECT_EQ(stored(ChiropracticSupplement, "ChiroManDate"), GetParam().stored);
    ClaimSupplement again = supplement(ChiropracticSupplement);
    again.LoadFields();
    EXPECT_EQ(again.value(1848), GetParam().shown);
}

// Six digits are read as month, day and two-digit year, so 123107 is 12/31/2007. Trailing blanks
// are ignored, and the date is shown without leading zeros.
INSTANTIATE_TEST_SUITE_P(Dates, ChiropracticDate,
                         ::testing::Values(DateCase{"12/31/2007", "'2007-12-31'", "12/31/2007"},
                                           DateCase{"123107", "'2007-12-31'", "12/31/2007"},
                                           DateCase{"2/9/2024   ", "'2024-02-09'", "2/9/2024"},
                                           DateCase{"", "NULL", ""}));

// February has no 30th even in the leap year 2024. The date is refused before anything is written,
// and the typed text stays for the user to correct.
TEST_F(SupplementTest, ChiropracticDateThatIsNoDateKeepsTheDialogOpen) {
    ClaimSupplement chiro = supplement(ChiropracticSupplement);
    chiro.values[1848] = "2/30/2024";
    EXPECT_FALSE(chiro.SaveFields());
    EXPECT_EQ(texts(), (std::vector<std::string>{"CChiroCertDlg::SaveFields: That is not a valid date!"}));
    EXPECT_EQ(count("Chiropractic Table"), 0);
    EXPECT_EQ(chiro.value(1848), "2/30/2024");
}

TEST_F(SupplementTest, SetDefaultsWritesTheNineAmbulanceKeys) {
    ClaimSupplement ambulance = supplement(AmbulanceSupplement);
    int n = 0;
    // Each field gets its position as its value, 1 to 9, in the order of the kind's field list.
    // The keys below must stand in that same order, so AmbMiles, the third, has to hold "3".
    for (const SupplementField& field : AmbulanceSupplement.fields) ambulance.values[field.controlId] = std::to_string(++n);
    ambulance.SetDefaults();
    n = 0;
    for (const char* key : {"AmbTransCode", "AmbReasonCode", "AmbMiles", "AmbConditionInd", "AmbRTDesc", "AmbStretcher",
                            "AmbOrigin", "AmbDestination", "AmbBox32Line3"}) {
        EXPECT_EQ(GetProfileString(AmbulanceSection, key, "none"), std::to_string(++n)) << key;
    }
    // The defaults go to the profile only; the claim gets no row from them.
    EXPECT_EQ(count("Ambulance Table"), 0);
}

// ReadyForSupplement saves the page first on each call, which makes four saves for the four calls.
// A failed save ends it without a further message. After a good save, a claim id of -1 means that
// the claim still has no row, and the user gets the message of the kind asked for.
TEST_F(SupplementTest, PageSavesFirstAndRefusesAClaimWithoutRow) {
    bool saveResult = false;
    int saves = 0;
    entry->saveView = [&] {
        ++saves;
        return saveResult;
    };
    EXPECT_FALSE(ReadyForSupplement(*entry, AmbulanceSupplement));
    EXPECT_TRUE(texts().empty()) << "a failed save has told the user";
    saveResult = true;
    entry->claimId = -1;
    EXPECT_FALSE(ReadyForSupplement(*entry, AmbulanceSupplement));
    EXPECT_FALSE(ReadyForSupplement(*entry, ChiropracticSupplement));
    entry->claimId = 21;
    EXPECT_TRUE(ReadyForSupplement(*entry, ChiropracticSupplement));
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "You must have at least one service line before entering ambulance information.",
                           "You must have at least one service line before entering chiropractic information."}));
}

}  // namespace
}  // namespace claimstest
