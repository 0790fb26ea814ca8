// The transactions linked to another one: read from a reply under their TxnID, added by the
// caller without a key, written back in the reply form with the kind as it was read.
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEnumValue.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/testing/EntityTestHelpers.h"

#include <gtest/gtest.h>

namespace plimbex::test {
namespace {

class LinkedTransactions : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        UseSession("6.0");
    }
    void TearDown() override { session() = SessionState{}; }
    void Read(const std::string& ret) {
        Element element(ret);
        links.AddFromDom(element.node());
    }
    std::string Written() {
        xmlBldr builder;
        links.WriteXml(builder);
        return builder.GetXML();
    }
    txnLinkedTransactions links;
};

TEST_F(LinkedTransactions, ReadLinksAreCleanAndFoundByTxnID) {
    Read("<LinkedTxn><TxnID>T1</TxnID><TxnType>Invoice</TxnType><TxnDate>2006-01-02</TxnDate><RefNumber>7 &amp; 8"
         "</RefNumber><LinkType>AMTTYPE</LinkType><Amount>120.50</Amount><Unheard/></LinkedTxn>");
    Read("<LinkedTxn><Amount>1</Amount><TxnID>T2</TxnID><TxnType>ReceivePayment</TxnType></LinkedTxn>");
    ASSERT_EQ(links.Count(), 2);
    EXPECT_EQ(links.ObjectState(), pwObjectStateClean);
    auto first = links.Item("t1");
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(first->RefNumber(), "7 & 8");
    EXPECT_EQ(first->TxnDate(), *qv::DateValue::fromParts(2006, 1, 2));
    EXPECT_EQ(first->Amount(), qv::Currency::fromCents(12050));
    EXPECT_EQ(first->TxnType(), pwObjectTypeInvoice);
    EXPECT_EQ(links.Item("T2"), links.Item(2));
    EXPECT_TRUE(links.ItemExists("T2"));
    EXPECT_FALSE(links.ItemExists("T3"));
    EXPECT_FALSE(links.ItemExists(3));
    EXPECT_EQ(RaisedBy([&] { links.Item(3); }).number, kInvalidProcedureCall);
    // A changed line makes the collection report Dirty.
    links.Item(2)->TxnId("T9");
    EXPECT_EQ(links.Item(2)->ObjectState(), pwObjectStateDirty);
    EXPECT_EQ(links.ObjectState(), pwObjectStateDirty);
}

struct LinkCase {
    const char* children;
    bool quantityLink;
    std::int64_t amountCents;
};

class LinkElement : public LinkedTransactions, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkElement, ReadsTheKindOfLinkAndTheAmountItNames) {
    Read(std::string("<BillToPay><TxnID>B</TxnID>") + GetParam().children + "</BillToPay>");
    EXPECT_EQ(links.Item(1)->IsQuantityLink(), GetParam().quantityLink);
    EXPECT_EQ(links.Item(1)->Amount(), qv::Currency::fromCents(GetParam().amountCents));
}

INSTANTIATE_TEST_SUITE_P(
    Elements, LinkElement,
    ::testing::Values(LinkCase{"<LinkType>QUANTYPE</LinkType>", true, 0}, LinkCase{"<LinkType>AMTTYPE</LinkType>", false, 0},
                      LinkCase{"", false, 0}, LinkCase{"<AmountDue>120.50</AmountDue><DueDate>2006-02-01</DueDate>", false, 12050},
                      LinkCase{"<CreditRemaining>30</CreditRemaining><APAccountRef><FullName>AP</FullName></APAccountRef>",
                               false, 3000},
                      LinkCase{"<Amount>5</Amount><CreditRemaining>30</CreditRemaining>", false, 3000}));

