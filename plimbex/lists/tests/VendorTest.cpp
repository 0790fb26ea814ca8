// The vendor: bodies text for text by version and edition, the modify rule, its checks, open
// bills and credits, the bill payment it prepares, Copy, and the full-name let of a reference.
#include "plimbex/lists/Vendor.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/Company.h"
#include "plimbex/lists/Entities.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

// Drives Vendor through the fixture's helpers and compares whole XML texts, error numbers and
// object states. Many tests load a vendor from a literal VendorRet with FromDom, change a field,
// and look at the request or state that results. UseSession picks the version and edition that
// decide which elements are written and which lets are refused. Queries are answered by replies
// queued on the processor, so a reply must be queued before the call that needs it. The
// parameterised suites each pair a case struct with a table further down, so a new rule is
// normally a new row.
const std::string kEmptyAddress =
    "<VendorAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City><State></State>"
    "<PostalCode></PostalCode><Country></Country></VendorAddress>";

class VendorTest : public EntityTest {};

TEST_F(VendorTest, AddBodyOfAFullVendor) {
    Vendor v;
    // The angle brackets must come out as &lt; and &gt; in the request.
    v.SetName("Acme <Supply>");
    v.CompanyName("Acme");
    v.LastName("Doe");
    // One address line is enough to send the whole block; the other address elements go out empty.
    v.Address()->Line1("9 Dock Rd");
    v.Phone("555");
    v.NameOnCheck("Acme Inc");
    v.Notes("n");
    v.VendorType("Parts");
    v.Terms("Net 30");
    // Raw currency counts ten-thousandths, so 1000000 / 10000 is written as 100.00.
    v.CreditLimit(qv::Currency::fromRaw(1000000));
    v.TaxId("98-7654321");
    v.EligibleFor1099(true);
    v.OpeningBalance(qv::Currency::fromRaw(1000000));
    // Plain fields that were not set, such as the fax, are absent from an add. The opening balance
    // has no date here, and its date element then reads None.
    EXPECT_EQ(AddRequest(v),
              "<VendorAddRq requestID = \"1\"><VendorAdd><Name>Acme &lt;Supply&gt;</Name><IsActive>1</IsActive>"
              "<CompanyName>Acme</CompanyName><LastName>Doe</LastName><VendorAddress><Addr1>9 Dock Rd</Addr1>"
              "<Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City><State></State><PostalCode></PostalCode>"
              "<Country></Country></VendorAddress><Phone>555</Phone><NameOnCheck>Acme Inc</NameOnCheck>"
              "<Notes>n</Notes><VendorTypeRef><FullName>Parts</FullName></VendorTypeRef>"
              "<TermsRef><FullName>Net 30</FullName></TermsRef><CreditLimit>100.00</CreditLimit>"
              "<VendorTaxIdent>98-7654321</VendorTaxIdent><IsVendorEligibleFor1099>1</IsVendorEligibleFor1099>"
              "<OpenBalance>100.00</OpenBalance><OpenBalanceDate>None</OpenBalanceDate></VendorAdd></VendorAddRq>");
}

TEST_F(VendorTest, NonUsEditionsSendNo1099FlagButTheOfflineBodyKeepsIt) {
    // The UK edition changes two things at once: the address has County in place of State, and the
    // 1099 flag is gone. The address block is written although no line of it was set.
    UseSession("UK3.0");
    Vendor v;
    v.SetName("A");
    EXPECT_EQ(AddRequest(v), "<VendorAddRq requestID = \"1\"><VendorAdd><Name>A</Name><IsActive>1</IsActive>"
                             "<VendorAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><Addr4></Addr4><City></City>"
                             "<County></County><PostalCode></PostalCode><Country></Country></VendorAddress>"
                             "</VendorAdd></VendorAddRq>");
    // The response form is not bound by the edition: the same vendor still shows the flag there,
    // as 0.
    EXPECT_NE(RetResponse(v).find("<IsVendorEligibleFor1099>0</IsVendorEligibleFor1099>"), std::string::npos);
}

// The part of a modify request that varies with the session: tail is what follows AccountNumber,
// and stateTag is the name of the address element that is State in the US form.
struct VendorModCase {
    const char* version;
    const char* tail;
    const char* stateTag = "State";
};
class VendorModify : public VendorTest, public ::testing::WithParamInterface<VendorModCase> {};

