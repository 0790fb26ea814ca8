// Test helper of the session tests: a scripted request processor registered under the accounting
// program's program id, private settings and message service, and a fresh session state.
#pragma once

#include "platform/settings/tests/SettingsSandbox.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plimbex::test {

class ScriptedSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        processor = std::make_shared<ScriptedRequestProcessor>();
        auto shared = processor;
        registerRequestProcessor(ProgIdRequestProcessor1, [shared] { return shared; });
    }
    void TearDown() override {
        registerRequestProcessor(ProgIdRequestProcessor1, {});
        registerRequestProcessor(ProgIdRequestProcessor2, {});
        session() = SessionState{};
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
