/*
 * Covers sales reps, accounts and classes that a transfer names but the company file lacks:
 * AddQBSalesRep, AddQBAccount and AddQBClass look the name up, ask, add it and return the name to
 * use. A CompanyResponder plays the company and a recording message service gives the user's
 * answers, which must be queued before the call. With gQuietLog() set, entries are added without a
 * question and the outcome goes to the transfer log only. The returned name does not prove an
 * addition: an entry refused by the company is still named, while a declined sales rep or account
 * gives an empty name.
 */
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/FileBytes.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using plimbex::test::CompanyResponder;
using qvlink::test::QvLinkFixture;

// AddQBAccount takes and hands back the account type as a number, while the company's account list
// names it by a text such as "Expense" or "OtherExpense".
constexpr std::int32_t kExpense = 7;
constexpr std::int32_t kOtherExpense = 14;

class MissingEntries : public QvLinkFixture {
protected:
    void SetUp() override {
        company = std::make_shared<CompanyResponder>();
        // Accounts and classes are kept by full name, with a colon between the levels, so "Write
        // Off" exists only below "Adjustments".
        company->accounts = {{"Adjustments", "Expense"}, {"Adjustments:Write Off", "Expense"}, {"Income", "Income"}};
        company->classes = {"North"};
        company->salesReps = {"JD"};
        // KL is an other name but not yet a sales rep, which lets a test see the rep added alone.
        company->otherNames = {"JD", "KL"};
        ConnectTo(company);
        // Connecting sends requests of its own; clearing the list makes Answered() count only
        // those of the test.
        company->answered.clear();
        // The service that was installed before is kept and put back in TearDown, so that later
        // tests do not write into this recorder.
        previous = qv::installMessageService(recorder);
    }
    void TearDown() override { qv::installMessageService(previous); }

    // Questions and notices share one recorder and are told apart by their buttons: Yes/No is a
    // question, a lone Ok a notice.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& message : recorder->shown())
            if (message.buttons == qv::MessageButtons::YesNo) texts.push_back(message.text);
        return texts;
    }
    std::vector<std::string> Informed() const {
        std::vector<std::string> texts;
        for (const auto& message : recorder->shown())
            if (message.buttons == qv::MessageButtons::Ok) texts.push_back(message.text);
        return texts;
    }
    std::string LogText() const {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }
    // Counts requests by name whether they were accepted or refused, so it also shows what was
    // sent in vain.
    std::size_t Answered(const std::string& request) const {
        return static_cast<std::size_t>(std::count(company->answered.begin(), company->answered.end(), request));
    }
    // The answers are given in the order listed here, one for each question.
    void Answer(std::initializer_list<qv::MessageAnswer> answers) {
        for (auto answer : answers) recorder->queueAnswer(answer);
    }
    bool HasAccount(const std::string& fullName, const std::string& type) const {
        return std::any_of(company->accounts.begin(), company->accounts.end(),
                           [&](const auto& a) { return a.name == fullName && a.type == type; });
    }

    std::shared_ptr<CompanyResponder> company;
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

// Sales reps ------------------------------------------------------------------------------------

TEST_F(MissingEntries, SalesRepThatExistsOrIsEmptyAsksNothing) {
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string("JD")), "JD");
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::nullopt), "");
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string()), "");
    EXPECT_TRUE(recorder->shown().empty());
    // Neither an existing rep nor an empty name may lead to an add request.
    EXPECT_EQ(Answered("SalesRepAddRq"), 0u);
}

TEST_F(MissingEntries, MissingSalesRepIsAddedWithItsOtherNameAfterYes) {
    Answer({qv::MessageAnswer::Yes});
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string("MT")), "MT");
    ASSERT_EQ(Questions(), std::vector<std::string>{"The sales rep 'MT' does not exist in the QuickBooks sales rep list."
                                                    "\r\n\r\nWould you like to add it?"});
    EXPECT_EQ(recorder->shown().front().caption, "QvLink");
    // A new sales rep needs an entry among the other names as well, so one Yes fills both lists.
    EXPECT_EQ(company->otherNames.back(), "MT");
    EXPECT_EQ(company->salesReps.back(), "MT");
    EXPECT_EQ(Informed(), std::vector<std::string>{"The sales rep 'MT' has been added."});
    // Searched for as a part of the log, because other text may stand before the dash.
    EXPECT_NE(LogText().find(" - The sales rep 'MT' has been added.\r\n"), std::string::npos);
}

TEST_F(MissingEntries, SalesRepThatIsAlreadyAnOtherNameAddsOnlyTheRep) {
    Answer({qv::MessageAnswer::Yes});
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string("KL")), "KL");
    EXPECT_EQ(Answered("OtherNameAddRq"), 0u);
    EXPECT_EQ(company->salesReps.back(), "KL");
}

TEST_F(MissingEntries, DeclinedSalesRepGivesNoNameAndAddsNothing) {
    Answer({qv::MessageAnswer::No});
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string("MT")), "");
    // Both counts are unsigned, so a sum of zero means that neither request was sent.
    EXPECT_EQ(Answered("OtherNameAddRq") + Answered("SalesRepAddRq"), 0u);
    EXPECT_EQ(LogText(), "");
}

