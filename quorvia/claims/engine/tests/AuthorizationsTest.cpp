// Prior authorizations: one patient's units against the saved query, the library's save with its
// checks and its single transaction, and the selection's remaining units.
#include "quorvia/claims/engine/tests/ClaimEntryFixture.h"

#include "quorvia/claims/engine/Authorizations.h"

#include <gtest/gtest.h>

namespace claimstest {
namespace {

using namespace claims;

// Runs the authorization functions against database rows written with plain SQL, so that expected
// values do not depend on the code under test. SetUp adds patients 10 and 11 to what the base
// fixture leaves, which lets tests check that one patient's data stays out of another's.
class AuthorizationsTest : public ClaimEntryTest {
protected:
    void SetUp() override {
        ClaimEntryTest::SetUp();
        for (int id : {10, 11}) {
            db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "InsuredIDNo") )"
                       R"(VALUES (?1, 'P', 'Q', 'M9'))")
                .bind(1, id)
                .exec();
        }
    }
    // The default dates span all of 2024, so a test that does not care about the period gets one
    // that covers its 2024 claim lines. Dates are stored in year-month-day form, unlike the
    // month/day/year texts of the library rows.
    void authorization(long patient, const char* number, const char* code, const char* product, double allowed,
                       const char* start = "2024-01-01", const char* end = "2024-12-31") {
        db.prepare(R"(INSERT INTO "278_2000F_ServiceLevel" ("PatientFID", "278_HCR02_CertificationNumber", )"
                   R"("278_HI01_2_ProcedureCode", "278ProductCode", "278_HI01_6_Quantity", "278_DTP03_DateStart", )"
                   R"("278_DTP03_DateEnd", "278_2000C_NM109_SubscriberIdentificationCode") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'M1'))")
            .bind(1, static_cast<std::int64_t>(patient)).bind(2, number).bind(3, code).bind(4, product)
            .bind(5, allowed).bind(6, start).bind(7, end)
            .exec();
    }
    // A claim of the patient with its authorization numbers and lines (date, code, units).
    void claim(long patient, const char* primary, const char* secondary,
               std::vector<std::tuple<const char*, const char*, double>> lines) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "PriorAuthorizationNo", "SecondaryPriorAuthorizationNo") )"
                   R"(VALUES (?1, ?2, ?3))")
            .bind(1, static_cast<std::int64_t>(patient)).bind(2, primary).bind(3, secondary)
            .exec();
        // Has to be read before the lines go in, since their inserts change the last id.
        const std::int64_t id = db.lastInsertId();
        // Parameter 4 is used twice: the one code fills both the CPT and the product code of the
        // line.
        for (const auto& [date, code, units] : lines) {
            db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "CPT", "ProductCode", "fDays") )"
                       R"(VALUES (?1, ?2, ?3, ?4, ?4, ?5))")
                .bind(1, id).bind(2, static_cast<std::int64_t>(patient)).bind(3, date).bind(4, code).bind(5, units)
                .exec();
        }
    }
    // Flattens a patient's unit rows into one string, so two sources can be compared with a single
    // check. quote() keeps null, empty text and numbers apart, and the inner ORDER BY makes the
    // result independent of row order. The prefix goes in front of the same SELECT, so both runs
    // read the name "Authorization Units" and differ only in what precedes it.
    std::string units(const std::string& prefix, long patient) {
        qv::Statement rows = db.prepare(prefix + R"(SELECT group_concat(r, '|') FROM (SELECT quote("PatientID") || quote("InsuredID") || )"
                                        R"(quote("AuthNumber") || quote("ProcCode") || quote("ProductCode") || quote("UnitsUsed") || )"
                                        R"(quote("UnitsAllowed") || quote("MinFromDate") || quote("MaxFromDate") AS r FROM )"
                                        R"("Authorization Units" WHERE "PatientID" = :P ORDER BY r))");
        rows.bind(":P", static_cast<std::int64_t>(patient));
        // The prefix brings a patient parameter of its own, which has to be bound as well. Without
        // a prefix the statement has no such parameter.
        if (prefix.empty()) {
            rows.step();
        } else {
            rows.bind(AuthorizationPatientParameter, static_cast<std::int64_t>(patient)).step();
        }
        return rows.getText(0);
    }
};

