// The item line's elements: what a reply line reads into, and the add, modify and reply forms of
// every owner family compared with texts written by hand, at the gates that change them.
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {
namespace {


// Selects the two flags passed to OwnerBody: Ret sets the first, Mod the second, and Add neither.
enum class Form { Add, Mod, Ret };

// One row of the write table: the session and company to write under, a function that fills the
// lines, and the exact text expected. The version and the default tax are part of the row because
// they decide which elements appear, as Other1 and Other2 do between 5.0 and 6.0.
struct ItemLineXmlWriteCase {
    const char* name;
    // May begin with a country prefix, as in "CA3.0" and "UK2.0".
    const char* version;
    const char* defaultTax;  // the company's default sales-tax item, "" for none
    // Decides the element names too: an invoice writes InvoiceLineAdd, while a bill, an item
    // receipt and a credit card charge use the ItemLine names.
    pwEnumListObjectType owner;
    // Gets the fixture as well as the lines, so a row can read a reply line or queue an answer
    // before the writing starts.
    std::function<void(ItemLineTest&, txnItemLines&)> build;
    Form form;
    const char* body;  // inside <Owner>...</Owner>
};

class ItemLineWrite : public ItemLineTest, public ::testing::WithParamInterface<ItemLineXmlWriteCase> {};

// Sets the session, the company and the lines from the row, writes them in the chosen form and
// compares the whole text. The version is chosen before the company, because UseCompany puts the
// company into whatever session is then current, and both are in place before a line is added.
TEST_P(ItemLineWrite, WritesTheFormOfItsOwnerKind) {
    const ItemLineXmlWriteCase& c = GetParam();
    UseSession(c.version);
    UseCompany(c.defaultTax);
    auto lines = LinesOf(c.owner);
    c.build(*this, *lines);
    const std::string text = c.form == Form::Ret   ? OwnerBody(*lines, "Owner", true, false)
                             : c.form == Form::Mod ? OwnerBody(*lines, "Owner", false, true)
                                                   : OwnerBody(*lines, "Owner", false, false);
    // Compares character for character, so the order of the elements, the number padding and the
    // empty elements are all part of what is tested.
    EXPECT_EQ(text, std::string("<Owner>") + c.body + "</Owner>");
}

// The line shared by several rows: 2 x 40 gives the 80.00 they expect, so differences between
// their texts come from the version, the default tax or the form.
void twoConsult(ItemLineTest&, txnItemLines& lines) { lines.Add("Consult", 2.0f); }

// Quantities and rates are written with seven digits before the point and five after, amounts with
// two decimals. An invoice line gets its SalesTaxCodeRef in the row whose company has a default
// sales tax item. A new line in a modify carries the id -1. An invoice group is added by its
// reference alone, but its reply form lists the members with their quantities multiplied: a group
// quantity of 2 turns Consult's 2 into 4 and Labor's 3 into 6.
INSTANTIATE_TEST_SUITE_P(
    Forms, ItemLineWrite,
    ::testing::Values(
        ItemLineXmlWriteCase{"Invoice60", "6.0", "", InvoiceType, twoConsult, Form::Add,
                  "<InvoiceLineAdd><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc>"
                  "<Quantity>0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>80.00</Amount>"
                  "<Other1></Other1><Other2></Other2></InvoiceLineAdd>"},
        ItemLineXmlWriteCase{"InvoiceBelow6", "5.0", "", InvoiceType, twoConsult, Form::Add,
                  "<InvoiceLineAdd><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc>"
                  "<Quantity>0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>80.00</Amount></InvoiceLineAdd>"},
        ItemLineXmlWriteCase{"InvoiceWithDefaultSalesTax", "2.1", "State", InvoiceType, twoConsult, Form::Add,
                  "<InvoiceLineAdd><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc>"
                  "<Quantity>0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>80.00</Amount>"
                  "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef></InvoiceLineAdd>"},
        ItemLineXmlWriteCase{"SalesOrderNonUS", "CA3.0", "State", pwObjectTypeSalesOrder,
                  [](ItemLineTest&, txnItemLines& lines) {
                      auto line = lines.Add("Consult", 2.0f);
                      // Under the Canadian version the line writes this code as TaxCodeRef. The
                      // item's own sales tax code is not written, although the company has a
                      // default sales tax item.
                      line->TaxCode("G");
                      // The flag is held as a currency value in which -1 means true. Raw -10000 is
                      // -1.0000, and it is written as 1.
                      line->IsManuallyClosed(qv::Currency::fromRaw(-10000));
                  },
                  Form::Add,
                  "<SalesOrderLineAdd><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc>"
                  "<Quantity>0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>80.00</Amount>"
                  "<TaxCodeRef><FullName>G</FullName></TaxCodeRef><IsManuallyClosed>1</IsManuallyClosed>"
                  "</SalesOrderLineAdd>"},
        ItemLineXmlWriteCase{"LoadedInvoiceModify", "6.0", "", InvoiceType,
                  [](ItemLineTest& t, txnItemLines& lines) {
                      // The line keeps the id it was read with, so the modify names 7-1 and not
                      // -1. The quantity that was read is left out of this invoice modify, while
                      // the rate, amount and service date are written.
                      auto line = t.Loaded(lines, "<InvoiceLineRet><TxnLineID>7-1</TxnLineID><ItemRef><FullName>Labor"
                                                  "</FullName></ItemRef><Desc>Labor</Desc><Quantity>2</Quantity><Rate>"
                                                  "12.5</Rate><Amount>25.00</Amount><ServiceDate>2006-01-02</ServiceDate>"
                                                  "</InvoiceLineRet>");
                      // Tests the escaping: the ampersand and the angle brackets become entities,
                      // and the accented letter becomes the decimal character reference 233.
                      line->Description("Labor & <parts> é");
                  },
                  Form::Mod,
                  "<InvoiceLineMod><TxnLineID>7-1</TxnLineID><ItemRef><FullName>Labor</FullName></ItemRef>"
                  "<Desc>Labor &amp; &lt;parts&gt; &#233;</Desc><Rate>0000012.50000</Rate><Amount>25.00</Amount>"
                  "<ServiceDate>2006-01-02</ServiceDate><Other1></Other1><Other2></Other2></InvoiceLineMod>"},
        ItemLineXmlWriteCase{"NewLineInAModify", "2.1", "", InvoiceType, twoConsult, Form::Mod,
                  "<InvoiceLineMod><TxnLineID>-1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef><Desc>"
                  "Consulting</Desc><Quantity>0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>80.00</Amount>"
                  "</InvoiceLineMod>"},
        ItemLineXmlWriteCase{"SubtotalAndPercentOnACreditMemo", "2.1", "", pwObjectTypeCreditMemo,
                  [](ItemLineTest&, txnItemLines& lines) {
                      // Nothing is totalled in this row, so the percentage lines still carry their
                      // items' plain numbers as amounts, 10.00 and 5.00. The subtotal writes no
                      // amount at all.
                      lines.Add("Sub");
                      lines.Add("Off10");
                      lines.Add("State");
                  },
                  Form::Add,
                  "<CreditMemoLineAdd><ItemRef><FullName>Sub</FullName></ItemRef><Desc>Subtotal</Desc>"
                  "</CreditMemoLineAdd><CreditMemoLineAdd><ItemRef><FullName>Off10</FullName></ItemRef><Desc>Ten off"
                  "</Desc><RatePercent>0000010.00000</RatePercent><Amount>10.00"
                  "</Amount></CreditMemoLineAdd><CreditMemoLineAdd><ItemRef><FullName>State</FullName></ItemRef><Desc>"
                  "State tax</Desc><Amount>5.00</Amount></CreditMemoLineAdd>"},
        ItemLineXmlWriteCase{"ItemThatNoLongerResolves", "2.1", "", InvoiceType,
                  [](ItemLineTest& t, txnItemLines& lines) {
                      // The line must be written from what was read: the reference, rate and
                      // amount stay, and since the reply had no description, an empty one is
                      // written.
                      t.Loaded(lines, "<InvoiceLineRet><ItemRef><FullName>Gone</FullName></ItemRef><Rate>3</Rate>"
                                      "<Amount>3.00</Amount></InvoiceLineRet>");
                      // Queued after the read, so it answers the lookup made while the line is
                      // written.
                      t.QueueNotFound("ItemQueryRs");
                  },
                  Form::Add,
                  "<InvoiceLineAdd><ItemRef><FullName>Gone</FullName></ItemRef><Desc></Desc><Rate>0000003.00000</Rate>"
                  "<Amount>3.00</Amount></InvoiceLineAdd>"},
        ItemLineXmlWriteCase{"InvoiceGroupAdd", "2.1", "", InvoiceType, [](ItemLineTest&, txnItemLines& lines) { lines.Add("Kit"); },
                  Form::Add, "<InvoiceLineGroupAdd><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef></InvoiceLineGroupAdd>"},
        ItemLineXmlWriteCase{"InvoiceGroupRet", "2.1", "", InvoiceType,
                  [](ItemLineTest&, txnItemLines& lines) { lines.Add("Kit")->Quantity(2.0f); }, Form::Ret,
                  "<InvoiceLineGroupRet><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef><Quantity>0000002.00000"
                  "</Quantity><InvoiceLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc>"
                  "<Quantity>0000004.00000</Quantity><Rate>0000040.00000</Rate><Amount>0.00</Amount></InvoiceLineRet>"
                  "<InvoiceLineRet><ItemRef><FullName>Labor</FullName></ItemRef><Desc>Labor</Desc><Quantity>"
                  "0000006.00000</Quantity><Rate>0000012.50000</Rate><Amount>0.00</Amount>"
                  "</InvoiceLineRet></InvoiceLineGroupRet>"},
        ItemLineXmlWriteCase{"BillLine", "2.1", "", BillType,
                  [](ItemLineTest&, txnItemLines& lines) {
                      // A bill line takes the widget's purchase side: the text "Widget bought" and
                      // a cost of 6, so 3 x 6 = 18.00. The price is written as Cost where an
                      // invoice line writes Rate.
                      auto line = lines.Add("Widget", 3.0f);
                      line->Customer("Smith");
                      line->Class("West");
                      // Written as the word Billable, not as the enum's number.
                      line->BillableStatus(qbBillStatusBillable);
                  },
                  Form::Add,
                  "<ItemLineAdd><ItemRef><FullName>Widget</FullName></ItemRef><Desc>Widget bought</Desc><Quantity>"
                  "0000003.00000</Quantity><Cost>0000006.00000</Cost><Amount>18.00</Amount><CustomerRef><FullName>Smith"
                  "</FullName></CustomerRef><ClassRef><FullName>West</FullName></ClassRef><BillableStatus>Billable"
                  "</BillableStatus></ItemLineAdd>"},
        ItemLineXmlWriteCase{"LoadedBillLineWritesItsQuantity", "6.0", "", pwObjectTypeCreditCardCharge,
                  [](ItemLineTest& t, txnItemLines& lines) {
                      // Unlike the loaded invoice line, this one writes the quantity it was read
                      // with. The reply has no description, so Desc stays empty and is not filled
                      // from the item's purchase text.
                      t.Loaded(lines, "<ItemLineRet><TxnLineID>4</TxnLineID><ItemRef><FullName>Widget</FullName></ItemRef>"
                                      "<Quantity>2</Quantity><Cost>6</Cost><Amount>12.00</Amount></ItemLineRet>");
                  },
                  Form::Mod,
                  "<ItemLineMod><TxnLineID>4</TxnLineID><ItemRef><FullName>Widget</FullName></ItemRef><Desc></Desc>"
                  "<Quantity>0000002.00000</Quantity><Cost>0000006.00000</Cost><Amount>12.00</Amount></ItemLineMod>"},
        ItemLineXmlWriteCase{"BillLineLinkedByIdOnly", "2.1", "", BillType,
                  [](ItemLineTest&, txnItemLines& lines) { lines.Add("Sub")->LinkedTxnId("PO-1"); }, Form::Add,
                  "<ItemLineAdd><Desc>Subtotal</Desc></ItemLineAdd>"},
        ItemLineXmlWriteCase{"BillLineLinkedToALine", "UK2.0", "", pwObjectTypeItemReceipt,
                  [](ItemLineTest&, txnItemLines& lines) {
                      // With both ids set, the line writes a LinkToTxn and leaves its ItemRef out.
                      // The row before sets only the transaction id, and there neither element is
                      // written.
                      auto line = lines.Add("Sub");
                      line->LinkedTxnId("PO-1");
                      line->LinkedTxnLineId("PO-1-2");
                  },
                  Form::Add,
                  "<ItemLineAdd><Desc>Subtotal</Desc><LinkToTxn><TxnID>PO-1</TxnID><TxnLineID>PO-1-2</TxnLineID>"
                  "</LinkToTxn></ItemLineAdd>"},
        ItemLineXmlWriteCase{"BillGroupModify", "2.1", "", BillType,
                  [](ItemLineTest&, txnItemLines& lines) { lines.Add("Kit"); }, Form::Mod,
                  "<ItemGroupLineMod><TxnLineID>-1</TxnLineID><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef>"
                  "<Desc>Kit of two</Desc><Quantity>0000001.00000</Quantity></ItemGroupLineMod>"},
        ItemLineXmlWriteCase{"PurchaseOrderRet", "6.0", "", pwObjectTypePurchaseOrder,
                  [](ItemLineTest& t, txnItemLines& lines) {
                      // The reply form leaves out the 4 that was read as quantity but writes the
                      // received 1.5, after Other1 and Other2. With no line id in the reply, no
                      // TxnLineID is written either.
                      t.Loaded(lines, "<PurchaseOrderLineRet><ItemRef><FullName>Widget</FullName></ItemRef><Quantity>4"
                                      "</Quantity><Rate>6</Rate><Amount>24.00</Amount><ReceivedQuantity>1.5"
                                      "</ReceivedQuantity><Other1>a</Other1></PurchaseOrderLineRet>");
                  },
                  Form::Ret,
                  "<PurchaseOrderLineRet><ItemRef><FullName>Widget</FullName></ItemRef><Desc></Desc><Rate>0000006.00000"
                  "</Rate><Amount>24.00</Amount><Other1>a</Other1><Other2></Other2><ReceivedQuantity>0000001.50000"
                  "</ReceivedQuantity></PurchaseOrderLineRet>"},
        ItemLineXmlWriteCase{"PurchaseOrderGroupAdd", "2.1", "", pwObjectTypePurchaseOrder,
                  [](ItemLineTest&, txnItemLines& lines) { lines.Add("Kit"); }, Form::Add,
                  "<PurchaseOrderLineGroupAdd><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef><Desc>Kit of two"
                  "</Desc><Quantity>0000001.00000</Quantity></PurchaseOrderLineGroupAdd>"},
        ItemLineXmlWriteCase{"EstimateMarkup", "2.1", "", pwObjectTypeEstimate,
                  [](ItemLineTest&, txnItemLines& lines) {
                      auto line = lines.Add("Consult", 2.0f);
                      // Makes the 15 a percentage, so the amount is 80.00 plus 12.00, which is
                      // 92.00, and the element is MarkupRatePercent.
                      line->MarkupIsPercent(true);
                      line->Markup(15.0f);
                      // The contrast to the line above: without a markup the estimate still writes
                      // a MarkupRate of zero, and since no quantity was given, no Quantity element
                      // appears.
                      lines.Add("Labor");
                  },
                  Form::Add,
                  "<EstimateLineAdd><ItemRef><FullName>Consult</FullName></ItemRef><Desc>Consulting</Desc><Quantity>"
                  "0000002.00000</Quantity><Rate>0000040.00000</Rate><Amount>92.00</Amount><SalesTaxCodeRef><FullName>"
                  "Tax</FullName></SalesTaxCodeRef><MarkupRatePercent>0000015.00000</MarkupRatePercent>"
                  "</EstimateLineAdd><EstimateLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Desc>Labor</Desc>"
                  "<Rate>0000012.50000</Rate><Amount>12.50</Amount><SalesTaxCodeRef><FullName>Non</FullName>"
                  "</SalesTaxCodeRef><MarkupRate>0000000.00000</MarkupRate></EstimateLineAdd>"},
        ItemLineXmlWriteCase{"EstimateWithoutItem", "6.0", "", pwObjectTypeEstimate,
                  [](ItemLineTest&, txnItemLines& lines) { lines.Add("", 0.0f, "Note", "West"); }, Form::Add,
                  "<EstimateLineAdd><Desc>Note</Desc><ClassRef><FullName>West</FullName></ClassRef><Other1></Other1>"
                  "<Other2></Other2></EstimateLineAdd>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing a modify changes the line itself and not only the text. The add form must therefore be
// tried first, because once the modify has run the id stays at -1.
TEST_F(ItemLineTest, ALineWritingMinusOneKeepsIt) {
    auto lines = LinesOf(InvoiceType);
    auto line = lines->Add("Consult");
    EXPECT_EQ(line->TxnLineId(), "");
    OwnerBody(*lines, "InvoiceAdd", false, false);
    EXPECT_EQ(line->TxnLineId(), "");
    OwnerBody(*lines, "InvoiceMod", false, true);
    EXPECT_EQ(line->TxnLineId(), "-1");
}

TEST_F(ItemLineTest, AReplyLineReadsEveryKnownChildInAnyOrder) {
    auto lines = LinesOf(pwObjectTypeEstimate);
    // The reply puts the amount before the item, contains an unknown element and has two
    // descriptions. The unknown element is passed over, the later description wins, and the
    // percent sign after the amount is dropped, so 12.5% reads as 12.50.
    auto line = Loaded(*lines,
                       "<EstimateLineRet><Amount>12.5%</Amount><Unheard>x</Unheard><Quantity>3</Quantity>"
                       "<Desc>A &amp; B é</Desc><TxnLineID>L-9</TxnLineID><RatePercent>4.25</RatePercent><ItemRef>"
                       "<FullName>Consult</FullName></ItemRef><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
                       "<MarkupRatePercent>15%</MarkupRatePercent><ServiceDate>2006-02-03</ServiceDate><Other1>o1"
                       "</Other1><Other2>o2</Other2><Desc>later</Desc><ClassRef><FullName>West</FullName></ClassRef>"
                       "</EstimateLineRet>");
    // Filling the fields from a reply does not count as a change.
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(lines->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(line->TxnLineId(), "L-9");
    EXPECT_EQ(line->Amount(), Cents(1250));
    EXPECT_EQ(line->Quantity(), 3.0f);
    // RatePercent and Rate share the cost field. CostIsPercent tells which of the two was read.
    EXPECT_EQ(line->Cost(), 4.25f);
    EXPECT_TRUE(line->CostIsPercent());
    EXPECT_EQ(line->Description(), "later");
    EXPECT_EQ(line->Item(), "Consult");
    EXPECT_EQ(line->SalesTaxCode(), "Tax");
    // Reading the code's name does not set this flag, even though "Tax" is filed as a taxable
    // code.
    EXPECT_FALSE(line->IsTaxable());
    EXPECT_EQ(line->Markup(), 15.0f);
    EXPECT_TRUE(line->MarkupIsPercent());
    // Day and month differ, so a reader that swapped them would be caught.
    EXPECT_EQ(line->ServiceDate(), *qv::DateValue::fromParts(2006, 2, 3));
    EXPECT_EQ(line->Other1(), "o1");
    EXPECT_EQ(line->Class(), "West");
    // The lines have a sink from LinesOf, so this shows that reading a reply raises no events.
    EXPECT_TRUE(owner.heard.empty());
    // Changing a read line makes the collection report Dirty while its own state stays Clean.
    line->Description("changed");
    EXPECT_EQ(lines->ObjectState(), pwObjectStateDirty);
}

TEST_F(ItemLineTest, PurchaseAndSalesOrderFieldsAreRead) {
    auto lines = LinesOf(pwObjectTypeSalesOrder);
    auto line = Loaded(*lines, "<SalesOrderLineRet><ItemRef><FullName>Consult</FullName></ItemRef><Invoiced>7.50"
                               "</Invoiced><IsManuallyClosed>true</IsManuallyClosed><MarkupRate>2</MarkupRate>"
                               "<BillableStatus>HasBeenBilled</BillableStatus><TaxCodeRef><FullName>G</FullName>"
                               "</TaxCodeRef><CustomerRef><FullName>Smith</FullName></CustomerRef></SalesOrderLineRet>");
    EXPECT_EQ(line->Invoiced(), Cents(750));
    // The word true is stored as -1, the same raw -10000 that the sales order write case sets by
    // hand.
    EXPECT_EQ(line->IsManuallyClosed(), qv::Currency::fromRaw(-10000));
    // MarkupRate is the plain amount form. The percentage form has its own element,
    // MarkupRatePercent.
    EXPECT_FALSE(line->MarkupIsPercent());
    EXPECT_EQ(line->BillableStatus(), qbBillStatusHasBeenBilled);
    EXPECT_EQ(line->TaxCode(), "G");
    EXPECT_EQ(line->Customer(), "Smith");
    // The reply has no Quantity element, and such a line reports one, not zero.
    EXPECT_EQ(line->Quantity(), 1.0f);
}

TEST_F(ItemLineTest, AGroupLineReadsItsMembersWithoutASink) {
    auto lines = LinesOf(InvoiceType);
    // The last argument makes AddFromDom read the element as a group, with an ItemGroupRef and
    // nested member lines.
    auto group = Loaded(*lines,
                        "<InvoiceLineGroupRet><TxnLineID>G</TxnLineID><ItemGroupRef><FullName>Kit</FullName>"
                        "</ItemGroupRef><IsPrintItemsInGroup>true</IsPrintItemsInGroup><TotalAmount>117.50</TotalAmount>"
                        "<InvoiceLineRet><TxnLineID>G-1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                        "<Quantity>2</Quantity></InvoiceLineRet><InvoiceLineRet><TxnLineID>G-2</TxnLineID><ItemRef>"
                        "<FullName>Labor</FullName></ItemRef></InvoiceLineRet></InvoiceLineGroupRet>",
                        true);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_TRUE(group->PrintItemsInGroup());
    // A group's TotalAmount is read into the same Amount that an ordinary line uses.
    EXPECT_EQ(group->Amount(), Cents(11750));
    // Stops the test here if the count is wrong, because the next step fetches the second member.
    ASSERT_EQ(group->GroupLines()->Count(), 2);
    auto member = group->GroupLines()->Item(2);
    EXPECT_TRUE(member->IsGroupMemberLine());
    EXPECT_EQ(member->TxnLineId(), "G-2");
    // Members read along with their group are unchanged lines too, so nothing is reported as
    // edited.
    EXPECT_EQ(member->ObjectState(), pwObjectStateClean);
    // A group line without members reads as one.
    auto empty = Loaded(*lines, "<InvoiceLineGroupRet><ItemGroupRef><FullName>Empty</FullName></ItemGroupRef>"
                                "</InvoiceLineGroupRet>",
                        true);
    // The collection exists even when the group has no members, so a caller can ask for its count.
    EXPECT_EQ(empty->GroupLines()->Count(), 0);
    // The outer collection counts the two groups and not the two member lines inside the first.
    EXPECT_EQ(lines->Count(), 2);
}

// A reply line that cannot be read, with the error number that reading it must raise.
struct BadReplyCase {
    const char* ret;
    std::int32_t number;
};

class BadReplyLine : public ItemLineTest, public ::testing::WithParamInterface<BadReplyCase> {};

// Reads a good line first and then the bad one, so the count shows both that the bad line was not
// added and that the earlier one survived.
TEST_P(BadReplyLine, IsRefusedAndAddsNothing) {
    auto lines = LinesOf(BillType);
    Loaded(*lines, "<ItemLineRet><TxnLineID>1</TxnLineID></ItemLineRet>");
    Element element(GetParam().ret);
    EXPECT_EQ(RaisedBy([&] { lines->AddFromDom(element.node(), false); }).number, GetParam().number);
    // A half-read line must not stay in the collection, although some of its fields may have been
    // read before the error.
    EXPECT_EQ(lines->Count(), 1);
}

// An unknown billable status has its own error number, while unreadable numbers and dates give 13.
// Rate refuses a percent sign, although Amount and MarkupRatePercent accept one. The last row
// nests a line inside a line: the bad quantity is in the inner one, so nested lines are read, and
// their errors surface, even when the outer element is not read as a group.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyLine,
    ::testing::Values(BadReplyCase{"<ItemLineRet><BillableStatus>Maybe</BillableStatus></ItemLineRet>", comNumber(0x800403F0)},
                      BadReplyCase{"<ItemLineRet><Quantity>abc</Quantity></ItemLineRet>", 13},
                      BadReplyCase{"<ItemLineRet><Rate>5%</Rate></ItemLineRet>", 13},
                      BadReplyCase{"<ItemLineRet><ServiceDate>2006-13-45x</ServiceDate></ItemLineRet>", 13},
                      BadReplyCase{"<ItemLineRet><ItemLineRet><Quantity>x</Quantity></ItemLineRet></ItemLineRet>", 13}));

}  // namespace
}  // namespace plimbex::test
