// Shared set-up of the item tests: a session of a chosen qbXML version and edition, a scripted
// request processor for the look-ups an item makes, the company's master lists of items,
// accounts, sales tax codes and vendors (filled from small reply texts), this folder's classes
// registered, and helpers that write a body, read a reply or catch a raised error.
#pragma once

#include "plimbex/core/Account.h"
#include "plimbex/core/Accounts.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Items.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/SalesTaxCodes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/Vendors.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/items/RegisterItems.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

// "4.0", "2.1", "CA3.0", "UK2.0": the version text as the host reports it.
inline void UseSession(const std::string& version) {
    SessionState& s = session();
    const std::string edition = version.substr(0, 2);
    const bool prefixed = edition == "CA" || edition == "UK" || edition == "AU" || edition == "OZ";
    const std::string number = prefixed ? version.substr(2) : version;
    const auto dot = number.find('.');
    s.qbXMLVersion = version;
    s.qbXMLVersionNumber = qbVersion(std::stoi(number.substr(0, dot)), std::stoi(number.substr(dot + 1, 1)));
    s.isNonUS = prefixed;
    s.isUK = edition == "UK";
    s.isAU = edition == "AU" || edition == "OZ";
}

inline std::string AddRequest(pxBase& object) {
    xmlBldr builder;
    builder.InsertAddRq(object, 1);
    return builder.GetXML();
}
inline std::string ModRequest(pxBase& object) {
    xmlBldr builder;
    builder.InsertModRq(object, 1);
    return builder.GetXML();
}
inline std::string RetResponse(pxBase& object) {
    xmlBldr builder;
    builder.InsertQueryRs(object, 1);
    return builder.GetXML();
}

// A parsed text whose first element a reader takes.
class Element {
public:
    explicit Element(const std::string& text) { document_.load_string(text.c_str()); }
    pugi::xml_node node() const { return document_.document_element(); }

private:
    pugi::xml_document document_;
};

// The number, source and text of the error an action raises; number 0 when it raises none.
struct Raised {
    std::int32_t number = 0;
    std::string source;
    std::string text;
};
inline Raised RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const ComError& error) {
        return {error.number(), error.source(), error.description()};
    }
    return {};
}

// The errors of a collection as "number|field|text" lines.
inline std::vector<std::string> ErrorLines(pxErrors& errors) {
    std::vector<std::string> lines;
    char hex[16];
    for (const auto& error : errors) {
        std::snprintf(hex, sizeof hex, "%08X", static_cast<std::uint32_t>(error->Number()));
        lines.push_back(std::string(hex) + "|" + error->Field() + "|" + error->Description());
    }
    return lines;
}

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
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();
    std::shared_ptr<SalesTaxCodes> salesTaxCodes = std::make_shared<SalesTaxCodes>();
    std::shared_ptr<Vendors> vendors = std::make_shared<Vendors>();
};

}  // namespace plimbex::test
