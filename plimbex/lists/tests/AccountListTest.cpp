// What the account list adds to the frame: look-ups by number and by the "number · name" form,
// the query by account type, the hierarchy rebuilt from one reply (also when a filtered reply
// lacks a parent), the keyed add, Add with its parent and sublevel, the commit that keeps keys,
// and the company's default accounts asked through the list.
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// Drives the account list against queued replies and compares the members, errors and request
// texts that result. Helpers build reply XML, and a fixture supplies a master list that most tests
// fill by a query or by adding accounts. Replies have to be queued before the call that consumes
// them, and the processor's record of requests shows whether a call went out at all. The separator
// constant is the UTF-8 form of the middle dot between number and name.
const std::string kDot = "\xC2\xB7";

// The body goes in unescaped, so it has to be well-formed XML already.
std::string QueryRs(const std::string& body, const std::string& code = "0", const std::string& message = "Status OK") {
    return Reply("<AccountQueryRs requestID=\"1\" statusCode=\"" + code + "\" statusSeverity=\"Info\" statusMessage=\"" +
                 message + "\">" + body + "</AccountQueryRs>");
}

// An account as a reply holds it; parentId empty for a top-level account.
std::string AccountRet(const std::string& listId, const std::string& name, const std::string& number = {},
                const std::string& parentId = {}, const std::string& fullName = {}, int sublevel = 0) {
    // Without a fullName the plain name is used, which suits a top-level account; a subaccount has
    // to pass its whole path.
    std::string ret = "<AccountRet><ListID>" + listId + "</ListID><Name>" + name + "</Name><FullName>" +
                      (fullName.empty() ? name : fullName) + "</FullName>";
    // The reference carries a ListID and no name, so a parent's name seen in a test was worked out
    // by the list.
    if (!parentId.empty()) ret += "<ParentRef><ListID>" + parentId + "</ListID></ParentRef>";
    ret += "<Sublevel>" + std::to_string(sublevel) + "</Sublevel><AccountType>Bank</AccountType>";
    if (!number.empty()) ret += "<AccountNumber>" + number + "</AccountNumber>";
    return ret + "</AccountRet>";
}

// Each test gets its own instance of this fixture, so members and errors do not carry over between
// tests.
class AccountList : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Add refuses with 0x800403FD on a list that is not the master collection.
        list.IsMaster(true);
    }
    // Checking (1000) and Savings (2000) under Checking, Petty (1000 as well) at the top.
    void LoadThree() {
        processor->QueueReply(QueryRs(AccountRet("A", "Checking", "1000") + AccountRet("B", "Savings", "2000", "A", "Checking:Savings", 1) +
                                      AccountRet("C", "Petty", "1000")));
        // A failed ASSERT leaves this helper only; the calling test still goes on.
        ASSERT_EQ(list.GetAll(), 3);
    }
    Accounts list;
};

// The order of the attempts matters: the name part is tried as a key first, and the number counts
// only when that fails.
TEST_F(AccountList, ItemFindsByKeyThenByNumberAndHandsBackTheNamePart) {
    LoadThree();
    struct Case {
        std::string key;
        const char* found;      // full name of the member found; nullptr: none
        std::string handedBack;
    };
    // "9 · Checking:Savings" is found although no account is numbered 9, because the name part is
    // a key. "1000 · Savings" is not, since Savings is keyed as "Checking:Savings"; number 1000
    // then picks Checking, which stands ahead of Petty.
    const Case cases[] = {
        {"1000 " + kDot + " Savings", "Checking", "Savings"},              // not a key: the first numbered 1000
        {"9 " + kDot + " Checking:Savings", "Checking:Savings", "Checking:Savings"},
        {"1000 " + kDot + " Nowhere", "Checking", "Nowhere"},              // the first account numbered 1000
        {"2000", "Checking:Savings", "2000"},
        {"PETTY", "Petty", "PETTY"},
        {"3000 " + kDot + " Nowhere", nullptr, "Nowhere"},
        {"1000" + kDot + " x", nullptr, "x"},                              // no blank ahead of the dot: the number is "100"
    };
    for (const auto& c : cases) {
        // A copy, because this overload of Item takes the key by reference and overwrites it with
        // the name part.
        std::string key = c.key;
        auto found = list.Item(key);
        EXPECT_EQ(found ? found->FullName() : std::string("(none)"), c.found ? c.found : "(none)") << c.key;
        EXPECT_EQ(key, c.handedBack) << c.key;
        // The string_view form cannot hand anything back, yet must agree with Item on whether the
        // account exists.
        EXPECT_EQ(list.ItemExists(std::string_view(c.key)), c.found != nullptr) << c.key;
    }
    // A look-up that finds nothing is an ordinary result and records no error.
    EXPECT_EQ(list.Errors()->Count(), 0);
    EXPECT_FALSE(list.ItemExists(4));
    EXPECT_EQ(RaisedBy([&] { list.Item(4); }).number, plimbex::kInvalidProcedureCall);
    // An empty key raises instead of giving null; the exact number is left open here.
    EXPECT_NE(RaisedBy([&] { list.Item(std::string_view("")); }).number, 0);
}

