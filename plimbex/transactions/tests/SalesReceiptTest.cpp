// The sales receipt: its add request at each gate, the modify it refuses, what a saved receipt
// still takes, its customer and its answer to a line asking for a tax item the header holds.
#include "plimbex/transactions/SalesReceipt.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Adds to the invoice fixture a way to get a receipt that counts as saved, because it comes from a
// reply instead of from lets.
class SalesReceiptTest : public InvoiceTest {
protected:
    // Splices the given elements between the edit sequence and one fixed Consult line, so they
    // must be well-formed header elements. An empty string gives the smallest saved receipt.
    std::shared_ptr<::SalesReceipt> Read(const std::string& children) {
        auto receipt = std::make_shared<::SalesReceipt>();
        Element element("<SalesReceiptRet><TxnID>R-1</TxnID><EditSequence>4</EditSequence>" + children +
                        "<SalesReceiptLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "</SalesReceiptLineRet></SalesReceiptRet>");
        receipt->FromDom(element.node());
        return receipt;
    }
};

// A receipt with the fields the collection's Add sets.
std::shared_ptr<::SalesReceipt> FilledReceipt() {
    auto receipt = std::make_shared<::SalesReceipt>();
    // The customer goes first because its let replaces the tax item. Called after SalesTaxItem,
    // Customer("Bare") would empty "State", as the customer test below shows.
    receipt->Customer("Bare");
    receipt->CheckNumber("1203");
    receipt->DepositToAccount("Undeposited Funds");
    receipt->PaymentMethod("Check");
    receipt->TxnDate(InvoiceTest::Day(2006, 1, 3));
    receipt->Memo("Paid & done");
    receipt->SalesTaxItem("State");
    // The choice follows the session in force now, so UseSession must run before the receipt is
    // filled. A non-US session takes the CDN code and any other takes the plain one.
    if (session().isNonUS) receipt->CDNCustomerTaxCode("GST");
    else receipt->SalesTaxCode("Tax");
    return receipt;
}

// One gate and the whole document expected there. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct SalesReceiptDocumentCase {
    const char* name;
    const char* version;
    bool defaultTaxItem;
    std::string expected;
};

class SalesReceiptAddDocuments : public SalesReceiptTest, public ::testing::WithParamInterface<SalesReceiptDocumentCase> {};

TEST_P(SalesReceiptAddDocuments, TheAddRequestIsExactAtEachGate) {
    const SalesReceiptDocumentCase& c = GetParam();
    UseSession(c.version);
    // The empty name takes away the company's default tax item. The receipt still lets "State",
    // yet the document expected in this case has no tax item element.
    if (!c.defaultTaxItem) UsePreferences("<DefaultItemSalesTaxRef><FullName></FullName></DefaultItemSalesTaxRef>");
    // The comparison is of whole strings, so a change in element order or spacing fails as surely
    // as a missing element.
    EXPECT_EQ(AddRequest(*FilledReceipt()), c.expected);
}

// Builds the billing and shipping blocks from the same text, with every element empty. The state
// argument names the region element: Addresses("Province", false) gives Addr1 to Addr4, City,
// Province, PostalCode and Country in both blocks.
std::string Addresses(const char* state, bool line5) {
    std::string address = std::string("<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>") +
                          (line5 ? "<Addr5></Addr5>" : "") + "<City></City><" + state + "></" + state +
                          "><PostalCode></PostalCode><Country></Country>";
    return "<BillAddress>" + address + "</BillAddress><ShipAddress>" + address + "</ShipAddress>";
}

// Wraps the part that varies by gate in the request, customer and date that all the cases share.
std::string AddSalesReceipt(const std::string& body) {
    return "<SalesReceiptAddRq requestID = \"1\"><SalesReceiptAdd><CustomerRef><FullName>Bare</FullName></CustomerRef>"
           "<TxnDate>2006-01-03</TxnDate>" + body + "</SalesReceiptAdd></SalesReceiptAddRq>";
}

// The expected text is cut into pieces where gated elements can come between: the tax item follows
// this one, and the e-mail flag follows the memo.
const std::string kPayment = "<IsPending>0</IsPending><CheckNumber>1203</CheckNumber><PaymentMethodRef><FullName>Check"
                             "</FullName></PaymentMethodRef><FOB></FOB>";
