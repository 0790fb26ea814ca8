/*
 * Checks how a customer of the accounting program becomes a patient or payer row, and how such
 * rows are listed, linked and unlinked. The copy reads the customer through the connection to a
 * CompanyResponder, adds the defaults settings and, for a patient, the tax and provider data of
 * its group, and inserts one row that the tests find again by lastInsertId. The customer's list id
 * stored in that row is the link, and it is what stops a second copy. The billing list tests put
 * their rows in directly and need no connection. In both fixtures OpenDB has to succeed before
 * gDatabase() is used.
 */
#include "platform/db/Statement.h"
#include "qvlink/core/CustomerLinks.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

namespace {

using plimbex::test::CompanyResponder;
using qvlink::test::QvLinkFixture;

class CopyCustomer : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
        // Group 7 has both an EIN and an SSN, so choosing the wrong column for the tax id kind
        // 'EIN' would show in TaxIDNo.
        gDatabase().execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\", \"TaxID\", \"EIN\", \"SSN\", "
                            "\"Box33Name\", \"Box33ProvSpecialty\", \"Box33ProvSpecialtyLarge\") "
                            "VALUES (7, 'Clinic', 'EIN', '12-3456789', '123-45-6789', 'DR WHO', 'GP', 'GENERAL PRACTICE')");
        // Group 8 has no name and a lower-case 'ssn', which is not accepted as a tax id kind, and
        // no numbers at all.
        gDatabase().execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\", \"TaxID\") VALUES (8, NULL, 'ssn')");
        company = std::make_shared<CompanyResponder>();
        company->AddCustomer("Mixed Case");
        // The reference reaches into the responder's own record, so the values set below are the
        // ones the copy will read.
        auto& c = company->customers.back();
        c.firstName = "Anne-Marie";
        c.middleName = "b";
        c.lastName = "d'Arcy";
        c.phone = "(555) 010-0199";
        c.notes = "allergic";
        // The first address line repeats the person's name, so the street has to come from the
        // second. The bytes c3 a9 are an accented e in UTF-8; its capital is c3 89, which
        // upper-casing of plain ASCII letters alone would not produce.
        c.billTo = {"Anne-Marie d'Arcy", "12 rue \xc3\xa9t\xc3\xa9", "apt 3", "Quincy", "il", "62301-4412"};
        c.companyName = "Acme Health";
        ConnectTo(company);
    }
    // Returns the statement standing on its row, with id bound to ?1. EXPECT_TRUE is used because
    // ASSERT_TRUE returns without a value and would not compile in a function that returns one.
    qv::Statement Row(const char* sql, std::int64_t id) {
        qv::Statement row = gDatabase().prepare(sql);
        row.bind(1, id);
        EXPECT_TRUE(row.step());
        return row;
    }
    // The table name is joined into the SQL text because a bound parameter can stand only for a
    // value, not for a table.
    std::int64_t Count(const char* table) {
        qv::Statement count = gDatabase().prepare(std::string("SELECT COUNT(*) FROM \"") + table + "\"");
        count.step();
        return count.getInt64(0);
    }
    std::shared_ptr<CompanyResponder> company;
};

