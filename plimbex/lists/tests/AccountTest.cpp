// The account record itself: every field of its reply, its Ret image, its limits counted in
// characters, its parent checks, its names with numbers and the roll-up of its balances.
#include "plimbex/core/Account.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// UTF-8 for the middle dot, spelled as byte escapes so that the expected names do not depend on
// the encoding this source is saved in.
const std::string kMiddleDot = "\xC2\xB7";

// The accounts under test are looked up through a master list, so the fixture owns one and
// registers it with the session's lists. Parent checks, names with numbers and roll-ups then work
// on what LoadTree put there.
class AccountTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // An account finds its ancestors and children in the registered master list, so this list
        // has to be both the master and the one known as "Account".
        accounts->IsMaster(true);
        lists->AddObject(accounts, "Account");
    }
    // A tree loaded from one reply: Cash (100, number 1000) with Office (10) and Petty (20,
    // number 1010), and Drawer (5) under Petty.
    void LoadTree() {
        // An empty parentId leaves ParentRef out altogether, while an empty number still writes an
        // AccountNumber element with nothing in it. The texts are spliced in unescaped, so pass no
        // markup.
        auto ret = [](const std::string& id, const std::string& name, const std::string& parentId, int sublevel,
                      const std::string& balance, const std::string& number) {
            return "<AccountRet><ListID>" + id + "</ListID><Name>" + name + "</Name>" +
                   (parentId.empty() ? "" : "<ParentRef><ListID>" + parentId + "</ListID></ParentRef>") +
                   "<Sublevel>" + std::to_string(sublevel) + "</Sublevel><AccountType>Bank</AccountType><AccountNumber>" +
                   number + "</AccountNumber><Balance>" + balance + "</Balance></AccountRet>";
        };
        // Parents are named by ListID alone and no FullName is sent, so a path such as
        // "Cash:Petty:Drawer" has to be built by the list from its members. Parents stand ahead of
        // their children in the reply.
        processor->QueueReply(Reply("<AccountQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"Status OK\">" + ret("A", "Cash", "", 0, "100", "1000") +
                                    ret("B", "Office", "A", 1, "10", "") + ret("C", "Petty", "A", 1, "20", "1010") +
                                    ret("D", "Drawer", "C", 2, "5", "") + "</AccountQueryRs>"));
        // ASSERT_EQ returns from the function it stands in, which is why LoadTree has to be void.
        ASSERT_EQ(accounts->GetAll(), 4);
    }
    // The key is the whole path joined with colons, so Petty is held as "Cash:Petty" and not as
    // "Petty". Callers use the result at once, so the account must have been loaded before.
    std::shared_ptr<Account> Held(const std::string& fullName) {
        std::string key = fullName;
        return accounts->Item(key);
    }
    // A new Company is installed on each call, so a test can switch the preference over without
    // anything left from the call before.
    void UseAccountNumbers(bool on) {
        plimbex::session().company = std::make_shared<Company>();
        Element preferences(std::string("<PreferencesRet><AccountingPreferences><IsUsingAccountNumbers>") +
                            (on ? "true" : "false") + "</IsUsingAccountNumbers></AccountingPreferences></PreferencesRet>");
        plimbex::session().company->Preferences()->LoadFromDom(preferences.node());
    }

    // Shared because the session's lists are handed the same object. Google Test builds a new
    // fixture for each test, so no account carries over from one test to the next.
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();
};