// Unlike an add, a modify sends its plain fields even when they are empty, so the expected text
// lists blank elements the reply never held.
TEST_P(VendorModify, EndsBelowThreePointZero) {
    UseSession(GetParam().version);
    Vendor v;
    // The type reference arrives with both ListID and FullName; where the version sends it back,
    // only the ListID is expected.
    Element ret("<VendorRet><ListID>V1</ListID><EditSequence>3</EditSequence><Name>Acme</Name>"
                "<VendorTypeRef><ListID>VT1</ListID><FullName>Parts</FullName></VendorTypeRef>"
                "<CreditLimit>5.00</CreditLimit></VendorRet>");
    v.FromDom(ret.node());
    v.Phone("1");
    // The regex replaces both the opening and the closing tag, so Province turns <State></State>
    // into <Province></Province>. The word State occurs nowhere else in the constant.
    EXPECT_EQ(ModRequest(v), std::string("<VendorModRq requestID = \"1\"><VendorMod><ListID>V1</ListID>"
                                         "<EditSequence>3</EditSequence><Name>Acme</Name><CompanyName></CompanyName>"
                                         "<Salutation></Salutation><FirstName></FirstName><MiddleName></MiddleName>"
                                         "<LastName></LastName>") +
                                 std::regex_replace(kEmptyAddress, std::regex("State"), GetParam().stateTag) +
                                 "<Phone>1</Phone><AltPhone></AltPhone><Fax></Fax><Email></Email><Contact></Contact>"
                                 "<AltContact></AltContact><NameOnCheck></NameOnCheck><AccountNumber></AccountNumber>" +
                                 GetParam().tail + "</VendorMod></VendorModRq>");
}

// At 2.1 the body stops after AccountNumber. At 3.0 notes, type, credit limit, tax id and the 1099
// flag follow, with the loaded 5.00 sent back unchanged. The Canadian 3.0 form drops the flag and
// names the state Province.
INSTANTIATE_TEST_SUITE_P(Versions, VendorModify,
                         ::testing::Values(VendorModCase{"2.1", ""},
                                           VendorModCase{"3.0", "<Notes></Notes><VendorTypeRef><ListID>VT1</ListID>"
                                                          "</VendorTypeRef><CreditLimit>5.00</CreditLimit>"
                                                          "<VendorTaxIdent></VendorTaxIdent>"
                                                          "<IsVendorEligibleFor1099>0</IsVendorEligibleFor1099>"},
                                           VendorModCase{"CA3.0", "<Notes></Notes><VendorTypeRef><ListID>VT1</ListID>"
                                                            "</VendorTypeRef><CreditLimit>5.00</CreditLimit>"
                                                            "<VendorTaxIdent></VendorTaxIdent>", "Province"}));

// Setting a reference by name has to drop the ListID loaded with the old one. If VT1 stayed, the
// request would still point at Parts while the vendor says Services.
TEST_F(VendorTest, AVendorTypeSetByNameIsSentByNameNotByTheOldListId) {
    UseSession("3.0");
    Vendor v;
    Element ret("<VendorRet><ListID>V1</ListID><VendorTypeRef><ListID>VT1</ListID><FullName>Parts</FullName>"
                "</VendorTypeRef></VendorRet>");
    v.FromDom(ret.node());
    v.VendorType("Services");
    std::string text = ModRequest(v);
    EXPECT_NE(text.find("<VendorTypeRef><FullName>Services</FullName></VendorTypeRef>"), std::string::npos);
    EXPECT_EQ(text.find("VT1"), std::string::npos);
}

// One let tried under one version: refused says whether it must raise, and what only labels a
// failure message.
struct VendorGateCase {
    const char* what;
    const char* version;
    std::function<void(Vendor&)> set;
    bool refused;
};
class VendorGates : public VendorTest, public ::testing::WithParamInterface<VendorGateCase> {};

TEST_P(VendorGates, OnASavedVendor) {
    UseSession(GetParam().version);
    Vendor v;
    // The vendor is loaded from a reply so that it starts out Clean. Its state after the let then
    // shows whether the let took effect.
    Element ret("<VendorRet><ListID>V1</ListID><Name>Acme</Name></VendorRet>");
    v.FromDom(ret.node());
    // RaisedBy turns a raised error into a value, with number 0 when nothing was raised.
    Raised raised = RaisedBy([&] { GetParam().set(v); });
    if (GetParam().refused) {
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << GetParam().what;
        EXPECT_EQ(raised.source, "Vendor");
        // A refused let must raise before it marks the vendor, or an unchanged vendor would count
        // as modified.
        EXPECT_EQ(v.ObjectState(), pwObjectStateClean);
    } else {
        EXPECT_EQ(raised.number, 0) << GetParam().what;
        EXPECT_EQ(v.ObjectState(), pwObjectStateDirty);
    }
}

