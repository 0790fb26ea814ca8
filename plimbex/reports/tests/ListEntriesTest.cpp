// The list-entries query: its requests compared whole, its reply texts read into rows of values,
// and the older road that hands the entries out as customers.
#include "plimbex/core/Company.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/lists/RegisterLists.h"
#include "plimbex/reports/ListEntries.h"
#include "plimbex/reports/tests/EntriesSession.h"
#include "plimbex/testing/ScriptedReplies.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;
using plimbex::test::Rows;
using plimbex::test::RowsOf;

// Checks ListEntries through its two ways of reading a list: GetByActiveStatus, which fills an
// array of texts, and GetFirst with GetNext, which hand out objects. Small builders assemble reply
// texts, tables of cases cover requests, refusals and replies, and single tests cover what has to
// survive from one query to the next. Each test gets a new session at version 4 and a new
// ListEntries. Replies are queued in the order in which the requests will use them up.
std::string CustomerAnswer(const std::string& entries) {
    return Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" +
                 entries + "</CustomerQueryRs>");
}

// The ListID is the name with "L-" before it, while Name and FullName are equal. All texts go in
// unescaped, so a caller can pass references such as "A &amp; B" or whole child elements.
std::string Customer(const std::string& fullName, const std::string& more = {}) {
    return "<CustomerRet><ListID>L-" + fullName + "</ListID><Name>" + fullName + "</Name><FullName>" + fullName +
           "</FullName>" + more + "</CustomerRet>";
}

// Gives 0 when nothing was raised. An exception other than ComError is not caught and fails the
// test.
std::uint32_t RaisedNumber(const std::function<void()>& action) { return plimbex::test::RaisedBy(action).number; }

class ListEntriesTest : public plimbex::test::EntriesSession {
protected:
    void SetUp() override {
        EntriesSession::SetUp();
        plimbex::RegisterListClasses();
    }

    ListEntries entries;
};

// An empty fields list means that the property is left alone, so the case shows the default of the
// object.
struct RequestCase {
    const char* name;
    int major;
    pwEnumListType list;
    std::vector<pwFields> fields;
    qbEnumActiveStatus status;
    std::int32_t maxReturned;
    std::string body;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class ListEntriesRequest : public ListEntriesTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ListEntriesRequest, IsWrittenExactly) {
    const RequestCase& c = GetParam();
    Version(c.major);
    entries.ListType(c.list);
    // Passing an empty array would not test the default: it is refused with error 9, as the
    // NoFields case shows.
    if (!c.fields.empty()) entries.Fields(c.fields);
    processor->QueueReply(Reply(""));
    EXPECT_EQ(entries.GetByActiveStatus(c.status, c.maxReturned), 0);
    EXPECT_EQ(processor->LastBody(), c.body);
    // No case in the table asks for a custom field code, so the flag has to stay off.
    EXPECT_FALSE(entries.IncludeCustomFields());
}