TEST_F(MissingEntries, RefusedSalesRepIsNotLoggedAsAdded) {
    // The refusal is set for the rep alone. The name still comes back as "MT", so only the absent
    // log line shows that the addition did not happen.
    company->Refuse("SalesRepAdd", "MT", "The sales rep is refused.");
    Answer({qv::MessageAnswer::Yes});
    EXPECT_EQ(modQBUtilities::AddQBSalesRep(std::string("MT")), "MT");
    EXPECT_EQ(LogText().find("has been added"), std::string::npos);
}

// Accounts -------------------------------------------------------------------------------------

TEST_F(MissingEntries, ExistingAccountIsNamedByItsFullNameWithoutQuestion) {
    // Starts as a type that differs from that of "Adjustments", to show that finding an existing
    // account leaves the caller's variable alone.
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Write Off", type, "Adjustments"), "Adjustments:Write Off");
    EXPECT_EQ(modQBUtilities::AddQBAccount("Income", type, ""), "Income");
    // An empty account name gives an empty result; the parent's name is not used in its place.
    EXPECT_EQ(modQBUtilities::AddQBAccount("", type, "Adjustments"), "");
    EXPECT_TRUE(recorder->shown().empty());
    EXPECT_EQ(type, kOtherExpense);
}

TEST_F(MissingEntries, NewAccountUnderAnExistingParentTakesTheParentsType) {
    Answer({qv::MessageAnswer::Yes});
    // Goes in as 14 and comes out as 7, because a new account has to share the type of its parent
    // and "Adjustments" is an Expense account.
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Bad Debt", type, "Adjustments"), "Adjustments:Bad Debt");
    EXPECT_EQ(type, kExpense);
    EXPECT_TRUE(HasAccount("Adjustments:Bad Debt", "Expense"));
    EXPECT_EQ(Questions(), std::vector<std::string>{"The Account 'Adjustments:Bad Debt' does not exist in the QuickBooks "
                                                    "Account list.\r\n\r\nWould you like to add it?"});
    EXPECT_EQ(Informed(), std::vector<std::string>{"The Account 'Adjustments:Bad Debt' has been added."});
}

TEST_F(MissingEntries, AccountNamesAreCutToThirtyOneCharacters) {
    // Quiet mode is needed here because no answer is queued for a question.
    gQuietLog() = true;
    std::int32_t type = kOtherExpense;
    // Accented letters count as one character each.
    const std::string accented = "\xc3\x89" + std::string(39, 'e');
    // One accented capital and 30 letters make 31 characters but 32 bytes; a cut at 31 bytes would
    // leave only 29 letters e.
    const std::string cut = "\xc3\x89" + std::string(30, 'e');
    EXPECT_EQ(modQBUtilities::AddQBAccount(accented, type, ""), cut);
    EXPECT_TRUE(HasAccount(cut, "OtherExpense"));
    // The name has to be cut before the lookup as well. Searching for the long form would miss the
    // account just made and send a second add request.
    EXPECT_EQ(modQBUtilities::AddQBAccount(accented, type, ""), cut);
    EXPECT_EQ(Answered("AccountAddRq"), 1u);
}

TEST_F(MissingEntries, MissingParentIsAddedAtTopLevelWithTheTypeAsked) {
    // The first answer is for the parent, the second for the account itself, since the parent has
    // to exist before anything can be added below it.
    Answer({qv::MessageAnswer::Yes, qv::MessageAnswer::Yes});
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Write Off", type, "Other Adj"), "Other Adj:Write Off");
    EXPECT_TRUE(HasAccount("Other Adj", "OtherExpense"));
    EXPECT_TRUE(HasAccount("Other Adj:Write Off", "OtherExpense"));
    EXPECT_EQ(Questions().size(), 2u);
    EXPECT_EQ(Questions().front(),
              "The Account 'Other Adj' does not exist in the QuickBooks Account list.\r\n\r\nWould you like to add it?");
}

TEST_F(MissingEntries, DeclinedParentGivesNoAccountAndNoFurtherQuestion) {
    // A single answer is enough: once the parent is declined, the account below it is neither
    // asked for nor sent.
    Answer({qv::MessageAnswer::No});
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Write Off", type, "Other Adj"), "");
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Answered("AccountAddRq"), 0u);
}

TEST_F(MissingEntries, DeclinedAccountGivesNoName) {
    Answer({qv::MessageAnswer::No});
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Bad Debt", type, "Adjustments"), "");
    EXPECT_EQ(Answered("AccountAddRq"), 0u);
}