TEST_F(AuthorizationsTest, OnePatientsUnitsAreTheSavedQuerysRowsForThatPatient) {
    // Patients 9 and 10 share the number A'1, so units leaking from one to the other would change
    // the compared text. The apostrophe tests quoting, and patient 9 has both a starred and an
    // exact code under that number.
    authorization(9, "A'1", "971*", "971*", 10);
    authorization(9, "A'1", "97110", "97110", 4);
    authorization(9, "S2", "99213", "99213", 3, "2024-03-01", "2024-03-31");
    authorization(10, "A'1", "971*", "971*", 8);
    authorization(11, "B", "97112", "97112", 2);
    // The 2025 line lies after A'1 ends on 2024-12-31, and the 99213 line falls inside the March
    // period of S2, the claim's secondary number.
    claim(9, "A'1", "S2", {{"2024-02-01", "97110", 2}, {"2024-02-02", "97112", 1.5}, {"2024-03-05", "99213", 1},
                           {"2025-01-01", "97110", 9}});
    claim(9, "A'1", nullptr, {{"2024-05-01", "97110", 3}});
    claim(10, "A'1", nullptr, {{"2024-02-01", "97110", 5}});
    // Patient 11 has an authorization and a claim whose numbers do not match.
    claim(11, "X", nullptr, {{"2024-02-01", "97112", 1}});
    for (long patient : {9L, 10L, 11L}) {
        EXPECT_EQ(units(AuthorizationUnitsOfPatient(), patient), units("", patient)) << patient;
    }
    // Two empty results would also compare equal, so the expected numbers are looked for. quote()
    // doubles the apostrophe, which is why A'1 appears as 'A''1'.
    EXPECT_NE(units("", 9).find("'A''1'"), std::string::npos) << "the fixture is not empty";
    EXPECT_NE(units("", 9).find("'S2'"), std::string::npos);
}

TEST_F(AuthorizationsTest, LibrarySaveChecksRowsKeepsKeysAndWritesOnce) {
    // Row 0 has nothing but a patient and its mark, row 1 is complete, and row 2 is a copy of row
    // 1 whose units are not a number.
    std::vector<AuthorizationRow> rows(3);
    rows[0].patientId = "9";
    rows[0].changed = true;
    rows[1] = {"9", "O'Brien, Ann", "", "A'1", "1/1/2024", "12/31/2024", "97110", "12", "", "", "", true, false};
    rows[2] = rows[1];
    rows[2].number = "U";
    rows[2].units = "12abc";
    // The result is false although row 1 is stored: a refused row does not hold back a good one.
    // The message about row 2 comes before those about row 0, so the expected order runs from the
    // last row to the first.
    EXPECT_FALSE(SaveAuthorizationLibrary(db, rows));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "The total quantity allowed must be a number.  Correct the record before closing.",
                           "The authorization number is a required field.  Delete the record before closing.",
                           "The start date is a required field.  Delete the record before closing.",
                           "The end date is a required field.  Delete the record before closing.",
                           "The procedure code is a required field.  Delete the record before closing.",
                           "The total quantity allowed is a required field.  Delete the record before closing."}));
    // Checks what the save fills in or converts: the product code takes the procedure code, the
    // subscriber code becomes NA, the start date is stored in year-month-day form and the provider
    // name is null.
    EXPECT_EQ(scalar(R"(SELECT "278_HCR02_CertificationNumber" || '/' || "278ProductCode" || '/' || )"
                     R"("278_2000C_NM109_SubscriberIdentificationCode" || '/' || "278_DTP03_DateStart" || '/' || )"
                     R"(quote("278_2010E_NM1_ServiceProviderName") FROM "278_2000F_ServiceLevel")"),
              "A'1/97110/NA/2024-01-01/NULL");
    // The new key is written back into the caller's row and its mark cleared, which the repeated
    // save below relies on to avoid a second insert.
    EXPECT_EQ(rows[1].key, scalar(R"(SELECT "278_2000F_ID" FROM "278_2000F_ServiceLevel")"));
    EXPECT_FALSE(rows[1].changed);
    EXPECT_TRUE(rows[0].changed) << "a refused row keeps its mark";
    // The first erase moves the remaining rows up, so begin() + 1 is then the row with the bad
    // units. The row already saved is left.
    rows.erase(rows.begin());
    rows.erase(rows.begin() + 1);
    EXPECT_TRUE(SaveAuthorizationLibrary(db, rows));
    EXPECT_EQ(count("278_2000F_ServiceLevel"), 1) << "a second OK inserts nothing again";

    const std::vector<AuthorizationRow> loaded = LoadAuthorizationLibrary(db);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].patientName, "O'Brien, Ann");
    EXPECT_EQ(loaded[0].product, "") << "a product code equal to the procedure code shows empty";
    EXPECT_EQ(loaded[0].start, "1/1/2024");
}

