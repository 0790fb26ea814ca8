// Test helper: a fresh session state answered by a scripted processor under a session ticket, for
// tests of the library's own classes that send requests without connecting first. Header-only: it
// starts the library's internal module, which only the tests that link the core library reach.
#pragma once

#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <memory>

namespace plimbex::test {

inline void StartScriptedSession(const std::shared_ptr<ScriptedRequestProcessor>& processor) {
    modQBObjLib::EnsureStarted();
    session() = SessionState{};
    session().processor = processor;
    session().ticket = "{ticket}";
}

}  // namespace plimbex::test
