// The shared library as a host program uses it: through what it exports only, with the scripted
// request processor of plimbex/testing plugged in under the accounting program's id.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace plimbex::test;

namespace {

class Host : public ::testing::Test {
protected:
    void SetUp() override {
        auto shared = processor;
        plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, [shared] { return shared; });
    }
    void TearDown() override { plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {}); }

    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
};

TEST_F(Host, ConnectsReadsAndMeetsTheLibrarysErrorsThroughTheExportedInterface) {
    PlimbexGlobals globals;
    try {
        globals.Customers();
        ADD_FAILURE() << "a getter without a session raised nothing";
    } catch (const plimbex::ComError& error) {
        EXPECT_EQ(error.number(), plimbex::comNumber(0x800403E8));
    }

    processor->QueueReply(HostReply());
    processor->QueueReply(CompanyReply());
    processor->QueueReply(PreferencesReply());
    ASSERT_EQ(globals.QBConnect("app-id", "QvLink", qbOpenModeDontCare), 0);
    EXPECT_EQ(globals.Company()->Name(), "Smith & Sons");

    processor->QueueReply(StatusReply("CustomerQueryRs", "3120", "Object &quot;Bob&quot; not found."));
    EXPECT_FALSE(globals.Customers()->GetByFullName("Bob"));
    ASSERT_EQ(globals.Customers()->Errors()->Count(), 1);
    EXPECT_EQ(globals.Customers()->Errors()->Item(1)->Number(), 3120);

    globals.QBConnection()->CloseConnection();
    EXPECT_EQ(processor->calls.back(), "CloseConnection");
}

}  // namespace
