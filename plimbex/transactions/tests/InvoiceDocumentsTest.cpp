// The invoice's add and modify requests and its Ret image, whole, at each version and edition
// that changes them.
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// An invoice with every header field the caller can set, for one session.
std::shared_ptr<::Invoice> FilledInvoice(bool withLines = false) {
    // The edition and version are read from the current session, so a test has to call UseSession
    // before it calls FilledInvoice. The other way round, the invoice would be filled for the
    // session that was there before.
    const bool nonUS = session().isNonUS;
    auto invoice = std::make_shared<::Invoice>();
    invoice->Customer("Bare");
    // The two tax schemes cannot be mixed freely: in a US session CDNCustomerTaxCode and
    // Tax1TotalTotal raise 0x80040408, as the InvoiceGates cases show, so each edition gets just
    // the fields it accepts.
    if (nonUS) {
        invoice->CDNCustomerTaxCode("GST");
        // 150 cents come out as <Tax1Total>1.50</Tax1Total> in the CA, UK and AU documents.
        invoice->Tax1TotalTotal(Cents(150));
    } else {
        invoice->SalesTaxCode("Tax");
        invoice->SalesTaxItem("State");
    }
    // The date and the terms together give the due date. Net30 adds 30 days to 2006-01-03, which
    // makes the 2006-02-02 that kInvoiceMiddle expects although no test here sets DueDate.
    invoice->TxnDate(InvoiceTest::Day(2006, 1, 3));
    invoice->Terms("Net30");
    invoice->RefNumber("1001");
    invoice->PONumber("PO-7");
    invoice->ShipDate(InvoiceTest::Day(2006, 1, 4));
    // The ampersand and angle brackets are there to show the escaping: kInvoiceMemo expects Visit
    // &amp; &lt;check&gt; in the request.
    invoice->Memo("Visit & <check>");
    // A new invoice takes this let at every version used here, down to 1.1. On a loaded invoice
    // the same let is refused at 2.0, so this helper could not fill one that was read from a
    // reply.
    invoice->Class("West");
    invoice->SalesRep("RB");
    invoice->CustomerMessage("Thanks");
    // Set in every session, but written only by the add requests at 3.0 and above, whatever the
    // edition. The Ret image leaves it out even at 6.0.
    invoice->Template("Plain");
    invoice->ARAccount("Receivables");
    // Accepted in every edition, yet only the UK and AU documents carry the element. The US and CA
    // cases therefore also check that a value which was set is held back.
    invoice->AmountIncludesVAT(true);
    // Line1 and City are the two address parts with a value. The other parts still appear in the
    // request, as empty elements.
    invoice->BillTo()->Line1("1 Main St");
    invoice->BillTo()->City("Town");
    // Both lets raise 0x800403ED at 5.0, so they are called from 6.0 on. Without this check the
    // cases for the lower versions would fail while filling the invoice, before any request is
    // built.
    if (session().qbXMLVersionNumber >= qbVersion(6)) {
        invoice->IsToBeEmailed(true);
        invoice->Other("Rush");
    }
    // The add cases leave the lines out and so compare the header alone. The Ret image test asks
    // for the line, because its subtotal, tax and discount are worked out from it.
    if (withLines) invoice->ItemLines()->Add("Consult");
    return invoice;
}

// The request pieces every case shares.
const std::string kRefs = "<CustomerRef><FullName>Bare</FullName></CustomerRef><ClassRef><FullName>West</FullName>"
                          "</ClassRef><ARAccountRef><FullName>Receivables</FullName></ARAccountRef>";
// Kept apart from kRefs because the requests below 3.0 and the Ret image use kRefs without it.
const std::string kTemplate = "<TemplateRef><FullName>Plain</FullName></TemplateRef>";
const std::string kDated = "<TxnDate>2006-01-03</TxnDate><RefNumber>1001</RefNumber>";
// The address is left open after Addr4 on purpose. Address() goes on from there, so that Addr5 can
// be put in before the city.
const std::string kBill4 = "<BillAddress><Addr1>1 Main St</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>";
// Empty throughout, as FilledInvoice sets no ship-to address and the customer Bare brings none.
// The request still writes the whole element.
const std::string kShip4 = "<ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4>";
// Not everything here comes from FilledInvoice. FOB and the ship method are the company's
// preferences, which a new invoice takes by itself, and the due date is worked out from Net30.
const std::string kInvoiceMiddle = "<IsPending>0</IsPending><PONumber>PO-7</PONumber><TermsRef><FullName>Net30</FullName>"
                            "</TermsRef><DueDate>2006-02-02</DueDate><SalesRepRef><FullName>RB</FullName>"
                            "</SalesRepRef><FOB>Dock</FOB><ShipDate>2006-01-04</ShipDate><ShipMethodRef><FullName>UPS"
                            "</FullName></ShipMethodRef>";