TEST_F(MissingEntries, RefusedAccountIsReportedAndStillNamed) {
    // The refusal is keyed by the full name. The log uses both forms, the short name in its
    // message and the full name in its field line.
    company->Refuse("AccountAdd", "Adjustments:Bad Debt", "The account name is reserved.");
    gQuietLog() = true;
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Bad Debt", type, "Adjustments"), "Adjustments:Bad Debt");
    const std::string log = LogText();
    EXPECT_NE(log.find("The account 'Bad Debt' could not be added.\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Field: Adjustments:Bad Debt\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("has been added"), std::string::npos);
    EXPECT_TRUE(recorder->shown().empty());
}

// Classes ---------------------------------------------------------------------------------------

TEST_F(MissingEntries, EachMissingClassLevelIsAskedForInTurn) {
    // "North" exists, so only the two levels below it are asked for, the upper one first. The
    // blanks around the whole name are dropped before it is split.
    Answer({qv::MessageAnswer::Yes, qv::MessageAnswer::Yes});
    EXPECT_EQ(modQBUtilities::AddQBClass("  North:Dr Lee:Clinic  "), "North:Dr Lee:Clinic");
    EXPECT_EQ(Questions(),
              (std::vector<std::string>{
                  "The class 'North:Dr Lee' does not exist in the QuickBooks class list.\r\n\r\nWould you like to add it?",
                  "The class 'North:Dr Lee:Clinic' does not exist in the QuickBooks class list.\r\n\r\nWould you like to "
                  "add it?"}));
    EXPECT_EQ(company->classes, (std::vector<std::string>{"North", "North:Dr Lee", "North:Dr Lee:Clinic"}));
}

TEST_F(MissingEntries, DecliningALevelStillAsksForTheNext) {
    // The Yes for "Clinic" cannot succeed, because its parent was just declined, so the class list
    // stays as it was. Unlike an account, the class is still returned by its full name.
    Answer({qv::MessageAnswer::No, qv::MessageAnswer::Yes});
    EXPECT_EQ(modQBUtilities::AddQBClass("North:Dr Lee:Clinic"), "North:Dr Lee:Clinic");
    EXPECT_EQ(Questions().size(), 2u);
    EXPECT_EQ(company->classes, std::vector<std::string>{"North"});
    EXPECT_EQ(LogText().find("has been added"), std::string::npos);
}

TEST_F(MissingEntries, RefusedEntriesAreNotSentAgainWithTheNextAddition) {
    gQuietLog() = true;
    company->Refuse("ClassAdd", "South", "Refused.");
    company->Refuse("AccountAdd", "Bad Debt", "Refused.");
    EXPECT_EQ(modQBUtilities::AddQBClass("South"), "South");
    EXPECT_EQ(modQBUtilities::AddQBClass("East"), "East");
    std::int32_t type = kOtherExpense;
    EXPECT_EQ(modQBUtilities::AddQBAccount("Bad Debt", type, ""), "Bad Debt");
    EXPECT_EQ(modQBUtilities::AddQBAccount("Write Down", type, ""), "Write Down");
    // One request each for "South" and "East". If the refused "South" were sent again along with
    // "East", there would be three.
    EXPECT_EQ(Answered("ClassAddRq"), 2u);
    EXPECT_EQ(Answered("AccountAddRq"), 2u);
    const std::string log = LogText();
    EXPECT_NE(log.find("The class 'East' has been added."), std::string::npos) << log;
    EXPECT_NE(log.find("The Account 'Write Down' has been added."), std::string::npos) << log;
    // The search starts at "Write Down", so the earlier refusal of "Bad Debt" is passed over. It
    // says something only if that name is in the log, which the check before it makes sure of.
    EXPECT_EQ(log.find("could not be added", log.find("Write Down")), std::string::npos) << log;
}

TEST_F(MissingEntries, LongClassLevelsAreCreatedAndNamedCut) {
    gQuietLog() = true;
    const std::string longLevel = "Dr " + std::string(40, 'x');
    // Three characters of "Dr " and 28 more make 31. The limit holds for each level by itself, so
    // the full name may be longer, and "Clinic" has to go below the cut name, the only one that
    // exists.
    const std::string cutLevel = "Dr " + std::string(28, 'x');
    EXPECT_EQ(modQBUtilities::AddQBClass("North:" + longLevel + ":Clinic"), "North:" + cutLevel + ":Clinic");
    EXPECT_EQ(company->classes,
              (std::vector<std::string>{"North", "North:" + cutLevel, "North:" + cutLevel + ":Clinic"}));
    EXPECT_TRUE(recorder->shown().empty());
    const std::string log = LogText();
    EXPECT_NE(log.find("The class 'North:" + cutLevel + ":Clinic' has been added."), std::string::npos) << log;
}

TEST_F(MissingEntries, ClassNamesWithoutLevelsOrWithEmptyLevels) {
    gQuietLog() = true;
    // Blanks alone leave no level, so the result is empty and no class is added.
    EXPECT_EQ(modQBUtilities::AddQBClass("   "), "");
    EXPECT_EQ(modQBUtilities::AddQBClass("North"), "North");
    // The empty level between the two colons is dropped, and "Lab" is added directly below
    // "North".
    EXPECT_EQ(modQBUtilities::AddQBClass("North::Lab"), "North:Lab");
    EXPECT_EQ(company->classes, (std::vector<std::string>{"North", "North:Lab"}));
}

}  // namespace
