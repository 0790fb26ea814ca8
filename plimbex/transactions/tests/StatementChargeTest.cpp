// The statement charge: the item's price, description and kind, quantity, rate and amount in
// step, the checked references, the gate of a saved charge above qbXML 2.0 for every let, its
// add and modify bodies, and its reply.
#include "plimbex/transactions/StatementCharge.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

class StatementChargeTest : public InvoiceTest {
public:
    void SetUp() override {
        InvoiceTest::SetUp();
        // The base fixture is set up first and the class list added to it. "West" can then be
        // found, while any other class needs a queued reply.
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "West");
    }
    // The identifier CH-1 and edit sequence 7 given here come back later as the collection key and
    // at the head of the modify body.
    std::shared_ptr<::StatementCharge> Read(const std::string& children) {
        auto charge = std::make_shared<::StatementCharge>();
        Element element("<ChargeRet><TxnID>CH-1</TxnID><EditSequence>7</EditSequence>" + children + "</ChargeRet>");
        charge->FromDom(element.node());
        return charge;
    }
};

// One item let on a charge that already has a rate of 2.0000 and the description "before". An
// empty kept value means the item was not stored.
struct ItemCase {
    const char* item;
    std::int64_t quantityBefore;  // in ten-thousandths
    std::uint32_t raised;         // 0: none
    const char* kept;             // the item afterwards
    std::int64_t rate, quantity, amount;  // in ten-thousandths
    const char* description;
};

class StatementChargeItem : public StatementChargeTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(StatementChargeItem, TakesASalesItemsPriceAndDescriptionAndRecomputesTheAmount) {
    const ItemCase& c = GetParam();
    ::StatementCharge charge;
    // The rate and description are set beforehand so that a value left alone can be told from one
    // the item brought. The item let comes last because it is the one under test.
    charge.Rate(qv::Currency::fromRaw(20000));
    charge.Description("before");
    charge.Quantity(qv::Currency::fromRaw(c.quantityBefore));
    Raised raised = RaisedBy([&] { charge.Item(c.item); });
    EXPECT_EQ(raised.number, c.raised == 0 ? 0 : comNumber(c.raised));
    if (c.raised != 0) {
        EXPECT_EQ(raised.source, "Plimbex:Charge");
    }
    EXPECT_EQ(charge.Item(), c.kept);
    EXPECT_EQ(charge.Rate(), qv::Currency::fromRaw(c.rate));
    EXPECT_EQ(charge.Quantity(), qv::Currency::fromRaw(c.quantity));
    EXPECT_EQ(charge.Amount(), qv::Currency::fromRaw(c.amount));
    EXPECT_EQ(charge.Description(), c.description);
    // Neither a taken nor a refused item moves an unsaved charge out of the New state.
    EXPECT_EQ(charge.ObjectState(), pwObjectStateNew);
}

INSTANTIATE_TEST_SUITE_P(
    Items, StatementChargeItem,
    ::testing::Values(ItemCase{"Consult", 0, 0, "Consult", 400000, 10000, 400000, "Consulting"},
                      ItemCase{"Consult", 30000, 0, "Consult", 400000, 30000, 1200000, "Consulting"},
                      ItemCase{"Labor", 25000, 0, "Labor", 125000, 25000, 312500, "Labor"},
                      ItemCase{"Crate", 0, 0, "Crate", 30000, 10000, 30000, "Crate"},
                      ItemCase{"Widget", 0, 0, "Widget", 100000, 10000, 100000, "Widget sold"},
                      // A percentage price is no rate.
                      ItemCase{"Fee", 20000, 0, "Fee", 0, 20000, 0, "Handling"},
                      // Groups and fixed assets are not taken, but the quantity and amount still move.
                      ItemCase{"Kit", 0, 0, "", 20000, 10000, 20000, "before"},
                      ItemCase{"Truck", 30000, 0, "", 20000, 30000, 60000, "before"},
                      ItemCase{"Off10", 0, 0x800407D2, "", 20000, 0, 0, "before"},
                      ItemCase{"Paid", 0, 0x800407D2, "", 20000, 0, 0, "before"},
                      ItemCase{"Sub", 0, 0x800407D2, "", 20000, 0, 0, "before"},
                      ItemCase{"State", 0, 0x800407D2, "", 20000, 0, 0, "before"},
                      ItemCase{"Both", 0, 0x800407D2, "", 20000, 0, 0, "before"},
                      ItemCase{"", 0, 0x800407D1, "", 20000, 0, 0, "before"}),
    [](const auto& info) {
        // Consult appears twice, so the quantity is added to keep the names apart, as in Consult0
        // and Consult30000. The row with no item name is called Empty.
        return std::string(*info.param.item ? info.param.item : "Empty") + std::to_string(info.param.quantityBefore);
    });