const std::string kInvoiceMemo = "<Memo>Visit &amp; &lt;check&gt;</Memo><CustomerMsgRef><FullName>Thanks</FullName>"
                          "</CustomerMsgRef><IsToBePrinted>1</IsToBePrinted>";

// Completes an address that was opened by kBill4 or kShip4. The state argument is the element's
// name, not its value, since it differs by edition: State in the US, Province in Canada, County in
// the UK and AU cases. With "Town", "County" and false the result goes on as
// <City>Town</City><County></County><PostalCode>. The close argument has to match the element that
// open began.
std::string Address(const std::string& open, const std::string& close, const std::string& city, const char* state,
                    bool line5) {
    return open + (line5 ? "<Addr5></Addr5>" : "") + "<City>" + city + "</City><" + state + "></" + state +
           "><PostalCode></PostalCode><Country></Country>" + close;
}

// The spaces around the equals sign in requestID = "1" belong to the expected text, because the
// comparison is character by character.
std::string AddInvoice(const std::string& body) {
    return "<InvoiceAddRq requestID = \"1\"><InvoiceAdd>" + body + "</InvoiceAdd></InvoiceAddRq>";
}

struct InvoiceDocumentCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    // A prefix of CA, UK or AU chooses the edition, and a bare number means the US.
    const char* version;
    bool defaultTaxItem;  // the company names a default sales-tax item
    std::string expected;
};

class InvoiceAddDocuments : public InvoiceTest, public ::testing::WithParamInterface<InvoiceDocumentCase> {};

// The whole request is compared as one string. An element that is missing, added or out of order
// fails the case just as a wrong value does.
TEST_P(InvoiceAddDocuments, TheAddRequestIsExactAtEachGate) {
    const InvoiceDocumentCase& c = GetParam();
    // This has to come first, since both the preferences and FilledInvoice work on the session it
    // sets up.
    UseSession(c.version);
    // The preference is emptied before the invoice exists. FilledInvoice still sets the tax item
    // State itself, but the expected request has no kTaxItem, so the company's default decides
    // whether the item is written, not the invoice's own value alone.
    if (!c.defaultTaxItem) UsePreferences("<DefaultItemSalesTaxRef><FullName></FullName></DefaultItemSalesTaxRef>");
    auto invoice = FilledInvoice();
    EXPECT_EQ(AddRequest(*invoice), c.expected);
}

// Joined from the strings above while the program starts. Constants in one source file are
// initialised in the order they are defined, so the pieces must stay above this one or it would be
// built from strings that do not exist yet.
const std::string kUSBelow30 =
    kRefs + kDated + Address(kBill4, "</BillAddress>", "Town", "State", false) +
    Address(kShip4, "</ShipAddress>", "", "State", false) + kInvoiceMiddle + kTaxItem + kInvoiceMemo + kUSCode;
// Differs from kUSBelow30 in one piece, the template after the references.
const std::string kUS30 =
    kRefs + kTemplate + kDated + Address(kBill4, "</BillAddress>", "Town", "State", false) +
    Address(kShip4, "</ShipAddress>", "", "State", false) + kInvoiceMiddle + kTaxItem + kInvoiceMemo + kUSCode;