// One item field may ask for several elements, and repeats are not merged: the description and the
// price each add SalesOrPurchase and SalesAndPurchase, while the item type adds nothing because it
// is read from the entry's tag. The transaction id and code 999 each write an empty element. A
// limit of -3 is left out at version 4, but -2 is written at version 3, where the field elements
// are missing and a requestID attribute appears instead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ListEntriesRequest,
    ::testing::Values(
        RequestCase{"DefaultFieldsOfCustomers", 4, pwListCustomers, {}, qbStatusActive, 0,
                    "<CustomerQueryRq><ActiveStatus>ActiveOnly</ActiveStatus>"
                    "<IncludeRetElement>FullName</IncludeRetElement></CustomerQueryRq>"},
        RequestCase{"ItemFields", 5, pwListItems,
                    {pwFldFullName, pwFldItemSalesDesc, pwFldItemPrice, pwFldItemType, pwFldItemOnHand}, qbStatusAny, 10,
                    "<ItemQueryRq><MaxReturned>10</MaxReturned><ActiveStatus>All</ActiveStatus>"
                    "<IncludeRetElement>FullName</IncludeRetElement><IncludeRetElement>Name</IncludeRetElement>"
                    "<IncludeRetElement>SalesDesc</IncludeRetElement><IncludeRetElement>ItemDesc</IncludeRetElement>"
                    "<IncludeRetElement>SalesOrPurchase</IncludeRetElement><IncludeRetElement>SalesAndPurchase"
                    "</IncludeRetElement><IncludeRetElement>SalesPrice</IncludeRetElement><IncludeRetElement>"
                    "SalesOrPurchase</IncludeRetElement><IncludeRetElement>SalesAndPurchase</IncludeRetElement>"
                    "<IncludeRetElement>QuantityOnHand</IncludeRetElement></ItemQueryRq>"},
        RequestCase{"EntityTypeIdAndUnknownCodes", 4, pwListEntity,
                    {pwFldEntityType, pwFldTxnId, static_cast<pwFields>(999), pwFldCustType}, qbStatusInactive, -3,
                    "<EntityQueryRq><ActiveStatus>InactiveOnly</ActiveStatus><IncludeRetElement></IncludeRetElement>"
                    "<IncludeRetElement></IncludeRetElement><IncludeRetElement>CustomerTypeRef</IncludeRetElement>"
                    "</EntityQueryRq>"},
        RequestCase{"TwoWordListName", 4, pwListSalesTaxCodes, {pwFldName, pwFldIsActive}, qbStatusActive, 0,
                    "<SalesTaxCodeQueryRq><ActiveStatus>ActiveOnly</ActiveStatus><IncludeRetElement>Name"
                    "</IncludeRetElement><IncludeRetElement>IsActive</IncludeRetElement></SalesTaxCodeQueryRq>"},
        RequestCase{"OlderVersionAsksForEverything", 3, pwListCustomers, {pwFldFullName, pwFldCustPhone}, qbStatusAny, -2,
                    "<CustomerQueryRq requestID = \"1\"><MaxReturned>-2</MaxReturned><ActiveStatus>All</ActiveStatus>"
                    "</CustomerQueryRq>"}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// lowerBound is the index of the first field, so it decides which positions the array has.
struct RefusalCase {
    const char* name;
    pwEnumListType list;
    qbEnumActiveStatus status;
    std::vector<pwFields> fields;
    std::int32_t lowerBound;
    std::uint32_t number;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ListEntriesRefusal : public ListEntriesTest, public ::testing::WithParamInterface<RefusalCase> {};

// Unlike the request table, this one sets the fields even when the list is empty, because that is
// one of the refused inputs. No reply is queued, as nothing may be sent.
TEST_P(ListEntriesRefusal, RaisesBeforeSending) {
    const RefusalCase& c = GetParam();
    entries.ListType(c.list);
    entries.Fields(c.fields, c.lowerBound);
    EXPECT_EQ(RaisedNumber([&] { entries.GetByActiveStatus(c.status); }), c.number);
    EXPECT_TRUE(processor->requests.empty());
}

// The field array must have a position 1. A single field starting at 2 lies above it, one starting
// at 0 ends below it, and an empty array has no position, so all three raise 9. An unset list type
// has a number of its own, while a list that is not in the table and an unknown status share one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ListEntriesRefusal,
    ::testing::Values(
        RefusalCase{"ListTypeNotSet", static_cast<pwEnumListType>(0), qbStatusActive, {pwFldFullName}, 1, 0x80040B5Fu},
        RefusalCase{"PriceLevelsAreNotInTheListTable", pwListPriceLevels, qbStatusActive, {pwFldFullName}, 1, 0x800403EFu},
        RefusalCase{"UnknownActiveStatus", pwListCustomers, static_cast<qbEnumActiveStatus>(7), {pwFldFullName}, 1,
                    0x800403EFu},
        RefusalCase{"FieldsWithoutPositionOne", pwListCustomers, qbStatusActive, {pwFldFullName}, 2, 9u},
        RefusalCase{"NoFields", pwListCustomers, qbStatusActive, {}, 1, 9u},
        RefusalCase{"FieldsEndingAtZero", pwListCustomers, qbStatusActive, {pwFldFullName}, 0, 9u}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Catches the error itself, because RaisedNumber passes on neither the source nor the description.
TEST_F(ListEntriesTest, ListTypeNotSetMessage) {
    try {
        entries.GetByActiveStatus(qbStatusActive);
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.source(), "ListEntries");
        EXPECT_EQ(e.description(), "The ListType property has not been set or is invalid");
    }
}

// Each row holds one text per requested field, in the order of fields and not in that of the
// reply.
struct ParseCase {
    const char* name;
    pwEnumListType list;
    std::vector<pwFields> fields;
    std::string reply;
    std::int32_t count;
    Rows rows;  // from the array's first entry on: entry 0 alone when there is none
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ListEntriesReply : public ListEntriesTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ListEntriesReply, FillsTheValues) {
    const ParseCase& c = GetParam();
    entries.ListType(c.list);
    entries.Fields(c.fields);
    processor->QueueReply(c.reply);
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(entries.Count(), c.count);
    const FieldValueArray values = entries.FieldValueStrings();
    EXPECT_EQ(values.LBound(1), 1);
    // With no entries the array still exists and holds entry 0 alone. RowsOf starts at the lower
    // bound, so such a case expects one row of empty texts and not an empty list.
    EXPECT_EQ(values.LBound(2), c.count == 0 ? 0 : 1);
    EXPECT_EQ(RowsOf(values), c.rows);
}

// Serves both as markup in a reply and as the expected value: an element that contains no
// reference comes back with its inner tags. Where the address contains "&amp;", the value is its
// text without tags, as in "Smith & CoLyon".
const std::string kThreeWords = "<Addr1>1 Main</Addr1><City>Springfield</City>";

// Some results are easy to mistake for errors. A repeated code fills just its first column for
// customers but every column for an item description. Of two FullName children the later wins. A
// PricePercent gets "%" appended. An entry tag with attributes is not recognised, and a child with
// attributes ends the reading of its own entry but not of the following ones. An entry that closes
// itself is skipped, whereas an open and close pair with nothing between ends the whole reading. A
// reply that is not XML gives no entries and raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, ListEntriesReply,
    ::testing::Values(
        ParseCase{"FullNamesOfCustomers", pwListCustomers, {pwFldFullName},
                  CustomerAnswer(Customer("Abbot") + Customer("Baker:Job 1") + Customer("Cole")), 3,
                  {{"Abbot"}, {"Baker:Job 1"}, {"Cole"}}},
        ParseCase{"SixCustomerFields", pwListCustomers,
                  {pwFldListId, pwFldCustPhone, pwFldCustType, pwFldCustSalesRep, pwFldCustBillToAddress, pwFldIsActive},
                  CustomerAnswer(Customer("Abbot", "<IsActive>true</IsActive><CustomerTypeRef><ListID>T1</ListID>"
                                                   "<FullName>Retail</FullName></CustomerTypeRef><BillAddress>" +
                                                       kThreeWords + "</BillAddress><Phone>555-0101</Phone>"
                                                       "<SalesRepRef><ListID>R1</ListID></SalesRepRef>") +
                                 Customer("Baker", "<BillAddress><Addr1>Smith &amp; Co</Addr1><City>Lyon</City>"
                                                   "</BillAddress><Unknown>x</Unknown><IsActive>false</IsActive>")),
                  2,
                  {{"L-Abbot", "555-0101", "Retail", "", kThreeWords, "true"},
                   {"L-Baker", "", "", "", "Smith & CoLyon", "false"}}},
        ParseCase{"ReferencesBecomeCharacters", pwListCustomers, {pwFldFullName, pwFldCustEmail},
                  CustomerAnswer(Customer("A &amp; B", "<Email>&#97;&#x40;b.c &lt;x&gt; &quot;&apos;</Email>") +
                                 Customer("Caf&#233;")),
                  2, {{"A & B", "a@b.c <x> \"'"}, {"Caf\xC3\xA9", ""}}},
        ParseCase{"AChildFillsOnlyTheFirstPositionWithItsTag", pwListCustomers, {pwFldFullName, pwFldFullName, pwFldName},
                  CustomerAnswer(Customer("Abbot")), 1, {{"Abbot", "", "Abbot"}}},
        ParseCase{"ItemsByTypeNameDescriptionAndPrice", pwListItems,
                  {pwFldItemType, pwFldFullName, pwFldItemSalesDesc, pwFldItemPrice, pwFldItemSalesDesc},
                  Reply("<ItemQueryRs statusCode=\"0\"><ItemServiceRet><FullName>Labour</FullName><Name>Lab</Name>"
                        "<SalesOrPurchase><Desc>Hourly</Desc><PricePercent>12.5</PricePercent></SalesOrPurchase>"
                        "</ItemServiceRet><ItemInventoryRet><Name>Bolt</Name><SalesDesc>Steel &amp; zinc</SalesDesc>"
                        "<SalesPrice>0.25</SalesPrice></ItemInventoryRet><ItemNonInventoryRet><SalesAndPurchase>"
                        "<SalesDesc>Paint</SalesDesc><SalesPrice>9.00</SalesPrice><PurchaseDesc>P</PurchaseDesc>"
                        "</SalesAndPurchase></ItemNonInventoryRet><ItemGroupRet><Name>Kit</Name><ItemDesc>Set"
                        "</ItemDesc><SalesOrPurchase><Price>3.00</Price></SalesOrPurchase></ItemGroupRet>"
                        "<ItemDiscountRet><SalesOrPurchase/></ItemDiscountRet></ItemQueryRs>"),
                  5,
                  {{"Service", "Lab", "Hourly", "12.5%", "Hourly"},
                   {"Inventory", "Bolt", "Steel & zinc", "0.25", "Steel & zinc"},
                   {"NonInventory", "", "Paint", "9.00", "Paint"},
                   // A SalesOrPurchase without Desc empties the description its ItemDesc gave.
                   {"Group", "Kit", "", "3.00", ""},
                   {"Discount", "", "", "", ""}}},
        ParseCase{"EntityTypes", pwListEntity, {pwFldEntityType, pwFldName},
                  Reply("<EntityQueryRs statusCode=\"0\"><CustomerRet><Name>C</Name></CustomerRet><VendorRet><Name>V"
                        "</Name></VendorRet><EmployeeRet><Name>E</Name></EmployeeRet><OtherNameRet><Name>O</Name>"
                        "</OtherNameRet></EntityQueryRs>"),
                  4, {{"Customer", "C"}, {"Vendor", "V"}, {"Employee", "E"}, {"OtherName", "O"}}},
        ParseCase{"ItemTypeWinsOverEntityType", pwListItems, {pwFldEntityType, pwFldItemType},
                  Reply("<ItemQueryRs><ItemPaymentRet><Name>Pay</Name></ItemPaymentRet></ItemQueryRs>"), 1,
                  {{"", "Payment"}}},
        ParseCase{"NoEntries", pwListCustomers, {pwFldFullName, pwFldListId}, CustomerAnswer(""), 0, {{"", ""}}},
        ParseCase{"RefusedRequest", pwListCustomers, {pwFldFullName},
                  Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"3250\" statusMessage=\"No\"/>"), 0, {{""}}},
        ParseCase{"NoResponseElement", pwListCustomers, {pwFldFullName}, Reply("<VendorQueryRs><VendorRet><FullName>V"
                  "</FullName></VendorRet></VendorQueryRs>"), 0, {{""}}},
        ParseCase{"NotXml", pwListCustomers, {pwFldFullName}, "<<CustomerQueryRs>>", 0, {{""}}},
        ParseCase{"AttributesOnEntryTags", pwListCustomers, {pwFldFullName},
                  CustomerAnswer("<CustomerRet id=\"1\"><FullName>A</FullName></CustomerRet>"), 0, {{""}}},
        ParseCase{"AChildWithAttributesEndsItsEntry", pwListCustomers, {pwFldFullName, pwFldCustPhone},
                  CustomerAnswer("<CustomerRet><Phone>1</Phone><Notes lang=\"en\">x</Notes><FullName>A</FullName>"
                                 "</CustomerRet>" + Customer("B", "<Phone>2</Phone>")),
                  2, {{"", "1"}, {"B", "2"}}},
        ParseCase{"ReorderedAndRepeatedElements", pwListCustomers, {pwFldCustPhone, pwFldFullName},
                  CustomerAnswer("<CustomerRet><FullName>First</FullName><Phone>1</Phone><FullName>Second</FullName>"
                                 "</CustomerRet>"),
                  1, {{"1", "Second"}}},
        ParseCase{"AnEntryBeyondTheLimitIsNotCounted", pwListCustomers, {pwFldFullName},
                  CustomerAnswer("<CustomerRet><FullName>A</FullName></CustomerRet><Gap>" + std::string(40, 'x') +
                                 "</Gap>" + Customer("B")),
                  1, {{"A"}}},
        ParseCase{"EntriesClosingThemselvesArePassedOver", pwListItems, {pwFldFullName, pwFldItemType},
                  Reply("<ItemQueryRs><ItemServiceRet/><ItemInventoryRet><Name>Bolt</Name></ItemInventoryRet>"
                        "<ItemGroupRet/></ItemQueryRs>"),
                  1, {{"Bolt", "Inventory"}}},
        ParseCase{"AnEmptyEntryEndsTheReading", pwListCustomers, {pwFldFullName},
                  CustomerAnswer(Customer("A") + "<CustomerRet></CustomerRet>" + Customer("B")), 1, {{"A"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The first query stores one row, which every failing query after it has to leave untouched.
TEST_F(ListEntriesTest, AValueThatDoesNotDecodeRaises91AndKeepsTheLastValues) {
    entries.ListType(pwListCustomers);
    processor->QueueReply(CustomerAnswer(Customer("Abbot")));
    entries.GetByActiveStatus(qbStatusActive);
    // In turn: a bare ampersand, an entity that XML does not predefine, a character number XML
    // forbids, digits that are not hexadecimal, and a reference without its semicolon.
    for (const char* name : {"Smith & Sons", "A &nbsp; B", "&#0;", "&#xZZ;", "x &amp"}) {
        // A readable entry comes before the bad one, so storing rows as they are read would show
        // up as "Kept" in place of "Abbot".
        processor->QueueReply(CustomerAnswer(Customer("Kept") + "<CustomerRet><FullName>" + std::string(name) +
                                             "</FullName></CustomerRet>"));
        EXPECT_EQ(RaisedNumber([&] { entries.GetByActiveStatus(qbStatusActive); }), 91u) << name;
        EXPECT_EQ(entries.Count(), 1) << name;
        EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"Abbot"}})) << name;
    }
}

TEST_F(ListEntriesTest, ASendingErrorKeepsTheLastValues) {
    entries.ListType(pwListCustomers);
    processor->QueueReply(CustomerAnswer(Customer("Abbot") + Customer("Baker")));
    entries.GetByActiveStatus(qbStatusActive);
    // The only queued reply was used by the first query, so this send fails. The check is for any
    // error, not for a particular number.
    EXPECT_NE(RaisedNumber([&] { entries.GetByActiveStatus(qbStatusActive); }), 0u);  // nothing queued
    EXPECT_EQ(entries.Count(), 2);
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"Abbot"}, {"Baker"}}));
}