TEST_F(CopyCustomer, PatientRowTakesTheCustomerTheSettingsAndTheGroup) {
    gDefaultsSettings().WriteEntry("DateFormat", "DDMMYYYY");
    ASSERT_TRUE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 7));
    // Read straight after the copy, since a further insert on the same connection would change it.
    const std::int64_t id = gDatabase().lastInsertId();
    qv::Statement row = Row("SELECT * FROM \"Patient Table\" WHERE \"PatientID\" = ?1", id);
    // Letters are raised to capitals, the phone keeps only its digits, (555) 010-0199 becoming
    // 5550100199, and the zip code loses its extension, 62301-4412 becoming 62301. DateFormat is
    // the value written above, while CurrencyFormat and CodeLibraryName were not written here and
    // show defaults. The list id is a pointer into the customer's string, so the customer must not
    // change while this table is in use.
    const std::pair<const char*, const char*> expected[] = {
        {"PatientQBListID", company->customers.back().listId.c_str()},
        {"PatientFirstName", "ANNE-MARIE"},
        {"PatientLastName", "D'ARCY"},
        {"PatientMI", "B"},
        {"Notes", "ALLERGIC"},
        {"PatientPhoneNo", "5550100199"},
        {"PatientStreetAddress", "12 RUE \xc3\x89T\xc3\x89"},
        {"PatientCity", "QUINCY"},
        {"PatientState", "IL"},
        {"PatientZipCode", "62301"},
        {"DateFormat", "DDMMYYYY"},
        {"CurrencyFormat", "DD CC"},
        {"CodeLibraryName", "Default"},
        {"DefaultDiagnosisCode", "1"},
        {"SSNOrEIN", "2"},
        {"TaxIDNo", "12-3456789"},
        {"PhysicianName", "DR WHO"},
        {"ProviderSpecialty", "GP"},
        {"ProviderSpecialtyLarge", "GENERAL PRACTICE"},
    };
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(row.getText(column), value) << column;
    }
    // Without AutoPatAcct the account number is NULL, not an empty text.
    EXPECT_TRUE(row.isNull("PatientAccountNo"));
    EXPECT_EQ(row.getInt64("ContractID"), 7);
}

TEST_F(CopyCustomer, AutomaticAccountNumbersAreTheRowsOwnNumberInTheSameTransaction) {
    gDefaultsSettings().WriteEntry("AutoPatAcct", "1");
    ASSERT_TRUE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 8));
    const std::int64_t id = gDatabase().lastInsertId();
    qv::Statement row = Row("SELECT \"PatientAccountNo\", \"SSNOrEIN\", \"TaxIDNo\" FROM \"Patient Table\" WHERE \"PatientID\" = ?1", id);
    // The account number is the row's own PatientID as text, so a row with key 5 has to hold "5".
    EXPECT_EQ(row.getText(0), std::to_string(id));
    // "ssn" is no tax id kind: 0 and no number.
    EXPECT_EQ(row.getText(1), "0");
    EXPECT_TRUE(row.isNull(2));
}

TEST_F(CopyCustomer, ACustomerLinkedInTheGroupIsNotCopiedAgainButAnotherGroupGetsIt) {
    ASSERT_TRUE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 7));
    const auto before = Count("Patient Table");
    EXPECT_FALSE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 7));
    EXPECT_EQ(Count("Patient Table"), before);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Copy QuickBooks customer to Quorvia");
    EXPECT_EQ(Shown()[0].text, "The Quickbooks customer: 'Mixed Case' is already linked to Patient: 'D'ARCY, "
                               "ANNE-MARIE'.  \r\n\r\nThis customer record will not be copied to Quorvia");
    // The link is looked for within one group: the same customer already linked in group 7 does
    // not block the copy into group 8.
    EXPECT_TRUE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 8));
    // The count in before was taken after the first copy, so only the copy into group 8 adds to
    // it.
    EXPECT_EQ(Count("Patient Table"), before + 1);
}

// The patient is named as everywhere else, without a comma for a first name it does not have.
TEST_F(CopyCustomer, TheLinkedPatientIsNamedAsShownEverywhere) {
    // A row written by hand blocks the copy just as a copied one does, through its ContractID and
    // list id. The blanks around HOLLOWAY must be gone from the message.
    qv::Statement linked = gDatabase().prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", "
                                               "\"ContractID\", \"PatientQBListID\") VALUES (' HOLLOWAY ', NULL, 7, ?1)");
    linked.bind(1, company->customers.back().listId);
    linked.exec();
    EXPECT_FALSE(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 7));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "The Quickbooks customer: 'Mixed Case' is already linked to Patient: 'HOLLOWAY'.  "
                               "\r\n\r\nThis customer record will not be copied to Quorvia");
}

