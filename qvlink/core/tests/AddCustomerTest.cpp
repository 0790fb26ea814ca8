/*
 * Checks how a patient or payer row of the billing database becomes a customer of the accounting
 * company, and how that customer's list ID gets back into the row. The fixture makes and opens a
 * billing database, then connects to a CompanyResponder that answers in place of the accounting
 * program. Tests insert rows, call AddPatientToQB, AddPayerToQB or AutoLinkRow, and look at the
 * outcome from several sides: the responder's customers, the link column of the row, the messages
 * shown and the transfer log. The functions that build customer names are tested first and need
 * neither database nor connection.
 */
#include "platform/db/Statement.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Customers.h"
#include "qvlink/core/CustomerLinks.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using plimbex::test::CompanyResponder;
using qvlink::test::QvLinkFixture;

// One row of name parts and the customer name expected from them. A null initial and an empty one
// are different inputs: null adds nothing after the first name, while an empty text still brings
// its separating space, so "Smith, John " ends in a blank.
struct NameCase {
    const char* last;
    const char* first;
    std::optional<std::string> mi;
    const char* name;
};
class PatientCustomerName : public ::testing::TestWithParam<NameCase> {};
TEST_P(PatientCustomerName, JoinsAndCutsToFortyOneCharacters) {
    EXPECT_EQ(modQBUtilities::PatientCustomerName(GetParam().last, GetParam().first, GetParam().mi), GetParam().name);
}
// In the accented case the last name has 27 characters and the comma with its space 2, which
// leaves 12 of the 41 for the first name: "Françoise-An". A cut by bytes would stop earlier, since
// each accented letter takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Names, PatientCustomerName,
    ::testing::Values(NameCase{"Smith", "John", std::string("Q"), "Smith, John Q"},
                      NameCase{"Smith", "John", std::nullopt, "Smith, John"},
                      NameCase{"Smith", "John", std::string(""), "Smith, John "},
                      NameCase{"", "Ann", std::nullopt, ", Ann"},
                      // Characters, not bytes: an accented name is cut at 41 letters.
                      NameCase{"\xc3\x89lodie-\xc3\x89lodie-\xc3\x89lodie-\xc3\x89lodie", "Fran\xc3\xa7oise-Ang\xc3\xa9lique",
                               std::nullopt,
                               "\xc3\x89lodie-\xc3\x89lodie-\xc3\x89lodie-\xc3\x89lodie, Fran\xc3\xa7oise-An"}));

// The payer's ID is joined to the fixed prefix without a space. A payer that has a name does not
// get its ID added, and its name obeys the same limit as a patient's: 50 letters come back as 41.
TEST(PayerCustomerName, UnnamedPayersAreNamedByTheirId) {
    EXPECT_EQ(modQBUtilities::PayerCustomerName("", "12345"), "Un-named Payer12345");
    EXPECT_EQ(modQBUtilities::PayerCustomerName(std::string(50, 'B'), "1"), std::string(41, 'B'));
}

class AddCustomer : public QvLinkFixture {
protected:
    // The order matters: the database file must exist before OpenDB, and the company needs its
    // customers before the tests use the connection. "Blue Plan" has a full billing address so
    // that a job can be seen to take it over, and "Jones, Mary" is there for the tests that meet
    // an existing name. The list of answered requests is emptied last, so that the requests made
    // while connecting do not count in a test.
    void SetUp() override {
        MakeBillingDatabase();
        ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
        company = std::make_shared<CompanyResponder>();
        company->AddCustomer("Blue Plan");
        company->customers.back().billTo = {"Blue Plan", "1 Main St", "Suite 2", "Springfield", "IL", "62701"};
        company->AddCustomer("Jones, Mary");
        ConnectTo(company);
        company->answered.clear();
    }
    // Inserts a patient whose account number and address are fixed, which lets the tests compare
    // them as literals, and returns the new row's key. The link column is left out of the insert,
    // so the row starts unlinked.
    std::int64_t Patient(const std::string& last, const std::string& first, std::optional<std::string> mi = std::nullopt) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"PatientMI\", \"PatientAccountNo\", "
            "\"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\", \"ContractID\") "
            "VALUES (?1, ?2, ?3, 'A-7', '9 Elm Street', 'Decatur', 'IL', '62521', 0)");
        insert.bind(1, last).bind(2, first);
        if (mi) insert.bind(3, *mi);
        else insert.bindNull(3);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    std::int64_t Payer(const std::string& name, const std::string& id) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerID\", \"PayerAddr1\", \"PayerCity\") VALUES (?1, ?2, '5 Oak', 'Peoria')");
        // An empty name is stored as NULL, the state in which the payer has to be named by its ID.
        if (name.empty()) insert.bindNull(1);
        else insert.bind(1, name);
        insert.bind(2, id);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    // Table and column names cannot be bound as parameters, so they are joined into the statement;
    // the two callers below pass literals. A NULL link comes back as nullopt, which keeps "not
    // linked" apart from an empty text.
    std::optional<std::string> Link(const char* table, const char* column, const char* key, std::int64_t id) {
        qv::Statement row = gDatabase().prepare(std::string("SELECT \"") + column + "\" FROM \"" + table + "\" WHERE \"" +
                                                key + "\" = ?1");
        row.bind(1, id);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and can only
        // stand in a function that returns void.
        EXPECT_TRUE(row.step());
        return row.getOptionalText(0);
    }
    std::optional<std::string> PatientLink(std::int64_t id) { return Link("Patient Table", "PatientQBListID", "PatientID", id); }
    std::optional<std::string> PayerLink(std::int64_t id) { return Link("Payer Table", "PayerQBListID", "PayerKey", id); }
    // Gives the raw bytes of the log, which is written in Windows-1252. The texts searched for
    // here are plain ASCII and therefore match byte for byte.
    std::string LogText() const {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }
    // Counts the customers still in the connection's own collection, as opposed to those the
    // responder stores. The tests expect 0 after a successful add as well as after a refused one,
    // so no pending customer is left for a later commit.
    std::size_t CustomersHeld() const { return gQBConnection()->Company()->Customers()->Count(); }
    std::shared_ptr<CompanyResponder> company;
};