// Notes, terms and tax id are refused at 2.0, where the company name is accepted. AppendNotes is
// accepted even at 1.0, so it does not share the gate of Notes. Balance and the opening date are
// refused on a saved vendor even at 6.0.
INSTANTIATE_TEST_SUITE_P(
    Rules, VendorGates,
    ::testing::Values(VendorGateCase{"company name on 2.0", "2.0", [](Vendor& v) { v.CompanyName("x"); }, false},
                      VendorGateCase{"notes on 2.0", "2.0", [](Vendor& v) { v.Notes("x"); }, true},
                      VendorGateCase{"terms on 2.0", "2.0", [](Vendor& v) { v.Terms("x"); }, true},
                      VendorGateCase{"tax id on 2.0", "2.0", [](Vendor& v) { v.TaxId("x"); }, true},
                      VendorGateCase{"append notes on 1.0", "1.0", [](Vendor& v) { v.AppendNotes("x"); }, false},
                      VendorGateCase{"balance on 6.0", "6.0", [](Vendor& v) { v.Balance(qv::Currency::fromRaw(1)); }, true},
                      VendorGateCase{"opening date on 6.0", "6.0",
                               [](Vendor& v) { v.OpeningBalanceDate(*qv::DateValue::fromParts(2005, 1, 1)); }, true},
                      VendorGateCase{"credit limit on 3.0", "3.0", [](Vendor& v) { v.CreditLimit(qv::Currency::fromRaw(1)); },
                               false}));

// The expected errors are lines of number, source and text joined by bars, in the order they are
// reported; an empty list means the vendor is valid.
struct VendorCheckCase {
    const char* what;
    std::function<void(Vendor&)> set;
    std::vector<std::string> errors;
};
class VendorChecks : public VendorTest, public ::testing::WithParamInterface<VendorCheckCase> {};

TEST_P(VendorChecks, InOrder) {
    Vendor v;
    // A valid name is set first, so a case about another field does not also report a missing
    // name. A case may overwrite it.
    v.SetName("Acme");
    GetParam().set(v);
    // The return value and the error list must agree: true exactly when no error is expected.
    EXPECT_EQ(v.Validate(), GetParam().errors.empty());
    EXPECT_EQ(ErrorLines(*v.Errors()), GetParam().errors) << GetParam().what;
}

// The name is tried on both sides of its limit: 41 characters pass and 42 fail. The other limits
// are tried one character over, such as 22 digits for a fax that may hold 21.
INSTANTIATE_TEST_SUITE_P(
    Limits, VendorChecks,
    ::testing::Values(
        VendorCheckCase{"41 characters", [](Vendor& v) { v.SetName(std::string(41, 'n')); }, {}},
        VendorCheckCase{"42 characters", [](Vendor& v) { v.SetName(std::string(42, 'n')); },
                  {"800403F5|Name|Name cannot exceed 41 characters"}},
        VendorCheckCase{"fax", [](Vendor& v) { v.Fax(std::string(22, '5')); },
                  {"800405E0|Fax|Phone numbers cannot exceed 21 characters"}},
        VendorCheckCase{"1099 without an address",
                  [](Vendor& v) {
                      // A tax id alone does not satisfy the 1099 rule. The next case adds an
                      // address line to the same values and passes.
                      v.EligibleFor1099(true);
                      v.TaxId("1");
                  },
                  {"800406AB|Eligible For 1099|If EligibleFor1099 is True, Vendor Address and TaxID is required"}},
        VendorCheckCase{"1099 with address and tax id",
                  [](Vendor& v) {
                      v.EligibleFor1099(true);
                      v.TaxId("1");
                      v.Address()->Line1("9 Dock Rd");
                  },
                  {}},
        VendorCheckCase{"several",
                  [](Vendor& v) {
                      // Four faults give four errors, so validation does not stop at the first.
                      // The contact is set before the postal code but reported after it: the order
                      // is that of the checks, not of the lets.
                      v.SetName("");
                      v.Contact(std::string(42, 'c'));
                      v.Address()->PostalCode(std::string(14, '1'));
                      v.Terms(std::string(32, 't'));
                  },
                  {"800403F4|Name|Name cannot be null",
                   "800404B2|Postal Code|Address Address postal code cannot exceed 13 characters.",
                   "800406A5|Contact|Contact names cannot exceed 41 characters",
                   "800406A9|TermsRef: Full Name|TermsRef FullName cannot exceed 31 characters"}}));

// One reply with two BillToPayRet records, the first holding a bill and the second a credit, so
// the reader has to sort them into two collections.
const char* const kBillsReply =
    "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><BillToPayQueryRs requestID=\"1\" statusCode=\"0\" "
    "statusSeverity=\"Info\" statusMessage=\"Status OK\"><BillToPayRet><BillToPay><TxnID>B1</TxnID>"
    "<RefNumber>77</RefNumber><AmountDue>10.50</AmountDue></BillToPay></BillToPayRet><BillToPayRet>"
    "<CreditToApply><TxnID>C1</TxnID><CreditRemaining>2.00</CreditRemaining></CreditToApply></BillToPayRet>"
    "</BillToPayQueryRs></QBXMLMsgsRs></QBXML>";