// The assigned text is one or more AssignToObject elements, so a definition can belong to several
// kinds of object.
std::string Definition(const std::string& name, const std::string& assigned) {
    return "<DataExtDefRet><OwnerID>0</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>STR255TYPE"
           "</DataExtType>" + assigned + "</DataExtDefRet>";
}

// The name is what ties a value to its definition; the entry has no slot number.
std::string Value(const std::string& name, const std::string& value) {
    return "<DataExtRet><OwnerID>0</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>STR255TYPE"
           "</DataExtType><DataExtValue>" + value + "</DataExtValue></DataExtRet>";
}

TEST_F(ListEntriesTest, CustomSlotsFollowTheDefinitionsOfTheListAndIgnoreMoreThanSeven) {
    // The session has no company after SetUp, so the tests that request custom fields supply one.
    plimbex::session().company = std::make_shared<Company>();
    // A vendors-only definition takes no slot; the eighth and ninth customer definitions find none.
    std::string definitions = Definition("VendorOnly", "<AssignToObject>Vendor</AssignToObject>");
    // Customer is the second assignment of each definition, so a reader that looked at the first
    // alone would find no customer fields. The vendor definition comes ahead of them all: if it
    // took a slot, C1 would move to the second and every expected column would be wrong.
    for (int i = 1; i <= 9; ++i)
        definitions += Definition("C" + std::to_string(i), "<AssignToObject>Vendor</AssignToObject>"
                                                           "<AssignToObject>Customer</AssignToObject>");
    // Goes into the queue before the customers, because the definitions are requested first.
    processor->QueueReply(Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"0\">" + definitions +
                                "</DataExtDefQueryRs>"));
    entries.ListType(pwListCustomers);
    // The slots are requested out of order, so the columns have to follow this array and not the
    // slot numbers.
    entries.Fields({pwFldFullName, pwFldCustom2, pwFldCustom7, pwFldCustom1});
    // The values come in yet another order, with C8 among them, which has no slot. They are
    // matched by name: C2 fills the second column, C7 the third and C1 the fourth.
    processor->QueueReply(CustomerAnswer(
        Customer("Abbot", Value("C2", "two &amp; more") + Value("C8", "eight") + Value("C7", "seven") +
                              Value("C1", "one")) +
        Customer("Baker", Value("VendorOnly", "v"))));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_TRUE(entries.IncludeCustomFields());
    // Three custom codes add a single DataExtRet, unlike the item fields, whose repeated elements
    // are all written. The owner id follows the field elements.
    EXPECT_EQ(processor->LastBody(),
              "<CustomerQueryRq><ActiveStatus>ActiveOnly</ActiveStatus><IncludeRetElement>FullName</IncludeRetElement>"
              "<IncludeRetElement>DataExtRet</IncludeRetElement><OwnerID>0</OwnerID></CustomerQueryRq>");
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"Abbot", "two & more", "seven", "one"}, {"Baker", "", "", ""}}));

    // Below 4.0 the names are kept and the reply brings every element.
    Version(3);
    // Just one reply is queued. If the definitions were requested again, that request would take
    // it and the query for customers would find nothing.
    processor->QueueReply(CustomerAnswer(Customer("Cole", Value("C7", "7"))));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"Cole", "", "7", ""}}));
}

