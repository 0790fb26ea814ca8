#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/DepositLine.h"

namespace plimbex::test {
namespace {


class DepositLinesTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        AddList(pwListEntity, "Entity", pwObjectTypeCustomer, "EntityQueryRq", "Smith");
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "Shop");
        AddList(pwListPaymentMethods, "PaymentMethod", pwObjectTypePaymentMethod, "PaymentMethodQueryRq", "Cash");
        lines.SetEventSink(owner.sink);
        lines.SetParentObjectType(pwObjectTypeDeposit);
    }
    void Load(const std::string& ret) {
        Element element(ret);
        lines.AddFromDom(element.node());
    }
    TestOwner owner;
    DepositLines lines;
};

TEST_F(DepositLinesTest, APaymentLineWritesOnlyThePaymentAndPassesTheCheck) {
    auto payment = lines.Add("P-1", "", "Freight", Cents(700), "12", "Shop", "Smith", "m", "Cash");
    auto line = lines.Add("P-2", "PL-2");
    EXPECT_EQ(owner.heard.size(), 2u);
    EXPECT_TRUE(payment->ValidateLine());
    EXPECT_EQ(OwnerBody(lines, "DepositAdd", false),
              "<DepositAdd><DepositLineAdd><PaymentTxnID>P-1</PaymentTxnID></DepositLineAdd><DepositLineAdd>"
              "<PaymentTxnID>P-2</PaymentTxnID><PaymentTxnLineID>PL-2</PaymentTxnLineID></DepositLineAdd></DepositAdd>");
}

TEST_F(DepositLinesTest, AnAmountFromAnAccountIsWrittenInFull) {
    auto bare = lines.Add("", "", "", Cents(5000));
    EXPECT_FALSE(bare->ValidateLine());
    EXPECT_EQ(ErrorLines(*bare->Errors()),
              std::vector<std::string>{"80040B4A||Deposit lines must include either a TxnId or an Account."});
    lines.Add("", "", "Postage & Mail", Cents(-550), "1001", "Shop", "Smith", "<m>", "Cash", 1);
    EXPECT_EQ(OwnerBody(lines, "DepositAdd", false),
              "<DepositAdd><DepositLineAdd><EntityRef><FullName>Smith</FullName></EntityRef><AccountRef><FullName>"
              "Postage &amp; Mail</FullName></AccountRef><Memo>&lt;m&gt;</Memo><CheckNumber>1001</CheckNumber>"
              "<PaymentMethodRef><FullName>Cash</FullName></PaymentMethodRef><ClassRef><FullName>Shop</FullName>"
              "</ClassRef><Amount>-5.50</Amount></DepositLineAdd><DepositLineAdd><Memo></Memo><CheckNumber>"
              "</CheckNumber><Amount>50.00</Amount></DepositLineAdd></DepositAdd>");
}

struct RefusedLet {
    const char* which;
    bool queried;
    const char* response;
    std::uint32_t number;
    const char* text;
};

class DepositAddRefused : public DepositLinesTest, public ::testing::WithParamInterface<RefusedLet> {};