INSTANTIATE_TEST_SUITE_P(
    Gates, InvoiceAddDocuments,
    ::testing::Values(
        InvoiceDocumentCase{"US11", "1.1", true, AddInvoice(kUSBelow30)},
        InvoiceDocumentCase{"US20", "2.0", true, AddInvoice(kUSBelow30)},
        InvoiceDocumentCase{"US21", "2.1", true, AddInvoice(kUSBelow30)},
        InvoiceDocumentCase{"US30", "3.0", true, AddInvoice(kUS30)},
        InvoiceDocumentCase{"US50", "5.0", true, AddInvoice(kUS30)},
        InvoiceDocumentCase{"US60", "6.0", true,
                     AddInvoice(kRefs + kTemplate + kDated + Address(kBill4, "</BillAddress>", "Town", "State", true) +
                         Address(kShip4, "</ShipAddress>", "", "State", true) + kInvoiceMiddle + kTaxItem + kInvoiceMemo +
                         "<IsToBeEmailed>1</IsToBeEmailed>" + kUSCode + "<Other>Rush</Other>")},
        InvoiceDocumentCase{"US60WithoutDefaultTaxItem", "6.0", false,
                     AddInvoice(kRefs + kTemplate + kDated + Address(kBill4, "</BillAddress>", "Town", "State", true) +
                         Address(kShip4, "</ShipAddress>", "", "State", true) + kInvoiceMiddle + kInvoiceMemo +
                         "<IsToBeEmailed>1</IsToBeEmailed>" + kUSCode + "<Other>Rush</Other>")},
        InvoiceDocumentCase{"CA30", "CA3.0", true,
                     AddInvoice(kRefs + kTemplate + kDated + Address(kBill4, "</BillAddress>", "Town", "Province", false) +
                         Address(kShip4, "</ShipAddress>", "", "Province", false) + kInvoiceMiddle + kInvoiceMemo + kCDNCode +
                         "<Tax1Total>1.50</Tax1Total>")},
        InvoiceDocumentCase{"UK20", "UK2.0", true,
                     AddInvoice(kRefs + kDated + Address(kBill4, "</BillAddress>", "Town", "County", false) +
                         Address(kShip4, "</ShipAddress>", "", "County", false) + kInvoiceMiddle + kInvoiceMemo + kCDNCode +
                         "<Tax1Total>1.50</Tax1Total><AmountIncludesVAT>1</AmountIncludesVAT>")},
        InvoiceDocumentCase{"AU60", "AU6.0", true,
                     AddInvoice(kRefs + kTemplate + kDated + Address(kBill4, "</BillAddress>", "Town", "County", true) +
                         Address(kShip4, "</ShipAddress>", "", "County", true) + kInvoiceMiddle + kInvoiceMemo +
                         "<IsToBeEmailed>1</IsToBeEmailed>" + kCDNCode +
                         "<Other>Rush</Other><Tax1Total>1.50</Tax1Total><AmountIncludesVAT>1</AmountIncludesVAT>")}),
    [](const auto& info) { return std::string(info.param.name); });

// The reply leaves out the ship-to address, the tax item, FOB, the ship method and the line's
// rate. What Mod() expects for them shows how the gaps are filled: preferences for State, Dock and
// UPS, empty elements for the address, and zero for the rate.
const char* const kLoaded =
    "<InvoiceRet><TxnID>T-9</TxnID><EditSequence>77</EditSequence><TxnNumber>9</TxnNumber><CustomerRef><ListID>C-3"
    "</ListID><FullName>Bare</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate><RefNumber>1001</RefNumber>"
    "<BillAddress><Addr1>1 Main St</Addr1></BillAddress><IsPending>false</IsPending><DueDate>2006-02-02</DueDate>"
    "<ShipDate>2006-01-04</ShipDate><Memo>old</Memo><IsToBePrinted>false</IsToBePrinted><InvoiceLineRet><TxnLineID>1"
    "</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef><Amount>40.00</Amount></InvoiceLineRet></InvoiceRet>";

struct ModCase {
    const char* name;
    const char* version;
    // The reference number is the one header field sent on condition. The loaded 1001 is left out
    // of the request, while an assigned 1002 is written.
    bool assignRefNumber;
    std::string expected;
};

class InvoiceModDocuments : public InvoiceTest, public ::testing::WithParamInterface<ModCase> {};

// The memo changes in every case and the reference number in one, yet the expected request repeats
// the other header fields as well. A modify request is thus a full header, not a list of changes.
TEST_P(InvoiceModDocuments, TheModifyRequestSendsEveryHeaderField) {
    const ModCase& c = GetParam();
    UseSession(c.version);
    // Read after UseSession, so that the reply is loaded under the version being tested.
    auto invoice = Read(kLoaded);
    // Needs version 2.1 or higher, because changing the memo of a loaded invoice raises 0x800403EA
    // at 2.0. That is why the cases start at 2.1.
    invoice->Memo("new");
    if (c.assignRefNumber) invoice->RefNumber("1002");
    EXPECT_EQ(ModRequest(*invoice), c.expected);
}