TEST_F(ListEntriesTest, CustomCodesOnAListWithoutCustomFieldsStayEmpty) {
    plimbex::session().company = std::make_shared<Company>();
    entries.ListType(pwListClasses);
    // The custom code comes first, so its empty column must still hold its place ahead of the
    // name.
    entries.Fields({pwFldCustom1, pwFldName});
    // The entry does carry a C1 value, which shows that the column stays empty because no slot was
    // assigned and not because data was lacking.
    processor->QueueReply(Reply("<ClassQueryRs><ClassRet><Name>East</Name>" + Value("C1", "x") +
                                "</ClassRet></ClassQueryRs>"));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(processor->requests.size(), 1u);  // no definitions asked for
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"", "East"}}));
}

// An empty answer is a success and replaces the earlier row, in contrast to a failed query, which
// keeps it.
TEST_F(ListEntriesTest, NoEntriesAfterSomeLeaveCountZero) {
    entries.ListType(pwListCustomers);
    processor->QueueReply(CustomerAnswer(Customer("Abbot")));
    entries.GetByActiveStatus(qbStatusActive);
    processor->QueueReply(CustomerAnswer(""));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(entries.Count(), 0);
    const FieldValueArray values = entries.FieldValueStrings();
    EXPECT_EQ(values.UBound(2), 0);
    // Entry 0 is the only one, the default field gives one position and the array has two
    // dimensions, so each of these three indexes is just past an end and raises 9.
    EXPECT_EQ(RaisedNumber([&] { values.Item(1, 1); }), 9u);
    EXPECT_EQ(RaisedNumber([&] { values.Item(2, 0); }), 9u);
    EXPECT_EQ(RaisedNumber([&] { values.UBound(3); }), 9u);
}