// Two replies are read into one account: the first fills the fields, the second holds nothing but
// a balance and shows that the other values stay.
TEST_F(AccountTest, EveryFieldOfTheReplyIsReadAndAnAbsentOneKept) {
    Account account;
    // The type is three question marks; the backslash keeps the last two and the following "<"
    // from forming a trigraph. TimeCreated carries an offset of -08:00, and the test expects the
    // clock time 10:11:12 unshifted. The unknown element Surprise must do no harm.
    Element ret("<AccountRet><ListID>A-1</ListID><TimeCreated>2006-01-02T10:11:12-08:00</TimeCreated><Name>Cash</Name>"
                "<FullName>Ignored</FullName><IsActive>false</IsActive><AccountType>??\?</AccountType><DetailAccountType>"
                "Any</DetailAccountType><AccountNumber>1000</AccountNumber><BankNumber>12-34</BankNumber><Desc>Till"
                "</Desc><Balance>12.34</Balance><TotalBalance>56.78</TotalBalance><OpenBalance>9.5</OpenBalance>"
                "<OpenBalanceDate>2005-12-31</OpenBalanceDate><LastCheckNumber>77</LastCheckNumber>"
                "<TaxLineInfoRet><TaxLineName>Line A</TaxLineName><TaxLineID>42</TaxLineID></TaxLineInfoRet>"
                "<CashFlowClassification>Operating</CashFlowClassification><SpecialAccountType>UndepositedFunds"
                "</SpecialAccountType><TaxCodeRef><FullName>GST</FullName></TaxCodeRef><DataExtRet><OwnerID>0"
                "</OwnerID><DataExtName>Color</DataExtName><DataExtValue>Red</DataExtValue></DataExtRet>"
                "<CurrencyRef><FullName>Euro</FullName></CurrencyRef><Surprise>1</Surprise></AccountRet>");
    account.FromDom(ret.node());
    EXPECT_EQ(account.ObjectState(), pwObjectStateClean);
    // A type text that names no account type ends up as qbBank instead of raising an error.
    EXPECT_EQ(account.AccountType(), qbBank);
    // The reply says "Ignored" here, but the full name is made from the parent and the name;
    // without a parent that is just "Cash".
    EXPECT_EQ(account.FullName(), "Cash");
    EXPECT_FALSE(account.IsActive());
    EXPECT_EQ(account.Number(), "1000");
    EXPECT_EQ(account.BankNumber(), "12-34");
    EXPECT_EQ(account.Description(), "Till");
    // Raw currency counts ten-thousandths, so 12.34 is 123400.
    EXPECT_EQ(account.Balance(), qv::Currency::fromRaw(123400));
    EXPECT_EQ(account.TotalBalance(), qv::Currency::fromRaw(567800));
    EXPECT_EQ(account.OpeningBalance(), qv::Currency::fromRaw(95000));
    // The date arrives as 2005-12-31 and is handed out as month/day/year text.
    EXPECT_EQ(account.OpeningBalanceDate(), "12/31/2005");
    EXPECT_EQ(account.LastCheckNumber(), "77");
    EXPECT_EQ(account.TaxLineId(), 42);
    EXPECT_EQ(account.TaxLineName(), "Line A");
    EXPECT_EQ(account.CashFlowClassification(), "Operating");
    EXPECT_EQ(account.SpecialAccountType(), "UndepositedFunds");
    EXPECT_EQ(account.CDNTaxCode(), "GST");
    EXPECT_EQ(account.CurrencyType(), "Euro");
    // Kept as the date, not as regional text.
    EXPECT_EQ(account.TimeCreated(), *qv::DateValue::fromParts(2006, 1, 2, 10, 11, 12));
    // The reply has no TimeModified, and an absent date reads as the null date.
    EXPECT_TRUE(ModConvertDtypes::IsNullDate(account.TimeModified()));
    Element later("<AccountRet><Balance>1</Balance></AccountRet>");
    account.FromDom(later.node());
    EXPECT_EQ(account.Number(), "1000");
    EXPECT_EQ(account.AccountType(), qbBank);
    // The one element present does replace its value: 12.34 gives way to 1, raw 10000.
    EXPECT_EQ(account.Balance(), qv::Currency::fromRaw(10000));
}

