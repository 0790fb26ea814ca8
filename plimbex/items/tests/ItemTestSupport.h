// Shared set-up of the item tests: a scripted request processor for the look-ups an item makes,
// the company's master lists of items, accounts, sales tax codes and vendors (filled from small
// reply texts), this folder's classes registered, and a reader of one reply element.
#pragma once

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/items/Items.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/items/RegisterItems.h"
#include "plimbex/testing/EntityTestHelpers.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

// The sales tax codes the items refer to: the plain list frame, since the lists folder with the
// company's own collection is not linked here.
inline constexpr ListKind kSalesTaxCodesKind{.listType = pwListSalesTaxCodes,
                                             .recordListType = pwListSalesTaxCodes,
                                             .className = "SalesTaxCode",
                                             .objectType = pwObjectTypeSalesTaxCode,
                                             .queryName = "SalesTaxCodeQueryRq",
                                             .hierarchical = false};

// Reads a reply element into a fresh object of the class.
template <class T>
std::shared_ptr<T> Read(const std::string& ret) {
    auto object = std::make_shared<T>();
    Element element(ret);
    object->FromDom(element.node());
    return object;
}

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        session() = SessionState{};
        RegisterItemClasses();
        processor = std::make_shared<ScriptedRequestProcessor>();
        session().processor = processor;
        session().ticket = "{ticket}";
        UseSession("4.0");
        for (auto list : {std::static_pointer_cast<ListCollection>(items), std::static_pointer_cast<ListCollection>(accounts),
                          std::static_pointer_cast<ListCollection>(salesTaxCodes),
                          std::static_pointer_cast<ListCollection>(vendors)})
            list->IsMaster(true);
        lists->AddObject(items, "Item");
        lists->AddObject(accounts, "Account");
        lists->AddObject(salesTaxCodes, "SalesTaxCode");
        lists->AddObject(vendors, "Vendor");
        modQBObjLib::SetCompanyListsSource([this] { return lists.get(); });
        AddAccount("Sales", "Income");
        AddAccount("Freight", "Expense");
        AddAccount("Postage", "OtherExpense");
        AddAccount("Cost of Goods", "CostOfGoodsSold");
        AddAccount("Stock", "OtherCurrentAsset");
        AddRecord(*salesTaxCodes, "SalesTaxCode", pwObjectTypeSalesTaxCode, pwListSalesTaxCodes, "Tax");
        AddRecord(*vendors, "Vendor", pwObjectTypeVendor, pwListVendors, "Acme");
    }
    void TearDown() override {
        // Every look-up a test scripted was made.
        EXPECT_EQ(processor->PendingReplies(), 0u);
        modQBObjLib::SetCompanyListsSource(nullptr);
        session() = SessionState{};
    }

    void AddAccount(const std::string& name, const std::string& type) {
        auto account = std::make_shared<Account>();
        Element ret("<AccountRet><ListID>A-" + name + "</ListID><Name>" + name + "</Name><FullName>" + name +
                    "</FullName><AccountType>" + type + "</AccountType></AccountRet>");
        account->FromDom(ret.node());
        accounts->AddMember(account);
    }
    static void AddRecord(ListCollection& list, const char* className, pwEnumListObjectType type,
                          pwEnumListType listType, const std::string& name) {
        auto record = std::make_shared<ListRecord>(className, type, listType, false);
        Element ret("<Ret><ListID>L-" + name + "</ListID><Name>" + name + "</Name><FullName>" + name +
                    "</FullName></Ret>");
        record->FromDom(ret.node());
        list.AddMember(record);
    }
    // Files an item in the company's item list, as a query would.
    template <class T>
    std::shared_ptr<T> Held(const std::string& ret) {
        auto item = Read<T>(ret);
        items->AddMember(item);
        return item;
    }
    // The look-up of a name the company does not have: the accounting program finds nothing.
    void QueueNotFound(const std::string& response) {
        processor->QueueReply(StatusReply(response, "500", "The query request has not been fully completed."));
    }

    std::shared_ptr<ScriptedRequestProcessor> processor;
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    // The account list is built with the lists folder, which these tests do not link: the frame
    // alone holds the accounts the items name.
    std::shared_ptr<ListCollection> accounts = std::make_shared<ListCollection>(
        ListKind{pwListAccounts, pwListAccounts, "Account", pwObjectTypeAccount, "AccountQueryRq", true});
    std::shared_ptr<ListCollection> salesTaxCodes = std::make_shared<ListCollection>(kSalesTaxCodesKind);
    std::shared_ptr<ListCollection> vendors = std::make_shared<ListCollection>(
        ListKind{pwListVendors, pwListVendors, "Vendor", pwObjectTypeVendor, "VendorQueryRq", false});
};

}  // namespace plimbex::test