// The name carries an apostrophe, an ampersand, angle brackets and an accented letter, and has to
// arrive in the company unchanged. The first billing line puts the first name before the last and
// omits the initial, unlike the customer name.
TEST_F(AddCustomer, NewPatientBecomesACustomerWithoutCreditLimitAndIsLinked) {
    const auto id = Patient("O'Brien & <Sons>", "Jos\xc3\xa9", std::string("Q"));
    const std::string listId = modQBUtilities::AddPatientToQB(gDatabase(), id, false, "");
    ASSERT_FALSE(listId.empty());
    EXPECT_EQ(PatientLink(id), listId);
    const auto* added = company->FindByFullName("O'Brien & <Sons>, Jos\xc3\xa9 Q");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->listId, listId);
    EXPECT_EQ(added->billTo.line1, "Jos\xc3\xa9 O'Brien & <Sons>");
    EXPECT_EQ(added->billTo.line2, "9 Elm Street");
    EXPECT_EQ(added->accountNumber, "A-7");
    EXPECT_EQ(added->creditLimit, "");
    EXPECT_EQ(CustomersHeld(), 0u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AddCustomer, ExistingNameAsksAndLinksOnlyOnYes) {
    const auto first = Patient("Jones", "Mary");
    sandbox.setEnvironment("unused", std::nullopt);
    auto recorder = std::make_shared<qv::RecordingMessageService>();
    auto previous = qv::installMessageService(recorder);
    // Answers are queued before the call that asks, one for each question. After No the row must
    // still be unlinked, so the second call meets the same situation and asks again.
    recorder->queueAnswer(qv::MessageAnswer::No);
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), first, false, ""), "");
    EXPECT_EQ(PatientLink(first), std::nullopt);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    const std::string listId = modQBUtilities::AddPatientToQB(gDatabase(), first, false, "");
    EXPECT_EQ(listId, company->FindByFullName("Jones, Mary")->listId);
    EXPECT_EQ(PatientLink(first), listId);
    ASSERT_EQ(recorder->shown().size(), 2u);
    EXPECT_EQ(recorder->shown()[0].caption, "Copy Patient To QuickBooks");
    EXPECT_EQ(recorder->shown()[0].text, "'Jones, Mary' is already in QuickBooks but not linked.\r\n\r\nWould you like to "
                                         "link 'Jones, Mary' in Quorvia to 'Jones, Mary' in QuickBooks?");
    // Without asking: linked at once.
    const auto second = Patient("Jones", "Mary");
    // A second patient row of the same name receives the same list ID, so one customer can be
    // linked from two rows. The message count staying at 2 shows that the true argument suppressed
    // the question.
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), second, true, ""), listId);
    EXPECT_EQ(recorder->shown().size(), 2u);
    qv::installMessageService(previous);
}

// A top-level "Smith, John" exists already, yet the job is added, because its full name "Blue
// Plan:Smith, John" is a different one. The address is the parent's, not the patient's "9 Elm
// Street".
TEST_F(AddCustomer, PatientUnderAParentBecomesAJobBillingTheParent) {
    company->AddCustomer("Smith, John");
    const auto id = Patient("Smith", "John");
    const std::string listId = modQBUtilities::AddPatientToQB(gDatabase(), id, true, "Blue Plan");
    ASSERT_FALSE(listId.empty());
    const auto* job = company->FindByFullName("Blue Plan:Smith, John");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->listId, listId);
    EXPECT_EQ(job->billTo.line1, "Blue Plan");
    EXPECT_EQ(job->billTo.line2, "1 Main St");
    EXPECT_EQ(job->billTo.city, "Springfield");
}

// The parent is looked up before anything is added, so a missing one leaves both the company and
// the row as they were. The caption ends in the version text that WriteTransferLog appends to its
// title.
TEST_F(AddCustomer, MissingParentIsLoggedAndNothingIsAdded) {
    const auto id = Patient("Smith", "John");
    const std::size_t before = company->customers.size();
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), id, true, "Gone Plan"), "");
    EXPECT_EQ(company->customers.size(), before);
    EXPECT_EQ(PatientLink(id), std::nullopt);
    EXPECT_NE(LogText().find("Could not find the customer 'Gone Plan' to add the new patient as a job.  Please try again."),
              std::string::npos);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Add Patient To QuickBooks as a Customer Job - Version 7.0.11");
}

