// Shared set-up of the entity tests: a session of a chosen qbXML version and edition, a scripted
// request processor for the look-ups an entity makes, the company's customer list for parent
// checks, this folder's classes registered, and helpers that write a body or read a reply.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/Customers.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

// "4.0", "2.1", "CA3.0", "UK2.0", "AU3.0": the version text as the host reports it.
inline void UseSession(const std::string& version) {
    SessionState& s = session();
    std::string edition = version.substr(0, 2);
    bool prefixed = edition == "CA" || edition == "UK" || edition == "AU" || edition == "OZ";
    std::string number = prefixed ? version.substr(2) : version;
    s.qbXMLVersion = version;
    auto dot = number.find('.');
    int major = std::stoi(number.substr(0, dot));
    int minor = dot == std::string::npos ? 0 : std::stoi(number.substr(dot + 1, 1));
    s.qbXMLVersionNumber = qbVersion(major, minor);
    s.isNonUS = prefixed;
    s.isUK = edition == "UK";
    s.isAU = edition == "AU" || edition == "OZ";
}

// The request text one writer adds to an empty builder.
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

// The first element of a parsed text.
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

    std::shared_ptr<ScriptedRequestProcessor> processor;
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    std::shared_ptr<Customers> customers = std::make_shared<Customers>();
};

}  // namespace plimbex::test