TEST_P(DepositAddRefused, NamesThatDoNotResolveAddNothing) {
    const RefusedLet& c = GetParam();
    if (c.queried) QueueNotFound(c.response);
    const std::string which = c.which;
    const std::string name = c.queried ? "Nobody" : "Estimates";
    Raised raised = RaisedBy([&] {
        lines.Add("", "", which == "Account" ? name : "Freight", Cents(100), "", which == "Class" ? name : "",
                  which == "Entity" ? name : "", "", which == "PaymentMethod" ? name : "");
    });
    EXPECT_EQ(raised.number, comNumber(c.number));
    EXPECT_EQ(raised.source, "Plimbex:DepositLine");
    EXPECT_EQ(raised.text, c.text);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(owner.heard.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lets, DepositAddRefused,
    ::testing::Values(RefusedLet{"Account", true, "AccountQueryRs", 0x800403F6, "Invalid account specified"},
                      RefusedLet{"Account", false, "", 0x8004070F, "Non-posting accounts cannot be used"},
                      RefusedLet{"Class", true, "ClassQueryRs", 0x800407DD, "Class code does not exist"},
                      RefusedLet{"Entity", true, "EntityQueryRs", 0x800407DA, "Entity does not exist"},
                      RefusedLet{"PaymentMethod", true, "PaymentMethodQueryRs", 0x800407EC,
                                 "Invalid payment method specified"}));

TEST_F(DepositLinesTest, ALoadedDepositRefusesChangesButClears) {
    Load("<DepositLineRet><TxnType>ReceivePayment</TxnType><TxnID>P-1</TxnID><TxnLineID>L-1</TxnLineID>"
         "<Amount>20.00</Amount><Odd/></DepositLineRet>");
    Load("<DepositLineRet><TxnType>?\?\?</TxnType><AccountRef><FullName>Freight</FullName></AccountRef>"
         "<Amount>5.5</Amount></DepositLineRet>");
    EXPECT_EQ(lines.Item(1)->TxnType(), static_cast<qbEnumTxnType>(18));
    EXPECT_EQ(lines.Item(2)->TxnType(), static_cast<qbEnumTxnType>(0));
    EXPECT_EQ(lines.Total(), Cents(2550));
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
    for (auto member : std::vector<std::function<void()>>{[&] { lines.Add("P-9"); }, [&] { lines.Remove(1); }}) {
        Raised raised = RaisedBy(member);
        EXPECT_EQ(raised.number, comNumber(0x800403EA));
        EXPECT_EQ(raised.source, "DepositLines");
    }
    auto line = lines.Item(2);
    line->Amount(Cents(550));  // the same amount
    EXPECT_EQ(RaisedBy([&] { line->Memo("x"); }).source, "DepositLine");
    EXPECT_EQ(RaisedBy([&] { line->Amount(Cents(1)); }).source, "DepositLine");
    line->TxnId("P-5");  // stores at any time
    EXPECT_EQ(line->TxnId(), "P-5");
    EXPECT_TRUE(owner.heard.empty());
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(DepositLinesTest, RepliesTheLineCannotReadAddNothing) {
    const struct {
        const char* reply;
        std::int32_t number;
    } cases[] = {{"<DepositLineRet><TxnType>Voucher</TxnType></DepositLineRet>", comNumber(0x800403F0)},
                 {"<DepositLineRet><Amount></Amount></DepositLineRet>", 13},
                 {"<DepositLineRet><Amount>5%</Amount></DepositLineRet>", 13},
                 {"<DepositLineRet><Memo>m</Memo><Amount>five</Amount></DepositLineRet>", 13}};
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedBy([&] { Load(c.reply); }).number, c.number) << c.reply;
    }
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.ObjectState(), pwObjectStateNew);
}

TEST_F(DepositLinesTest, AmountAsStringSetsTheAmountWithoutTheOwnerHearing) {
    auto line = lines.Add("", "", "Freight", Cents(2000));
    owner.heard.clear();
    line->AmountAsString("");
    EXPECT_EQ(line->Amount(), Cents(0));
    EXPECT_EQ(line->AmountAsString(), "");
    line->AmountAsString("1234.5");
    EXPECT_EQ(line->AmountAsString(), "1,234.50");
    EXPECT_EQ(RaisedBy([&] { line->AmountAsString("x1"); }).number, comNumber(0x80040404));
    EXPECT_EQ(line->Amount(), Cents(123450));
    EXPECT_TRUE(owner.heard.empty());
    lines.Add("", "", "Freight", Cents(2050));
    lines.Add("", "", "Freight", Cents(-500));
    EXPECT_EQ(lines.Total(), Cents(123450 + 2050 - 500));
}

}  // namespace
}  // namespace plimbex::test
