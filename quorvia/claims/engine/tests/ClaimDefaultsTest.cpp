// The claim defaults page's rules without a window: the default line's charge, the carrier text,
// providers entering the library in one transaction, and the code tips.
#include "quorvia/claims/engine/ClaimDefaults.h"
#include "quorvia/claims/engine/tests/ClaimEntryFixture.h"
#include "quorvia/db/PayerSet.h"

#include <gtest/gtest.h>

namespace {

using claims::DefaultLineCharge;

// These tests call the claim defaults code directly on the fixture's database and compare the
// returned amounts, tips and library rows with plain text. DefaultLineCharge remembers a unit
// charge between calls, so the order of calls on one object is part of what is tested. Questions
// go to the fixture's recorder, where an answer is queued before the call that asks. The provider
// tests save through SaveLibraryEntry and read the two physician tables back with SQL, so they
// check what was stored and not what was passed in.
class ClaimDefaultsTest : public claimstest::ClaimEntryTest {
protected:
    // An empty optional means the page has no charge to set and the field stays as it is, so it
    // reads "none" and can't be mistaken for an amount of zero. The short text drops the currency
    // sign and trailing zeros: a charge of 40.00 compares as "40".
    std::string money(const std::optional<qv::Currency>& amount) const {
        return amount ? amount->toShortText() : std::string("none");
    }
    // "Main" and 0 are the library name and contract that libraryCode() writes, so its rows are
    // found. The member is built before SetUp() runs, when the patient and the codes are not yet
    // in the database.
    std::unique_ptr<DefaultLineCharge> line = std::make_unique<DefaultLineCharge>(db, "Main", 0);
};

// Two rows share the code 123 and differ in the product code; a code without a product is stored
// with itself as product. "123/B2" matches neither row and must not fall back to the 25 of plain
// 123.
TEST_F(ClaimDefaultsTest, CodeAndProductCodeAreSplitAtTheSlash) {
    libraryCode("123", "A1", "40");
    libraryCode("123", "123", "25");
    EXPECT_EQ(money(line->LeaveCode("123/A1", "")), "40");
    EXPECT_EQ(money(line->LeaveCode("123", "")), "25");
    EXPECT_EQ(money(line->LeaveCode("123/B2", "")), "none");
}

// The library row belongs to contract 0 and the lookup is made for contract 7. With
// UseSameCodesAllGroups on the row is found, with it off the same code counts as unknown.
TEST_F(ClaimDefaultsTest, AnotherGroupsCodeIsFoundOnlyWhenCodesAreShared) {
    libraryCode("99213", "99213", "75");
    for (bool shared : {true, false}) {
        options([shared](DataEntryOptionValues& o) { o.UseSameCodesAllGroups = shared; });
        // A new object for each pass keeps the two lookups apart, so the second can't answer from
        // something the first one remembered.
        DefaultLineCharge otherGroup(db, "Main", 7);
        EXPECT_EQ(money(otherGroup.LeaveCode("99213", "1")), shared ? "75" : "none") << shared;
    }
}

// Leaving the code field looks the charge up and never asks, even where no charge comes back.
TEST_F(ClaimDefaultsTest, LeavingTheCodeSetsTheLibraryChargeTimesTheUnits) {
    libraryCode("97110", "97110", "40");
    struct Case {
        bool enterCharge, multiply;
        const char* units;
        const char* charge;
    };
    // With both options on, 2 units give 2 x 40 = 80 and 1.5 units give 60, while empty or zero
    // units count as one and give 40. With multiplying off the 2 units are ignored and the charge
    // is 40. With EnterCharge off there is no charge to set, although the library has the code.
    for (const Case c : {Case{true, true, "2", "80"}, Case{true, true, "", "40"}, Case{true, true, "0", "40"},
                         Case{true, true, "1.5", "60"}, Case{true, false, "2", "40"}, Case{false, true, "2", "none"}}) {
        options([c](DataEntryOptionValues& o) {
            o.EnterCharge = c.enterCharge;
            o.MultiplyUnits = c.multiply;
        });
        EXPECT_EQ(money(line->LeaveCode("97110", c.units)), c.charge) << c.units << c.enterCharge << c.multiply;
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(ClaimDefaultsTest, LeavingUnitsWithoutACodeLeavesTheChargeAlone) {
    EXPECT_EQ(money(line->LeaveUnits("", "3", "$15.00")), "none");
    EXPECT_TRUE(texts().empty());
}

// The charge of a code outside the library can only come from the field, so the clerk is asked
// before it is replaced. No returns nothing and the $15.00 stays; Yes returns 3 x 15 = 45.
TEST_F(ClaimDefaultsTest, LeavingUnitsOfAnUnknownCodeAsksBeforeMultiplying) {
    answer(qv::MessageAnswer::No);
    EXPECT_EQ(money(line->LeaveUnits("X1", "3", "$15.00")), "none");
    // The fatal assertion guards the next line, which reads the first text and would index an
    // empty vector if no question had come.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0],
              "Quorvia could not find the charge for procedure code 'X1'.  Do you want to multiply 3 units by $15.00 for "
              "a total of $45.00?");
    answer(qv::MessageAnswer::Yes);
    EXPECT_EQ(money(line->LeaveUnits("X1", "3", "$15.00")), "45");
}

// After the first Yes the field shows the total, $45.00, and that is what the second call is
// given. The object has kept the unit charge of 15, so 4 units make 4 x 15 = 60; taking the
// field's text as the unit charge would give 180.
TEST_F(ClaimDefaultsTest, LeavingUnitsAgainMultipliesTheUnitChargeNotTheTotal) {
    answer(qv::MessageAnswer::Yes);
    EXPECT_EQ(money(line->LeaveUnits("X1", "3", "$15.00")), "45");
    answer(qv::MessageAnswer::Yes);
    EXPECT_EQ(money(line->LeaveUnits("X1", "4", "$45.00")), "60");
    EXPECT_EQ(texts().back(),
              "Quorvia could not find the charge for procedure code 'X1'.  Do you want to multiply 4 units by $15.00 for "
              "a total of $60.00?");
    // A charge typed by hand starts again from what is shown.
    line->ForgetUnitCharge();
    answer(qv::MessageAnswer::Yes);
    // The unit charge of 15 has been forgotten, so the $10.00 shown counts as the price of one
    // unit: 2 x 10 = 20. With the 15 still kept the result would be 30.
    EXPECT_EQ(money(line->LeaveUnits("X1", "2", "$10.00")), "20");
}

// The library's 40 wins over the $99.00 in the field, 3 x 40 = 120, and since the price is known
// no question is needed.
TEST_F(ClaimDefaultsTest, LeavingUnitsOfALibraryCodeTakesTheLibraryChargeWithoutAsking) {
    libraryCode("97110", "97110", "40");
    EXPECT_EQ(money(line->LeaveUnits("97110", "3", "$99.00")), "120");
    options([](DataEntryOptionValues& o) { o.MultiplyUnits = false; });
    // With multiplying off a change of units can't change the charge, so nothing is returned, even
    // for a known code. Leaving the code itself still returns the plain library charge under this
    // option.
    EXPECT_EQ(money(line->LeaveUnits("97110", "3", "$99.00")), "none");
    EXPECT_TRUE(texts().empty());
}

// A charge picked from the lookup comes in as text and needs no library row here.
TEST_F(ClaimDefaultsTest, ALookedUpChargeIsMultipliedByTheUnitsShown) {
    struct Case {
        bool multiply;
        const char* units;
        const char* charge;
    };
    // Empty units count as one and give 40, and 3 units give 120. Zero units give no charge at
    // all, unlike LeaveCode, which treats "0" as one unit. With multiplying off the units are not
    // looked at.
    for (const Case c : {Case{true, "", "40"}, Case{true, "3", "120"}, Case{true, "0", "none"}, Case{false, "3", "40"}}) {
        options([c](DataEntryOptionValues& o) { o.MultiplyUnits = c.multiply; });
        EXPECT_EQ(money(line->ChosenCharge("40.00", c.units)), c.charge) << c.units << c.multiply;
    }
}

TEST(CarrierAreaText, JoinsTheAddressLinesThatAreFilled) {
    struct Case {
        const char *addr1, *addr2, *city, *state, *zip, *text;
    };
    // Empty address lines are left out together with their line break, so no blank line appears.
    // The last line is city, state and zip joined by single spaces and is written as soon as one
    // of them is filled; with the state alone the spaces remain, giving " IL ".
    for (const Case c : {Case{"1 Main St", "Suite 2", "Springfield", "IL", "62704",
                              "Acme\r\n1 Main St\r\nSuite 2\r\nSpringfield IL 62704"},
                         Case{"1 Main St", "", "", "", "", "Acme\r\n1 Main St"},
                         Case{"", "", "", "IL", "", "Acme\r\n IL "}}) {
        // The record is filled by hand and needs no database, hence the null pointer and the plain
        // TEST without a fixture.
        CPayerSet payer(nullptr);
        payer.m_PayerName = "Acme";
        payer.m_PayerAddr1 = c.addr1;
        payer.m_PayerAddr2 = c.addr2;
        payer.m_PayerCity = c.city;
        payer.m_PayerState = c.state;
        payer.m_PayerZip = c.zip;
        EXPECT_EQ(claims::CarrierAreaText(payer), c.text);
    }
}

// Reads a saved provider back by the record number SaveLibraryEntry returned, from the library row
// and from its row in the ID table.
class SaveLibraryEntryTest : public claimstest::ClaimEntryTest {
protected:
    std::string column(long id, const char* name) {
        return scalar(std::string("SELECT \"") + name + "\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = " +
                      std::to_string(id));
    }
    // Joins payer, code type and number so one comparison covers the row. In SQLite a NULL in one
    // of the three makes the whole text NULL, so a column left unset fails the comparison too.
    std::string idRow(long id) {
        return scalar("SELECT \"PhyIDPayerFID\" || '|' || \"PhyIDCodeType\" || '|' || \"PhyIDNumber\" FROM "
                      "\"Physician ID Table\" WHERE \"PhyRecFID\" = " + std::to_string(id));
    }
};

// The name holds both quote characters that SQL uses and must be stored unchanged. Its three words
// become first, middle and last name.
TEST_F(SaveLibraryEntryTest, AReferringNameWithAnOtherIdGetsItsIdForAllPayers) {
    claims::TypedProvider typed;
    typed.name = "O'Neil \"Doc\" Smith";
    typed.otherId = "X-1";
    typed.npi = "1234567893";
    const std::optional<long> id = claims::SaveLibraryEntry(db, claims::ProviderKind::Referring, typed);
    ASSERT_TRUE(id);
    EXPECT_EQ(column(*id, "PhyName"), typed.name);
    EXPECT_EQ(column(*id, "PhyFirstName"), "O'Neil");
    EXPECT_EQ(column(*id, "PhyMiddleName"), "\"Doc\"");
    EXPECT_EQ(column(*id, "PhyLastName"), "Smith");
    EXPECT_EQ(column(*id, "PhyType"), "Referring");
    EXPECT_EQ(column(*id, "PhyEntityType"), "1");
    EXPECT_EQ(column(*id, "PhyNPI"), "1234567893");
    EXPECT_EQ(column(*id, "PhySecondaryIDCode1"), "");
    // The other ID goes to the ID table, with payer 0 and, as no qualifier was typed, the code 1G;
    // the library row's own secondary code stays empty.
    EXPECT_EQ(idRow(*id), "0|1G|X-1");
}

// The payer gets the referring physician's first and last name apart, or the page says why the
// name was not added.
TEST_F(SaveLibraryEntryTest, AReferringNameIsSplitAndOneWithoutAFirstNameIsNotAdded) {
    // A comma means the last name comes first, so "KIM, DAVID" is stored as DAVID and KIM. "Dr.
    // Kim" also has two words, but the title does not count as a first name, so the save is
    // refused.
    claims::TypedProvider typed;
    typed.name = "KIM, DAVID";
    const std::optional<long> id = claims::SaveLibraryEntry(db, claims::ProviderKind::Referring, typed);
    ASSERT_TRUE(id);
    EXPECT_EQ(column(*id, "PhyFirstName") + "|" + column(*id, "PhyLastName"), "DAVID|KIM");
    typed.name = "Dr. Kim";
    EXPECT_FALSE(claims::SaveLibraryEntry(db, claims::ProviderKind::Referring, typed));
    // The refusal must happen before a row is left behind, so the table is searched for the name
    // and not just the return value checked.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Physician Library Table" WHERE "PhyName" = 'Dr. Kim')"), "0");
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "The referring physician \"Dr. Kim\" needs a first and a last name: a claim sends both for a "
                           "person.  Type the name as \"Last, First Middle\" or \"First Middle Last\".  It was not "
                           "added to the Physician/Facility Library."});
}

