// The frame every transaction shares, run on a small transaction of the test's own (a memo, an
// unrestricted note, a free and a checked reference, item lines) under each change gate.
#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/TxnEntity.h"
#include "plimbex/transactions/tests/ItemLineTestSupport.h"

namespace plimbex::test {
namespace {

// Returns null when the session has no company. The shapes below hold a pointer to this function
// rather than a collection, so the company is looked up at each call and a test may set or reset
// it after the shapes exist.
std::shared_ptr<TxnCollection> CompanyInvoices() {
    return session().company ? std::static_pointer_cast<TxnCollection>(session().company->Invoices()) : nullptr;
}

// With this shape a restricted change of a saved record is refused at 2.0 and taken at 2.1, so the
// bound itself is outside. A line that has just a description counts as filled, and custom fields
// are kept.
const TxnShape kAbove20Shape{"TestTxn", pwObjectTypeInvoice, ChangeGate::ModifyGated, kAbove20,
                        true, true, true, true, false, &CompanyInvoices, true};
// Here the bound is inside the range: 2.1 refuses and 3.0 takes. A line without an item counts as
// empty even with a description, and the transaction has no custom fields.
const TxnShape kFrom30{"TestTxn", pwObjectTypeInvoice, ChangeGate::ModifyGated, qbVersion(3),
                       false, false, true, false, true, &CompanyInvoices, false};
// Under this gate a saved record refuses a restricted change even at 6.0, while an unrestricted
// one still goes through.
const TxnShape kFixed{"TestTxn", pwObjectTypeInvoice, ChangeGate::FixedAfterCreation, {},
                      false, false, true, false, false, &CompanyInvoices, false};

// A transaction of the test's own: what it heard from its lines, in order.
class TestTxn : public TxnEntity {
public:
    explicit TestTxn(const TxnShape& shape) : TxnEntity(shape) {}

    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value) {
        // Must run before the value is stored. It raises when the gate refuses, which leaves memo_
        // as it was, and it may first reload a record read without lines, which overwrites memo_.
        // With "typed" the order is "old", then "reloaded" from the reply, then "typed"; stored
        // first, the typed text would be lost.
        MarkDirty(true);
        memo_ = value;
    }
    const std::string& Other() const { return other_; }
    void Other(const std::string& value) {
        // False marks the field as unrestricted, so the gate lets the change through even for
        // kFixed.
        MarkDirty(false);
        other_ = value;
    }
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value) { SetFreeRef(class_, value); }
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value) {
        // The counter moves when the reference was really taken. An empty name leaves the old
        // customer without an error, and a name that is not found raises; neither adds to the
        // count.
        if (SetCheckedRef(customer_, value, 0x800407E2, "Invalid customer specified")) ++customerChanges;
    }
    // Not a plain getter: on a saved record read without lines, the first call sends a query and
    // reloads the fields as well.
    std::shared_ptr<txnItemLines> ItemLines() { return ItemLinesOf(); }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }

    std::vector<std::string> heard;
    int customerChanges = 0;

protected:
    // Called for an element of the Ret record. It writes the members directly instead of through
    // the lets, so loading does not pass the gate or make the object dirty. A member whose element
    // is absent is not touched, which is why a reload without CustomerRef keeps "Smith". False
    // tells the frame that the name is not known here.
    bool ReadElement(std::string_view name, pugi::xml_node element) override {
        const std::string text = modQBObjLib::detail::NodeText(element);
        if (name == "Memo") memo_ = text;
        else if (name == "Other") other_ = text;
        else if (name == "ClassRef") class_.LoadFromDom(element);
        else if (name == "CustomerRef") customer_.LoadFromDom(element);
        else return false;
        return true;
    }
    // Sets group on every call, also when the answer is false, so the caller never sees an old
    // value. InvoiceLineGroupRet gives true with group true, InvoiceLineRet gives true with group
    // false, and Memo gives false for both.
    bool IsItemLineElement(std::string_view name, bool& group) const override {
        group = name == "InvoiceLineGroupRet";
        return group || name == "InvoiceLineRet";
    }
    // The order of the writes is the order of the elements in the request, and the tests compare
    // whole strings. An empty Memo or Other is still written, as an empty element.
    void WriteBody(xmlBldr& builder, bool isModify) override {
        modQBObjLib::WriteListRef(customer_, builder, "CustomerRef", false, {});
        modQBObjLib::WriteListRef(class_, builder, "ClassRef", false, {});
        builder.CreateElement("Memo", memo_);
        builder.CreateElement("Other", other_);
        // isModify is handed on so that the lines follow the kind of request: InvoiceLineAdd in an
        // add, InvoiceLineMod with its TxnLineID in a modification.
        ItemLinesOf()->WriteXml(builder, false, isModify);
    }
    // Leaves out the class, Other and the lines, so these do not survive a round trip through the
    // Ret image of this test class.
    void WriteRetFields(xmlBldr& builder) override {
        modQBObjLib::WriteListRef(customer_, builder, "CustomerRef", false, {});
        builder.CreateElement("Memo", memo_);
    }
    // Adds to the error list instead of raising, so validation can go on and collect the errors of
    // the lines too.
    void FieldChecks() override {
        if (customer_.FullName().empty()) Errors()->Add(0x800407E2, "Customer", "Invalid customer specified");
    }
    // Keeps id and parameter as one text, so an event 1 with an empty parameter is stored as "1:".
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override { heard.push_back(std::to_string(id) + ":" + param); }

