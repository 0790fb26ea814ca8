// The rows of a journal entry: their lets on new and read rows, the line check by account type,
// the collection's one gate, and the debit and credit elements.
#include "plimbex/transactions/JournalEntryLine.h"
#include "plimbex/transactions/tests/LineTestSupport.h"

namespace plimbex::test {
namespace {

// Tests the rows in a collection of their own, with no journal entry around it. Accounts, a class
// and entities are put in the lists first, so that the names given to Add can be resolved without
// a queued reply.
class JournalLines : public LineTest {
protected:
    // The base set-up has to run first, since the lists filled here are used right after it.
    // Customers, vendors and employees share the one entity list, so only the type of a record
    // tells the line check whether it suits the account.
    void SetUp() override {
        LineTest::SetUp();
        AddAccount("Receivables", "AccountsReceivable");
        AddAccount("Payables", "AccountsPayable");
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "West");
        entityKind = std::make_unique<ListKind>(ListKind{pwListEntity, pwListEntity, "Entity", pwObjectTypeEntity,
                                                         "EntityQueryRq", false});
        entities = std::make_shared<ListCollection>(*entityKind);
        entities->IsMaster(true);
        // The key comes from the list type table, so the collection is filed under the same key
        // the table gives for entities.
        lists->AddObject(entities, modQBObjLib::EnumTable(pweListType)->ItemByCode(pwListEntity)->CollectionKey());
        AddEntity("Smith", pwObjectTypeCustomer);
        AddEntity("Acme", pwObjectTypeVendor);
        AddEntity("Jones", pwObjectTypeEmployee);
    }
    // The kind of entity comes from the type argument, as the element holds only ids and names.
    // Smith gets the id E-Smith. The name goes into the markup unescaped, so it must be plain
    // text.
    void AddEntity(const std::string& name, pwEnumListObjectType type) {
        auto record = std::make_shared<ListRecord>("Entity", type, pwListEntity, false);
        Element ret("<Ret><ListID>E-" + name + "</ListID><Name>" + name + "</Name><FullName>" + name + "</FullName></Ret>");
        record->FromDom(ret.node());
        entities->AddMember(record);
    }
    // The side is passed apart from the element, so a credit element needs false here. The new row
    // goes to the end and items count from 1, which makes Item(Count()) the row just read.
    std::shared_ptr<JournalEntryLine> ReadRow(const std::string& ret, bool debit = true) {
        Element element(ret);
        lines.AddFromDom(debit, element.node());
        return lines.Item(lines.Count());
    }
    // Starts a new builder for each call, so the text holds this row and nothing written earlier.
    std::string Written(JournalEntryLine& line) {
        xmlBldr builder;
        line.WriteXml(builder);
        return builder.GetXML();
    }