TEST_F(AccountList, ALookUpByNumberOrDisplayFormIsAnsweredFromTheMembers) {
    LoadThree();
    // Counted after loading, so the comparison below covers the look-ups alone.
    const std::size_t sent = processor->requests.size();
    EXPECT_EQ(list.GetByFullName("2000")->FullName(), "Checking:Savings");
    EXPECT_EQ(list.GetByFullName("1000 " + kDot + " Petty")->FullName(), "Petty");
    EXPECT_EQ(processor->requests.size(), sent);
    // Not held: the name part alone is asked for.
    processor->QueueReply(QueryRs(""));
    // The number and the dot are dropped, and the ampersand of the name is escaped in the request.
    EXPECT_EQ(list.GetByFullName("4000 " + kDot + " Loans & Notes"), nullptr);
    EXPECT_EQ(LastBody(), "<AccountQueryRq><FullName>Loans &amp; Notes</FullName></AccountQueryRq>");
    // The empty reply leaves the three loaded members in place.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Errors()->Count(), 0);
}

TEST_F(AccountList, QueriesTextForText) {
    UseSession("2.0");
    // On for the whole table, which shows which queries add the OwnerID element and which, such as
    // the one by account type, leave it out.
    list.IncludeDataExtensions(true);
    struct Case {
        const char* what;
        std::function<void()> query;
        std::string body;
    };
    // The bodies are compared character for character, including the blanks around the equals sign
    // in requestID and its absence from some queries.
    const Case cases[] = {
        {"all, owner tags", [&] { list.GetAll(); },
         "<AccountQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus><OwnerID>0</OwnerID></AccountQueryRq>"},
        {"active, 5", [&] { list.GetActive(5); },
         "<AccountQueryRq requestID = \"1\"><MaxReturned>5</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus>"
         "<OwnerID>0</OwnerID></AccountQueryRq>"},
        {"full name, owner tags", [&] { list.GetByFullName("Bank"); },
         "<AccountQueryRq><FullName>Bank</FullName><OwnerID>0</OwnerID></AccountQueryRq>"},
        {"ListID, never owner tags", [&] { list.GetByListID("X-1"); },
         "<AccountQueryRq requestID = \"1\"><ListID>X-1</ListID></AccountQueryRq>"},
        {"bank type", [&] { list.GetByAccountType(qbBank); },
         "<AccountQueryRq><AccountType>Bank</AccountType></AccountQueryRq>"},
        {"other expense, 3", [&] { list.GetByAccountType(qbOtherExpense, 3); },
         "<AccountQueryRq><MaxReturned>3</MaxReturned><AccountType>OtherExpense</AccountType></AccountQueryRq>"},
        {"date span", [&] { list.GetByDateSpan(*qv::DateValue::fromParts(2024, 1, 2), ModConvertDtypes::NullDate()); },
         "<AccountQueryRq><ActiveStatus>All</ActiveStatus><FromModifiedDate>2024-01-02T00:00:00</FromModifiedDate>"
         "<ToModifiedDate>None</ToModifiedDate></AccountQueryRq>"},
    };
    for (const auto& c : cases) {
        // Each query sends one request, so each needs a reply of its own.
        processor->QueueReply(QueryRs(""));
        c.query();
        EXPECT_EQ(LastBody(), c.body) << c.what;
    }
    const std::size_t sent = processor->requests.size();
    // The type is refused before a request is built into traffic: the count below stays the same.
    EXPECT_EQ(RaisedBy([&] { list.GetByAccountType(static_cast<qbEnumAccountType>(17)); }).number,
              comNumber(0x800403EF));
    EXPECT_EQ(processor->requests.size(), sent);
}