private:
    std::string memo_, other_;
    pxListObjectRef class_{pwListClasses};
    pxListObjectRef customer_{pwListCustomers};
};

// A saved record with no line element, which makes NeedsReload true. Unheard is a name that
// ReadElement turns down, and the load must still succeed. CustomerRef and ClassRef stand here and
// not in kWithLines, so the tests can tell kept fields from reloaded ones.
const char* const kLineless =
    "<InvoiceRet><TxnID>T1</TxnID><TimeCreated>2006-01-02T10:00:00</TimeCreated><EditSequence>5</EditSequence>"
    "<TxnNumber>12</TxnNumber><TxnDate>2006-01-03</TxnDate><CustomerRef><ListID>C-1</ListID><FullName>Smith</FullName>"
    "</CustomerRef><ClassRef><ListID>K-1</ListID><FullName>West</FullName></ClassRef><Memo>old</Memo><Unheard>x"
    "</Unheard></InvoiceRet>";

// The answer to the reload of the same T1. EditSequence goes from 5 to 6 and Memo changes, which
// shows that the reload replaces fields besides adding the line and the linked payment.
const char* const kWithLines =
    "<InvoiceRet><TxnID>T1</TxnID><EditSequence>6</EditSequence><Memo>reloaded</Memo><LinkedTxn><TxnID>P-1</TxnID>"
    "<TxnType>ReceivePayment</TxnType></LinkedTxn><InvoiceLineRet><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult"
    "</FullName></ItemRef><Amount>40.00</Amount></InvoiceLineRet></InvoiceRet>";

class TxnFrame : public ItemLineTest {
protected:
    void SetUp() override {
        ItemLineTest::SetUp();
        // CompanyInvoices gives null without a company, so one is put into the session for each
        // test, after the base class has done its own set-up.
        session().company = std::make_shared<::Company>();
    }
    std::shared_ptr<TestTxn> Read(const std::string& ret, const TxnShape& shape = kAbove20Shape) {
        auto txn = std::make_shared<TestTxn>(shape);
        Element element(ret);
        txn->FromDom(element.node());
        return txn;
    }
    // Queue the reply before the call that triggers the reload, since that call sends its query at
    // once. An empty ret makes a successful reply that holds no record.
    void QueueReload(const std::string& ret) {
        processor->QueueReply(Reply("<InvoiceQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                    "statusMessage=\"Status OK\">" + ret + "</InvoiceQueryRs>"));
    }
};

struct TxnEntityGateCase {
    const char* name;
    const TxnShape* shape;
    const char* version;
    // False tests a new object; true replaces it with one read from a Ret record.
    bool loaded;
    // True changes Memo, the restricted field, and false changes Other.
    bool restricted;
    // Compared just when the change is taken; a refused change is checked against the state before
    // it.
    pwEnumObjectState after;
    bool refused;
};

class ChangeGates : public TxnFrame, public ::testing::WithParamInterface<TxnEntityGateCase> {};

