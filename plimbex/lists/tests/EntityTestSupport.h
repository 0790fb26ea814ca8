// Shared set-up of the entity tests: a session of a chosen qbXML version and edition, a scripted
// request processor for the look-ups an entity makes, the company's customer list for parent
// checks, this folder's classes registered, and helpers that write a body or read a reply.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/core/Lists.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/tests/ScriptedSession.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/lists/RegisterLists.h"
#include "plimbex/testing/EntityTestHelpers.h"
#include "platform/types/DateValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        RegisterListClasses();
        processor = std::make_shared<ScriptedRequestProcessor>();
        session().processor = processor;
        session().ticket = "{ticket}";
        UseSession("4.0");
        customers->IsMaster(true);
        lists->AddObject(customers, "Customer");
        modQBObjLib::SetCompanyListsSource([this] { return lists.get(); });
    }
    void TearDown() override {
        modQBObjLib::SetCompanyListsSource(nullptr);
        session() = SessionState{};
    }

    // The body of the last request, between the message set's tags.
    std::string LastBody() const { return processor->LastBody(); }

    std::shared_ptr<ScriptedRequestProcessor> processor;
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    std::shared_ptr<Customers> customers = std::make_shared<Customers>();
};

// A date the tests write as numbers; the parts must make a real date.
inline qv::DateValue day(int year, int month, int dayOfMonth) { return *qv::DateValue::fromParts(year, month, dayOfMonth); }

}  // namespace plimbex::test
