// Test helper of the session tests: a scripted request processor registered under the accounting
// program's program id, private settings and message service, and a fresh session state.
#pragma once

#include "platform/settings/tests/SettingsSandbox.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plimbex::test {

inline ListKind AccountKind() {
    return ListKind{pwListAccounts, pwListAccounts, "Account", pwObjectTypeAccount, "AccountQueryRq", true};
}

// The account and item lists come from folders above the core: the frame alone stands in for
// them, so the company files and commits a list of each (on) or none (off).
inline void RegisterFrameLists(bool on) {
    auto maker = [](ListKind kind) -> ListMaker {
        return [kind] {
            auto made = std::make_shared<ListCollection>(kind);
            return MadeList{made, made, nullptr};
        };
    };
    RegisterListMaker("Accounts", on ? maker(AccountKind()) : ListMaker{});
    RegisterListMaker("Items", on ? maker(ListKind{pwListItems, pwListItems, "Item", pwObjectTypeItem, "ItemQueryRq", true})
                                  : ListMaker{});
}

// The company's list filed under that key ("Account", "Item").
inline std::shared_ptr<ListCollection> CompanyList(Company& company, std::string_view key) {
    return std::dynamic_pointer_cast<ListCollection>(company.Lists().Item(key));
}

class ScriptedSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        processor = std::make_shared<ScriptedRequestProcessor>();
        auto shared = processor;
        registerRequestProcessor(ProgIdRequestProcessor1, [shared] { return shared; });
        RegisterFrameLists(true);
    }
    // Queues the three replies of a connect in a session of version lastVersion.
    void QueueConnect(const std::string& lastVersion = "4.0") {
        processor->QueueReply(HostReply(lastVersion));
        processor->QueueReply(CompanyReply());
        processor->QueueReply(PreferencesReply());
    }

    qv::test::SettingsSandbox sandbox;
    std::shared_ptr<ScriptedRequestProcessor> processor;
};

}  // namespace plimbex::test
