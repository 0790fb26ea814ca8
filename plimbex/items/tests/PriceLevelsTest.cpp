// The price level (read-only, its per-item prices rebuilt at each read) and the query-only price
// level list: its queries text for text, its look-ups, its refused commit, and the company
// taking it from the maker this folder registers.
#include "plimbex/items/PriceLevels.h"
#include "plimbex/items/tests/ItemTestSupport.h"

#include "plimbex/core/Company.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;

// The two per-item rows differ on purpose: Bolt carries CustomPricePercent and Nut CustomPrice, so
// both settings of the percent flag get read. The empty Other element in the second row is one the
// reader has to pass over.
const char* const kLevel =
    "<PriceLevelRet><ListID>L1</ListID><EditSequence>3</EditSequence><Name>Retail</Name><IsActive>false</IsActive>"
    "<PriceLevelType>PerItem</PriceLevelType><PriceLevelFixedPercentage>12.5%</PriceLevelFixedPercentage>"
    "<PriceLevelPerItemRet><ItemRef><FullName>Bolt</FullName></ItemRef><CustomPricePercent>10</CustomPricePercent>"
    "</PriceLevelPerItemRet><PriceLevelPerItemRet><ItemRef><FullName>Nut</FullName></ItemRef><CustomPrice>25.5"
    "</CustomPrice><Other/></PriceLevelPerItemRet></PriceLevelRet>";

// With no body this is an OK reply that holds no records, which is how a look-up is driven to its
// not-found answer without an error status.
std::string Status(const std::string& body = {}) {
    return Reply("<PriceLevelQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                 body + "</PriceLevelQueryRs>");
}

class PriceLevelsTest : public ItemTest {
protected:
    // Returns what lies between the end of the opening message tag and the last closing tag, so
    // expected texts need not repeat the envelope. At least one request must have been sent, as
    // back() needs an element, and the continueOnError marker must occur in it.
    std::string LastBody() const {
        const std::string& text = processor->requests.back();
        auto open = text.find("continueOnError\">") + std::string("continueOnError\">").size();
        return text.substr(open, text.rfind("</QBXMLMsgsRq>") - open);
    }
};

TEST_F(PriceLevelsTest, APriceLevelReadsItsPerItemPricesAndRebuildsThemAtEachRead) {
    PriceLevel level;
    // Before the first read the state is the raw value 0, and the per-item list is null rather
    // than an empty list.
    EXPECT_EQ(level.ObjectState(), static_cast<pwEnumObjectState>(0));
    EXPECT_EQ(level.PriceLevelsPerItem(), nullptr);
    Element ret(kLevel);
    level.FromDom(ret.node());
    // Reading the same node twice proves that the list is rebuilt: if rows were appended, the
    // count below would be 4 instead of 2.
    level.FromDom(ret.node());
    EXPECT_EQ(level.ObjectState(), pwObjectStateClean);
    // The percent sign is dropped on reading, so "12.5%" becomes 12.5.
    EXPECT_FLOAT_EQ(level.PriceLevelFixedPercentage(), 12.5f);
    EXPECT_EQ(level.PriceLevelType(), "PerItem");
    auto perItem = level.PriceLevelsPerItem();
    ASSERT_EQ(perItem->Count(), 2);
    // The element name decides the flag: CustomPricePercent gives true with the value 10. The
    // second look-up uses "bolt" because the key match ignores case.
    EXPECT_TRUE(perItem->Item("Bolt")->CustomPriceIsPercent());
    EXPECT_FLOAT_EQ(perItem->Item("bolt")->CustomPrice(), 10.0f);
    // Number look-ups count from 1, so 2 is the last row and 3, tested below, is just past the
    // end.
    EXPECT_EQ(perItem->Item(2)->Item(), "Nut");
    EXPECT_FALSE(perItem->Item(2)->CustomPriceIsPercent());
    EXPECT_FLOAT_EQ(perItem->Item(2)->CustomPrice(), 25.5f);
    // The rows stay New although the level that holds them is Clean.
    EXPECT_EQ(perItem->Item(2)->ObjectState(), pwObjectStateNew);
    EXPECT_FALSE(perItem->ItemExists(3));
    // An unknown name raises error 5 instead of returning null.
    EXPECT_EQ(RaisedBy([&] { (void)perItem->Item("Washer"); }).number, 5);
    EXPECT_TRUE(level.Validate());
}

TEST_F(PriceLevelsTest, APriceLevelWritesOnlyNameAndActiveAndRefusesAModify) {
    auto level = Read<PriceLevel>(kLevel);
    // The add form writes the false flag as 0, while the response form writes the word. Times that
    // the reply did not hold come back as None, and neither form carries the type, the percentage
    // or the per-item prices.
    EXPECT_EQ(AddRequest(*level), "<PriceLevelAddRq requestID = \"1\"><PriceLevelAdd><Name>Retail</Name><IsActive>0"
                                  "</IsActive></PriceLevelAdd></PriceLevelAddRq>");
    EXPECT_EQ(RetResponse(*level), "<PriceLevelQueryRs requestID = \"1\"><PriceLevelRet><ListID>L1</ListID><TimeCreated>"
                                   "None</TimeCreated><TimeModified>None</TimeModified><EditSequence>3</EditSequence>"
                                   "<Name>Retail</Name><IsActive>false</IsActive></PriceLevelRet></PriceLevelQueryRs>");
    // The code is cast because Raised holds a signed number: 0x800403EB is compared as
    // -2147482645.
    Raised raised = RaisedBy([&] { (void)ModRequest(*level); });
    EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403EB));
    EXPECT_EQ(raised.source, "Plimbex: PriceLevel");
    EXPECT_EQ(raised.text, "XMLModify not allowed");
}