    std::unique_ptr<ListKind> entityKind;
    std::shared_ptr<ListCollection> entities;
    JournalEntryLines lines;
};

// An empty account or entity stands for one left out. The side and the class are the same for
// every case and are set in the test.
struct JournalLinesCheckCase {
    const char* name;
    const char* account;
    std::int64_t amountCents;
    const char* entity;
    std::vector<std::string> errors;  // field:number
};

class JournalLineCheck : public JournalLines, public ::testing::WithParamInterface<JournalLinesCheckCase> {};

// Add accepts each of these rows, even one without an account or with a negative amount; the
// faults come up only in ValidateLine.
TEST_P(JournalLineCheck, ChecksTheAmountAndWhatTheAccountNeeds) {
    const JournalLinesCheckCase& c = GetParam();
    auto line = lines.Add(c.account, Cents(c.amountCents), true, "West", c.entity);
    const bool passed = line->ValidateLine();
    std::vector<std::string> errors;
    // The error number is turned into decimal text here, and E does the same for the expected
    // side, so both must keep the same form.
    for (const auto& error : *line->Errors()) errors.push_back(error->Field() + ":" + std::to_string(error->Number()));
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(passed, c.errors.empty());
}

std::string E(const char* field, std::uint32_t number) { return std::string(field) + ":" + std::to_string(comNumber(number)); }

// Zero is a valid amount, while -5.00 is not. A receivables account needs a customer: Smith
// passes, and the employee Jones fails with the same error as no entity at all. A payables account
// needs a vendor, so Smith, fine for receivables, fails there. Estimates is refused whatever the
// amount, as a non-posting account.
INSTANTIATE_TEST_SUITE_P(
    Accounts, JournalLineCheck,
    ::testing::Values(JournalLinesCheckCase{"Expense", "Freight", 1000, "", {}},
                      JournalLinesCheckCase{"ZeroAmount", "Freight", 0, "", {}},
                      JournalLinesCheckCase{"NoAccount", "", 0, "", {E("Account", 0x8004070C)}},
                      JournalLinesCheckCase{"Negative", "Freight", -500, "", {E("Amount", 0x8004070B)}},
                      JournalLinesCheckCase{"ReceivablesWithACustomer", "Receivables", 100, "Smith", {}},
                      JournalLinesCheckCase{"ReceivablesWithAnEmployee", "Receivables", 100, "Jones", {E("Entity", 0x8004070D)}},
                      JournalLinesCheckCase{"ReceivablesWithoutEntity", "Receivables", 100, "", {E("Entity", 0x8004070D)}},
                      JournalLinesCheckCase{"PayablesWithAVendor", "Payables", 100, "Acme", {}},
                      JournalLinesCheckCase{"PayablesWithACustomer", "Payables", 100, "Smith", {E("Entity", 0x8004070E)}},
                      JournalLinesCheckCase{"NonPosting", "Estimates", 100, "", {E("Account", 0x8004070F)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading trusts the reply and looks nothing up: Nowhere is in no list and no answer is queued for
// it, yet the row is read.
TEST_F(JournalLines, ARowReadFromAReplyKeepsItsReferencesAndPassesItsCheck) {
    // The amount "-5%" is read as -5.00 with the percent sign passed over, and the unknown element
    // is ignored.
    auto row = ReadRow("<JournalDebitLine><TxnLineID>J-1</TxnLineID><AccountRef><FullName>Nowhere</FullName></AccountRef>"
                       "<Amount>-5%</Amount><Unheard>x</Unheard></JournalDebitLine>");
    EXPECT_EQ(row->TxnLineId(), "J-1");
    EXPECT_EQ(row->Amount(), Cents(-500));
    // These four are closed on a read row; Amount and Memo, set further down, stay open.
    const std::pair<const char*, std::function<void()>> lets[] = {
        {"BillableStatus", [&] { row->BillableStatus(qbBillStatusBillable); }},
        {"Account", [&] { row->Account("Freight"); }},
        {"Class", [&] { row->Class("West"); }},
        {"Entity", [&] { row->Entity("Smith"); }},
    };
    for (const auto& [name, let] : lets) {
        Raised raised = RaisedBy(let);
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << name;
        EXPECT_EQ(raised.source, "JournalEntryLine") << name;
    }
    // The refused let has left the account as it was read.
    EXPECT_EQ(row->Account(), "Nowhere");
    row->Amount(Cents(700));
    row->Memo("changed");
    // Still a read row: its check passes without looking at the account or the amount.
    EXPECT_TRUE(row->ValidateLine());
}

// Shows that the collection's state closes Add and nothing else: rows can still be removed and
// cleared.
TEST_F(JournalLines, AReadCollectionTakesNoNewRowButClearsAndRemoves) {
    ReadRow("<JournalDebitLine><Amount>1</Amount></JournalDebitLine>");
    ReadRow("<JournalCreditLine><Amount>1</Amount></JournalCreditLine>", false);
    // Reading rows does not change the collection's state, so without the next step Add would
    // still be open.
    EXPECT_EQ(lines.ObjectState(), pwObjectStateNew);
    lines.SetObjectState(pwObjectStateClean);
    Raised raised = RaisedBy([&] { lines.Add("Freight"); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "JournalEntryLines");
    // The refused Add left no half-made row behind.
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_FALSE(lines.Item(2)->IsDebit());
    lines.Remove(1);
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    // Removing and clearing do not mark the collection as changed.
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
}

// A name not found in the lists is asked of the processor, so each attempt needs its own not-found
// reply queued beforehand. Account, class and entity each raise a number of their own.
TEST_F(JournalLines, AddRefusesNamesThatDoNotExistAndAddsNothing) {
    QueueNotFound("AccountQueryRs");
    Raised account = RaisedBy([&] { lines.Add("Nowhere", Cents(100)); });
    EXPECT_EQ(account.number, comNumber(0x800403F6));
    EXPECT_EQ(account.source, "Plimbex:JournalEntryLine");
    QueueNotFound("ClassQueryRs");
    // Freight is a known account, so the failure here can only come from the class; the next
    // attempt leaves the class empty to reach the entity in the same way.
    EXPECT_EQ(RaisedBy([&] { lines.Add("Freight", Cents(100), true, "East"); }).number, comNumber(0x800407DD));
    QueueNotFound("EntityQueryRs");
    EXPECT_EQ(RaisedBy([&] { lines.Add("Freight", Cents(100), true, "", "Nobody"); }).number, comNumber(0x800407DA));
    // Three failed calls and still no row, so the names must be resolved before a row joins the
    // collection.
    EXPECT_EQ(lines.Count(), 0);
    // An empty account makes a row that fails its check.
    EXPECT_FALSE(lines.Add("")->ValidateLine());
}

// The text let is a second way to set the amount: "12.5" becomes 12.50. The text itself is not
// kept, and reading it back gives an empty string.
TEST_F(JournalLines, AmountAsStringSetsTheAmountAndKeepsOnlyAnEmptyText) {
    auto row = lines.Add("Freight", Cents(100));
    row->AmountAsString("12.5");
    EXPECT_EQ(row->Amount(), Cents(1250));
    EXPECT_EQ(row->AmountAsString(), "");
    // Text that is not a number raises an error and leaves the earlier 12.50 in place.
    Raised raised = RaisedBy([&] { row->AmountAsString("12,5x"); });
    EXPECT_EQ(raised.number, comNumber(0x80040404));
    EXPECT_EQ(raised.text, "This field cantains an invalid character.");
    EXPECT_EQ(row->Amount(), Cents(1250));
    // Empty text is accepted but does not clear the amount.
    row->AmountAsString("");
    EXPECT_EQ(row->Amount(), Cents(1250));
}

// Reading the status is refused below version 3.0 just as setting it is. The same row works once
// the session changes, so the version is checked at each call and not when the row is made.
TEST_F(JournalLines, BillableStatusNeedsVersion3) {
    UseSession("2.1");
    auto row = lines.Add("Freight");
    EXPECT_EQ(RaisedBy([&] { row->BillableStatus(); }).number, comNumber(0x800403ED));
    EXPECT_EQ(RaisedBy([&] { row->BillableStatus(qbBillStatusBillable); }).number, comNumber(0x800403ED));
    UseSession("3.0");
    row->BillableStatus(qbBillStatusNotBillable);
    EXPECT_EQ(row->BillableStatus(), qbBillStatusNotBillable);
}

// make builds its row through the collection it is given, so each case starts from Add and can
// then apply further lets.
struct JournalLinesWriteCase {
    const char* name;
    std::function<std::shared_ptr<JournalEntryLine>(JournalEntryLines&)> make;
    const char* text;
};

class JournalLineWrite : public JournalLines, public ::testing::WithParamInterface<JournalLinesWriteCase> {};

TEST_P(JournalLineWrite, WritesTheDebitOrCreditElement) {
    auto row = GetParam().make(lines);
    EXPECT_EQ(Written(*row), GetParam().text);
}

// The account is written by name although the reply also gave its ListID. The entity goes by
// ListID alone, and the class, which came without one, by name. The amount 5 is written with two
// decimals.
TEST_F(JournalLines, AReadRowWritesItsReferencesByListID) {
    auto row = ReadRow("<JournalDebitLine><AccountRef><ListID>A-1</ListID><FullName>Freight</FullName></AccountRef>"
                       "<EntityRef><ListID>E-Smith</ListID><FullName>Smith</FullName></EntityRef><ClassRef><FullName>West"
                       "</FullName></ClassRef><Amount>5</Amount></JournalDebitLine>");
    EXPECT_EQ(Written(*row), "<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef><Amount>5.00</Amount>"
                             "<EntityRef><ListID>E-Smith</ListID></EntityRef><ClassRef><FullName>West</FullName></ClassRef>"
                             "</JournalDebitLine>");
}

// CreditInFull fixes the order of the elements: account, amount, memo, entity, class, billable
// status. NoAmount shows two defaults of Add: the row is a credit, and an amount never given
// writes no element.
INSTANTIATE_TEST_SUITE_P(
    Rows, JournalLineWrite,
    ::testing::Values(
        JournalLinesWriteCase{"Debit", [](JournalEntryLines& l) { return l.Add("Freight", Cents(1230), true); },
                  "<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef><Amount>12.30</Amount>"
                  "</JournalDebitLine>"},
        JournalLinesWriteCase{"CreditInFull",
                  [](JournalEntryLines& l) {
                      // The ampersand and angle brackets are given plain and must come out
                      // escaped.
                      auto row = l.Add("Postage & Mail", Cents(123450), false, "West", "Smith", "Stamps <first>");
                      row->BillableStatus(qbBillStatusHasBeenBilled);
                      return row;
                  },
                  "<JournalCreditLine><AccountRef><FullName>Postage &amp; Mail</FullName></AccountRef><Amount>1234.50"
                  "</Amount><Memo>Stamps &lt;first&gt;</Memo><EntityRef><FullName>Smith</FullName></EntityRef><ClassRef>"
                  "<FullName>West</FullName></ClassRef><BillableStatus>HasBeenBilled</BillableStatus></JournalCreditLine>"},
        JournalLinesWriteCase{"NoAmount", [](JournalEntryLines& l) { return l.Add("Freight"); },
                  "<JournalCreditLine><AccountRef><FullName>Freight</FullName></AccountRef></JournalCreditLine>"},
        // An emptied class names no class at all.
        JournalLinesWriteCase{"ClassEmptied",
                  [](JournalEntryLines& l) {
                      // The empty braces leave the amount unset, so the expected text has no
                      // Amount element.
                      auto row = l.Add("Freight", {}, true, "West");
                      row->Class("");
                      return row;
                  },
                  "<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef></JournalDebitLine>"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown billable status raises an error instead of being skipped, unlike an unknown element.
// The row must not join the collection before it has been read in full.
TEST_F(JournalLines, AReplyRowItCannotReadAddsNothing) {
    Element element("<JournalDebitLine><BillableStatus>Maybe</BillableStatus></JournalDebitLine>");
    EXPECT_EQ(RaisedBy([&] { lines.AddFromDom(true, element.node()); }).number, comNumber(0x800403F0));
    EXPECT_EQ(lines.Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