// Three levels in one reply, parents ahead of their children, with the links between them given by
// ListID.
TEST_F(AccountList, AReplyRebuildsEveryParentAndLinksTheChildren) {
    processor->QueueReply(QueryRs(AccountRet("A", "Assets") + AccountRet("B", "Bank", "", "A", "Assets:Bank", 1) +
                                  AccountRet("C", "Cash", "", "B", "Assets:Bank:Cash", 2)));
    ASSERT_EQ(list.GetAll(), 3);
    // Looked up in lower case to show that keys ignore case.
    auto cash = list.Item(std::string_view("assets:bank:cash"));
    EXPECT_EQ(cash->Parent(), "Assets:Bank");
    EXPECT_EQ(list.Item(3), cash);  // reply order
    auto children = list.Item(std::string_view("Assets:Bank"))->Children();
    // An ASSERT, so that Item(1) below is not reached without a child.
    ASSERT_EQ(children->Count(), 1);
    EXPECT_EQ(children->Item(1)->FullName(), "Assets:Bank:Cash");
    EXPECT_EQ(children->Item(1)->List(), pwListAccounts);
    // Assets counts Bank alone: Cash is a grandchild and belongs to Bank's children.
    EXPECT_EQ(list.Item(1)->Children()->Count(), 1);
}

TEST_F(AccountList, ASubaccountWhoseParentIsNotInTheReplyTakesItsParentFromItsFullName) {
    // The first load gives ListID A to Checking, and the next reply names A as Bank's parent
    // without containing it. A leftover from the first load could thus wrongly yield
    // "Checking:Bank".
    LoadThree();
    // A name filter returns Cash and its parent Bank, not the top account Assets; X's parent is
    // named nowhere but in its own full name; Y and Z name each other.
    processor->QueueReply(QueryRs(AccountRet("B", "Bank", "", "A", "Assets:Bank", 1) +
                                  AccountRet("C", "Cash", "", "B", "Assets:Bank:Cash", 2) +
                                  AccountRet("X", "Lone", "", "Q", "Other:Lone", 1) + AccountRet("Y", "Y", "", "Z", "Z:Y", 1) +
                                  AccountRet("Z", "Z", "", "Y", "Y:Z", 1)));
    // Five, not eight: the reply replaces the members loaded before.
    ASSERT_EQ(list.GetByNameMatch("a", qbMatchContains), 5);
    EXPECT_EQ(list.Errors()->Count(), 0);
    EXPECT_EQ(list.Item(1)->FullName(), "Assets:Bank");
    EXPECT_EQ(list.Item(2)->FullName(), "Assets:Bank:Cash");
    EXPECT_EQ(list.Item(3)->FullName(), "Other:Lone");
    EXPECT_EQ(list.Item(1)->Children()->Count(), 1);
    // Following parents from Y leads to Z and back to Y, so the list must come to an end on such a
    // loop and still key both by their full names.
    EXPECT_TRUE(list.ItemExists(std::string_view("Z:Y")));
    EXPECT_TRUE(list.ItemExists(std::string_view("Y:Z")));
}