// Each case pairs a call on a fresh list with the exact request text it must produce, envelope
// excluded.
struct QueryCase {
    std::function<void(PriceLevels&)> query;
    const char* body;
};
class PriceLevelQueries : public PriceLevelsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(PriceLevelQueries, RequestText) {
    PriceLevels levels;
    // The reply has to be queued first, because the query sends its request and reads the answer
    // within the one call.
    processor->QueueReply(Status("<PriceLevelRet><ListID>L9</ListID><Name>Any</Name></PriceLevelRet>"));
    GetParam().query(levels);
    EXPECT_EQ(LastBody(), GetParam().body);
}

// The exact spelling matters, including the requestID that the range and match forms do not have.
// The 2 given to GetAll leaves no trace in the text, whereas the 2 given to GetByNameRange becomes
// MaxReturned. GetByFullName sends a request here only because the list is still empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, PriceLevelQueries,
    ::testing::Values(
        QueryCase{[](auto& l) { l.GetAll(2); },
                  "<PriceLevelQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></PriceLevelQueryRq>"},
        QueryCase{[](auto& l) { l.GetActive(); },
                  "<PriceLevelQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></PriceLevelQueryRq>"},
        QueryCase{[](auto& l) { l.GetByFullName("Any"); },
                  "<PriceLevelQueryRq requestID = \"1\"><FullName>Any</FullName></PriceLevelQueryRq>"},
        QueryCase{[](auto& l) { l.GetByNameRange("A", "M", 2); },
                  "<PriceLevelQueryRq><MaxReturned>2</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName>M"
                  "</ToName></NameRangeFilter></PriceLevelQueryRq>"},
        QueryCase{[](auto& l) { l.GetByNameMatch("Ret", qbMatchContains); },
                  "<PriceLevelQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>Ret</Name>"
                  "</NameFilter></PriceLevelQueryRq>"}));

TEST_F(PriceLevelsTest, LookUpsAnswerFromTheMembersAndReportWhatTheyDoNotFind) {
    PriceLevels levels;
    EXPECT_EQ(levels.ListType(), static_cast<pwEnumListType>(0));
    processor->QueueReply(Status(std::string(kLevel) + "<PriceLevelRet><ListID>L2</ListID><Name>Bulk</Name>"
                                                       "</PriceLevelRet>"));
    EXPECT_EQ(levels.GetAll(), 2);
    // No second reply is queued: Bulk is found among the two members already loaded, and an empty
    // name returns null at once. The request count of 1 below proves that neither call went out.
    EXPECT_EQ(levels.GetByFullName("Bulk")->ListID(), "L2");
    EXPECT_EQ(levels.GetByFullName(""), nullptr);
    EXPECT_EQ(processor->requests.size(), 1u);
    processor->QueueReply(Status());
    // ListIDs match by exact case, so the loaded L2 does not answer for l2. The empty OK reply
    // then leads to null plus one recorded error, 000001F4, which is 500 in decimal.
    EXPECT_EQ(levels.GetByListID("l2"), nullptr);
    EXPECT_EQ(ErrorLines(*levels.Errors()),
              std::vector<std::string>{"000001F4||No price level was found for the ListID \"l2\""});
    // An error recorded by a look-up does not make the list invalid.
    EXPECT_TRUE(levels.Validate());
}

TEST_F(PriceLevelsTest, TheCompanysListTakesNoCommitThoughItIsTheMaster) {
    Company company;
    auto levels = company.PriceLevels();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->IsMasterCollection());
    // Being the master collection does not open Commit. It raises before anything is sent, which
    // the empty request list confirms.
    Raised raised = RaisedBy([&] { levels->Commit(); });
    EXPECT_EQ(raised.number, static_cast<std::int32_t>(0x800403FD));
    EXPECT_EQ(raised.source, "PriceLevel");
    EXPECT_TRUE(processor->requests.empty());
}

}  // namespace