TEST_P(ChangeGates, StoreMarkOrRefuseByStateVersionAndKind) {
    const TxnEntityGateCase& c = GetParam();
    UseSession(c.version);
    auto txn = std::make_shared<TestTxn>(*c.shape);
    if (c.loaded) {
        // The empty InvoiceLineRet matters: with a line present the record needs no reload, so the
        // let meets the gate without a query, and no reply has to be queued.
        txn = Read("<InvoiceRet><TxnID>T1</TxnID><Memo>old</Memo><Other>old</Other><InvoiceLineRet/></InvoiceRet>",
                   *c.shape);
    }
    const pwEnumObjectState before = txn->ObjectState();
    Raised raised = RaisedBy([&] { c.restricted ? txn->Memo("new") : txn->Other("new"); });
    if (c.refused) {
        EXPECT_EQ(raised.number, comNumber(0x800403EA));
        EXPECT_EQ(raised.source, "TestTxn");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        EXPECT_EQ(txn->ObjectState(), before);
        // Holds because the refused cases all use a loaded record, which starts with "old" in both
        // fields.
        EXPECT_EQ(c.restricted ? txn->Memo() : txn->Other(), "old");
    } else {
        // RaisedBy gives number 0 when the call raised nothing.
        EXPECT_EQ(raised.number, 0);
        EXPECT_EQ(txn->ObjectState(), c.after);
        EXPECT_EQ(c.restricted ? txn->Memo() : txn->Other(), "new");
    }
}