// A series of lets on a new charge and the three figures it must end with. The order of the lets
// matters, since each one may recompute another figure.
struct FigureCase {
    const char* name;
    std::function<void(::StatementCharge&)> lets;
    std::int64_t rate, quantity, amount;  // in ten-thousandths
};

class StatementChargeFigures : public StatementChargeTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(StatementChargeFigures, KeepQuantityRateAndAmountInStep) {
    ::StatementCharge charge;
    GetParam().lets(charge);
    EXPECT_EQ(charge.Rate(), qv::Currency::fromRaw(GetParam().rate));
    EXPECT_EQ(charge.Quantity(), qv::Currency::fromRaw(GetParam().quantity));
    EXPECT_EQ(charge.Amount(), qv::Currency::fromRaw(GetParam().amount));
}

// An amount let with no quantity sets the quantity to 1 and the rate to the amount. A rate or
// quantity let recomputes the amount, and an amount let recomputes the rate.
INSTANTIATE_TEST_SUITE_P(
    Lets, StatementChargeFigures,
    ::testing::Values(
        FigureCase{"AmountWithoutQuantity", [](::StatementCharge& c) { c.Amount(Cents(10000)); }, 1000000, 10000, 1000000},
        FigureCase{"AmountOverThree",
                   [](::StatementCharge& c) {
                       c.Quantity(qv::Currency::fromRaw(30000));
                       // 100.00 over 3 gives a rate of 33.3333. The amount stays at 100.00 as let
                       // and is not multiplied back to 99.9999.
                       c.Amount(Cents(10000));
                   },
                   333333, 30000, 1000000},
        FigureCase{"RateThenQuantity",
                   [](::StatementCharge& c) {
                       c.Rate(Cents(7500));
                       c.Quantity(qv::Currency::fromRaw(30000));
                   },
                   750000, 30000, 2250000},
        // The product is rounded half to even to four decimals.
        FigureCase{"RoundedProduct",
                   [](::StatementCharge& c) {
                       // In raw units 12345 times 5 is 61725, and dividing by the scale of 10000
                       // gives 6.1725, kept as 6.
                       c.Rate(qv::Currency::fromRaw(12345));
                       c.Quantity(qv::Currency::fromRaw(5));
                   },
                   12345, 5, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementChargeTest, AProductBeyondTheRangeOverflowsAndChangesNothing) {
    ::StatementCharge charge;
    // Half the largest raw value fits while the quantity is zero. Multiplying it by 3 goes past
    // the range.
    charge.Rate(qv::Currency::fromRaw(std::numeric_limits<std::int64_t>::max() / 2));
    // The overflow number 6 is compared without comNumber. The product is worked out before
    // anything is stored, so the quantity stays zero along with the amount.
    EXPECT_EQ(RaisedBy([&] { charge.Quantity(qv::Currency::fromRaw(30000)); }).number, 6);
    EXPECT_EQ(charge.Quantity(), qv::Currency());
    EXPECT_EQ(charge.Amount(), qv::Currency());
}

TEST_F(StatementChargeTest, ReferencesAreCheckedAsEachOneSays) {
    ::StatementCharge charge;
    charge.Customer("Bare");
    // An empty customer is ignored without an error and the former one stays.
    charge.Customer("");
    EXPECT_EQ(charge.Customer(), "Bare");
    // A name that is not in the list leads to a query, so the reply saying it was not found must
    // be queued before the let.
    QueueNotFound("CustomerQueryRs");
    Raised raised = RaisedBy([&] { charge.Customer("Nobody"); });
    EXPECT_EQ(raised.number, comNumber(0x800407E2));
    EXPECT_EQ(raised.source, "Plimbex:Charge");
    EXPECT_EQ(raised.text, "Invalid customer specified");
    charge.ARAccount("Receivables");
    // An empty account and an account of the wrong type raise different numbers, and neither
    // replaces the account already set.
    EXPECT_EQ(RaisedBy([&] { charge.ARAccount(""); }).number, comNumber(0x800407E3));
    raised = RaisedBy([&] { charge.ARAccount("Checking"); });
    EXPECT_EQ(raised.number, comNumber(0x800407E4));
    EXPECT_EQ(raised.text, "Account type must be Accounts Receivable");
    EXPECT_EQ(charge.ARAccount(), "Receivables");
    charge.Class("West");
    QueueNotFound("ClassQueryRs");
    EXPECT_EQ(RaisedBy([&] { charge.Class("East"); }).number, comNumber(0x800407DD));
    EXPECT_EQ(charge.Class(), "West");
    // An empty class clears the field, unlike an empty customer, which is ignored, or an empty
    // account, which raises.
    charge.Class("");
    EXPECT_EQ(charge.Class(), "");
    // The same charge is used under both sessions, so the version is checked when the let is
    // called and not when the charge is made.
    UseSession("2.1");
    raised = RaisedBy([&] { charge.OverrideItemAccount("Freight"); });
    EXPECT_EQ(raised.number, comNumber(0x800403ED));
    EXPECT_EQ(raised.source, "Plimbex");
    UseSession("3.0");
    // At 3.0 the name is stored without being looked up, so even an unknown account is taken.
    charge.OverrideItemAccount("Nowhere at all");
    EXPECT_EQ(charge.OverrideItemAccount(), "Nowhere at all");
}

// A let to run on a saved charge, once at each version.
struct GateLet {
    const char* name;
    std::function<void(::StatementCharge&)> let;
};

class StatementChargeGate : public StatementChargeTest, public ::testing::WithParamInterface<GateLet> {};

// Every let of the charge's data is a change a commit must send: refused at 2.0, Dirty above it.
TEST_P(StatementChargeGate, ASavedChargeIsRefusedAt20AndDirtyAbove) {
    // The figures agree, 2 times 5 being 10, so an amount other than 10.00 after the refusal would
    // show that a let had got through.
    const char* read = "<CustomerRef><FullName>Bare</FullName></CustomerRef><ItemRef><FullName>Consult</FullName>"
                       "</ItemRef><Quantity>2</Quantity><Rate>5</Rate><Amount>10</Amount><Desc>d</Desc>";
    UseSession("2.0");
    auto refused = Read(read);
    Raised raised = RaisedBy([&] { GetParam().let(*refused); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "Charge");
    EXPECT_EQ(raised.text, "Field cannot be modified");
    // The refusal comes before the charge is marked or any figure recomputed, so the state, amount
    // and description are all as read.
    EXPECT_EQ(refused->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(refused->Amount(), Cents(1000));
    EXPECT_EQ(refused->Description(), "d");
    UseSession("2.1");
    // Reads the charge again so that the let starts from a clean object under the new session.
    auto changed = Read(read);
    GetParam().let(*changed);
    EXPECT_EQ(changed->ObjectState(), pwObjectStateDirty);
}

// The customer, item, account and class named here pass their own checks, so nothing but the
// version gate can refuse them. OverrideItemAccount has no row because at 2.1 it is still refused
// with its own number, as tested above.
INSTANTIATE_TEST_SUITE_P(
    Lets, StatementChargeGate,
    ::testing::Values(GateLet{"IsPaid", [](::StatementCharge& c) { c.IsPaid(true); }},
                      GateLet{"TxnDate", [](::StatementCharge& c) { c.TxnDate(InvoiceTest::Day(2007, 1, 2)); }},
                      GateLet{"Customer", [](::StatementCharge& c) { c.Customer("Ann & Co"); }},
                      GateLet{"RefNumber", [](::StatementCharge& c) { c.RefNumber("R"); }},
                      GateLet{"Item", [](::StatementCharge& c) { c.Item("Labor"); }},
                      GateLet{"Quantity", [](::StatementCharge& c) { c.Quantity(Cents(300)); }},
                      GateLet{"Rate", [](::StatementCharge& c) { c.Rate(Cents(300)); }},
                      GateLet{"Amount", [](::StatementCharge& c) { c.Amount(Cents(300)); }},
                      GateLet{"BalanceRemaining", [](::StatementCharge& c) { c.BalanceRemaining(Cents(300)); }},
                      GateLet{"Description", [](::StatementCharge& c) { c.Description("new"); }},
                      GateLet{"ARAccount", [](::StatementCharge& c) { c.ARAccount("Receivables"); }},
                      GateLet{"Class", [](::StatementCharge& c) { c.Class("West"); }},
                      GateLet{"BilledDate", [](::StatementCharge& c) { c.BilledDate(InvoiceTest::Day(2007, 1, 2)); }},
                      GateLet{"DueDate", [](::StatementCharge& c) { c.DueDate(InvoiceTest::Day(2007, 1, 2)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementChargeTest, ARefusedKindOrAccountLeavesASavedChargeDirtyAndUnchanged) {
    UseSession("2.1");
    auto charge = Read("<ItemRef><FullName>Consult</FullName></ItemRef><ARAccountRef><FullName>Receivables</FullName>"
                       "</ARAccountRef>");
    // The charge is marked Dirty before the item's kind is checked. A let that fails at that later
    // check therefore leaves the mark behind, although the item is unchanged.
    EXPECT_EQ(RaisedBy([&] { charge->Item("Off10"); }).number, comNumber(0x800407D2));
    EXPECT_EQ(charge->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(charge->Item(), "Consult");
    // A second charge is needed because the first is already Dirty and could not show what the
    // account let does to the state.
    auto other = Read("<ARAccountRef><FullName>Receivables</FullName></ARAccountRef>");
    EXPECT_EQ(RaisedBy([&] { other->ARAccount("Checking"); }).number, comNumber(0x800407E4));
    EXPECT_EQ(other->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(other->ARAccount(), "Receivables");
}

TEST_F(StatementChargeTest, TheBodiesWriteEveryFieldInOrder) {
    UseSession("3.0");
    ::StatementCharge charge;
    charge.Customer("Ann & Co");
    charge.TxnDate(Day(2006, 1, 3));
    // The item goes before the quantity, rate and description because it would overwrite the rate
    // with 40.00 and the text with "Consulting".
    charge.Item("Consult");
    charge.Quantity(qv::Currency::fromRaw(25000));
    // The amount comes from the full rate: 12.3456 times 2.5 is 30.864, written as 30.86. Using
    // the written rate of 12.35 would give 30.875 instead. The quantity is written with seven
    // digits before the point and four after.
    charge.Rate(qv::Currency::fromRaw(123456));
    // The bytes are UTF-8 for an accented e, which must be written as the character reference 233.
    // The t ends the hex escape before it; a letter from a to f in its place would be read as part
    // of the escape.
    charge.Description("Visit <2> \xC3\xA9t\xC3\xA9");
    charge.ARAccount("Receivables");
    charge.Class("West");
    charge.DueDate(Day(2006, 2, 3));
    charge.OverrideItemAccount("Freight");
    EXPECT_EQ(AddRequest(charge),
              "<ChargeAddRq requestID = \"1\"><ChargeAdd><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef>"
              "<TxnDate>2006-01-03</TxnDate><ItemRef><FullName>Consult</FullName></ItemRef><Quantity>0000002.5000"
              "</Quantity><Rate>12.35</Rate><Amount>30.86</Amount><Desc>Visit &lt;2&gt; &#233;t&#233;</Desc>"
              "<ARAccountRef><FullName>Receivables</FullName></ARAccountRef><ClassRef><FullName>West</FullName>"
              "</ClassRef><DueDate>2006-02-03</DueDate><OverrideItemAccountRef><FullName>Freight</FullName>"
              "</OverrideItemAccountRef></ChargeAdd></ChargeAddRq>");
    ::StatementCharge bare;
    // A null date is not left out of the body but written as None.
    bare.TxnDate(ModConvertDtypes::NullDate());
    // Neither this charge nor the read one below has an item, and neither body writes its quantity
    // of 1. Rate, amount and description are written even when zero or empty.
    bare.Quantity(Cents(100));
    EXPECT_EQ(AddRequest(bare), "<ChargeAddRq requestID = \"1\"><ChargeAdd><TxnDate>None</TxnDate><Rate>0.00</Rate>"
                                "<Amount>0.00</Amount><Desc></Desc></ChargeAdd></ChargeAddRq>");
    // A read charge sends no reference number until one is let, then an empty one too.
    auto read = Read("<TxnDate>2006-01-02</TxnDate><RefNumber>R-1</RefNumber><Quantity>1</Quantity>");
    read->Description("again");
    // The expected body is split at the point where the reference number goes, so both requests
    // can be checked with the same two halves.
    const std::string head = "<ChargeModRq requestID = \"1\"><ChargeMod><TxnID>CH-1</TxnID><EditSequence>7"
                             "</EditSequence><TxnDate>2006-01-02</TxnDate>";
    const std::string tail = "<Rate>0.00</Rate><Amount>0.00</Amount><Desc>again</Desc></ChargeMod></ChargeModRq>";
    EXPECT_EQ(ModRequest(*read), head + tail);
    read->RefNumber("");
    EXPECT_EQ(ModRequest(*read), head + "<RefNumber></RefNumber>" + tail);
}

TEST_F(StatementChargeTest, AReplyIsReadWholeAndKeysTheCharge) {
    // The amount of 9.99 disagrees with 3 times 2.5, which is 7.50, so recomputing on read would
    // show. Surprise stands for an element the charge does not know, which must be passed over
    // without an error.
    auto charge = Read("<TxnNumber>4</TxnNumber><TimeCreated>2006-01-02T10:00:00</TimeCreated><TxnDate>2006-01-02"
                       "</TxnDate><CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName></CustomerRef>"
                       "<RefNumber>R</RefNumber><ItemRef><FullName>Gone</FullName></ItemRef><Quantity>3</Quantity>"
                       "<Rate>2.5</Rate><Amount>9.99</Amount><BalanceRemaining>4.5</BalanceRemaining><Desc>d &amp; e"
                       "</Desc><ARAccountRef><FullName>Receivables</FullName></ARAccountRef><ClassRef><FullName>West"
                       "</FullName></ClassRef><BilledDate>2006-01-05</BilledDate><DueDate>2006-02-01</DueDate>"
                       "<IsPaid>true</IsPaid><LinkedTxn><TxnID>P-1</TxnID><TxnType>ReceivePayment</TxnType></LinkedTxn>"
                       "<UserData>u</UserData><Surprise>1</Surprise>");
    EXPECT_EQ(charge->ObjectState(), pwObjectStateClean);
    // The key is the transaction identifier from the reply.
    EXPECT_EQ(charge->CollectionKey(), "CH-1");
    EXPECT_EQ(charge->Customer(), "Ann & Co");
    // Reading stores the item's name as it comes, without the kind check that the let makes.
    EXPECT_EQ(charge->Item(), "Gone");
    // As read: no recomputation.
    EXPECT_EQ(charge->Amount(), Cents(999));
    EXPECT_EQ(charge->Rate(), Cents(250));
    EXPECT_EQ(charge->Quantity(), Cents(300));
    EXPECT_EQ(charge->BalanceRemaining(), Cents(450));
    EXPECT_EQ(charge->Description(), "d & e");
    EXPECT_EQ(charge->BilledDate(), Day(2006, 1, 5));
    EXPECT_EQ(charge->DueDate(), Day(2006, 2, 1));
    EXPECT_TRUE(charge->IsPaid());
    EXPECT_EQ(charge->TimeCreated(), *qv::DateValue::fromParts(2006, 1, 2, 10, 0, 0));
    // The query image of a charge is an empty element, even though this one has just been filled
    // from a reply.
    EXPECT_EQ(RetResponse(*charge), "<ChargeQueryRs requestID = \"1\"><ChargeRet></ChargeRet></ChargeQueryRs>");
    // A charge has no checks of its own.
    ::StatementCharge empty;
    // Validate passes with no customer, item or amount, so a caller cannot rely on it to find a
    // missing field.
    EXPECT_TRUE(empty.Validate());
    EXPECT_TRUE(charge->Validate());
}

}  // namespace
}  // namespace plimbex::test