TEST_F(AccountList, TheKeyedAddPassesOverTheSameKeyAndRefusesAnotherCase) {
    // Builds a new object on each call, so equal keys below come from different accounts.
    auto read = [](const char* name) {
        auto account = std::make_shared<Account>();
        account->FromDom(Element(AccountRet("L", name)).node());
        return account;
    };
    EXPECT_EQ(list.AddAccount(read("Cash")), 1);
    // The result is the number added: 0 for a key already held in the same spelling, with no
    // exception.
    EXPECT_EQ(list.AddAccount(read("Cash")), 0);
    // "CASH" collides with "Cash" because keys ignore case, but the spelling differs, so it is
    // refused rather than passed over.
    EXPECT_EQ(RaisedBy([&] { list.AddObject(read("CASH")); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(list.Count(), 1);
}

// Parents are given by full name and have to be added first for their children to be linked to
// them.
TEST_F(AccountList, AddKeysByFullNameWithTheParentsSublevelAndLinksAHeldParent) {
    auto assets = list.Add(qbBank, "Assets");
    auto bank = list.Add(qbBank, "Bank", "Assets");
    auto petty = list.Add(qbBank, "Petty", "Assets:Bank", "", "", true, "1010");
    // Bank lies at level 1 under Assets, so Petty gets 1 + 1 = 2.
    EXPECT_EQ(petty->Sublevel(), 2);
    EXPECT_EQ(list.Item(std::string_view("ASSETS:BANK:PETTY")), petty);
    EXPECT_EQ(petty->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(petty->NameWithNumber(), "1010 " + kDot + " Petty");
    EXPECT_EQ(bank->NameWithNumber(), "Bank");
    // Petty is linked to Bank, so Assets still has one child.
    ASSERT_EQ(assets->Children()->Count(), 1);
    EXPECT_EQ(assets->Children()->Item(1)->FullName(), "Assets:Bank");
    // The key would be "Assets:Bank:petty", equal to the held one but for case; the refused
    // account is not left in the list.
    EXPECT_EQ(RaisedBy([&] { list.Add(qbBank, "petty", "Assets:Bank"); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(list.Count(), 3);
    // Add clears the errors first, also on an instance that then refuses.
    Accounts own;
    // This list was not made a master, so Add refuses; the earlier error must be gone all the
    // same.
    own.Errors()->Add(1, "", "earlier");
    EXPECT_EQ(RaisedBy([&] { own.Add(qbBank, "X"); }).number, comNumber(0x800403FD));
    EXPECT_EQ(own.Errors()->Count(), 0);
}

TEST_F(AccountList, AnOpeningBalanceIsSentWithItsDateOnlyWhenAboveZero) {
    list.Add(qbBank, "Zero");
    // The raw currency value counts ten-thousandths: 1234500 is 123.45.
    list.Add(qbEquity, "Opening", "", "12-34", "Start", true, "3000", qv::Currency::fromRaw(1234500),
             *qv::DateValue::fromParts(2024, 3, 1));
    processor->QueueReply(StatusReply("AccountAddRs", "0", "OK"));
    plimbex::session().errorMode = false;
    list.Commit();
    // Empty texts still go out as empty elements, while a balance of 0 drops both the balance and
    // its date. The request IDs 1 and 2 are the places of the accounts in the list.
    EXPECT_EQ(LastBody(),
              "<AccountAddRq requestID = \"1\"><AccountAdd><Name>Zero</Name><IsActive>1</IsActive><AccountType>Bank"
              "</AccountType><AccountNumber></AccountNumber><BankNumber></BankNumber><Desc></Desc></AccountAdd>"
              "</AccountAddRq><AccountAddRq requestID = \"2\"><AccountAdd><Name>Opening</Name><IsActive>1</IsActive>"
              "<AccountType>Equity</AccountType><AccountNumber>3000</AccountNumber><BankNumber>12-34</BankNumber>"
              "<Desc>Start</Desc><OpenBalance>123.45</OpenBalance><OpenBalanceDate>2024-03-01</OpenBalanceDate>"
              "</AccountAdd></AccountAddRq>");
}

// The request ID is the member's place, which is how a reply finds its way back to the right
// account.
TEST_F(AccountList, CommitSendsOnlyTheNewUnderTheirPlacesAndKeepsTheirKeys) {
    processor->QueueReply(QueryRs(AccountRet("A", "Checking")));
    list.GetAll();
    // Nothing New: nothing is sent.
    EXPECT_EQ(list.Commit(), 0);
    // The one request is the query from GetAll.
    EXPECT_EQ(processor->requests.size(), 1u);
    // Rent takes place 2 and Fees place 3, behind the loaded Checking.
    auto rent = list.Add(qbExpense, "Rent");
    auto fees = list.Add(qbExpense, "Fees");
    // The replies come in reverse order, so matching them by sequence would give Rent the refusal
    // meant for Fees.
    processor->QueueReply(Reply(
        "<AccountAddRs requestID=\"3\" statusCode=\"3100\" statusSeverity=\"Error\" statusMessage=\"in use\"/>"
        "<AccountAddRs requestID=\"2\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">"
        "<AccountRet><ListID>R</ListID><Name>Rent</Name><FullName>Rent</FullName></AccountRet></AccountAddRs>"));
    plimbex::session().errorMode = false;
    EXPECT_EQ(list.Commit(), 1);
    EXPECT_NE(LastBody().find("<AccountAddRq requestID = \"2\">"), std::string::npos);
    EXPECT_NE(LastBody().find("<AccountAddRq requestID = \"3\">"), std::string::npos);
    EXPECT_EQ(rent->ObjectState(), pwObjectStateClean);
    // A committed account keeps its place in the list.
    EXPECT_EQ(list.Item(2), rent);
    // The refused account stays New and can go into a later commit.
    EXPECT_EQ(fees->ObjectState(), pwObjectStateNew);
    // Status 3100 is turned into an error on the Name field of the account itself; the list below
    // receives only a pointer to it under the account's key.
    EXPECT_EQ(ErrorLines(*fees->Errors()),
              std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
    EXPECT_EQ(ErrorLines(*list.Errors()),
              std::vector<std::string>{"800403FA|Fees|Indicated object failed commit.  Check object's errors for details."});
}

TEST_F(AccountList, TheLetsChangeOnlyANewAccount) {
    LoadThree();
    auto checking = std::dynamic_pointer_cast<Account>(list.Item(1));
    // Each change is wrapped in its own function, so one that raises does not keep the next from
    // being tried.
    const std::function<void()> lets[] = {
        [&] { checking->Number("1"); }, [&] { checking->BankNumber("1"); }, [&] { checking->Description("d"); },
        [&] { checking->AccountType(qbIncome); }, [&] { checking->OpeningBalance(qv::Currency::fromRaw(1)); },
        [&] { checking->OpeningBalanceDate("2024-01-01"); }};
    for (const auto& let : lets) {
        Raised raised = RaisedBy(let);
        EXPECT_EQ(raised.number, comNumber(0x800403EA));
        EXPECT_EQ(raised.source, "Account");
    }
    // The refused change left the number as loaded.
    EXPECT_EQ(checking->Number(), "1000");
    // IsActive is outside the guard: it does not raise on a loaded account, and the state stays
    // Clean.
    checking->IsActive(false);
    EXPECT_EQ(checking->ObjectState(), pwObjectStateClean);
}

TEST_F(AccountList, TheCompanysDefaultAccountIsAskedByTypeOnceWhenFound) {
    Company company;
    // Two accounts match the type; the first in the reply becomes the default.
    processor->QueueReply(QueryRs(AccountRet("1", "Receivables") + AccountRet("2", "Other")));
    EXPECT_EQ(company.DefaultARAccount(), "Receivables");
    EXPECT_EQ(company.DefaultARAccount(), "Receivables");
    // The second call was answered from the remembered name.
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(LastBody(), "<AccountQueryRq><AccountType>AccountsReceivable</AccountType></AccountQueryRq>");
    // Not found: asked again next time. The master list is not touched.
    processor->QueueReply(QueryRs(""));
    // Two empty replies, because a miss is not remembered and both calls send a request: 1 + 2
    // gives the 3 checked below.
    processor->QueueReply(QueryRs(""));
    EXPECT_EQ(company.DefaultBankAccount(), "");
    EXPECT_EQ(company.DefaultBankAccount(), "");
    EXPECT_EQ(processor->requests.size(), 3u);
    // The look-ups leave the company's own account list empty.
    EXPECT_EQ(company.Accounts()->Count(), 0);
    EXPECT_TRUE(company.Accounts()->IsMasterCollection());
}

}  // namespace
