// The item and price level queries with a database path: the reply goes to the export under
// "Items", or under the query's own base name for the typed name filters; without an export
// installed the query is sent, then refused.
#include "plimbex/items/PriceLevels.h"
#include "plimbex/items/tests/ItemTestSupport.h"
#include "plimbex/testing/RecordingExportWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plimbex::test;
using plimbex::ListCollection;

// Each query is given this same path, and it must reach the export writer unchanged.
const std::string kPath = "ADOCON";

// One query and where its reply must go. The response name is both the element the queued reply
// uses and the name expected at the export; the table is the expected target.
struct ItemExportCase {
    const char* name;
    bool priceLevels;  // else the items
    const char* response;
    std::function<void(ListCollection&)> query;
    const char* table;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemExportCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const ItemExportCase& c, std::ostream* os) { *os << c.name; }

// The cast is to a reference, so a case that hands in price levels by mistake throws std::bad_cast
// instead of going on with a null pointer.
Items& AsItems(ListCollection& c) { return dynamic_cast<Items&>(c); }

class ItemExport : public ItemTest, public ::testing::WithParamInterface<ItemExportCase> {
protected:
    std::shared_ptr<ListCollection> Make() const {
        if (GetParam().priceLevels) return std::make_shared<PriceLevels>();
        return std::make_shared<Items>();
    }
    // Two rows of different kinds are wrapped in the case's response element, whatever the query
    // asked for. They are the 2 that the recorded call must count.
    void QueueAnswer() {
        const std::string rs = GetParam().response;
        processor->QueueReply(Reply("<" + rs + " requestID=\"1\" statusCode=\"0\" statusMessage=\"m\">"
                                    "<ItemServiceRet><ListID>I1</ListID><FullName>Visit</FullName></ItemServiceRet>"
                                    "<ItemInventoryRet><ListID>I2</ListID><FullName>Gauze</FullName></ItemInventoryRet>"
                                    "</" + rs + ">"));
    }
};

TEST_P(ItemExport, HandsTheResponseAndTheTableToTheExport) {
    auto collection = Make();
    // The writer has to exist before the query runs and stay alive until its calls are read. The
    // next test creates none, and that is its whole difference.
    RecordingExportWriter writer;
    QueueAnswer();
    GetParam().query(*collection);
    EXPECT_EQ(processor->requests.size(), 1u);
    // Exactly one call is expected, with response name, row count, path and table. The collection
    // stays empty, because exported rows are not read into it as members.
    EXPECT_EQ(writer.calls, (std::vector<ExportCall>{{GetParam().response, 2, kPath, GetParam().table}}));
    EXPECT_EQ(collection->Count(), 0);
}

TEST_P(ItemExport, WithoutAnExportTheQueryIsSentThenRefused) {
    auto collection = Make();
    QueueAnswer();
    ExpectExportRefused([&] { GetParam().query(*collection); }, GetParam().priceLevels ? "PriceLevel" : "Item");
    // The refusal comes after the sending, so the request has already been counted when the error
    // is raised.
    EXPECT_EQ(processor->requests.size(), 1u);
}

// The table cannot be worked out from the response: ItemServiceQueryRs goes to Items through
// GetActive but to ItemService through GetByNameRange. The case names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Queries, ItemExport,
    ::testing::Values(
        ItemExportCase{"GetAll", false, "ItemQueryRs", [](ListCollection& c) { c.GetAll(0, kPath); }, "Items"},
        ItemExportCase{"GetActiveOfAKind", false, "ItemServiceQueryRs",
                       [](ListCollection& c) { AsItems(c).GetActive(qbItemService, 0, kPath); }, "Items"},
        ItemExportCase{"ByFullName", false, "ItemQueryRs",
                       [](ListCollection& c) { EXPECT_EQ(AsItems(c).GetByFullName("Visit", kPath), nullptr); }, "Items"},
        ItemExportCase{"ByListIDs", false, "ItemQueryRs",
                       [](ListCollection& c) { AsItems(c).GetByListIDs({"I1", "I2"}, kPath); }, "Items"},
        ItemExportCase{"DateSpanOfAKind", false, "ItemServiceQueryRs",
                       [](ListCollection& c) {
                           // Both ends of the span are the null date. The kind comes last here,
                           // after the path, whereas GetActive takes it first.
                           AsItems(c).GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), 0, kPath,
                                                    qbItemService);
                       },
                       "Items"},
        // The typed name filters export under the query's base name.
        ItemExportCase{"NameRangeOfAKind", false, "ItemServiceQueryRs",
                       [](ListCollection& c) { AsItems(c).GetByNameRange("A", "Z", 0, kPath, qbItemService); },
                       "ItemService"},
        ItemExportCase{"NameMatchOfEveryKind", false, "ItemQueryRs",
                       [](ListCollection& c) { AsItems(c).GetByNameMatch("V", qbMatchContains, 0, kPath); }, "Item"},
        ItemExportCase{"PriceLevels", true, "PriceLevelQueryRs", [](ListCollection& c) { c.GetActive(0, kPath); },
                       "PriceLevel"}),
    [](const ::testing::TestParamInfo<ItemExportCase>& info) { return std::string(info.param.name); });

}  // namespace