// A customer kept by its name alone becomes a patient by the name rule of the libraries; a name
// that gives no first and last name is refused in words, and no row is made.
TEST_F(CopyCustomer, ACustomerWithOnlyItsNameIsSplitOrRefused) {
    // These customers get no first or last name fields, so the copy has only the full name to work
    // from.
    for (const char* name : {"Jones, Mary", "Ann Marie St. James", "John Smith Jr.", "Acme"}) company->AddCustomer(name);
    const struct {
        const char* customer;
        const char* first;
        const char* middle;
        // Empty stands for no middle initial; the query below turns NULL into an empty text, so
        // the two count as equal here.
        const char* last;
    } split[] = {{"Jones, Mary", "MARY", "", "JONES"},
                 {"Ann Marie St. James", "ANN", "MARIE", "ST. JAMES"},
                 {"John Smith Jr.", "JOHN", "", "SMITH JR"}};
    for (const auto& c : split) {
        ASSERT_TRUE(qvlink::CopyCustomerToPatient(gDatabase(), c.customer, 7)) << c.customer;
        qv::Statement row = Row("SELECT \"PatientFirstName\", coalesce(\"PatientMI\", ''), \"PatientLastName\" "
                                "FROM \"Patient Table\" WHERE \"PatientID\" = ?1",
                                gDatabase().lastInsertId());
        EXPECT_EQ(row.getText(0), c.first) << c.customer;
        EXPECT_EQ(row.getText(1), c.middle) << c.customer;
        EXPECT_EQ(row.getText(2), c.last) << c.customer;
    }
    const auto before = Count("Patient Table");
    EXPECT_FALSE(qvlink::CopyCustomerToPatient(gDatabase(), "Acme", 7));
    EXPECT_EQ(Count("Patient Table"), before);
    // Stops the test if no message was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().text, "The Quickbooks customer: 'Acme' has no first and last name, and its name 'Acme' is "
                                   "not a person's first and last name either.  \r\n\r\nEnter the customer's first and "
                                   "last name in QuickBooks; this customer record will not be copied to Quorvia");
}

TEST_F(CopyCustomer, BadSettingOrVanishedCustomerEndsWithoutARow) {
    const auto before = Count("Patient Table");
    // An unreadable flag makes the copy throw instead of falling back to a default.
    gDefaultsSettings().WriteEntry("BlankZeroAmounts", "yes");
    EXPECT_THROW(qvlink::CopyCustomerToPatient(gDatabase(), "Mixed Case", 7), std::runtime_error);
    // Put right again so that the next exception can come only from the unknown customer and not
    // from the setting.
    gDefaultsSettings().WriteEntry("BlankZeroAmounts", "0");
    EXPECT_THROW(qvlink::CopyCustomerToPatient(gDatabase(), "Deleted Since Listing", 7), std::runtime_error);
    EXPECT_EQ(Count("Patient Table"), before);
}

TEST_F(CopyCustomer, PayerRowTakesTheCompanyAndTheBillToAddress) {
    ASSERT_TRUE(qvlink::CopyCustomerToPayer(gDatabase(), "Mixed Case"));
    const std::int64_t key = gDatabase().lastInsertId();
    qv::Statement row = Row("SELECT * FROM \"Payer Table\" WHERE \"PayerKey\" = ?1", key);
    EXPECT_EQ(row.getText("PayerName"), "ACME HEALTH");
    EXPECT_EQ(row.getText("PayerAddr1"), "12 RUE \xc3\x89T\xc3\x89");
    EXPECT_EQ(row.getText("PayerAddr2"), "APT 3");
    EXPECT_EQ(row.getText("PayerZip"), "62301");
    // A payer belongs to no group, so a second copy is refused without any group being considered.
    EXPECT_FALSE(qvlink::CopyCustomerToPayer(gDatabase(), "Mixed Case"));
    EXPECT_EQ(Shown().back().text, "The Quickbooks customer: 'Mixed Case' is already linked to Payer: 'ACME HEALTH'.  "
                                   "\r\n\r\nThis customer record will not be copied to Quorvia");
}

