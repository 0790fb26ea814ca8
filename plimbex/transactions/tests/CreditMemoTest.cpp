// The credit memo: its add and modify requests, its customer and terms, the template it takes in
// any state, its key, and its checks.
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/CreditMemo.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

class CreditMemoTest : public InvoiceTest {
protected:
    std::shared_ptr<::CreditMemo> Read(const std::string& children) {
        auto memo = std::make_shared<::CreditMemo>();
        Element element("<CreditMemoRet><TxnID>M-1</TxnID><EditSequence>4</EditSequence>" + children +
                        "<CreditMemoLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "<Amount>40.00</Amount></CreditMemoLineRet></CreditMemoRet>");
        memo->FromDom(element.node());
        return memo;
    }
};

const char* const kEmptyAddresses =
    "<BillAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>ADDR5<City></City><State></State>"
    "<PostalCode></PostalCode><Country></Country></BillAddress><ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3>"
    "</Addr3><Addr4></Addr4>ADDR5<City></City><State></State><PostalCode></PostalCode><Country></Country>"
    "</ShipAddress>";

std::string Addresses(bool line5, const std::string& state = "State") {
    std::string text = kEmptyAddresses;
    for (auto at = text.find("ADDR5"); at != std::string::npos; at = text.find("ADDR5"))
        text.replace(at, 5, line5 ? "<Addr5></Addr5>" : "");
    for (auto at = text.find("State>"); at != std::string::npos; at = text.find("State>", at + state.size()))
        text.replace(at, 5, state);
    return text;
}

struct CreditMemoDocumentCase {
    const char* name;
    const char* version;
    bool loaded;
    std::string expected;
};

class CreditMemoDocuments : public CreditMemoTest, public ::testing::WithParamInterface<CreditMemoDocumentCase> {};

TEST_P(CreditMemoDocuments, TheRequestsAreExactAtEachGate) {
    const CreditMemoDocumentCase& c = GetParam();
    UseSession(c.version);
    if (c.loaded) {
        auto memo = Read("<CustomerRef><FullName>Bare</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate>");
        memo->Memo("Returned");
        EXPECT_EQ(ModRequest(*memo), c.expected);
    } else {
        ::CreditMemo memo;
        memo.Customer("Bare");
        memo.TxnDate(Day(2006, 1, 3));
        memo.SalesTaxItem("State");
        memo.Memo("Returned");
        EXPECT_EQ(AddRequest(memo), c.expected);
    }
}

const std::string kAddTail = "<IsPending>0</IsPending><PONumber></PONumber><FOB></FOB>";
const std::string kReturnedMemo = "<Memo>Returned</Memo><IsToBePrinted>0</IsToBePrinted>";

std::string AddCreditMemo(const std::string& body) {
    return "<CreditMemoAddRq requestID = \"1\"><CreditMemoAdd><CustomerRef><FullName>Bare</FullName></CustomerRef>"
           "<TxnDate>2006-01-03</TxnDate>" + body + "</CreditMemoAdd></CreditMemoAddRq>";
}

std::string Mod(const std::string& afterAccount, const std::string& body) {
    return "<CreditMemoModRq requestID = \"1\"><CreditMemoMod><TxnID>M-1</TxnID><EditSequence>4</EditSequence>"
           "<CustomerRef><FullName>Bare</FullName></CustomerRef>" + afterAccount + "<TxnDate>2006-01-03</TxnDate>" +
           body + "<CreditMemoLineMod><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef><Desc>"
           "</Desc><Rate>0000000.00000</Rate><Amount>40.00</Amount>LINETAIL</CreditMemoLineMod></CreditMemoMod>"
           "</CreditMemoModRq>";
}

std::string WithLineTail(std::string text, const std::string& tail) {
    text.replace(text.find("LINETAIL"), 8, tail);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Gates, CreditMemoDocuments,
    ::testing::Values(
        CreditMemoDocumentCase{"Add20", "2.0", false, AddCreditMemo(Addresses(false) + kAddTail + kTaxItem + kReturnedMemo)},
        CreditMemoDocumentCase{"Add60", "6.0", false,
                     AddCreditMemo(Addresses(true) + kAddTail + kTaxItem + kReturnedMemo + "<IsToBeEmailed>0</IsToBeEmailed><Other></Other>")},
        CreditMemoDocumentCase{"AddCA30", "CA3.0", false, AddCreditMemo(Addresses(false, "Province") + kAddTail + kReturnedMemo)},
        CreditMemoDocumentCase{"Mod21", "2.1", true, WithLineTail(Mod("", Addresses(false) + kAddTail + kReturnedMemo), "")},
        CreditMemoDocumentCase{"Mod30", "3.0", true,
                     WithLineTail(Mod("<TemplateRef><FullName></FullName></TemplateRef>", Addresses(false) + kAddTail + kReturnedMemo), "")},
        CreditMemoDocumentCase{"Mod60", "6.0", true,
                     WithLineTail(Mod("<TemplateRef><FullName></FullName></TemplateRef>",
                                      Addresses(true) + kAddTail + kReturnedMemo + "<IsToBeEmailed>0</IsToBeEmailed><Other></Other>"),
                                  "<Other1></Other1><Other2></Other2>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditMemoTest, TheCustomerBringsTermsAndCodesInEveryEditionButNoDates) {
    UseSession("CA3.0");
    ::CreditMemo memo;
    EXPECT_EQ(memo.SalesTaxCode(), "");
    memo.Customer("Ann & Co");
    EXPECT_EQ(memo.Terms(), "Net30");
    EXPECT_EQ(memo.SalesTaxCode(), "Non");
    EXPECT_EQ(memo.SalesTaxItem(), "City");
    EXPECT_EQ(memo.CDNCustomerTaxCode(), "");
    EXPECT_EQ(memo.DueDate(), ModConvertDtypes::NullDate());
    memo.Terms("");
    EXPECT_EQ(memo.Terms(), "Net30");
}

TEST_F(CreditMemoTest, ACustomerWhoseTermsAreGoneIsKeptAndTheRestIsNotTaken) {
    FileCustomer("<CustomerRet><ListID>C-4</ListID><Name>Lost</Name><FullName>Lost</FullName><TermsRef><FullName>Gone"
                 "</FullName></TermsRef><SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef><BillAddress><Addr1>"
                 "9 Elm</Addr1></BillAddress></CustomerRet>");
    ::CreditMemo memo;
    QueueNotFound("TermsQueryRs");
    Raised raised = RaisedBy([&] { memo.Customer("Lost"); });
    EXPECT_EQ(raised.number, comNumber(0x800407D4));
    EXPECT_EQ(raised.source, "Plimbex:CreditMemo");
    EXPECT_EQ(memo.Customer(), "Lost");
    EXPECT_EQ(memo.SalesTaxCode(), "");
    EXPECT_EQ(memo.BillTo()->Line1(), "");
}

TEST_F(CreditMemoTest, TheTemplateIsTakenInAnyStateAndTheKeyFallsBackToTheTxnId) {
    UseSession("2.0");
    auto memo = Read("");
    memo->Template("Plain");
    EXPECT_EQ(memo->Template(), "Plain");
    EXPECT_EQ(memo->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(memo->CollectionKey(), "M-1");
    ::CreditMemo added;
    added.SetTxnId("7CreditMemo");
    EXPECT_EQ(added.CollectionKey(), "7CreditMemo");
    Element reply("<CreditMemoRet><TxnID>M-9</TxnID><CreditMemoLineRet/></CreditMemoRet>");
    added.FromDom(reply.node());
    EXPECT_EQ(added.TxnId(), "M-9");
    EXPECT_EQ(added.CollectionKey(), "7CreditMemo");
}

TEST_F(CreditMemoTest, ARefusedAccountLeavesALoadedCreditMemoClean) {
    UseSession("2.1");
    auto memo = Read("");
    EXPECT_EQ(RaisedBy([&] { memo->ARAccount(""); }).number, comNumber(0x800407E3));
    EXPECT_EQ(RaisedBy([&] { memo->ARAccount("Freight"); }).number, comNumber(0x800407E4));
    EXPECT_EQ(memo->ObjectState(), pwObjectStateClean);
    memo->ARAccount("Receivables");
    EXPECT_EQ(memo->ObjectState(), pwObjectStateDirty);
}

TEST_F(CreditMemoTest, ValidationKeepsOnlyLinesWithAnItem) {
    ::CreditMemo memo;
    EXPECT_FALSE(memo.Validate());
    EXPECT_EQ(ErrorLines(*memo.Errors()),
              (std::vector<std::string>{"800407E2|Customer|Invalid customer specified",
                                        "800407E6|0|Transactions must have at least one line item"}));
    memo.Customer("Bare");
    memo.ItemLines()->Add("Consult");
    memo.ItemLines()->Add("", 0.0f, "a note");
    EXPECT_TRUE(memo.Validate());
    EXPECT_EQ(memo.ItemLines()->Count(), 1);
}

TEST_F(CreditMemoTest, TheImageWritesLinkedTransactionsBeforeLinesAndNoCreditRemaining) {
    auto memo = Read("<CreditRemaining>12.00</CreditRemaining><LinkedTxn><TxnID>P-1</TxnID><TxnType>Invoice</TxnType>"
                     "</LinkedTxn>");
    EXPECT_EQ(memo->CreditRemaining(), Cents(1200));
    EXPECT_EQ(memo->LinkedTxns()->Count(), 1);
    const std::string image = RetResponse(*memo);
    EXPECT_EQ(image.find("CreditRemaining"), std::string::npos);
    EXPECT_LT(image.find("<LinkedTxn>"), image.find("<CreditMemoLineRet>"));
    EXPECT_FALSE(memo->SaveDataExtensions("M-1"));
}

}  // namespace
}  // namespace plimbex::test