TEST_F(VendorTest, OpenBillsAndCreditsComeFromOneQuery) {
    Vendor v;
    v.SetName("Acme & Co");
    // Before the query has run, reading the bills raises instead of giving an empty list. It sends
    // nothing either, since a single request is counted below.
    EXPECT_EQ(RaisedBy([&] { v.OpenBills(); }).number, comNumber(0x800406AC));
    processor->QueueReply(kBillsReply);
    v.GetBillsAndCredits("Accounts Payable");
    ASSERT_EQ(processor->requests.size(), 1u);
    // The ampersand in the name has to be escaped inside the payee filter as well.
    EXPECT_NE(processor->requests[0].find("<BillToPayQueryRq><PayeeEntityRef><FullName>Acme &amp; Co</FullName>"
                                          "</PayeeEntityRef><APAccountRef><FullName>Accounts Payable</FullName>"
                                          "</APAccountRef></BillToPayQueryRq>"),
              std::string::npos);
    EXPECT_TRUE(v.HaveOpenBillsAndCredits());
    ASSERT_EQ(v.OpenBills()->Count(), 1);
    // Bills are taken by position, counted from 1, and 10.50 is 105000 in raw units. The credit is
    // taken by its TxnID as key.
    EXPECT_EQ(v.OpenBills()->Item(1)->Amount(), qv::Currency::fromRaw(105000));
    ASSERT_EQ(v.OpenCredits()->Count(), 1);
    EXPECT_EQ(v.OpenCredits()->Item("C1")->Amount(), qv::Currency::fromRaw(20000));
}

TEST_F(VendorTest, ARefusedBillQueryIsAnErrorNotAnEmptyList) {
    Vendor v;
    v.SetName("Acme");
    // Status 3120 is C30 in hexadecimal, which is how the error line below shows it.
    processor->QueueReply(StatusReply("BillToPayQueryRs", "3120", "Object not found"));
    v.GetBillsAndCredits("");
    EXPECT_FALSE(v.HaveOpenBillsAndCredits());
    EXPECT_EQ(ErrorLines(*v.Errors()), std::vector<std::string>{"00000C30||Object not found"});
    // After a refused query the collections still raise, so a caller cannot mistake the failure
    // for a vendor without credits.
    EXPECT_EQ(RaisedBy([&] { v.OpenCredits(); }).number, comNumber(0x800406AC));
    // Under 1.1 the call itself raises, with another number than the one for collections not yet
    // fetched.
    UseSession("1.1");
    EXPECT_EQ(RaisedBy([&] { v.GetBillsAndCredits(""); }).number, comNumber(0x800403ED));
}

// The payment itself lives above the lists; it is reached only through the core's link.
TEST_F(VendorTest, WithoutTheBillPaymentsThePaymentIsRefused) {
    Vendor v;
    v.SetName("Acme");
    const Raised raised = RaisedBy([&] { v.Payment(); });
    // Payment raises when the link is not there, while AddPaymentForPosting reports the same lack
    // by returning 0.
    EXPECT_EQ(raised.number, 5);
    EXPECT_EQ(raised.text, "Invalid procedure call or argument: bill payments are not available in this library");
    EXPECT_EQ(v.AddPaymentForPosting(), 0);
}

TEST_F(VendorTest, CloneOfACleanVendorIsCleanWithTheSameIdentity) {
    Vendor v;
    Element ret("<VendorRet><ListID>V1</ListID><EditSequence>9</EditSequence><Name>Acme</Name>"
                "<TimeCreated>2005-01-02</TimeCreated><Balance>3.50</Balance>"
                "<VendorAddress><City>Peoria</City></VendorAddress></VendorRet>");
    v.FromDom(ret.node());
    // The copy has to keep ListID and EditSequence, which identify the record and its revision,
    // and must not become dirty while its fields are filled.
    auto copy = v.Clone();
    EXPECT_EQ(copy->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(copy->ListID(), "V1");
    EXPECT_EQ(copy->EditSequence(), "9");
    EXPECT_EQ(copy->Balance(), qv::Currency::fromRaw(35000));
    EXPECT_EQ(copy->Address()->City(), "Peoria");
    // Comparing the two response texts also covers loaded fields that have no line of their own
    // here.
    EXPECT_EQ(RetResponse(*copy), RetResponse(v));
}

// An empty amount raises 13 and is not read as zero. The name ahead of it has already been stored,
// but the vendor stays New because the load did not finish.
TEST_F(VendorTest, AnEmptyBalanceIsNoNumber) {
    Vendor v;
    Element ret("<VendorRet><Name>Acme</Name><Balance></Balance></VendorRet>");
    EXPECT_EQ(RaisedBy([&] { v.FromDom(ret.node()); }).number, 13);
    EXPECT_EQ(v.Name(), "Acme");
    EXPECT_EQ(v.ObjectState(), pwObjectStateNew);
}

}  // namespace