TEST_F(AddCustomer, RefusedCommitLogsEveryErrorAndLinksNothing) {
    // The reason is given with XML entities, and the message must show them as real quotation
    // marks.
    company->refusedAdds["Lee, Ann"] = "The name &quot;Lee, Ann&quot; is in use.";
    const auto id = Patient("Lee", "Ann");
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), id, false, ""), "");
    EXPECT_EQ(PatientLink(id), std::nullopt);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Save Error.  Patient has not been transferred. - Version 7.0.11");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text; the reason for the refusal follows it.
    EXPECT_EQ(Shown()[0].text.rfind("The patient 'Lee, Ann' had errors during transfer.\r\n", 0), 0u);
    EXPECT_NE(Shown()[0].text.find("\"Lee, Ann\""), std::string::npos) << ::testing::PrintToString(Shown()[0].text);
    EXPECT_EQ(CustomersHeld(), 0u);
}

// The row is read before the company is asked, hence no answered request. The searched texts
// include the separator before the message and the CR LF after it, which also checks the form of a
// log entry.
TEST_F(AddCustomer, MissingRowIsLoggedWithoutAnyAccountingCall) {
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), 999999, false, ""), "");
    EXPECT_TRUE(company->answered.empty());
    EXPECT_NE(LogText().find(" - Could not find the Patient record.  Please try again.\r\n"), std::string::npos);
    EXPECT_EQ(modQBUtilities::AddPayerToQB(gDatabase(), 999999, false), "");
    EXPECT_NE(LogText().find(" - Could not find the Payer record.  Please try again.\r\n"), std::string::npos);
}

TEST_F(AddCustomer, AFailedWriteBackIsToldAndGivesNoListId) {
    const auto id = Patient("Park", "Kim");
    // The trigger makes the database refuse the update of the link column alone, so the insert and
    // the add to the company succeed and the failure comes at the last step. The customer is not
    // taken back out: the company holds it while the caller gets an empty list ID.
    gDatabase().execute("CREATE TRIGGER refuse_link BEFORE UPDATE OF \"PatientQBListID\" ON \"Patient Table\" "
                        "BEGIN SELECT RAISE(ABORT, 'the row is locked'); END");
    EXPECT_EQ(modQBUtilities::AddPatientToQB(gDatabase(), id, false, ""), "");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text.rfind("modQBUtilities: AddPatientToQB: ", 0), 0u);
    EXPECT_TRUE(company->FindByFullName("Park, Kim")) << "the customer was added before the write-back failed";
}

// The payer's name serves as both customer and company name, and its street goes to the second
// billing line.
TEST_F(AddCustomer, PayerIsAddedAsACompanyOrByItsIdWhenUnnamed) {
    const auto named = Payer("Acme Health", "P-1");
    const auto unnamed = Payer("", "12345");
    const std::string acme = modQBUtilities::AddPayerToQB(gDatabase(), named, false);
    const std::string other = modQBUtilities::AddPayerToQB(gDatabase(), unnamed, false);
    EXPECT_EQ(PayerLink(named), acme);
    EXPECT_EQ(PayerLink(unnamed), other);
    const auto* customer = company->FindByFullName("Acme Health");
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->companyName, "Acme Health");
    EXPECT_EQ(customer->billTo.line2, "5 Oak");
    EXPECT_TRUE(company->FindByFullName("Un-named Payer12345"));
}

TEST_F(AddCustomer, AutoLinkLinksByNameAddsTheRestAndLeavesLiveLinksAlone) {
    const auto byName = Patient("Jones", "Mary");
    const auto added = Patient("Nguyen", "Bao");
    const std::string mary = company->FindByFullName("Jones, Mary")->listId;
    EXPECT_EQ(qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, byName, qvlink::NotLinked), mary);
    const std::string bao = qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, added, qvlink::NotLinked);
    EXPECT_EQ(PatientLink(added), bao);
    const auto* customer = company->FindByFullName("Nguyen, Bao");
    ASSERT_TRUE(customer);
    // Contrast with AddPatientToQB, after which the credit limit is empty.
    EXPECT_EQ(customer->creditLimit, "0.00") << "the auto link keeps the credit limit a new customer has";
    // A link to a live customer stays; one to a customer that is gone is made again.
    company->answered.clear();
    // The one customer query is the check that the linked customer still exists; neither a search
    // by name nor an add follows.
    EXPECT_EQ(qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, byName, mary), mary);
    EXPECT_EQ(company->answered, (std::vector<std::string>{"CustomerQueryRq"}));
    // The stale ID is passed as an argument and is not written to the row beforehand. No customer
    // has it, so the row is matched by name again and gets Mary's ID.
    EXPECT_EQ(qvlink::AutoLinkRow(gDatabase(), qvlink::BillingKind::Patient, byName, "GONE-1"), mary);
    EXPECT_TRUE(Shown().empty());
}


}  // namespace