TEST_F(AccountTest, TheRetImageCarriesIsActiveTwiceAndDatesAPositiveBalance) {
    Account account;
    // There is no IsActive, BankNumber, Desc or OpenBalanceDate in this reply, so the image below
    // shows what stands in for them. Balance is negative and OpenBalance positive, which tells
    // apart which of the two brings in the date.
    Element ret("<AccountRet><Name>Petty &amp; Co</Name><ParentRef><FullName>Cash</FullName></ParentRef><Sublevel>1"
                "</Sublevel><AccountType>Bank</AccountType><AccountNumber>1010</AccountNumber><Balance>-2</Balance>"
                "<TotalBalance>3</TotalBalance><OpenBalance>4</OpenBalance><LastCheckNumber>9</LastCheckNumber>"
                "<UserData>mine</UserData></AccountRet>");
    account.FromDom(ret.node());
    // Expected because OpenBalance is 4 and the reply dated it nowhere. It goes through the
    // library's own formatter so that both sides have the same date layout.
    const std::string today = ModConvertDtypes::DateToStr(qv::DateValue::today());
    xmlBldr builder;
    builder.InsertQueryRs(account, 1);
    // The whole text is compared, so the order of elements counts as well. Missing texts come out
    // as empty elements, the missing IsActive as 1, amounts with two decimals, and the ampersand
    // of the name is escaped again.
    EXPECT_EQ(builder.GetXML(),
              "<AccountQueryRs requestID = \"1\"><AccountRet><Name>Petty &amp; Co</Name><IsActive>1</IsActive>"
              "<ParentRef><FullName>Cash</FullName></ParentRef><AccountType>Bank</AccountType><AccountNumber>1010"
              "</AccountNumber><BankNumber></BankNumber><Desc></Desc><OpenBalance>4.00</OpenBalance><OpenBalanceDate>" +
                  today + "</OpenBalanceDate><IsActive>1</IsActive><Sublevel>1</Sublevel><LastCheckNumber>9"
                          "</LastCheckNumber><Balance>-2.00</Balance><TotalBalance>3.00</TotalBalance><UserData>mine"
                          "</UserData></AccountRet></AccountQueryRs>");
    // The same account that can be written as a reply refuses to be written as a modify request,
    // and the error names the account as its source.
    Raised raised = RaisedBy([&] {
        xmlBldr modify;
        modify.InsertModRq(account, 1);
    });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: Account");
    EXPECT_EQ(raised.text, "XMLModify not supported");
}

struct LimitCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the table and
    // made of letters, digits or underscores.
    const char* name;
    // A function and not a value, since the cases call different setters.
    std::function<void(Account&)> set;
    const char* error;  // "" when the value passes
};

class AccountLimits : public AccountTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AccountLimits, CountCharactersNotBytes) {
    Account account;
    // Name and type are filled first so that the account is valid before the case touches it. One
    // bad setter then gives exactly one error line; the name cases overwrite "Name".
    account.SetName("Name");
    account.AccountType(qbBank);
    GetParam().set(account);
    const std::string error = GetParam().error;
    EXPECT_EQ(account.Validate(), error.empty());
    EXPECT_EQ(ErrorLines(*account.Errors()), error.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{error});
}

// The default letter takes two bytes in UTF-8, so Letters(31) is 62 bytes long. A limit of 31 that
// counted bytes would refuse it, one that counts characters lets it pass.
std::string Letters(int count, const std::string& letter = "\xC3\xA9") {
    std::string text;
    for (int i = 0; i < count; ++i) text += letter;
    return text;
}