TEST_F(SaveLibraryEntryTest, BillingAndFacilityTakeAddressQualifierAndTaxIdType) {
    struct Case {
        claims::ProviderKind kind;
        const char *qualifier, *taxId, *taxType;
        // What the columns must hold afterwards; it differs from the typed values where a default,
        // a cut or an omission applies.
        const char *storedQualifier, *storedType, *type;
    };
    // Without a typed qualifier billing gets 1C and a facility 1G. "0B7" is cut to its first two
    // characters, "0B". A tax ID type is stored only with a billing tax ID: the third case types
    // 24 without a number and the last is a facility, and both leave the column empty.
    for (const Case c : {Case{claims::ProviderKind::Billing, "", "123456789", "34", "1C", "34", "Billing"},
                         Case{claims::ProviderKind::Billing, "0B7", "123456789", "XX", "0B", "XX", "Billing"},
                         Case{claims::ProviderKind::Billing, "", "", "24", "1C", "", "Billing"},
                         Case{claims::ProviderKind::Facility, "", "123456789", "34", "1G", "", "Facility"}}) {
        claims::TypedProvider typed;
        typed.name = "Clinic";
        typed.street = "1 Main St";
        typed.cityLine = "Springfield, IL 62704";
        typed.otherId = "77";
        typed.qualifier = c.qualifier;
        typed.taxId = c.taxId;
        typed.taxIdType = c.taxType;
        typed.telephone = "(555) 123-4567";
        const std::optional<long> id = claims::SaveLibraryEntry(db, c.kind, typed);
        ASSERT_TRUE(id);
        EXPECT_EQ(column(*id, "PhyType"), c.type);
        EXPECT_EQ(column(*id, "PhyEntityType"), "2");
        EXPECT_EQ(column(*id, "PhyCity") + "|" + column(*id, "PhyState") + "|" + column(*id, "PhyZip"),
                  "Springfield|IL|62704");
        EXPECT_EQ(column(*id, "PhySecondaryCodeType1"), c.storedQualifier);
        EXPECT_EQ(column(*id, "PhyPrimaryCodeType"), c.storedType);
        // Telephone and tax ID are kept for billing providers alone; the same typed values must
        // leave a facility's columns empty.
        const bool billing = c.kind == claims::ProviderKind::Billing;
        EXPECT_EQ(column(*id, "PhyTelephone"), billing ? "(555) 123-4567" : "");
        EXPECT_EQ(column(*id, "PhyPrimaryIDCode"), billing ? c.taxId : "");
        // The ID row carries the qualifier as stored, after the default or the cut, so both tables
        // agree.
        EXPECT_EQ(idRow(*id), std::string("0|") + c.storedQualifier + "|77");
    }
}