TEST_F(LinkedTransactions, TheAmountOfAReadLineIsKept) {
    Read("<LinkedTxn><TxnID>T1</TxnID><Amount>10.00</Amount></LinkedTxn>");
    auto line = links.Item(1);
    line->Amount(qv::Currency::fromCents(1000));
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    Raised raised = RaisedBy([&] { line->Amount(qv::Currency::fromCents(500)); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "txnLinkedTransaction");
    EXPECT_EQ(line->Amount(), qv::Currency::fromCents(1000));
    // A line the caller added takes any amount.
    auto added = links.Add("T2");
    added->Amount(qv::Currency::fromCents(500));
    EXPECT_EQ(added->Amount(), qv::Currency::fromCents(500));
    EXPECT_EQ(added->ObjectState(), pwObjectStateNew);
}

TEST_F(LinkedTransactions, AddHoldsNoKeyAndMakesTheCollectionDirty) {
    auto line = links.Add("PO-1", "PO-1-2");
    EXPECT_EQ(line->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(line->TxnLineId(), "PO-1-2");
    EXPECT_EQ(links.ObjectState(), pwObjectStateDirty);
    links.Add("PO-1");
    EXPECT_EQ(links.Count(), 2);
    EXPECT_FALSE(links.ItemExists("PO-1"));
    links.Clear();
    EXPECT_EQ(links.Count(), 0);
    EXPECT_EQ(links.ObjectState(), pwObjectStateDirty);
}

TEST_F(LinkedTransactions, ARepeatedTxnIDInAReplyIsHeldWithoutAKey) {
    Read("<LinkedTxn><TxnID>T1</TxnID><Amount>1</Amount></LinkedTxn>");
    Read("<LinkedTxn><TxnID>t1</TxnID><Amount>2</Amount></LinkedTxn>");
    Read("<LinkedTxn><Amount>3</Amount></LinkedTxn>");
    ASSERT_EQ(links.Count(), 3);
    EXPECT_EQ(links.Item("T1")->Amount(), qv::Currency::fromCents(100));
    EXPECT_EQ(links.Item(2)->Amount(), qv::Currency::fromCents(200));
    EXPECT_EQ(links.ObjectState(), pwObjectStateClean);
}

TEST_F(LinkedTransactions, RemoveTakesTheLineOutAndAnUnknownOneChangesNothing) {
    Read("<LinkedTxn><TxnID>T1</TxnID></LinkedTxn>");
    Read("<LinkedTxn><TxnID>T2</TxnID></LinkedTxn>");
    EXPECT_EQ(RaisedBy([&] { links.Remove("T3"); }).number, kInvalidProcedureCall);
    EXPECT_EQ(links.ObjectState(), pwObjectStateClean);
    links.Remove("T1");
    EXPECT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Item("T2"), links.Item(1));
    EXPECT_EQ(links.ObjectState(), pwObjectStateDirty);
}

TEST_F(LinkedTransactions, EveryKindIsReadAndWrittenBackAsItWasRead) {
    auto kinds = modQBObjLib::EnumTable(pweLinkedTxnType);
    for (std::int32_t code = 1; code <= 23; ++code) {
        const std::string kind = kinds->ItemByCode(code)->CollectionKey();
        links = txnLinkedTransactions();
        Read("<LinkedTxn><TxnID>T</TxnID><TxnType>" + kind + "</TxnType></LinkedTxn>");
        EXPECT_NE(Written().find("<TxnType>" + kind + "</TxnType>"), std::string::npos) << kind;
    }
}

TEST_F(LinkedTransactions, AKindTheTableLacksIsRefusedAndAddsNothing) {
    Read("<LinkedTxn><TxnID>T1</TxnID></LinkedTxn>");
    Element element("<LinkedTxn><TxnID>T2</TxnID><TxnType>Refund</TxnType></LinkedTxn>");
    EXPECT_EQ(RaisedBy([&] { links.AddFromDom(element.node()); }).number, comNumber(0x800403F0));
    EXPECT_EQ(links.Count(), 1);
}

TEST_F(LinkedTransactions, TheReplyFormWritesEveryFieldEvenEmpty) {
    Read("<LinkedTxn><TxnID>T1</TxnID><TxnType>Bill</TxnType><TxnDate>2006-01-02</TxnDate><RefNumber>7 &lt; 8"
         "</RefNumber><LinkType>QUANTYPE</LinkType><Amount>120.5</Amount></LinkedTxn>");
    links.Add("X", "X-1");
    EXPECT_EQ(Written(), "<LinkedTxn><TxnID>T1</TxnID><TxnType>Bill</TxnType><TxnDate>2006-01-02</TxnDate><RefNumber>"
                         "7 &lt; 8</RefNumber><Amount>120.50</Amount></LinkedTxn><LinkedTxn><TxnID>X</TxnID><TxnType>"
                         "</TxnType><TxnDate>None</TxnDate><RefNumber></RefNumber><Amount>0.00</Amount></LinkedTxn>");
    EXPECT_EQ(links.Item(1)->TxnType(), pwObjectTypeBill);
}

}  // namespace
}  // namespace plimbex::test