// Each limit is tried at its last good length and one past it: an account number of 7 letters, 14
// bytes, passes and one of 8 fails. The expected errors read as hexadecimal code, field and text,
// joined by bars.
INSTANTIATE_TEST_SUITE_P(
    Fields, AccountLimits,
    ::testing::Values(
        LimitCase{"Name31", [](Account& a) { a.SetName(Letters(31)); }, ""},
        LimitCase{"Name32", [](Account& a) { a.SetName(Letters(32, "a")); }, "800403F5|Name|Name cannot exceed 31 characters"},
        LimitCase{"NameEmpty", [](Account& a) { a.SetName(""); }, "800403F4|Name|Name cannot be null"},
        LimitCase{"Number7", [](Account& a) { a.Number(Letters(7)); }, ""},
        LimitCase{"Number8", [](Account& a) { a.Number(Letters(8)); },
                  "80040514|Number|Account number cannot exceed 7 characters"},
        LimitCase{"Bank25", [](Account& a) { a.BankNumber(Letters(25)); }, ""},
        LimitCase{"Bank26", [](Account& a) { a.BankNumber(Letters(26)); },
                  "80040515|BankNumber|Bank number cannot exceed 25 characters"},
        LimitCase{"Desc29", [](Account& a) { a.Description(Letters(29)); }, ""},
        LimitCase{"Desc30", [](Account& a) { a.Description(Letters(30)); },
                  "80040516|Description|Account description cannot exceed 29 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountTest, TheParentMustExistAndHaveTheSameType) {
    LoadTree();
    // Cash is a bank account and is held by the list, so the types can be compared without a reply
    // being queued.
    auto rent = accounts->Add(qbExpense, "Rent", "Cash");
    EXPECT_FALSE(rent->Validate());
    EXPECT_EQ(ErrorLines(*rent->Errors()),
              std::vector<std::string>{"80040517|Parent|Parent account type must be the same as childs"});
    auto lost = accounts->Add(qbBank, "Lost", "Nowhere");
    // "Nowhere" is not in the list, so validating asks the accounting program, and this answer has
    // to be waiting before Validate runs. A parent not found there either is reported as invalid.
    processor->QueueReply(StatusReply("AccountQueryRs", "500", "The query request has not been fully completed."));
    EXPECT_FALSE(lost->Validate());
    EXPECT_EQ(ErrorLines(*lost->Errors()), std::vector<std::string>{"800403F2|Parent|Invalid parent specified"});
    // A Clean account is not checked.
    EXPECT_TRUE(Held("Cash")->Validate());
}

TEST_F(AccountTest, FullNameWithNumberFollowsThePreferenceAndTheAncestors) {
    LoadTree();
    // With the preference off the numbers 1000 and 1010 stay out, although the accounts have them.
    UseAccountNumbers(false);
    EXPECT_EQ(Held("Cash:Petty:Drawer")->FullNameWithNumber(), "Cash:Petty:Drawer");
    UseAccountNumbers(true);
    EXPECT_EQ(Held("Cash")->FullNameWithNumber(), "1000 " + kMiddleDot + " Cash");
    EXPECT_EQ(Held("Cash:Petty")->FullNameWithNumber(), "1000 " + kMiddleDot + " Cash:1010 " + kMiddleDot + " Petty");
    // Drawer has an empty number, so its own part is the bare name without a dot, while its
    // ancestors keep theirs.
    EXPECT_EQ(Held("Cash:Petty:Drawer")->FullNameWithNumber(),
              "1000 " + kMiddleDot + " Cash:1010 " + kMiddleDot + " Petty:Drawer");
    // An ancestor the master list does not hold gives its plain name.
    auto orphan = accounts->Add(qbBank, "Box", "Vault:Cash");
    // The list does hold a Cash with number 1000, but at the top level. Ancestors are looked up by
    // their whole path, and "Vault:Cash" is another account, so its part stays plain.
    orphan->Number("7");
    EXPECT_EQ(orphan->FullNameWithNumber(), "Vault:Cash:7 " + kMiddleDot + " Box");
    // The preference is read through the session's company, so without one the call raises an
    // error and does not fall back to the plain name.
    plimbex::session().company = nullptr;
    EXPECT_EQ(RaisedBy([&] { orphan->FullNameWithNumber(); }).number, 91);
}

TEST_F(AccountTest, RollUpBalancesAddsEverySubAccountToAnyDepth) {
    LoadTree();
    // 100 + 10 + 20 + 5 = 135, with Drawer reached through Petty. Petty alone gives 20 + 5 = 25,
    // and Office, having no children, just its own 10.
    EXPECT_EQ(Held("Cash")->RollUpBalances(), qv::Currency::fromRaw(1350000));
    EXPECT_EQ(Held("Cash:Petty")->RollUpBalances(), qv::Currency::fromRaw(250000));
    EXPECT_EQ(Held("Cash:Office")->RollUpBalances(), qv::Currency::fromRaw(100000));
    // A child the company no longer has is an error of the library, not a missing object.
    Held("Cash")->Children()->Add("Cash:Gone", pwListAccounts);
    // The child added above is not in the list, so the roll-up goes on to ask for it. This answer
    // says that it does not exist.
    processor->QueueReply(StatusReply("AccountQueryRs", "500", "The query request has not been fully completed."));
    EXPECT_EQ(RaisedBy([&] { Held("Cash")->RollUpBalances(); }).number, 91);
}

TEST_F(AccountTest, TheOpeningBalanceDateIsGivenAndReadAsText) {
    Account account;
    // An unset date reads as empty text, not as some zero date.
    EXPECT_EQ(account.OpeningBalanceDate(), "");
    // 29 February exists in 2024 but not in 2023. The valid text is accepted in one layout and
    // read back in another, without leading zeros; the invalid one raises and leaves the earlier
    // date in place.
    account.OpeningBalanceDate("2024-02-29");
    EXPECT_EQ(account.OpeningBalanceDate(), "2/29/2024");
    EXPECT_EQ(RaisedBy([&] { account.OpeningBalanceDate("2023-02-29"); }).number, 13);
    EXPECT_EQ(account.OpeningBalanceDate(), "2/29/2024");
    account.LastCheckNumber("101");
    EXPECT_EQ(account.LastCheckNumber(), "101");
}

}  // namespace