// The cases sit on both sides of each bound: 2.0 and 2.1 for the first shape, 2.1 and 3.0 for the
// second. CA3.0 shows that a version with a country prefix passes the first bound too. The name
// function must give unique names of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChangeGates,
    ::testing::Values(TxnEntityGateCase{"NewStaysNew", &kFixed, "6.0", false, true, New, false},
                      TxnEntityGateCase{"NewAt11", &kAbove20Shape, "1.1", false, true, New, false},
                      TxnEntityGateCase{"Above20At20", &kAbove20Shape, "2.0", true, true, Clean, true},
                      TxnEntityGateCase{"Above20At21", &kAbove20Shape, "2.1", true, true, Dirty, false},
                      TxnEntityGateCase{"Above20AtCA30", &kAbove20Shape, "CA3.0", true, true, Dirty, false},
                      TxnEntityGateCase{"From30At21", &kFrom30, "2.1", true, true, Clean, true},
                      TxnEntityGateCase{"From30At30", &kFrom30, "3.0", true, true, Dirty, false},
                      TxnEntityGateCase{"FixedAt60", &kFixed, "6.0", true, true, Clean, true},
                      TxnEntityGateCase{"UnrestrictedAt20", &kAbove20Shape, "2.0", true, false, Dirty, false},
                      TxnEntityGateCase{"UnrestrictedOnFixed", &kFixed, "6.0", true, false, Dirty, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TxnFrame, AReplyLoadsEveryFieldItKnowsAndIgnoresTheRest) {
    auto txn = Read(kLineless);
    EXPECT_EQ(txn->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(txn->TxnId(), "T1");
    EXPECT_EQ(txn->TimeCreated(), *qv::DateValue::fromParts(2006, 1, 2, 10, 0, 0));
    EXPECT_EQ(txn->EditSequence(), "5");
    EXPECT_EQ(txn->TxnNumber(), 12);
    EXPECT_EQ(txn->TxnDate(), *qv::DateValue::fromParts(2006, 1, 3));
    EXPECT_EQ(txn->Customer(), "Smith");
    EXPECT_EQ(txn->Memo(), "old");
    EXPECT_TRUE(txn->NeedsReload());
    // A number that is no number fails the load.
    Element bad("<InvoiceRet><TxnNumber>12a</TxnNumber></InvoiceRet>");
    // "12a" is not cut down to 12; the load raises error 13 instead.
    EXPECT_EQ(RaisedBy([&] { TestTxn(kAbove20Shape).FromDom(bad.node()); }).number, 13);
}

TEST_F(TxnFrame, ANewTransactionIsDatedTodayAndNeverReloads) {
    TestTxn txn(kAbove20Shape);
    EXPECT_EQ(txn.TxnDate(), qv::DateValue::today());
    EXPECT_EQ(txn.ItemLines()->Count(), 0);
    // A new object has no saved record to read, so asking for its lines must not send a query,
    // although it has none.
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(TxnFrame, TheFirstLinesGetReloadsAReplyThatHadNone) {
    auto txn = Read(kLineless);
    QueueReload(kWithLines);
    auto lines = txn->ItemLines();
    ASSERT_EQ(processor->requests.size(), 1u);
    // One query asks for the lines and the linked transactions together, so LinkedTxns below is
    // answered from the same reply.
    EXPECT_NE(processor->requests[0].find("<InvoiceQueryRq><TxnID>T1</TxnID><IncludeLineItems>true</IncludeLineItems>"
                                          "<IncludeLinkedTxns>true</IncludeLinkedTxns></InvoiceQueryRq>"),
              std::string::npos);
    EXPECT_EQ(lines->Count(), 1);
    // The same collection object comes back, so a caller may hold on to the pointer.
    EXPECT_EQ(txn->ItemLines(), lines);
    EXPECT_FALSE(txn->NeedsReload());
    EXPECT_EQ(txn->Memo(), "reloaded");
    EXPECT_EQ(txn->LinkedTxns()->Count(), 1);
    // Fields the reload did not hold keep their values.
    EXPECT_EQ(txn->Customer(), "Smith");
    EXPECT_EQ(txn->ItemLines()->Count(), 1);
    EXPECT_EQ(processor->requests.size(), 1u);
}

TEST_F(TxnFrame, ALetOnALinelessTransactionReloadsFirstSoTheChangeIsKept) {
    auto txn = Read(kLineless);
    QueueReload(kWithLines);
    txn->Memo("typed");
    EXPECT_EQ(txn->Memo(), "typed");
    EXPECT_EQ(txn->ObjectState(), pwObjectStateDirty);
    // Asking for the lines after the let must not reload a second time, as that would put
    // "reloaded" over the typed text.
    EXPECT_EQ(txn->ItemLines()->Count(), 1);
    EXPECT_EQ(txn->Memo(), "typed");
}

// The reload raises out of MarkDirty, before Memo stores anything. Value and state therefore stay,
// and NeedsReload stays true, so the next access tries again.
TEST_F(TxnFrame, AFailedReloadIsReportedAndLeavesTheTransactionAlone) {
    auto txn = Read(kLineless);
    processor->QueueReply(StatusReply("InvoiceQueryRs", "500", "The query request has not been fully completed."));
    Raised raised = RaisedBy([&] { txn->Memo("typed"); });
    EXPECT_EQ(raised.number, 500);
    EXPECT_EQ(txn->Memo(), "old");
    EXPECT_EQ(txn->ObjectState(), pwObjectStateClean);
    EXPECT_TRUE(txn->NeedsReload());
    // A reply without a record leaves it alone too.
    QueueReload("");
    // With a successful reply that has no record, the lines are an empty collection and nothing is
    // raised.
    EXPECT_EQ(txn->ItemLines()->Count(), 0);
    EXPECT_EQ(txn->Memo(), "old");
}

TEST_F(TxnFrame, CheckedAndFreeReferences) {
    UseSession("2.1");
    auto txn = Read(kLineless + std::string());
    QueueReload(kWithLines);
    // Gets the reload out of the way first, so the later steps deal with the references alone and
    // the next queued reply goes to the customer look-up.
    txn->ItemLines();
    txn->Customer("");
    EXPECT_EQ(txn->Customer(), "Smith");
    EXPECT_EQ(txn->ObjectState(), pwObjectStateClean);
    QueueNotFound("CustomerQueryRs");
    Raised raised = RaisedBy([&] { txn->Customer("Nobody"); });
    EXPECT_EQ(raised.number, comNumber(0x800407E2));
    // A failed reference check has the prefix "Plimbex:" in its source, while the change gate
    // gives the bare name of the shape.
    EXPECT_EQ(raised.source, "Plimbex:TestTxn");
    EXPECT_EQ(txn->Customer(), "Smith");
    EXPECT_EQ(txn->customerChanges, 0);
    EXPECT_EQ(txn->ObjectState(), pwObjectStateClean);
    // A free reference takes any name; emptied, it still names the old entry by its ListID.
    txn->Class("");
    EXPECT_EQ(txn->ObjectState(), pwObjectStateDirty);
    // A reference is written by its FullName when it has one and otherwise by its ListID: Smith
    // goes out without C-1, the emptied class as K-1. EditSequence 6 comes from the reload. The
    // line was read without a description or rate, so Desc is empty and Rate is zero, padded to
    // seven digits before the point and five after.
    EXPECT_EQ(ModRequest(*txn),
              "<InvoiceModRq requestID = \"1\"><InvoiceMod><TxnID>T1</TxnID><EditSequence>6</EditSequence><CustomerRef>"
              "<FullName>Smith</FullName></CustomerRef><ClassRef><ListID>K-1</ListID></ClassRef><Memo>reloaded</Memo>"
              "<Other></Other><InvoiceLineMod><TxnLineID>1</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
              "<Desc></Desc><Rate>0000000.00000</Rate><Amount>40.00</Amount></InvoiceLineMod></InvoiceMod>"
              "</InvoiceModRq>");
}

TEST_F(TxnFrame, TheAddRequestAndTheRetImage) {
    TestTxn txn(kAbove20Shape);
    txn.Customer("Smith");
    EXPECT_EQ(txn.customerChanges, 1);
    // Covers both kinds of escaping: the markup characters become entities, and é, code point 233,
    // becomes &#233;.
    txn.Memo("Visit & <check> é");
    // Only the item is given; its description, its rate of 40 and the amount of 40.00 are filled
    // in from it.
    txn.ItemLines()->Add("Consult");
    EXPECT_EQ(AddRequest(txn),
              "<InvoiceAddRq requestID = \"1\"><InvoiceAdd><CustomerRef><FullName>Smith</FullName></CustomerRef><Memo>"
              "Visit &amp; &lt;check&gt; &#233;</Memo><Other></Other><InvoiceLineAdd><ItemRef><FullName>Consult</FullName>"
              "</ItemRef><Desc>Consulting</Desc><Rate>0000040.00000</Rate><Amount>40.00</Amount><Other1></Other1>"
              "<Other2></Other2></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
    txn.UserData(std::any(5));
    auto loaded = Read(kLineless);
    // A shared pointer has no text form, so its UserData element is left out of the image, while
    // the number 5 above is written as "5".
    loaded->UserData(std::any(std::make_shared<int>(5)));
    EXPECT_EQ(RetResponse(txn),
              "<InvoiceQueryRs requestID = \"1\"><InvoiceRet><TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>"
              "None</TimeModified><EditSequence></EditSequence><TxnNumber>0</TxnNumber><CustomerRef><FullName>Smith"
              "</FullName></CustomerRef><Memo>Visit &amp; &lt;check&gt; &#233;</Memo><UserData>5</UserData></InvoiceRet>"
              "</InvoiceQueryRs>");
    EXPECT_EQ(RetResponse(*loaded).find("<UserData>"), std::string::npos);
}

TEST_F(TxnFrame, TheRetImageReadsBack) {
    TestTxn txn(kAbove20Shape);
    txn.Customer("Smith");
    txn.Memo("a & b");
    txn.UserData(std::any(std::string("note")));
    Element ret(RetResponse(txn));
    TestTxn read(kAbove20Shape);
    // The response element wraps the record, so the load starts from its InvoiceRet child. The
    // image of a new object has "None" for its times, and FromDom must accept that.
    read.FromDom(ret.node().child("InvoiceRet"));
    EXPECT_EQ(read.Customer(), "Smith");
    EXPECT_EQ(read.Memo(), "a & b");
    EXPECT_EQ(std::any_cast<std::string>(read.UserData()), "note");
}

struct TrimCase {
    const char* name;
    const TxnShape* shape;
    struct Line {
        const char* item;
        const char* description;
        std::int64_t amountCents;  // set through the Amount let when not 0
    };
    std::vector<Line> lines;
    // The number of lines left after Validate, which removes lines from the collection itself.
    std::int32_t kept;
    std::vector<std::string> errors;  // number:field
};

class LineTrimming : public TxnFrame, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(LineTrimming, TrailingEmptyLinesAreDroppedAndNoLineIsAnError) {
    const TrimCase& c = GetParam();
    TestTxn txn(*c.shape);
    txn.Customer("Smith");
    for (const auto& spec : c.lines) {
        auto line = txn.ItemLines()->Add(spec.item, 0.0f, spec.description);
        // Set on a line without an item, an amount makes the line no longer empty, so it is
        // checked and not trimmed.
        if (spec.amountCents != 0) line->Amount(Cents(spec.amountCents));
    }
    txn.Validate();
    EXPECT_EQ(txn.ItemLines()->Count(), c.kept);
    std::vector<std::string> errors;
    for (const auto& error : *txn.Errors()) errors.push_back(std::to_string(error->Number()) + ":" + error->Field());
    // Compares the whole list, so an error that was not expected fails the case as well.
    EXPECT_EQ(errors, c.errors);
}

// DescriptionKeeps and ItemOnly have the same three lines and differ in shape alone: the "note"
// line stays under the first and goes under the second. In OnlyEmpty both lines go and the
// missing-line error has field 2. In FailingLineKept the third line goes, while the second, with
// 1.00 and no item, stays and is reported under its number 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTrimming,
    ::testing::Values(TrimCase{"TwoTrailing", &kAbove20Shape, {{"Consult", "", 0}, {"", "", 0}, {"", "", 0}}, 1, {}},
                      TrimCase{"OnlyEmpty", &kAbove20Shape, {{"", "", 0}, {"", "", 0}}, 0,
                               {std::to_string(comNumber(0x800407E6)) + ":2"}},
                      TrimCase{"DescriptionKeeps", &kAbove20Shape, {{"Consult", "", 0}, {"", "note", 0}, {"", "", 0}}, 2, {}},
                      TrimCase{"ItemOnly", &kFrom30, {{"Consult", "", 0}, {"", "note", 0}, {"", "", 0}}, 1, {}},
                      TrimCase{"FailingLineKept", &kAbove20Shape, {{"Consult", "", 0}, {"", "", 100}, {"", "", 0}}, 2,
                               {std::to_string(comNumber(0x800403F3)) + ":2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loaded record has no customer and an empty line, yet passes with the line still there:
// neither checks nor trimming run while it is clean. The new object is checked at once, and its
// first error, at index 1, is the customer's.
TEST_F(TxnFrame, ACleanTransactionSkipsItsChecks) {
    auto txn = Read("<InvoiceRet><TxnID>T1</TxnID><InvoiceLineRet/></InvoiceRet>");
    EXPECT_TRUE(txn->Validate());
    EXPECT_EQ(txn->ItemLines()->Count(), 1);
    TestTxn fresh(kAbove20Shape);
    EXPECT_FALSE(fresh.Validate());
    EXPECT_EQ(fresh.Errors()->Item(1)->Field(), "Customer");
}

TEST_F(TxnFrame, LineEventsReachTheTransactionWhileItLives) {
    auto txn = std::make_shared<TestTxn>(kAbove20Shape);
    auto line = txn->ItemLines()->Add("Consult");
    // Adding one line with an item raises the event twice.
    EXPECT_EQ(txn->heard, (std::vector<std::string>{"1:", "1:"}));
    txn.reset();
    // The line outlives its transaction here. Its change must not call into the destroyed owner,
    // and it must still work out 2 x 40.00 = 80.00 by itself.
    line->Quantity(2.0f);
    EXPECT_EQ(line->Amount(), Cents(8000));
}

TEST_F(TxnFrame, CustomFieldsOfTheCallerAndDataExtensions) {
    // Without a company the values are kept without a look-up of their definitions.
    session().company.reset();
    auto txn = Read("<InvoiceRet><TxnID>T1</TxnID><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
                    "<DataExtValue>Red</DataExtValue></DataExtRet><InvoiceLineRet/></InvoiceRet>");
    EXPECT_EQ(txn->CustomFields()->Item("Color")->ValueAsString(), "Red");
    EXPECT_EQ(txn->CustomFields()->OwnerType(), pwObjectTypeInvoice);
    EXPECT_EQ(txn->CustomFields()->OwnerId(), "0");
    // A kind without custom fields passes the caller's values to the unknown-field hook.
    auto without = Read("<InvoiceRet><TxnID>T2</TxnID><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
                        "<DataExtValue>Red</DataExtValue></DataExtRet><InvoiceLineRet/></InvoiceRet>",
                        kFrom30);
    EXPECT_EQ(without->ObjectState(), pwObjectStateClean);
    // Set after the transaction was loaded, yet ApplicationFields below has it, so the owner is
    // not fixed at load time.
    session().dataExtOwnerId = "{app}";
    EXPECT_EQ(txn->ApplicationFields()->OwnerId(), "{app}");
    // No field was changed after loading, and the call gives false both with and without custom
    // fields.
    EXPECT_FALSE(txn->SaveDataExtensions("T1"));
    EXPECT_FALSE(without->SaveDataExtensions("T2"));
}

}  // namespace
}  // namespace plimbex::test