// The library row is written along with an ID row that the trigger refuses. ABORT undoes just the
// failing statement, so the count stays the same only if the whole transaction is rolled back.
TEST_F(SaveLibraryEntryTest, AFailedIdRowLeavesNoLibraryRowAndSaysWhichKind) {
    const std::int64_t before = count("Physician Library Table");
    db.execute(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Physician ID Table" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    claims::TypedProvider typed;
    typed.name = "Clinic";
    typed.otherId = "77";
    EXPECT_FALSE(claims::SaveLibraryEntry(db, claims::ProviderKind::Facility, typed));
    EXPECT_EQ(count("Physician Library Table"), before);
    ASSERT_EQ(texts().size(), 1u);
    // rfind with position 0 tests that the text starts with the prefix; what follows is the
    // database's own error text and is not compared.
    EXPECT_EQ(texts()[0].rfind("SaveLibEntries: Facility: ", 0), 0u) << texts()[0];
    // Without an other ID no ID row is written, so nothing refuses it.
    typed.otherId.clear();
    EXPECT_TRUE(claims::SaveLibraryEntry(db, claims::ProviderKind::Facility, typed));
    // The trigger is still in force here. One more row than at the start shows that the second
    // save was stored and that nothing of the first came with it.
    EXPECT_EQ(count("Physician Library Table"), before + 1);
}

// libraryCode() sets no description, so the UPDATE adds one to the single row present. A procedure
// code that is unknown or empty gets the default text, while an unknown diagnosis code gets an
// empty tip.
TEST_F(ClaimDefaultsTest, CodeTipsShowTheLibraryTextOrTheDefault) {
    libraryCode("97110", "97110", "40.5");
    db.execute(R"(UPDATE "Procedure Code Library" SET "ProcDescription" = 'Therapeutic exercise')");
    db.execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "LibDescription", "ContractID")
                  VALUES ('Diagnostic Code', 'M54.5', 'Low back pain', 0))");
    EXPECT_EQ(claims::ProcedureCodeTip(db, "97110", 0), "40.5 - Therapeutic exercise");
    EXPECT_EQ(claims::ProcedureCodeTip(db, "00000", 0), "Default Procedure Code");
    EXPECT_EQ(claims::ProcedureCodeTip(db, "", 0), "Default Procedure Code");
    EXPECT_EQ(claims::DiagnosisCodeTip(db, "M54.5", 0), "Low back pain");
    EXPECT_EQ(claims::DiagnosisCodeTip(db, "Z00", 0), "");
}

}  // namespace
