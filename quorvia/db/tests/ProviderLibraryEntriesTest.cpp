// What the Provider Information page writes besides the group's row: typed billing entities and
// rendering physicians added to the library (names with quotes included), the group's billing
// entity given to patients without one, and the printed provider name.
#include "RecordsetTestSupport.h"

#include "quorvia/db/ProviderLibraryEntries.h"

namespace {

// Both helpers read the tables with SQL of their own, so an entry is judged by the columns that
// were stored and not by what the library functions report about it.
class ProviderLibraryEntriesTest : public qvtest::BillingDatabaseTest {
protected:
    // The library row as "name|address|city|state|zip|entity|type|phone|tax ID|code type|NPI", nulls as "-".
    std::string libraryRow(long recId) {
        // The order of these eleven columns is the order of the fields in the expected texts. A
        // column added or moved here changes every expected row, and the loop bound of 11 below
        // has to follow.
        qv::Statement row = db.prepare(
            R"(SELECT "PhyName", "PhyAddress1", "PhyCity", "PhyState", "PhyZip", "PhyEntityType", "PhyType", )"
            R"("PhyTelephone", "PhyPrimaryIDCode", "PhyPrimaryCodeType", "PhyNPI" FROM "Physician Library Table" )"
            R"(WHERE "PhyRecID" = ?1)");
        row.bind(1, static_cast<std::int64_t>(recId));
        if (!row.step()) return "missing";
        std::string text;
        // A null becomes "-" while an empty text leaves nothing between the bars, so an
        // expectation can tell a column left unset from one stored empty.
        for (int i = 0; i < 11; ++i) text += (i ? "|" : "") + row.getOptionalText(i).value_or("-");
        return text;
    }
    std::string identifiers(long recId) {
        // The payer is a number, cast so that it can be read as text like the other two. Sorting
        // by the row's own ID keeps the joined text the same from run to run.
        qv::Statement rows = db.prepare(R"(SELECT CAST("PhyIDPayerFID" AS TEXT), "PhyIDCodeType", "PhyIDNumber" FROM "Physician ID Table" )"
                                        R"(WHERE "PhyRecFID" = ?1 ORDER BY "PhyIDRecID")");
        rows.bind(1, static_cast<std::int64_t>(recId));
        std::string text;
        while (rows.step()) text += rows.getText(0) + "/" + rows.getText(1) + "/" + rows.getText(2) + ";";
        return text;
    }
};

struct BillingCase {
    const char* what;
    // The cases fill the entry by position: name, NPI, other ID, its qualifier, street, city line,
    // tax ID, the flag that chooses the tax ID's code type, phone. Reordering the members of the
    // struct would move these values without a compile error wherever the types agree.
    BillingLibraryEntry entry;
    const char* row;
    const char* ids;
};

// The parameter interface is added by itself because TestWithParam would bring in a second
// testing::Test beside the database fixture's.
class AddBillingEntry : public ProviderLibraryEntriesTest, public ::testing::WithParamInterface<BillingCase> {};

TEST_P(AddBillingEntry, StoresTheTypedEntityAsABillingEntry) {
    const std::optional<long> recId = AddBillingLibraryEntry(db, GetParam().entry);
    ASSERT_TRUE(recId);
    EXPECT_EQ(libraryRow(*recId), GetParam().row);
    EXPECT_EQ(identifiers(*recId), GetParam().ids);
}

// In the first case the blanks after the NPI and the street are trimmed and "Springfield, IL
// 62704" is split into three columns. The flag picks the code type, false giving 24 and true 34,
// but a tax ID of blanks stores neither number nor type. An other ID goes to the second table
// under payer 0, with 1C when no qualifier was typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddBillingEntry,
    ::testing::Values(
        BillingCase{"EIN",
                    {"O'Brien \"Family\" Clinic", "1234567893 ", "", "", "12 Main St  ", "Springfield, IL 62704",
                     "123456789", false, "5551234567"},
                    "O'Brien \"Family\" Clinic|12 Main St|Springfield|IL|62704|1|Billing|5551234567|123456789|24|1234567893",
                    ""},
        BillingCase{"SSN", {"Ann Lee", "", "", "", "", "", "987654321", true, ""},
                    "Ann Lee|-|-|-|-|1|Billing|-|987654321|34|-", ""},
        BillingCase{"NoTaxId", {"Lee, Ann", "", "", "", "", "", "  ", true, ""}, "Lee, Ann|-|-|-|-|1|Billing|-|-|-|-", ""},
        BillingCase{"OtherIdWithoutQualifier", {"Lee, Ann", "", "X-9", "", "", "", "", false, ""},
                    "Lee, Ann|-|-|-|-|1|Billing|-|-|-|-", "0/1C/X-9;"},
        BillingCase{"OtherIdWithQualifier", {"Lee, Ann", "", "X-9", "G2", "", "", "", false, ""},
                    "Lee, Ann|-|-|-|-|1|Billing|-|-|-|-", "0/G2/X-9;"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProviderLibraryEntriesTest, RenderingNameInTheLibraryIsReusedInAnyCase) {
    const std::optional<long> first = FindOrAddRenderingEntry(db, "Dr. Ann O'Brien");
    ASSERT_TRUE(first);
    // Counted after the first call has added its row, so the second spelling must find that row
    // and leave the number as it is.
    const std::int64_t rows = count("Physician Library Table");
    EXPECT_EQ(libraryRow(*first), "Dr. Ann O'Brien|-|-|-|-|1|General|-|-|-|-");
    EXPECT_EQ(FindOrAddRenderingEntry(db, "DR. ANN O'BRIEN"), first);
    EXPECT_EQ(count("Physician Library Table"), rows);
    // One letter more is another name: the whole name is matched, not its beginning.
    EXPECT_NE(FindOrAddRenderingEntry(db, "Dr. Ann O'Briens"), first);
}

// A typed person's name reaches the library split, whoever typed it; one that is no whole name
// is not stored.
TEST_F(ProviderLibraryEntriesTest, TypedPersonsAreStoredWithFirstAndLastNameOrNotAtAll) {
    // In SQL, joining a null to a text gives null, so each part needs its coalesce or one missing
    // part would blank the whole result.
    auto parts = [&](long recId) {
        return scalar(R"(SELECT coalesce("PhyFirstName", '-') || '|' || coalesce("PhyMiddleName", '-') || '|' || )"
                      R"(coalesce("PhyLastName", '-') || '|' || coalesce("PhySuffix", '-') FROM )"
                      R"("Physician Library Table" WHERE "PhyRecID" = )" + std::to_string(recId));
    };
    const std::optional<long> rendering = FindOrAddRenderingEntry(db, "Smith, John");
    ASSERT_TRUE(rendering);
    EXPECT_EQ(parts(*rendering), "John|-|Smith|-");
    BillingLibraryEntry billing;
    // The title is dropped, the single letter becomes the middle name and JR the suffix, leaving
    // ALAN, B, REYES and JR.
    billing.name = "DR ALAN B REYES JR";
    const std::optional<long> person = AddBillingLibraryEntry(db, billing);
    ASSERT_TRUE(person);
    EXPECT_EQ(parts(*person), "ALAN|B|REYES|JR");
    billing.name = "Riverside Family Practice";
    // With this flag the name is not split: all of it goes into the last name column.
    billing.organization = true;
    const std::optional<long> practice = AddBillingLibraryEntry(db, billing);
    ASSERT_TRUE(practice);
    EXPECT_EQ(parts(*practice), "-|-|Riverside Family Practice|-");

    const std::int64_t rows = count("Physician Library Table");
    EXPECT_FALSE(FindOrAddRenderingEntry(db, "Dr. Kim"));
    billing.name = "KIM";
    // The entry is reused, so the flag must be cleared again, or "KIM" would be taken as the name
    // of an organization and not as half a person's name.
    billing.organization = false;
    EXPECT_FALSE(AddBillingLibraryEntry(db, billing));
    EXPECT_EQ(count("Physician Library Table"), rows);
}

TEST_F(ProviderLibraryEntriesTest, GroupBillingProviderReachesOnlyTheGroupsPatientsWithoutOne) {
    // Patients 1 and 4 belong to group 3 and have no billing provider, so they alone should get
    // 42. Patient 2 keeps the 7 already there, and patient 3 belongs to group 4.
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID", "BillingProviderFID") VALUES )"
               R"((1, 'A', 3, 0), (2, 'B', 3, 7), (3, 'C', 4, 0), (4, 'D', 3, 0))");
    EXPECT_EQ(SetGroupBillingProvider(db, 3, 42), 2);
    // The inner query sorts by patient so that the joined list can be read as patients 1 to 4.
    EXPECT_EQ(scalar(R"(SELECT group_concat("BillingProviderFID", ',') FROM (SELECT "BillingProviderFID" FROM )"
                     R"("Patient Table" ORDER BY "PatientID"))"),
              "42,7,0,42");
}

struct NameCase {
    const char* entity;
    const char* full;
    const char* first;
    const char* last;
    const char* middle;
    const char* printed;
};

class PrintedProviderName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrintedProviderName, FollowsTheEntityType) {
    const NameCase& c = GetParam();
    EXPECT_EQ(FormatPhysicianName(c.entity, c.full, c.first, c.last, c.middle), c.printed);
}

// Entity type 1 prints first, middle and last name, skipping empty parts, but falls back to the
// full name when the last name is empty, even if a first name is there. Type 2 prints the last
// name column, "Acme Lab", and the full name only when that is empty.
INSTANTIATE_TEST_SUITE_P(Cases, PrintedProviderName,
                         ::testing::Values(NameCase{"1", "Smith, John A", "John", "Smith", "A", "John A Smith"},
                                           NameCase{"1", "Smith", "", "Smith", "", "Smith"},
                                           NameCase{"1", "Dr Who", "John", "", "A", "Dr Who"},
                                           NameCase{"2", "Acme Lab Inc", "", "Acme Lab", "", "Acme Lab"},
                                           NameCase{"2", "Acme Lab Inc", "", "", "", "Acme Lab Inc"}));

}  // namespace
