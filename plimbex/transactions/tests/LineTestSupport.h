// Shared set-up of the line tests: a session of a chosen version on the scripted processor, the
// company's accounts and customers, a test owner (its sink records every event and may answer
// by changing the parameter or by raising), and the request text a collection writes inside a
// small owner body.
#pragma once

#include "plimbex/core/Account.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/pxEnumValue.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEventSink.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/testing/EntityTestHelpers.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

inline qv::Currency Cents(std::int64_t cents) { return qv::Currency::fromCents(cents); }

// The owner's side of the events: what it heard, "id:param" in order.
struct TestOwner {
    TestOwner() {
        sink->SetHandler([this](pwEnumEventTypes& id, std::string& param) {
            heard.push_back(std::to_string(id) + ":" + param);
            if (answer) answer(id, param);
        });
    }
    std::shared_ptr<pxEventSink> sink = std::make_shared<pxEventSink>();
    std::vector<std::string> heard;
    std::function<void(pwEnumEventTypes&, std::string&)> answer;
};

class LineTest : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        processor = std::make_shared<ScriptedRequestProcessor>();
        session().processor = processor;
        session().ticket = "{ticket}";
        UseSession("6.0");
        accounts->IsMaster(true);
        customers->IsMaster(true);
        lists->AddObject(accounts, "Account");
        lists->AddObject(customers, "Customer");
        modQBObjLib::SetCompanyListsSource([this] { return lists.get(); });
        AddAccount("Freight", "Expense");
        AddAccount("Postage & Mail", "OtherExpense");
        AddAccount("Estimates", "NonPosting");
        auto customer = std::make_shared<ListRecord>("Customer", pwObjectTypeCustomer, pwListCustomers, false);
        Element ret("<CustomerRet><ListID>C-1</ListID><Name>Smith</Name><FullName>Smith</FullName></CustomerRet>");
        customer->FromDom(ret.node());
        customers->AddMember(customer);
    }
    void TearDown() override {
        EXPECT_EQ(processor->PendingReplies(), 0u);
        modQBObjLib::SetCompanyListsSource(nullptr);
        session() = SessionState{};
    }
    void AddAccount(const std::string& name, const std::string& type) {
        auto account = std::make_shared<::Account>();
        Element ret("<AccountRet><ListID>A-" + std::to_string(accounts->Count() + 1) + "</ListID><Name>" + xmlBldr::EscapeXML(name) +
                    "</Name><FullName>" + xmlBldr::EscapeXML(name) + "</FullName><AccountType>" + type +
                    "</AccountType></AccountRet>");
        account->FromDom(ret.node());
        accounts->AddMember(account);
    }
    // A list the company keeps, with one record of that name.
    void AddList(pwEnumListType type, const char* className, pwEnumListObjectType objectType, const char* query,
                 const std::string& name) {
        kinds.push_back(std::make_unique<ListKind>(ListKind{type, type, className, objectType, query, false}));
        auto list = std::make_shared<ListCollection>(*kinds.back());
        list->IsMaster(true);
        lists->AddObject(list, modQBObjLib::EnumTable(pweListType)->ItemByCode(type)->CollectionKey());
        auto record = std::make_shared<ListRecord>(className, objectType, type, false);
        Element ret("<Ret><ListID>L-" + name + "</ListID><Name>" + name + "</Name><FullName>" + name + "</FullName></Ret>");
        record->FromDom(ret.node());
        list->AddMember(record);
    }
public:
    // The look-up of a name the company does not have: the accounting program finds nothing.
    void QueueNotFound(const std::string& response) {
        processor->QueueReply(StatusReply(response, "500", "The query request has not been fully completed."));
    }

protected:
    std::vector<std::unique_ptr<ListKind>> kinds;  // outlive the lists made from them
    std::shared_ptr<ScriptedRequestProcessor> processor;
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();
    std::shared_ptr<ListCollection> customers = std::make_shared<ListCollection>(
        ListKind{pwListCustomers, pwListCustomers, "Customer", pwObjectTypeCustomer, "CustomerQueryRq", true});
};

// What a collection writes inside an owner aggregate, as the owner writes it.
template <class C, class... Flags>
std::string OwnerBody(C& lines, const std::string& owner, Flags... flags) {
    xmlBldr builder;
    builder.OpenAggregateOnly(owner);
    lines.WriteXml(builder, flags...);
    builder.EndAggregate(owner);
    return builder.GetXML();
}

// The object states the tests compare with, by their short names.
inline constexpr auto New = pwObjectStateNew;
inline constexpr auto Clean = pwObjectStateClean;
inline constexpr auto Dirty = pwObjectStateDirty;

}  // namespace plimbex::test