const std::string kReceiptMemo = "<Memo>Paid &amp; done</Memo><IsToBePrinted>0</IsToBePrinted>";
const std::string kDeposit = "<DepositToAccountRef><FullName>Undeposited Funds</FullName></DepositToAccountRef>";

// At 6.0 the document gains Addr5, IsToBeEmailed and Other. The region element is State, Province
// or County by edition, the two non-US rows carry the CDN code in place of the US one, and the AU
// row alone ends with AmountIncludesVAT.
INSTANTIATE_TEST_SUITE_P(
    Gates, SalesReceiptAddDocuments,
    ::testing::Values(
        SalesReceiptDocumentCase{"US20", "2.0", true, AddSalesReceipt(Addresses("State", false) + kPayment + kTaxItem + kReceiptMemo + kUSCode + kDeposit)},
        SalesReceiptDocumentCase{"US60", "6.0", true,
                     AddSalesReceipt(Addresses("State", true) + kPayment + kTaxItem + kReceiptMemo + "<IsToBeEmailed>0</IsToBeEmailed>" +
                         kUSCode + kDeposit + "<Other></Other>")},
        SalesReceiptDocumentCase{"US60WithoutDefaultTaxItem", "6.0", false,
                     AddSalesReceipt(Addresses("State", true) + kPayment + kReceiptMemo + "<IsToBeEmailed>0</IsToBeEmailed>" + kUSCode +
                         kDeposit + "<Other></Other>")},
        SalesReceiptDocumentCase{"CA30", "CA3.0", true, AddSalesReceipt(Addresses("Province", false) + kPayment + kTaxItem + kReceiptMemo + kCDNCode + kDeposit)},
        SalesReceiptDocumentCase{"AU50", "AU5.0", true,
                     AddSalesReceipt(Addresses("County", false) + kPayment + kTaxItem + kReceiptMemo + kCDNCode + kDeposit +
                         "<AmountIncludesVAT>0</AmountIncludesVAT>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesReceiptTest, ANewReceiptTakesNoPreferencesAndItsImageWritesEmptyDates) {
    ::SalesReceipt receipt;
    EXPECT_EQ(receipt.SalesTaxCode(), "");
    EXPECT_EQ(receipt.SalesTaxItem(), "");
    EXPECT_EQ(receipt.FOB(), "");
    // The transaction date starts as today, while the other dates start as null and are written as
    // the word None. The image has no customer, tax item or payment method element, since those
    // are empty.
    EXPECT_EQ(RetResponse(receipt),
              "<SalesReceiptQueryRs requestID = \"1\"><SalesReceiptRet><TxnID></TxnID><TimeCreated>None</TimeCreated>"
              "<TimeModified>None</TimeModified><EditSequence></EditSequence><TxnNumber>0</TxnNumber><TxnDate>" +
                  ModConvertDtypes::DateToStr(qv::DateValue::today()) + "</TxnDate><RefNumber></RefNumber>" +
                  Addresses("State", true) +
                  "<IsPending>0</IsPending><CheckNumber></CheckNumber><DueDate>None</DueDate><ShipDate>None</ShipDate>"
                  "<FOB></FOB><Subtotal>0.00</Subtotal><SalesTaxPercentage>0.00</SalesTaxPercentage><SalesTaxTotal>0.00"
                  "</SalesTaxTotal><TotalAmount>0.00</TotalAmount><Memo></Memo><IsToBePrinted>0</IsToBePrinted>"
                  "</SalesReceiptRet></SalesReceiptQueryRs>");
}

TEST_F(SalesReceiptTest, TheCustomerBringsItsSalesTaxCodesInEveryEdition) {
    UseSession("CA3.0");
    ::SalesReceipt receipt;
    // This customer brings a tax code, a tax item and an address. The CDN code stays empty even in
    // a Canadian session, so it has to be let separately.
    receipt.Customer("Ann & Co");
    EXPECT_EQ(receipt.SalesTaxCode(), "Non");
    EXPECT_EQ(receipt.SalesTaxItem(), "City");
    EXPECT_EQ(receipt.CDNCustomerTaxCode(), "");
    EXPECT_EQ(receipt.BillTo()->Line1(), "1 Main St");
    // A customer without a tax item clears the one left by the customer before, and its percentage
    // with it, so no stale rate is carried over.
    receipt.Customer("Bare");
    EXPECT_EQ(receipt.SalesTaxItem(), "");
    EXPECT_EQ(receipt.SalesTaxPercentage(), Cents(0));
}

// One let on a saved receipt, with the error number it raises, where 0 means none, and the object
// state it leaves.
struct SavedCase {
    const char* name;
    std::function<void(::SalesReceipt&)> let;
    std::uint32_t number;
    pwEnumObjectState after;
};

class SavedReceipts : public SalesReceiptTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedReceipts, ASavedReceiptTakesOnlyItsFreeFields) {
    const SavedCase& c = GetParam();
    UseSession("6.0");
    auto receipt = Read("<Memo>old</Memo>");
    Raised raised = RaisedBy([&] { c.let(*receipt); });
    // Zero is compared as it is, because only a real error code goes through comNumber.
    EXPECT_EQ(raised.number, c.number == 0 ? 0 : comNumber(c.number));
    if (c.number == 0x800403EA) {
        EXPECT_EQ(raised.source, "SalesReceipt");
    }
    EXPECT_EQ(receipt->ObjectState(), c.after);
    // Holds in every case: the refused memo let must not store its value, and the lets that are
    // taken must not touch the memo.
    EXPECT_EQ(receipt->Memo(), "old");
}


// Being taken and marking the receipt are separate things: DepositToAccount raises nothing but
// leaves the state Clean, while the last two make it Dirty. AmountIncludesVAT is taken in this US
// session too, although only the AU document above writes it.
INSTANTIATE_TEST_SUITE_P(
    Receipt, SavedReceipts,
    ::testing::Values(SavedCase{"Memo", [](::SalesReceipt& r) { r.Memo("new"); }, 0x800403EA, Clean},
                      SavedCase{"Customer", [](::SalesReceipt& r) { r.Customer("Bare"); }, 0x800403EA, Clean},
                      SavedCase{"TaxCode", [](::SalesReceipt& r) { r.SalesTaxCode("Gone"); }, 0x800403EA, Clean},
                      SavedCase{"CheckNumber", [](::SalesReceipt& r) { r.CheckNumber("9"); }, 0x800403EA, Clean},
                      SavedCase{"DepositToAccount", [](::SalesReceipt& r) { r.DepositToAccount("Bank"); }, 0, Clean},
                      SavedCase{"IsToBeEmailed", [](::SalesReceipt& r) { r.IsToBeEmailed(true); }, 0, Dirty},
                      SavedCase{"AmountIncludesVAT", [](::SalesReceipt& r) { r.AmountIncludesVAT(true); }, 0, Dirty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesReceiptTest, ItsModifyRequestIsRefused) {
    auto receipt = Read("");
    // Makes the receipt Dirty first, so the refusal is shown for a receipt that does have a
    // change. Building the request raises a number and source of its own, different from those of
    // a refused field.
    receipt->IsToBeEmailed(true);
    Raised raised = RaisedBy([&] { ModRequest(*receipt); });
    EXPECT_EQ(raised.number, comNumber(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: SalesReceipt");
    EXPECT_EQ(raised.text, "ModRq not supported");
}

TEST_F(SalesReceiptTest, ALineRefusesATaxItemTheHeaderHoldsAndTotalStaysAsRead) {
    ::SalesReceipt receipt;
    receipt.SalesTaxCode("Tax");
    receipt.SalesTaxItem("Both");
    auto line = receipt.ItemLines()->Add("Consult");
    // Consult brings 40.00, and the 3.00 of tax below is 7.5 percent of it.
    EXPECT_EQ(receipt.Subtotal(), Cents(4000));
    EXPECT_EQ(receipt.SalesTaxTotal(), Cents(300));
    // The total is not worked out from the subtotal and tax; 43.00 never appears here.
    EXPECT_EQ(receipt.Total(), Cents(0));
    // The header's item "Both" already covers City, so the line raises and keeps its former item.
    Raised raised = RaisedBy([&] { line->Item("City"); });
    EXPECT_EQ(raised.number, comNumber(0x800407E0));
    EXPECT_EQ(line->Item(), "Consult");
}

}  // namespace
}  // namespace plimbex::test
