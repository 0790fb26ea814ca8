// The estimate: its requests at each gate, the customer's defaults, the due date from its terms,
// its totals, warnings, template and checks.
#include "plimbex/transactions/Estimate.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

class EstimateTest : public InvoiceTest {
protected:
    std::shared_ptr<::Estimate> Read(const std::string& children) {
        auto estimate = std::make_shared<::Estimate>();
        Element element("<EstimateRet><TxnID>E-1</TxnID><EditSequence>4</EditSequence>" + children +
                        "<EstimateLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "<Amount>40.00</Amount></EstimateLineRet></EstimateRet>");
        estimate->FromDom(element.node());
        return estimate;
    }
};

std::string Bill(const char* state, bool line5) {
    return std::string("<BillAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>") +
           (line5 ? "<Addr5></Addr5>" : "") + "<City></City><" + state + "></" + state +
           "><PostalCode></PostalCode><Country></Country></BillAddress>";
}

struct EstimateDocumentCase {
    const char* name;
    const char* version;
    bool loaded;
    std::string expected;
};

class EstimateDocuments : public EstimateTest, public ::testing::WithParamInterface<EstimateDocumentCase> {};

TEST_P(EstimateDocuments, TheRequestsAreExactAtEachGate) {
    const EstimateDocumentCase& c = GetParam();
    UseSession(c.version);
    if (c.loaded) {
        auto estimate = Read("<CustomerRef><FullName>Bare</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate>");
        estimate->Memo("Quote");
        EXPECT_EQ(ModRequest(*estimate), c.expected);
        return;
    }
    ::Estimate estimate;
    estimate.Customer("Bare");
    estimate.TxnDate(Day(2006, 1, 3));
    estimate.Memo("Quote");
    estimate.IsToBePrinted(true);
    if (session().isNonUS) estimate.Tax1TotalTotal(Cents(75));
    EXPECT_EQ(AddRequest(estimate), c.expected);
}

const std::string kBareCustomer = "<CustomerRef><FullName>Bare</FullName></CustomerRef>";
const std::string kEstimateMiddle = "<PONumber></PONumber><FOB></FOB><Memo>Quote</Memo>";

INSTANTIATE_TEST_SUITE_P(
    Gates, EstimateDocuments,
    ::testing::Values(
        EstimateDocumentCase{"Add20", "2.0", false,
                     "<EstimateAddRq requestID = \"1\"><EstimateAdd>" + kBareCustomer + "<TxnDate>2006-01-03</TxnDate>" +
                         Bill("State", false) + kEstimateMiddle + "</EstimateAdd></EstimateAddRq>"},
        EstimateDocumentCase{"Add30", "3.0", false,
                     "<EstimateAddRq requestID = \"1\"><EstimateAdd>" + kBareCustomer + "<TxnDate>2006-01-03</TxnDate>" +
                         Bill("State", false) + "<IsActive>0</IsActive>" + kEstimateMiddle + "</EstimateAdd></EstimateAddRq>"},
        EstimateDocumentCase{"AddUK60", "UK6.0", false,
                     "<EstimateAddRq requestID = \"1\"><EstimateAdd>" + kBareCustomer + "<TxnDate>2006-01-03</TxnDate>" +
                         Bill("County", true) + "<IsActive>0</IsActive>" + kEstimateMiddle +
                         "<Tax1Total>0.75</Tax1Total></EstimateAdd></EstimateAddRq>"},
        EstimateDocumentCase{"Mod30", "3.0", true,
                     "<EstimateModRq requestID = \"1\"><EstimateMod><TxnID>E-1</TxnID><EditSequence>4</EditSequence>" +
                         kBareCustomer + "<TemplateRef><FullName></FullName></TemplateRef><TxnDate>2006-01-03</TxnDate>" +
                         Bill("State", false) + "<IsActive>0</IsActive><PONumber></PONumber><FOB></FOB><Memo>Quote"
                         "</Memo><EstimateLineMod><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName>"
                         "</ItemRef><Desc></Desc><Rate>0000000.00000</Rate><Amount>40.00</Amount><MarkupRate>0000000.00000"
                         "</MarkupRate></EstimateLineMod></EstimateMod></EstimateModRq>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EstimateTest, TheCustomerBringsTermsCodesAndTheBillToAddressOnly) {
    ::Estimate estimate;
    EXPECT_EQ(estimate.DueDate(), ModConvertDtypes::NullDate());
    EXPECT_FALSE(estimate.IsActive());
    estimate.Customer("Ann & Co");
    EXPECT_EQ(estimate.Terms(), "Net30");
    EXPECT_EQ(estimate.DueDate(), qv::DateValue::today().addDays(30));
    EXPECT_EQ(estimate.SalesTaxCode(), "Non");
    EXPECT_EQ(estimate.SalesTaxItem(), "City");
    EXPECT_EQ(estimate.BillTo()->Line1(), "1 Main St");
    EXPECT_EQ(estimate.ShipTo()->Line1(), "");
    // A later transaction date leaves the due date.
    estimate.TxnDate(Day(2006, 1, 3));
    EXPECT_EQ(estimate.DueDate(), qv::DateValue::today().addDays(30));
}

TEST_F(EstimateTest, TotalsFollowTheLinesAndTheTaxItemAtOnce) {
    File<ItemSalesTax>("<ItemSalesTaxRet><Name>County</Name><TaxRate>8.25</TaxRate></ItemSalesTaxRet>");
    ::Estimate estimate;
    estimate.SalesTaxCode("Tax");
    estimate.ItemLines()->Add("Consult")->Amount(Cents(10000));
    EXPECT_EQ(estimate.Subtotal(), Cents(10000));
    EXPECT_EQ(estimate.Total(), Cents(10000));
    // The tax item changes the total at once, not only at the next line change.
    estimate.SalesTaxItem("County");
    EXPECT_EQ(estimate.SalesTaxTotal(), Cents(825));
    EXPECT_EQ(estimate.Total(), Cents(10825));
    estimate.SalesTaxCode("Non");
    EXPECT_EQ(estimate.SalesTaxTotal(), Cents(0));
    EXPECT_EQ(estimate.Total(), Cents(10000));
}

TEST_F(EstimateTest, LineWarningsReachTheCallerAndTheHeaderTaxItemIsRefusedOnALine) {
    ::Estimate estimate;
    std::vector<std::string> heard;
    estimate.OnWarning([&](pwEnumWarning& code, const std::string& text) { heard.push_back(std::to_string(code) + text); });
    estimate.ItemLines()->Add("Crate");
    EXPECT_EQ(heard, std::vector<std::string>{"1This item is associated with an expense account"});
    estimate.SalesTaxItem("Both");
    auto line = estimate.ItemLines()->Add("Consult");
    EXPECT_EQ(RaisedBy([&] { line->Item("State"); }).number, comNumber(0x800407E0));
    EXPECT_EQ(line->Item(), "Consult");
}

TEST_F(EstimateTest, ASavedEstimateFollowsItsGateAndTakesTheTemplateFreely) {
    UseSession("2.1");
    auto estimate = Read("<BillAddress><Addr1>1 Main St</Addr1></BillAddress>");
    estimate->Template("Plain");
    EXPECT_EQ(estimate->ObjectState(), pwObjectStateClean);
    Raised raised = RaisedBy([&] { estimate->IsActive(true); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "Estimate");
    EXPECT_EQ(RaisedBy([&] { estimate->SalesTaxCode("Gone"); }).number, comNumber(0x800403EA));
    UseSession("6.0");
    QueueNotFound("SalesTaxCodeQueryRs");
    EXPECT_EQ(RaisedBy([&] { estimate->SalesTaxCode("Gone"); }).number, comNumber(0x800407DF));
    EXPECT_EQ(estimate->ObjectState(), pwObjectStateClean);
    // An address change reports Dirty; validation still treats the estimate as Clean.
    estimate->BillTo()->City("Town");
    EXPECT_EQ(estimate->ObjectState(), pwObjectStateDirty);
    EXPECT_TRUE(estimate->Validate());
}

TEST_F(EstimateTest, ValidationWantsACustomerAndALineWithAnItem) {
    ::Estimate estimate;
    estimate.ItemLines()->Add();
    estimate.ItemLines()->Add("", 0.0f, "a note");
    estimate.ItemLines()->Add();
    EXPECT_FALSE(estimate.Validate());
    EXPECT_EQ(ErrorLines(*estimate.Errors()),
              (std::vector<std::string>{"800407E2|Customer|Invalid customer specified",
                                        "800407E6|3|Transactions must have at least one line item"}));
    EXPECT_EQ(estimate.ItemLines()->Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