// The three arguments fill the places that vary: the reference number after the date, the fields
// between IsToBePrinted and the lines, and the line itself. The customer goes back by name without
// its ListID, and true and false from the reply are written as 1 and 0. Both addresses stop at
// Addr4 in the 6.0 case too, unlike those of the add request.
std::string Mod(const std::string& afterDate, const std::string& beforeLines, const std::string& line) {
    return "<InvoiceModRq requestID = \"1\"><InvoiceMod><TxnID>T-9</TxnID><EditSequence>77</EditSequence><CustomerRef>"
           "<FullName>Bare</FullName></CustomerRef><TxnDate>2006-01-03</TxnDate>" + afterDate +
           "<BillAddress><Addr1>1 Main St</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City><State>"
           "</State><PostalCode></PostalCode><Country></Country></BillAddress><ShipAddress><Addr1></Addr1><Addr2>"
           "</Addr2><Addr3></Addr3><Addr4></Addr4><City></City><State></State><PostalCode></PostalCode><Country>"
           "</Country></ShipAddress><IsPending>0</IsPending><PONumber></PONumber><DueDate>2006-02-02</DueDate><FOB>"
           "Dock</FOB><ShipDate>2006-01-04</ShipDate><ShipMethodRef><FullName>UPS</FullName></ShipMethodRef>"
           "<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef><Memo>new</Memo><IsToBePrinted>0"
           "</IsToBePrinted>" + beforeLines + line + "</InvoiceMod></InvoiceModRq>";
}

// The reply gave an amount and no rate, so the rate is written as zero and the amount of 40.00 is
// kept rather than worked out again. Rates have seven digits before the point and five after it.
const std::string kLine21 = "<InvoiceLineMod><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                            "<Desc></Desc><Rate>0000000.00000</Rate><Amount>40.00</Amount></InvoiceLineMod>";