TEST_F(AuthorizationsTest, ADatabaseErrorUndoesTheWholeSaveAndKeepsTheRows) {
    authorization(9, "OLD", "97110", "97110", 4);
    std::vector<AuthorizationRow> rows = LoadAuthorizationLibrary(db);
    // The save now has a delete and an insert to do. The trigger below makes the insert fail, so
    // the delete must be undone with it.
    rows[0].deleted = true;
    rows.push_back({"9", "", "", "BAD", "1/1/2024", "1/2/2024", "97110", "1", "", "", "", true, false});
    db.execute(R"(CREATE TRIGGER refuse BEFORE INSERT ON "278_2000F_ServiceLevel" )"
               R"(WHEN NEW."278_HCR02_CertificationNumber" = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_FALSE(SaveAuthorizationLibrary(db, rows));
    // rfind with position 0 tests for a prefix, leaving the database's own error text open.
    EXPECT_EQ(texts().back().rfind("Error saving auth data: ", 0), 0u);
    EXPECT_EQ(count("278_2000F_ServiceLevel"), 1) << "the delete was undone";
    // The caller's list also stays as it was: the row marked deleted is still there, and the new
    // one keeps its mark and has no key, so a later save can try again.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].changed);
    EXPECT_EQ(rows[1].key, "");
}

TEST_F(AuthorizationsTest, ChoicesShowRemainingUnitsNewestFirst) {
    // Start dates rise from FULL to NEW, so newest first reverses the order of insertion. OTHER is
    // the newest of all but belongs to patient 10, and would come first if the patient were
    // ignored.
    authorization(9, "FULL", "97110", "97110", 10, "2024-01-01");
    authorization(9, "PART", "97112", "97112", 10, "2024-02-01");
    authorization(9, "NEW", "97140", "97140", 5, "2024-03-01");
    authorization(10, "OTHER", "97110", "97110", 5, "2024-04-01");
    // One claim draws on two authorizations. FULL, its primary number, has 10 - 10 = 0 left, and
    // PART, its secondary, has 10 - 4 = 6. NEW is untouched and keeps its 5.
    claim(9, "FULL", "PART", {{"2024-02-10", "97110", 10}, {"2024-02-10", "97112", 4}});
    const std::vector<AuthorizationChoice> choices = LoadAuthorizationChoices(db, 9);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].number, "NEW");
    EXPECT_EQ(choices[0].remaining, "5.000000");
    EXPECT_FALSE(choices[0].usedUp);
    EXPECT_EQ(choices[1].remaining, "6.000000");
    EXPECT_FALSE(choices[1].usedUp);
    EXPECT_EQ(choices[2].remaining, "0.000000");
    EXPECT_TRUE(choices[2].usedUp);
    EXPECT_EQ(choices[2].start, "1/1/2024");
    EXPECT_TRUE(LoadAuthorizationChoices(db, 12).empty());
}