TEST_F(ListEntriesTest, GetFirstAndGetNextHandOutCustomers) {
    entries.ListType(pwListVendors);
    // GetFirst does not use this setting: its request names no fields, and the entries it hands
    // out have their names as well.
    entries.Fields({pwFldListId});
    processor->QueueReply(Reply("<VendorQueryRs statusCode=\"0\"><VendorRet><ListID>V1</ListID><Name>Acme</Name>"
                                "<VendorTypeRef><FullName>Parts</FullName></VendorTypeRef></VendorRet>"
                                "<VendorRet><ListID>V2</ListID><Name>Bolt &amp; Nut</Name></VendorRet>"
                                "<VendorRet><ListID>V3</ListID><Name>Cole</Name></VendorRet></VendorQueryRs>"));
    auto first = entries.GetFirst(5);
    // Although the session is at version 4, GetFirst writes the form that GetByActiveStatus uses
    // for version 3, with the requestID attribute and no field elements. The status is All.
    EXPECT_EQ(processor->LastBody(),
              "<VendorQueryRq requestID = \"1\"><MaxReturned>5</MaxReturned><ActiveStatus>All</ActiveStatus>"
              "</VendorQueryRq>");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ListID(), "V1");
    EXPECT_EQ(first->Name(), "Acme");
    // The list is one of vendors, yet the objects handed out report themselves as customers.
    EXPECT_EQ(first->ObjectType(), pwObjectTypeCustomer);
    // All entries of the reply are counted at once, not just the one handed out so far.
    EXPECT_EQ(entries.Count(), 3);
    // The array of texts belongs to GetByActiveStatus; after GetFirst alone it has not been made.
    EXPECT_FALSE(entries.FieldValueStrings().IsAllocated());
    EXPECT_EQ(entries.GetNext()->Name(), "Bolt & Nut");

    // A query of more entries in between leaves GetNext on the entries of GetFirst.
    entries.ListType(pwListCustomers);
    // Five entries against the earlier three, so a GetNext that relied on the new count or the new
    // reply would give a different result below.
    processor->QueueReply(CustomerAnswer(Customer("A") + Customer("B") + Customer("C") + Customer("D") + Customer("E")));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(entries.Count(), 5);
    // V1 came from GetFirst and V2 from the first GetNext, so the third vendor is next even though
    // the list type and the count have changed.
    EXPECT_EQ(entries.GetNext()->ListID(), "V3");
    EXPECT_EQ(entries.GetNext(), nullptr);
    // Asked a second time to show that the end is lasting and the walk does not start over.
    EXPECT_EQ(entries.GetNext(), nullptr);
}

