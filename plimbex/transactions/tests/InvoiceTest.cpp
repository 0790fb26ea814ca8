// The invoice: the defaults it takes, its customer, terms, tax and account lets, its totals,
// change gates, checks, line events and its offline export.
#include "plimbex/core/ComError.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/DataExtension.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

#include "platform/testing/TempFolder.h"

#include <fstream>
#include <sstream>

namespace plimbex::test {
namespace {

// Deliberately small. It has no account, tax code, tax item or dates, so tests that load it can
// tell what the preferences fill in, and can expect an empty ARAccount.
const char* const kRet =
    "<InvoiceRet><TxnID>T-9</TxnID><EditSequence>77</EditSequence><CustomerRef><ListID>C-3</ListID><FullName>Bare"
    "</FullName></CustomerRef><Memo>old</Memo><InvoiceLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult"
    "</FullName></ItemRef><Amount>40.00</Amount></InvoiceLineRet></InvoiceRet>";

TEST_F(InvoiceTest, ANewInvoiceTakesTheCompanyPreferences) {
    ::Invoice invoice;
    const qv::DateValue today = qv::DateValue::today();
    EXPECT_EQ(invoice.TxnDate(), today);
    // With no terms yet, the due date is simply the current day.
    EXPECT_EQ(invoice.DueDate(), today);
    EXPECT_EQ(invoice.ShipDate(), today);
    EXPECT_EQ(invoice.SalesTaxCode(), "Tax");
    EXPECT_TRUE(invoice.TaxCodeIsTaxable());
    EXPECT_EQ(invoice.SalesTaxItem(), "State");
    // A percentage is held in the same type as money, so 5.00 percent is Cents(500).
    EXPECT_EQ(invoice.SalesTaxPercentage(), Cents(500));
    EXPECT_EQ(invoice.FOB(), "Dock");
    EXPECT_EQ(invoice.ShipMethod(), "UPS");
    EXPECT_TRUE(invoice.IsToBePrinted());
    EXPECT_EQ(invoice.ObjectState(), pwObjectStateNew);
    EXPECT_EQ(invoice.ObjectType(), pwObjectTypeInvoice);
}

TEST_F(InvoiceTest, APreferenceTheCompanyNoLongerHasLeavesTheFieldEmpty) {
    UsePreferences("<DefaultTaxableSalesTaxCodeRef><FullName>Gone</FullName></DefaultTaxableSalesTaxCodeRef>");
    // A name the company does not hold causes a query, so the answer must be queued before Read
    // makes the invoice.
    QueueNotFound("SalesTaxCodeQueryRs");
    auto invoice = Read(kRet);
    // A preference that cannot be found blanks its own field and does not fail the load. The tax
    // item beside it and the memo from the reply are still filled.
    EXPECT_EQ(invoice->SalesTaxCode(), "");
    EXPECT_EQ(invoice->SalesTaxItem(), "State");
    EXPECT_EQ(invoice->Memo(), "old");
}

TEST_F(InvoiceTest, TheCustomerBringsTermsTaxAndAddresses) {
    ::Invoice invoice;
    invoice.Customer("Ann & Co");
    const qv::DateValue today = qv::DateValue::today();
    EXPECT_EQ(invoice.Customer(), "Ann & Co");
    EXPECT_EQ(invoice.Terms(), "Net30");
    EXPECT_EQ(invoice.DueDate(), today.addDays(30));
    EXPECT_EQ(invoice.SuggestedDiscountDate(), today.addDays(10));
    // The customer's code replaces the company default Tax, and its item City replaces State
    // together with the percentage, 2.50 instead of 5.00.
    EXPECT_EQ(invoice.SalesTaxCode(), "Non");
    EXPECT_FALSE(invoice.TaxCodeIsTaxable());
    EXPECT_EQ(invoice.SalesTaxItem(), "City");
    EXPECT_EQ(invoice.SalesTaxPercentage(), Cents(250));
    EXPECT_EQ(invoice.BillTo()->Line1(), "1 Main St");
    EXPECT_EQ(invoice.BillTo()->City(), "Town");
    EXPECT_EQ(invoice.ShipTo()->Line1(), "Dock 4");
    // The customer does have a code of this kind, GST, but a US session does not take it. Reading
    // the property there gives an empty text and no error.
    EXPECT_EQ(invoice.CDNCustomerTaxCode(), "");
    EXPECT_EQ(invoice.ObjectState(), pwObjectStateNew);

    // A customer without terms leaves the invoice's terms; its empty codes are taken.
    invoice.Customer("Bare");
    EXPECT_EQ(invoice.Terms(), "Net30");
    EXPECT_EQ(invoice.SalesTaxCode(), "");
    EXPECT_EQ(invoice.SalesTaxItem(), "");
    // The percentage belongs to the tax item, so it falls to zero when the item is emptied.
    EXPECT_EQ(invoice.SalesTaxPercentage(), Cents(0));
}

// A back-dated invoice is due the terms' days after its own date, whether the terms came before
// the date (with the customer, as Add gives them) or after it, and a new date moves it again.
TEST_F(InvoiceTest, TheDueDateCountsTheTermsFromTheInvoiceDate) {
    // fromParts gives a result that may be empty and is dereferenced unchecked, so the helper is
    // for real calendar dates only.
    const auto date = [](int year, int month, int day) { return *qv::DateValue::fromParts(year, month, day); };
    auto invoice = session().company->Invoices()->Add("Ann & Co", "", date(2005, 3, 15), "Receivables");
    EXPECT_EQ(invoice->Terms(), "Net30");
    // March has 31 days: 16 days lead from the 15th to the end of the month, and the other 14 of
    // the 30 end on 14 April.
    EXPECT_EQ(invoice->DueDate(), date(2005, 4, 14));
    EXPECT_EQ(invoice->SuggestedDiscountDate(), date(2005, 3, 25));
    invoice->Terms("Due");
    // Due adds no days, which brings the due date back to the invoice date.
    EXPECT_EQ(invoice->DueDate(), date(2005, 3, 15));
    invoice->Terms("Net30");
    EXPECT_EQ(invoice->DueDate(), date(2005, 4, 14));
    invoice->TxnDate(date(2005, 5, 1));
    // 1 May plus 30 days is 31 May. The discount date moves along with it, to 11 May.
    EXPECT_EQ(invoice->DueDate(), date(2005, 5, 31));
    EXPECT_EQ(invoice->SuggestedDiscountDate(), date(2005, 5, 11));
    // A due date given with the invoice stands over the terms.
    auto agreed = session().company->Invoices()->Add("Ann & Co", "", date(2005, 3, 15), "Receivables", {}, {}, {}, {}, {},
                                                     {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, date(2005, 6, 1));
    // The terms would have given 14 April here as well, so 1 June shows that the explicit date
    // wins.
    EXPECT_EQ(agreed->DueDate(), date(2005, 6, 1));
    // Without terms the date alone leaves the due date as it was.
    ::Invoice bare;
    bare.TxnDate(date(2005, 3, 15));
    EXPECT_EQ(bare.DueDate(), qv::DateValue::today());
}

TEST_F(InvoiceTest, OutsideTheUSTheCustomerBringsItsOwnTaxCodeOnly) {
    UseSession("CA3.0");
    ::Invoice invoice;
    invoice.Customer("Ann & Co");
    EXPECT_EQ(invoice.CDNCustomerTaxCode(), "GST");
    // Ann & Co would bring Non and City in the US. Here the company's defaults stay, and the
    // customer adds its GST code and its terms.
    EXPECT_EQ(invoice.SalesTaxCode(), "Tax");
    EXPECT_EQ(invoice.SalesTaxItem(), "State");
    EXPECT_EQ(invoice.Terms(), "Net30");
}

TEST_F(InvoiceTest, AnUnknownOrEmptyCustomerOrTermsChangesNothing) {
    ::Invoice invoice;
    invoice.Customer("Bare");
    invoice.Terms("Due");
    // An empty name is ignored without an error, for customers and terms alike. The tax item
    // differs: an empty text there clears it.
    invoice.Customer("");
    invoice.Terms("");
    EXPECT_EQ(invoice.Customer(), "Bare");
    EXPECT_EQ(invoice.Terms(), "Due");
    // The failed look-up is queued before the let, because an unknown name is asked for before it
    // is refused.
    QueueNotFound("CustomerQueryRs");
    Raised customer = RaisedBy([&] { invoice.Customer("Nobody"); });
    EXPECT_EQ(customer.number, comNumber(0x800407E2));
    EXPECT_EQ(customer.source, "Plimbex:Invoice");
    EXPECT_EQ(customer.text, "Invalid customer specified");
    QueueNotFound("TermsQueryRs");
    Raised terms = RaisedBy([&] { invoice.Terms("Net99"); });
    EXPECT_EQ(terms.number, comNumber(0x800407D4));
    EXPECT_EQ(terms.text, "Term code does not exist");
    // Checked after both refusals: a let that raises must leave the earlier value in place.
    EXPECT_EQ(invoice.Customer(), "Bare");
    EXPECT_EQ(invoice.Terms(), "Due");
}

TEST_F(InvoiceTest, TotalsFollowTheLinesTaxAndTerms) {
    ::Invoice invoice;
    invoice.Customer("Bare");
    // Bare has an empty code and item, and choosing it has just cleared the defaults. Both must be
    // set again or the tax total would stay at zero.
    invoice.SalesTaxCode("Tax");
    invoice.SalesTaxItem("State");
    auto line = invoice.ItemLines()->Add("Consult");
    line->Amount(Cents(2000));
    EXPECT_EQ(invoice.Subtotal(), Cents(2000));
    // 5 percent of 20.00 is 1.00. The balance checked next stays at 20.00, so the tax is not part
    // of it.
    EXPECT_EQ(invoice.SalesTaxTotal(), Cents(100));
    EXPECT_EQ(invoice.BalanceRemaining(), Cents(2000));
    // Terms of 2 percent: the discount follows the subtotal from then on.
    invoice.Terms("Net30");
    // 2 percent of 20.00 is 0.40. When the line grows to 100.00 the discount becomes 2.00 without
    // the terms being set again.
    EXPECT_EQ(invoice.SuggestedDiscountAmount(), Cents(40));
    line->Amount(Cents(10000));
    EXPECT_EQ(invoice.SuggestedDiscountAmount(), Cents(200));
    EXPECT_EQ(invoice.SalesTaxTotal(), Cents(500));
    // A non-taxable code and then no tax item take the tax away.
    invoice.SalesTaxCode("Non");
    EXPECT_EQ(invoice.SalesTaxTotal(), Cents(0));
    invoice.SalesTaxCode("Tax");
    // Clears the item, and with it the percentage. The code is taxable again at this point, so the
    // zero tax comes from the missing item alone.
    invoice.SalesTaxItem("");
    EXPECT_EQ(invoice.SalesTaxPercentage(), Cents(0));
    EXPECT_EQ(invoice.SalesTaxTotal(), Cents(0));
}

TEST_F(InvoiceTest, TheDiscountIsExactToTheTenThousandth) {
    FileTerms("Odd", 30, 10, "1.5");
    ::Invoice invoice;
    invoice.Terms("Odd");
    invoice.ItemLines()->Add("Consult")->Amount(qv::Currency::fromRaw(3333));  // 0.3333 x 1.5 % = 0.0049995
    // One raw unit is a ten-thousandth. 3333 units x 0.015 = 49.995, which rounds to 50, where
    // cutting off would give 49.
    EXPECT_EQ(invoice.SuggestedDiscountAmount(), qv::Currency::fromRaw(50));
    invoice.ItemLines()->Item(1)->Amount(qv::Currency::fromRaw(1));  // 0.000015: to the even 0
    EXPECT_EQ(invoice.SuggestedDiscountAmount(), qv::Currency::fromRaw(0));
}

TEST_F(InvoiceTest, AHeaderTaxItemAndALineTaxItemExcludeEachOther) {
    ::Invoice invoice;
    // A new invoice starts with the tax item State in its header. It has to be cleared first, or a
    // tax item could not be added to the lines freely.
    invoice.SalesTaxItem("");
    invoice.ItemLines()->Add("Consult");
    invoice.ItemLines()->Add("State");
    Raised onLines = RaisedBy([&] { invoice.SalesTaxItem("Both"); });
    EXPECT_EQ(onLines.number, comNumber(0x800407E1));
    EXPECT_EQ(onLines.text, "Tax item is in already included within the transaction lines");
    EXPECT_EQ(invoice.SalesTaxItem(), "");
    // Lines count from 1, so this takes out the State line and leaves Consult. With it gone, the
    // same Both that was refused above is accepted.
    invoice.ItemLines()->Remove(2);
    invoice.SalesTaxItem("Both");
    Raised onHeader = RaisedBy([&] { invoice.ItemLines()->Add("City"); });
    EXPECT_EQ(onHeader.number, comNumber(0x800407E0));
    EXPECT_EQ(onHeader.source, "Plimbex:Invoice");
    EXPECT_EQ(onHeader.text, "Tax item is already included in the transaction header");
    // The refused City line must not stay behind: Consult is still the only one.
    EXPECT_EQ(invoice.ItemLines()->Count(), 1);
    // Not a tax item at all.
    EXPECT_EQ(RaisedBy([&] { invoice.SalesTaxItem("Consult"); }).number, 13);
}

TEST_F(InvoiceTest, ATaxItemInAGroupLineIsFound) {
    // The group's second member is the tax item City, which is not a line of its own. The check
    // has to look inside the group to find it.
    File<ItemGroup>("<ItemGroupRet><Name>Taxed</Name><ItemGroupLine><ItemRef><FullName>Consult</FullName></ItemRef>"
                    "<Quantity>1</Quantity></ItemGroupLine><ItemGroupLine><ItemRef><FullName>City</FullName>"
                    "</ItemRef><Quantity>1</Quantity></ItemGroupLine></ItemGroupRet>");
    ::Invoice invoice;
    invoice.SalesTaxItem("");
    invoice.ItemLines()->Add("Taxed");
    EXPECT_EQ(RaisedBy([&] { invoice.SalesTaxItem("Both"); }).number, comNumber(0x800407E1));
    // State is accepted while the group with City is still on the invoice. A tax item in the lines
    // therefore does not bar every header item, as it does Both.
    invoice.SalesTaxItem("State");
    EXPECT_EQ(invoice.SalesTaxItem(), "State");
}

struct RefusedCase {
    const char* name;
    std::function<void(::Invoice&)> let;
    std::uint32_t number;
    // Compared letter for letter, so it has to follow the message exactly as the invoice raises
    // it.
    const char* text;
    const char* notFound;  // the look-up the name sends, when the company does not hold it
};

class RefusedLets : public InvoiceTest, public ::testing::WithParamInterface<RefusedCase> {};

// The invoice is loaded and not new, because a new one could not show whether a refused value had
// marked it as changed.
TEST_P(RefusedLets, ARefusedValueLeavesALoadedInvoiceClean) {
    const RefusedCase& c = GetParam();
    // At 2.0 a change to a loaded invoice is turned away with 0x800403EA for its version. From 2.1
    // on the value itself gets checked, which is what these cases are about.
    UseSession("2.1");
    auto invoice = Read(kRet);
    // An empty text means that no query is expected, so nothing is queued.
    if (*c.notFound) QueueNotFound(c.notFound);
    Raised raised = RaisedBy([&] { c.let(*invoice); });
    EXPECT_EQ(raised.number, comNumber(c.number));
    EXPECT_EQ(raised.source, "Plimbex:Invoice");
    EXPECT_EQ(raised.text, c.text);
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateClean);
    // The loaded reply names no account, tax code or tax item. These are the empty account and the
    // two company defaults, which no refused let may disturb.
    EXPECT_EQ(invoice->ARAccount(), "");
    EXPECT_EQ(invoice->SalesTaxCode(), "Tax");
    EXPECT_EQ(invoice->SalesTaxItem(), "State");
}

// An empty and an unknown account end in the same error, but only the unknown one is looked up.
// Freight is held by the company and fails on its type, so it needs no query. An unknown tax code
// and an unknown tax item share number and text and differ in the query they send.
INSTANTIATE_TEST_SUITE_P(
    Invoice, RefusedLets,
    ::testing::Values(
        RefusedCase{"EmptyAccount", [](::Invoice& i) { i.ARAccount(""); }, 0x800407E3, "Invalid account specified", ""},
        RefusedCase{"UnknownAccount", [](::Invoice& i) { i.ARAccount("Nowhere"); }, 0x800407E3,
                    "Invalid account specified", "AccountQueryRs"},
        RefusedCase{"NotReceivable", [](::Invoice& i) { i.ARAccount("Freight"); }, 0x800407E4,
                    "Account type must be Accounts Receivable", ""},
        RefusedCase{"UnknownCode", [](::Invoice& i) { i.SalesTaxCode("Gone"); }, 0x800407DF,
                    "Sales tax code does not exits", "SalesTaxCodeQueryRs"},
        RefusedCase{"UnknownTaxItem", [](::Invoice& i) { i.SalesTaxItem("Gone"); }, 0x800407DF,
                    "Sales tax code does not exits", "ItemQueryRs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceTest, AReceivableAccountIsTaken) {
    UseSession("2.1");
    auto invoice = Read(kRet);
    invoice->ARAccount("Receivables");
    EXPECT_EQ(invoice->ARAccount(), "Receivables");
    // The counterpart to the refused cases: an accepted account does mark the loaded invoice as
    // changed.
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateDirty);
}

struct GateCase {
    const char* name;
    const char* version;
    std::function<void(::Invoice&)> let;
    std::uint32_t number;  // 0: taken
    // Compared exactly, including upper and lower case, since the kinds of refusal name different
    // sources. It is empty when the let is taken.
    const char* source;
    pwEnumObjectState after;
};

class InvoiceGates : public InvoiceTest, public ::testing::WithParamInterface<GateCase> {};

// Some of the calls are reads, not assignments. Tax2TotalTotal and IsPaid are refused on reading
// too.
TEST_P(InvoiceGates, EachLetPassesItsGate) {
    const GateCase& c = GetParam();
    UseSession(c.version);
    auto invoice = Read(kRet);
    Raised raised = RaisedBy([&] { c.let(*invoice); });
    // Zero stands for no error and is compared as it is. The other numbers are converted first.
    EXPECT_EQ(raised.number, c.number == 0 ? 0 : comNumber(c.number));
    EXPECT_EQ(raised.source, c.source);
    EXPECT_EQ(invoice->ObjectState(), c.after);
    // A refused change must leave the loaded memo alone. The one case that does change it is
    // taken, so it is not checked here.
    if (c.number != 0) {
        EXPECT_EQ(invoice->Memo(), "old");
    }
}


// Three refusals are told apart. 0x800403EA meets changes to a loaded invoice at 2.0, and MemoAt21
// shows the limit from the other side. 0x80040408 meets the non-US tax fields in a US session.
// 0x800403ED meets fields the version does not have yet, such as Other at 5.0. AmountIncludesVAT
// and Tax1TotalTotal are exceptions to the first: they are taken at 2.0 and still make the invoice
// Dirty.
INSTANTIATE_TEST_SUITE_P(
    Invoice, InvoiceGates,
    ::testing::Values(
        GateCase{"MemoAt20", "2.0", [](::Invoice& i) { i.Memo("new"); }, 0x800403EA, "Invoice", Clean},
        GateCase{"MemoAt21", "2.1", [](::Invoice& i) { i.Memo("new"); }, 0, "", Dirty},
        GateCase{"TxnDateAt20", "2.0", [](::Invoice& i) { i.TxnDate(InvoiceTest::Day(2006, 1, 1)); }, 0x800403EA, "Invoice", Clean},
        GateCase{"ClassAt20", "2.0", [](::Invoice& i) { i.Class("West"); }, 0x800403EA, "Invoice", Clean},
        GateCase{"AmountIncludesVATAt20", "2.0", [](::Invoice& i) { i.AmountIncludesVAT(true); }, 0, "", Dirty},
        GateCase{"Tax1TotalAtCA20", "CA2.0", [](::Invoice& i) { i.Tax1TotalTotal(Cents(1)); }, 0, "", Dirty},
        GateCase{"Tax1TotalInUS", "6.0", [](::Invoice& i) { i.Tax1TotalTotal(Cents(1)); }, 0x80040408, "plimbex", Clean},
        GateCase{"Tax2TotalGetInUS", "6.0", [](::Invoice& i) { i.Tax2TotalTotal(); }, 0x80040408, "plimbex", Clean},
        GateCase{"CDNCodeInUS", "6.0", [](::Invoice& i) { i.CDNCustomerTaxCode("GST"); }, 0x80040408, "plimbex", Clean},
        GateCase{"EmailedAt50", "5.0", [](::Invoice& i) { i.IsToBeEmailed(true); }, 0x800403ED, "Plimbex", Clean},
        GateCase{"OtherAt50", "5.0", [](::Invoice& i) { i.Other("x"); }, 0x800403ED, "Plimbex", Clean},
        GateCase{"OtherAt60", "6.0", [](::Invoice& i) { i.Other("x"); }, 0, "", Dirty},
        GateCase{"IsPaidAt11", "1.1", [](::Invoice& i) { i.IsPaid(); }, 0x800403ED, "Plimbex", Clean},
        GateCase{"CustomerAt20", "2.0", [](::Invoice& i) { i.Customer("Ann & Co"); }, 0x800403EA, "Invoice", Clean}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceTest, AnAddressOrLineChangeMakesALoadedInvoiceReportDirty) {
    UseSession("2.1");
    // This reply has a bill-to address and no ship-to address, which is the difference the test
    // turns on.
    auto invoice = Read("<InvoiceRet><TxnID>T-9</TxnID><BillAddress><Addr1>1 Main St</Addr1></BillAddress>"
                        "<InvoiceLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "</InvoiceLineRet></InvoiceRet>");
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateClean);
    // The reply had no ship-to address: it is New and stays so.
    invoice->ShipTo()->Line1("Dock 4");
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateClean);
    invoice->BillTo()->Line1("2 Main St");
    // The bill-to address came with the reply, so it was Clean and a change to it reaches the
    // state of the invoice.
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateDirty);

    // A second invoice is loaded because the first is already Dirty and could not show what a line
    // change does.
    auto lined = Read(kRet);
    lined->ItemLines()->Item(1)->Description("typed");
    EXPECT_EQ(lined->ObjectState(), pwObjectStateDirty);
}

TEST_F(InvoiceTest, ValidationChecksAccountCustomerLinesAndCurrencies) {
    ::Invoice invoice;
    EXPECT_FALSE(invoice.Validate());
    // Each entry is the number, the field and the text. The error about missing lines belongs to
    // no field and has 0 in that place.
    EXPECT_EQ(ErrorLines(*invoice.Errors()),
              (std::vector<std::string>{"800407E2|Customer|Invalid customer specified",
                                        "800407E6|0|Transactions must have at least one line item"}));
    invoice.Customer("Bare");
    invoice.ItemLines()->Add("Consult");
    // The two errors found before are not held against it: each call judges the invoice as it is
    // now.
    EXPECT_TRUE(invoice.Validate());  // no account is fine
    invoice.ARAccount("Receivables");
    EXPECT_TRUE(invoice.Validate());

    // A Clean invoice outside the US still compares the currencies of customer and account.
    UseSession("CA3.0");
    // The reply has no lines, yet a single currency error is expected. A Clean invoice is thus not
    // held to the rule that it needs a line.
    auto loaded = Read("<InvoiceRet><TxnID>T-9</TxnID><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef>"
                       "<ARAccountRef><FullName>Receivables</FullName></ARAccountRef></InvoiceRet>");
    EXPECT_FALSE(loaded->Validate());
    EXPECT_EQ(ErrorLines(*loaded->Errors()),
              std::vector<std::string>{
                  "800407F3|Customer|The currencies of your account and customer/vendor must match."});
    // Without a customer that resolves there is nothing to compare.
    auto unknown = Read("<InvoiceRet><TxnID>T-9</TxnID><ARAccountRef><FullName>Receivables</FullName></ARAccountRef>"
                        "</InvoiceRet>");
    // The missing customer is not reported either, for the same reason: the invoice is Clean.
    EXPECT_TRUE(unknown->Validate());
}

TEST_F(InvoiceTest, AnAccountOfAnotherKindIsAValidationError) {
    // A reply can bring in an account that the ARAccount let would refuse, as Freight is in
    // RefusedLets, so validation has to check the type again.
    auto invoice = Read("<InvoiceRet><TxnID>T-9</TxnID><CustomerRef><FullName>Bare</FullName></CustomerRef>"
                        "<ARAccountRef><FullName>Freight</FullName></ARAccountRef><InvoiceLineRet><TxnLineID>1"
                        "</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef></InvoiceLineRet></InvoiceRet>");
    // Marked as changed by hand. A Clean invoice passes over some of the checks, as the test above
    // shows for customer and lines.
    invoice->SetObjectState(pwObjectStateDirty);
    EXPECT_FALSE(invoice->Validate());
    EXPECT_EQ(ErrorLines(*invoice->Errors()),
              std::vector<std::string>{"800407E4|ARAccount|Account type must be Accounts Receivable"});
}

TEST_F(InvoiceTest, LineWarningsAndShortQuantitiesReachTheCaller) {
    ::Invoice invoice;
    std::vector<std::string> heard;
    invoice.OnWarning([&](pwEnumWarning& code, const std::string& message) {
        heard.push_back(std::to_string(code) + ":" + message);
    });
    // The item may be null, so its name is read only when it is there.
    invoice.OnNoQuantity([&](std::shared_ptr<pxItem>& item) { heard.push_back("short:" + (item ? item->Name() : "")); });
    // Widget has to be one of the company's items before it can be added to the invoice by name.
    session().company->Items()->AddMember(items->Item("Widget"));
    invoice.ItemLines()->Add("Crate");
    invoice.ItemLines()->Add("Widget", 9.0f);
    // Exact and in order: Crate gives the warning and nothing else, and nine of Widget give the
    // short quantity and nothing else.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:This item is associated with an expense account", "short:Widget"}));
}

TEST_F(InvoiceTest, SavingDataExtensionsReportsAFailedCommit) {
    // Without a company the custom values are kept without a look-up of their definitions.
    session().company.reset();
    session().errorMode = false;
    auto invoice = Read("<InvoiceRet><TxnID>T-9</TxnID><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color"
                        "</DataExtName><DataExtValue>Red</DataExtValue></DataExtRet><InvoiceLineRet/></InvoiceRet>");
    // False means that nothing failed. The value Red is unchanged since the load, so no request is
    // sent, as the next check shows.
    EXPECT_FALSE(invoice->SaveDataExtensions("T-9"));
    EXPECT_TRUE(processor->requests.empty());
    invoice->CustomFields()->Item("Color")->ValueAsString("Blue");
    processor->QueueReply(Reply("<DataExtModRs requestID=\"1\" statusCode=\"3170\" statusSeverity=\"Error\" "
                                "statusMessage=\"The record is in use.\"/>"));
    // True reports the failure. The error comes back as a result here and is not raised to the
    // caller.
    EXPECT_TRUE(invoice->SaveDataExtensions("T-9"));
    ASSERT_EQ(processor->requests.size(), 1u);
    // The request that failed did carry the new value, so the error came from the reply and not
    // from an empty commit.
    EXPECT_NE(processor->requests[0].find("<DataExtValue>Blue</DataExtValue>"), std::string::npos);
}

TEST_F(InvoiceTest, TheOfflineExportHoldsTermsCompanyAndInvoice) {
    session().ticket = "{ticket}";
    qv::test::TempFolder folder;
    const std::string path = (folder.path() / "invoice.xml").string();
    {
        // A file is already there, so the export has to cope with an existing one. The inner block
        // closes the stream before the export opens the same path.
        std::ofstream old(path);
        old << "old";
    }
    ::Invoice invoice;
    invoice.Customer("Bare");
    invoice.Terms("Net30");
    invoice.Memo("a & b");
    EXPECT_EQ(invoice.SaveAsTessaly(path), 0);
    const std::string file = qv::test::readFileBytes(path);
    const auto terms = file.find("<StandardTermsQueryRs requestID = \"1\">");
    const auto company = file.find("<VendorQueryRs requestID = \"2\">");
    const auto own = file.find("<InvoiceQueryRs requestID = \"3\">");
    // These must hold before the positions are compared. A text that is not found gives npos, the
    // largest value, which would make a missing last part look correctly placed.
    ASSERT_NE(terms, std::string::npos);
    ASSERT_NE(company, std::string::npos);
    ASSERT_NE(own, std::string::npos);
    EXPECT_LT(terms, company);
    EXPECT_LT(company, own);
    EXPECT_NE(file.find("<Memo>a &amp; b</Memo>"), std::string::npos);
    // Terms that do not resolve leave their response out.
    ::Invoice bare;
    EXPECT_EQ(bare.SaveAsTessaly(path), 0);
    const std::string second = qv::test::readFileBytes(path);
    EXPECT_EQ(second.find("TermsQueryRs"), std::string::npos);
    // The invoice keeps id 3 although the terms are left out, so the ids are fixed for each part
    // and not counted up.
    EXPECT_NE(second.find("<InvoiceQueryRs requestID = \"3\">"), std::string::npos);
    // A folder that cannot take the file keeps nothing half written.
    EXPECT_NE(RaisedBy([&] { bare.SaveAsTessaly((folder.path() / "none" / "x.xml").string()); }).number, 0);
}

struct BadReply {
    const char* name;
    const char* ret;
    // Compared as it is, without comNumber.
    std::int32_t number;
};

class InvoiceBadReplies : public InvoiceTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(InvoiceBadReplies, ATextThatDoesNotConvertFailsTheLoad) {
    const BadReply& c = GetParam();
    ::Invoice invoice;
    Element element(c.ret);
    // Here the root is already InvoiceRet, so the node is passed without stepping down to a child.
    EXPECT_EQ(RaisedBy([&] { invoice.FromDom(element.node()); }).number, c.number);
}

// Each case breaks one kind of value: an amount with a letter behind it, a word that is no flag,
// an empty rate, a number too large for its field, and a day that February does not have. The
// empty rate matters most, since it is an error and not a zero.
INSTANTIATE_TEST_SUITE_P(
    Invoice, InvoiceBadReplies,
    ::testing::Values(BadReply{"Amount", "<InvoiceRet><Subtotal>12a</Subtotal></InvoiceRet>", 13},
                      BadReply{"Flag", "<InvoiceRet><IsPending>maybe</IsPending></InvoiceRet>", 13},
                      BadReply{"Rate", "<InvoiceRet><ExchangeRate></ExchangeRate></InvoiceRet>", 13},
                      BadReply{"Number", "<InvoiceRet><TxnNumber>1e99</TxnNumber></InvoiceRet>", 13},
                      BadReply{"ImpossibleDate", "<InvoiceRet><DueDate>2006-02-30</DueDate></InvoiceRet>", 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceTest, RepeatedReorderedAndUnknownElementsStillLoad) {
    auto invoice = Read("<InvoiceRet><Memo>first</Memo><Unheard>x</Unheard><Subtotal>10.00%</Subtotal><TxnID>T-1"
                        "</TxnID><Memo>second</Memo><CustomerTaxCodeRef><FullName>GST"
                        "</FullName></CustomerTaxCodeRef><AmountIncludesVAT>1</AmountIncludesVAT><ShipAddressBlock>"
                        "<Addr1>x</Addr1></ShipAddressBlock></InvoiceRet>");
    // When an element is repeated, the last one counts.
    EXPECT_EQ(invoice->Memo(), "second");
    EXPECT_EQ(invoice->TxnId(), "T-1");
    // A percent sign after the amount is tolerated, unlike the letter in 12a, which fails the
    // load.
    EXPECT_EQ(invoice->Subtotal(), Cents(1000));
    // The reply does hold a customer tax code and AmountIncludesVAT, but the US session passes
    // over both without an error.
    EXPECT_EQ(invoice->CDNCustomerTaxCode(), "");
    EXPECT_FALSE(invoice->AmountIncludesVAT());
    // ShipAddressBlock is a different element from ShipAddress, so its Addr1 must not end up in
    // the ship-to address.
    EXPECT_EQ(invoice->ShipTo()->Line1(), "");
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateClean);
}

TEST_F(InvoiceTest, NamesWithMarkupAndAccentsRoundTrip) {
    ::Invoice invoice;
    // All five characters that XML escapes are in this text, along with letters outside ASCII, so
    // a fault in either the writing or the reading would show.
    invoice.Memo("<\"Zoë\" & 'Ørsted'>");
    invoice.PONumber("A&B");
    Element element(RetResponse(invoice));
    auto read = std::make_shared<::Invoice>();
    read->FromDom(element.node().child("InvoiceRet"));
    EXPECT_EQ(read->Memo(), "<\"Zoë\" & 'Ørsted'>");
    EXPECT_EQ(read->PONumber(), "A&B");
}

}  // namespace
}  // namespace plimbex::test