// The first two cases differ only in the assigned reference number, which isolates that rule. The
// 6.0 case adds IsToBeEmailed and Other to the header, and Other1 and Other2 to the line.
INSTANTIATE_TEST_SUITE_P(
    Gates, InvoiceModDocuments,
    ::testing::Values(
        ModCase{"US21", "2.1", false, Mod("", kUSCode, kLine21)},
        ModCase{"US21RefNumberAssigned", "2.1", true, Mod("<RefNumber>1002</RefNumber>", kUSCode, kLine21)},
        ModCase{"US60", "6.0", false,
                Mod("", "<IsToBeEmailed>0</IsToBeEmailed>" + kUSCode + "<Other></Other>",
                    "<InvoiceLineMod><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef><Desc>"
                    "</Desc><Rate>0000000.00000</Rate><Amount>40.00</Amount><Other1></Other1><Other2></Other2>"
                    "</InvoiceLineMod>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceTest, TheRetImageHoldsTheHeaderTotalsAndLinesAndReadsBack) {
    UseSession("6.0");
    auto invoice = FilledInvoice(true);
    // Held as std::any. A string in it is written as the last element of the image, and the final
    // comparison shows that it comes back from a load.
    invoice->UserData(std::any(std::string("mine")));
    const std::string image = RetResponse(*invoice);
    // The amounts follow from one Consult line of 40.00. Tax at 5.00 percent is 2.00, and the
    // balance of 40.00 does not include it. Net30 gives 2 percent, so the discount is 0.80,
    // offered until ten days after 2006-01-03. An invoice that was not sent yet has empty ids,
    // None for its times and 0 for its number.
    EXPECT_EQ(image,
              "<InvoiceQueryRs requestID = \"1\"><InvoiceRet><TxnID></TxnID><TimeCreated>None</TimeCreated>"
              "<TimeModified>None</TimeModified><EditSequence></EditSequence><TxnNumber>0</TxnNumber>" + kRefs +
                  kDated + Address(kBill4, "</BillAddress>", "Town", "State", true) +
                  Address(kShip4, "</ShipAddress>", "", "State", true) +
                  "<IsPending>0</IsPending><IsFinanceCharge>0</IsFinanceCharge><PONumber>PO-7</PONumber><TermsRef>"
                  "<FullName>Net30</FullName></TermsRef><DueDate>2006-02-02</DueDate><SalesRepRef><FullName>RB"
                  "</FullName></SalesRepRef><FOB>Dock</FOB><ShipDate>2006-01-04</ShipDate><ShipMethodRef><FullName>"
                  "UPS</FullName></ShipMethodRef><Subtotal>40.00</Subtotal>" + kTaxItem +
                  "<SalesTaxPercentage>5.00</SalesTaxPercentage><SalesTaxTotal>2.00</SalesTaxTotal><AppliedAmount>"
                  "0.00</AppliedAmount><BalanceRemaining>40.00</BalanceRemaining>" + kInvoiceMemo + kUSCode +
                  "<SuggestedDiscountAmount>0.80</SuggestedDiscountAmount><SuggestedDiscountDate>2006-01-13"
                  "</SuggestedDiscountDate><InvoiceLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Desc>"
                  "Consulting</Desc><Rate>0000040.00000</Rate><Amount>40.00</Amount><SalesTaxCodeRef><FullName>Tax"
                  "</FullName></SalesTaxCodeRef><Other1></Other1><Other2></Other2></InvoiceLineRet><UserData>mine"
                  "</UserData></InvoiceRet></InvoiceQueryRs>");
    Element element(image);
    auto read = std::make_shared<::Invoice>();
    // FromDom expects the InvoiceRet element itself, so the InvoiceQueryRs around it is stepped
    // over first.
    read->FromDom(element.node().child("InvoiceRet"));
    EXPECT_EQ(read->Customer(), "Bare");
    EXPECT_EQ(read->Memo(), "Visit & <check>");
    EXPECT_EQ(read->BillTo()->Line1(), "1 Main St");
    EXPECT_EQ(read->Terms(), "Net30");
    EXPECT_EQ(read->DueDate(), Day(2006, 2, 2));
    EXPECT_EQ(read->SalesTaxTotal(), Cents(200));
    EXPECT_EQ(read->SuggestedDiscountAmount(), Cents(80));
    EXPECT_EQ(read->ItemLines()->Count(), 1);
    // Loading sets every field, but must not count as a change by the caller.
    EXPECT_EQ(read->ObjectState(), pwObjectStateClean);
    // Writing the loaded invoice again has to give the same text. This covers the fields that are
    // not checked one by one above.
    EXPECT_EQ(RetResponse(*read), image);
}

}  // namespace
}  // namespace plimbex::test

namespace plimbex::test {
namespace {

// QvLink's road: an invoice per claim, lines by item name filled field by field, the add request
// sent, the reply read back for the reference number and the transaction id.
TEST_F(InvoiceTest, QvLinkFillsSendsAndReadsBackAnInvoice) {
    // Version 6.0 is what brings Addr5, IsToBeEmailed, Other and the lines' Other1 and Other2 into
    // the expected request.
    UseSession("6.0");
    ::Invoice invoice;
    // The customer also brings both addresses, the tax code Non, the tax item City and the terms
    // Net30. All but the terms show up in the request below without being set here.
    invoice.Customer("Ann & Co");
    invoice.TxnDate(Day(2006, 1, 3));
    invoice.ShipDate(Day(2006, 1, 3));
    // Replaces the customer's Net30. Due adds no days, so the due date is the invoice date,
    // 2006-01-03.
    invoice.Terms("Due");
    invoice.Memo("Claim 42");
    // Every value is passed as text, and FieldUpdate converts it. Both 1/2/2006 and 01/02/2006
    // become 2006-01-02, so the month comes first and leading zeros are optional.
    const std::vector<std::pair<const char*, std::vector<std::pair<pwEnumFldTxn, std::string>>>> lines{
        {"Consult",
         {{pwFldTxnQuantity, "3"}, {pwFldTxnDescription, "Office visit"}, {pwFldTxnServiceDate, "1/2/2006"},
          {pwFldTxnCost, "25"}, {pwFldTxnClass, "West"}}},
        {"Paid",
         {{pwFldTxnQuantity, "1"}, {pwFldTxnDescription, "01/02/2006 - Check 100"}, {pwFldTxnServiceDate, "01/02/2006"},
          {pwFldTxnCost, "-50"}, {pwFldTxnClass, "West"}}},
    };
    for (const auto& [item, calls] : lines) {
        auto line = invoice.ItemLines()->Add(item);
        for (auto [field, text] : calls) line->FieldUpdate(field, text);
    }
    // Consult makes 3 x 25.00 = 75.00 and Paid has an amount of -50.00. Subtracting it gives 75.00
    // + 50.00 = 125.00.
    EXPECT_EQ(invoice.Subtotal(), Cents(12500));  // a payment line subtracts its amount
    EXPECT_EQ(invoice.BalanceRemaining(), Cents(12500));
    ASSERT_TRUE(invoice.Validate());
    // The payment line is written without a Quantity, although 1 was given, and without a tax
    // code. The header has no RefNumber because none was set, and the class stands on the lines
    // alone.
    EXPECT_EQ(AddRequest(invoice),
              "<InvoiceAddRq requestID = \"1\"><InvoiceAdd><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef>"
              "<TxnDate>2006-01-03</TxnDate><BillAddress><Addr1>1 Main St</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4>"
              "</Addr4><Addr5></Addr5><City>Town</City><State></State><PostalCode></PostalCode><Country></Country>"
              "</BillAddress><ShipAddress><Addr1>Dock 4</Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><Addr5>"
              "</Addr5><City></City><State></State><PostalCode></PostalCode><Country></Country></ShipAddress>"
              "<IsPending>0</IsPending><PONumber></PONumber><TermsRef><FullName>Due</FullName></TermsRef><DueDate>"
              "2006-01-03</DueDate><FOB>Dock</FOB><ShipDate>2006-01-03</ShipDate><ShipMethodRef><FullName>UPS"
              "</FullName></ShipMethodRef><ItemSalesTaxRef><FullName>City</FullName></ItemSalesTaxRef><Memo>Claim 42"
              "</Memo><IsToBePrinted>1</IsToBePrinted><IsToBeEmailed>0</IsToBeEmailed><CustomerSalesTaxCodeRef>"
              "<FullName>Non</FullName></CustomerSalesTaxCodeRef><Other></Other><InvoiceLineAdd><ItemRef><FullName>"
              "Consult</FullName></ItemRef><Desc>Office visit</Desc><Quantity>0000003.00000</Quantity><Rate>"
              "0000025.00000</Rate><ClassRef><FullName>West</FullName></ClassRef><Amount>75.00</Amount><ServiceDate>"
              "2006-01-02</ServiceDate><SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef><Other1></Other1>"
              "<Other2></Other2></InvoiceLineAdd><InvoiceLineAdd><ItemRef><FullName>Paid</FullName></ItemRef><Desc>"
              "01/02/2006 - Check 100</Desc><Rate>-0000050.00000</Rate><ClassRef><FullName>West</FullName></ClassRef>"
              "<Amount>-50.00</Amount><ServiceDate>2006-01-02</ServiceDate><Other1></Other1><Other2></Other2>"
              "</InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");

    // The reply has to be in the queue before the request is sent, since the processor answers
    // from it.
    processor->QueueReply(Reply(
        "<InvoiceAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><InvoiceRet>"
        "<TxnID>T-42</TxnID><TimeCreated>2006-01-03T09:00:00</TimeCreated><EditSequence>1</EditSequence><TxnNumber>42"
        "</TxnNumber><CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName></CustomerRef><TxnDate>2006-01-03"
        "</TxnDate><RefNumber>1042</RefNumber><Subtotal>25.00</Subtotal><BalanceRemaining>25.00</BalanceRemaining>"
        "<Memo>Claim 42</Memo><InvoiceLineRet><TxnLineID>L-1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
        "<Quantity>3</Quantity><Amount>75.00</Amount></InvoiceLineRet><InvoiceLineRet><TxnLineID>L-2</TxnLineID>"
        "<ItemRef><FullName>Paid</FullName></ItemRef><Amount>-50.00</Amount></InvoiceLineRet></InvoiceRet>"
        "</InvoiceAddRs>"));
    xmlBldr builder;
    builder.NewClear();
    // The 1 is the request's id, and the queued reply carries the same requestID.
    builder.InsertAddRq(invoice, 1);
    auto reply = builder.NewSendRequest();
    // Stops the test here on an error, before the reply is dereferenced.
    ASSERT_EQ(builder.ErrNumber(), 0);
    // The queued fragment began at InvoiceAddRs, but the answer has the outer QBXML elements
    // around it, so the path starts there.
    invoice.LoadFromDom(reply->child("QBXML").child("QBXMLMsgsRs").child("InvoiceAddRs").child("InvoiceRet"));
    EXPECT_EQ(invoice.RefNumber(), "1042");
    EXPECT_EQ(invoice.TxnId(), "T-42");
    EXPECT_EQ(invoice.ObjectState(), pwObjectStateClean);
    // The invoice already had two lines of its own. Two after the load means that the reply's
    // lines replace them and are not added to them.
    EXPECT_EQ(invoice.ItemLines()->Count(), 2);
    // Item counts from 1, so this is the payment line.
    EXPECT_EQ(invoice.ItemLines()->Item(2)->TxnLineId(), "L-2");
    // Just the add request went out: the customer, terms and items were found without a query, and
    // building the text for the comparison sent nothing.
    EXPECT_EQ(processor->requests.size(), 1u);
}

}  // namespace
}  // namespace plimbex::test