// The entry read by GetByActiveStatus is counted but does not become part of the walk, which
// GetFirst alone begins.
TEST_F(ListEntriesTest, GetNextWithoutGetFirstGivesNothing) {
    entries.ListType(pwListCustomers);
    processor->QueueReply(CustomerAnswer(Customer("A")));
    entries.GetByActiveStatus(qbStatusActive);
    EXPECT_EQ(entries.GetNext(), nullptr);
}

TEST_F(ListEntriesTest, GetFirstOfAnEmptyOrBrokenReplyGivesNothing) {
    entries.ListType(pwListCustomers);
    // In turn: a response without entries, a text that is not XML, and a reply without a response
    // to the query. None of them raises, so a caller cannot tell them apart by the result.
    for (const std::string& reply : {CustomerAnswer(""), std::string("not xml"), Reply("")}) {
        processor->QueueReply(reply);
        EXPECT_EQ(entries.GetFirst(), nullptr) << reply;
        EXPECT_EQ(entries.Count(), 0);
    }
    entries.ListType(static_cast<pwEnumListType>(0));
    // The number differs from the one GetByActiveStatus raises for an unset type, which is
    // 0x80040B5F.
    EXPECT_EQ(RaisedNumber([&] { entries.GetFirst(); }), 0x800403EFu);
    // The three requests are those of the loop, so the refused call sent nothing.
    EXPECT_EQ(processor->requests.size(), 3u);
}

}  // namespace