TEST_F(AuthorizationsTest, TypedDatesAreCleanedOrRefused) {
    // Digits without separators are read as month, day and year, with a two-digit 05 taken as
    // 2005, and leading zeros are dropped. The "-" fallback turns a refused date into an ordinary
    // mismatch.
    EXPECT_EQ(AuthorizationDateText("010105").value_or("-"), "1/1/2005");
    EXPECT_EQ(AuthorizationDateText("01022003").value_or("-"), "1/2/2003");
    EXPECT_EQ(AuthorizationDateText("3/4/2024").value_or("-"), "3/4/2024");
    EXPECT_FALSE(AuthorizationDateText("13/45/2024"));
    EXPECT_FALSE(AuthorizationDateText("soon"));
}

}  // namespace
}  // namespace claimstest

namespace claimstest {
namespace {

using namespace claims;

// The first four members describe the authorization and the view it is picked in, and the last
// three hold the expected results.
struct PickCase {
    const char* procedure;
    const char* product;
    const char* providerId;
    bool otherFields;
    const char* defaultCode;
    const char* description;
    const char* selectByName;
};

class AuthorizationPick : public ClaimEntryTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AuthorizationPick, FillsTheNumberAndTheDefaultValuesRow) {
    libraryCode("97110", "EI=77", "$30.00");
    // A code other than those picked shows whether the default was replaced or left alone. The
    // units are cleared so that the "1" expected below must come from the call.
    entry->fields.text[ids::DefaultCode] = "99213";
    entry->fields.text[ids::DefaultUnits].clear();
    AuthorizationChoice chosen;
    chosen.number = "O'B1";
    chosen.procedure = GetParam().procedure;
    chosen.product = GetParam().product;
    chosen.provider = "Dr Who";
    chosen.providerId = GetParam().providerId;
    entry->otherFieldsShown = GetParam().otherFields;
    entry->patient.secondaryPayer = 2;   // the other-fields view shows the secondary authorization
    // In these cases the call returns the provider's name when the provider id is "0", and an
    // empty text when it is "5".
    EXPECT_EQ(entry->ApplyAuthorization(chosen), GetParam().selectByName);
    const auto& f = entry->fields;
    EXPECT_EQ(f.get(GetParam().otherFields ? ids::SecPriorAuth : ids::PriorAuth), "O'B1");
    EXPECT_EQ(f.get(ids::DefaultCode), GetParam().defaultCode);
    EXPECT_EQ(f.get(ids::DefaultDescription), GetParam().description);
    // With the other fields shown, the default code is expected to stay 99213, and units and
    // charge are not checked.
    if (!GetParam().otherFields) {
        EXPECT_EQ(f.get(ids::DefaultUnits), "1");
        // The library holds a price for 97110 with EI=77 alone, so the other codes are expected to
        // leave the charge empty.
        EXPECT_EQ(f.get(ids::DefaultCharge), std::string(GetParam().defaultCode) == "97110/EI=77" ? "$30.00" : "");
    }
}

// The starred code cannot serve as a default, so 99213 stays. Where a product is joined to the
// code, the expected description is what follows its equals sign: "77" from EI=77 and "4" from
// EIX=4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorizationPick,
    ::testing::Values(PickCase{"97110", "EI=77", "5", false, "97110/EI=77", "77", ""},
                      PickCase{"971*", "EI=77", "0", false, "99213", "", "Dr Who"},
                      PickCase{"97112", "EIX=4", "0", false, "97112/EIX=4", "4", "Dr Who"},
                      PickCase{"97110", "", "5", true, "99213", "", ""}));

}  // namespace
}  // namespace claimstest