class BillingRows : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
        // NULL names stand beside real ones, and one patient is linked while the other is not, so
        // both forms of each text appear in the lists.
        gDatabase().execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (3, NULL), (4, 'Ortho')");
        gDatabase().execute("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", "
                            "\"ContractID\", \"PatientQBListID\") VALUES (11, 'Zed', 'Al', 3, NULL), (12, NULL, 'Bo', 4, 'L-1')");
        gDatabase().execute("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\") VALUES (21, NULL)");
    }
};

TEST_F(BillingRows, ListsShowNamesKeysAndLinks) {
    const auto groups = qvlink::LoadPatientGroups(gDatabase());
    ASSERT_GE(groups.size(), 2u);
    // Counted from the end, so groups that the database already holds do not matter as long as
    // they are listed earlier.
    EXPECT_EQ(groups[groups.size() - 2].text, "<No Group Name Entered>");
    EXPECT_EQ(groups.back().text, "Ortho");
    const auto group3 = qvlink::LoadPatients(gDatabase(), 3);
    ASSERT_EQ(group3.size(), 1u);
    // The key is the letter K followed by the row's number, the form that KeyNumber turns back
    // into 11.
    EXPECT_EQ(group3[0].key, "K11");
    EXPECT_EQ(group3[0].text, "Zed, Al");
    EXPECT_EQ(group3[0].link, "Not Linked");
    const auto group4 = qvlink::LoadPatients(gDatabase(), 4);
    ASSERT_EQ(group4.size(), 1u);
    // A missing part leaves no stray comma behind.
    EXPECT_EQ(group4[0].text, "Bo");
    EXPECT_EQ(group4[0].link, "L-1");
    // Group -1 asks for the patients of all groups, so at least rows 11 and 12 must come back.
    EXPECT_GE(qvlink::LoadPatients(gDatabase(), -1).size(), 2u);
    const auto payers = qvlink::LoadPayers(gDatabase());
    ASSERT_FALSE(payers.empty());
    EXPECT_EQ(payers.back().text, "<No Name Entered>");
}

TEST_F(BillingRows, LinkAndUnlinkWriteOnlyTheNamedRow) {
    // The quote would end a literal if the link were pasted into SQL text; the link has to come
    // back exactly as given.
    EXPECT_EQ(qvlink::LinkRow(gDatabase(), qvlink::BillingKind::Patient, 11, "80000001-1071500000'; DROP"),
              "80000001-1071500000'; DROP");
    // No patient has key 999, and the empty optional tells the caller that nothing was linked.
    EXPECT_EQ(qvlink::LinkRow(gDatabase(), qvlink::BillingKind::Patient, 999, "X"), std::nullopt);
    EXPECT_TRUE(qvlink::UnlinkRow(gDatabase(), qvlink::BillingKind::Patient, 12));
    EXPECT_FALSE(qvlink::UnlinkRow(gDatabase(), qvlink::BillingKind::Payer, 999));
    const auto rows = qvlink::LoadPatients(gDatabase(), 4);
    EXPECT_EQ(rows[0].link, "Not Linked");
}

TEST(KeyNumber, TakesOnlyKAndAWholeNumber) {
    EXPECT_EQ(qvlink::KeyNumber("K42"), 42);
    // The letter must be a capital K, and only digits may follow it, at least one. The last key
    // has the right form, but its number is larger than a 64-bit integer can hold.
    for (const char* key : {"", "K", "42", "k42", "K4 2", "K42 OR 1=1", "K-", "K99999999999999999999"})
        EXPECT_EQ(qvlink::KeyNumber(key), std::nullopt) << key;
}

}  // namespace
