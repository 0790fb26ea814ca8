// The library module's helpers: entity decoding, blank removal, transaction types, the
// enumeration lookups' errors, custom-field reading, the event relay and start-up.
#include "platform/testing/TempFolder.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEventSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include <functional>

namespace {

struct UnescapeCase {
    const char* raw;
    const char* decoded;
};

void PrintTo(const UnescapeCase& c, std::ostream* out) { *out << "\"" << c.raw << "\""; }

class UnescapeXML : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(UnescapeXML, DecodesUntilNoEntityIsLeft) {
    EXPECT_EQ(modQBObjLib::UnescapeXML(GetParam().raw), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnescapeXML,
    ::testing::Values(UnescapeCase{"a &lt;b&gt; &amp; c", "a <b> & c"}, UnescapeCase{"plain text", "plain text"},
                      UnescapeCase{"&amp;amp;", "&"}, UnescapeCase{"&amp;lt;", "<"}, UnescapeCase{"&lt without", "&lt without"},
                      UnescapeCase{"&quot;q&quot; &apos;s&apos; a&#64;b", "\"q\" 's' a@b"},
                      UnescapeCase{"&#65;&#233;", "&#65;&#233;"}, UnescapeCase{"", ""}));

TEST(UnescapeArray, DecodesEveryElementInPlace) {
    std::vector<std::string> pieces = {"1", "Smith &amp; Sons", "&lt;&gt;"};
    modQBObjLib::UnescapeArray(pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "Smith & Sons", "<>"}));
}

TEST(RemoveSpaces, DropsEveryBlankAndNothingElse) {
    EXPECT_EQ(modQBObjLib::RemoveSpaces("Sales Tax Code"), "SalesTaxCode");
    EXPECT_EQ(modQBObjLib::RemoveSpaces("  a\tb  "), "a\tb");
    EXPECT_EQ(modQBObjLib::RemoveSpaces("5"), "5");
}

TEST(IsTxnType, KnowsTheTransactionKinds) {
    const std::set<int> transactions = {22, 23, 27, 29, 33, 34, 36, 38, 39, 40, 41, 42, 44, 48, 50, 51, 52};
    for (int code = -1; code <= 70; ++code) {
        EXPECT_EQ(modQBObjLib::IsTxnType(code), transactions.count(code) == 1) << code;
    }
    EXPECT_FALSE(modQBObjLib::IsTxnType(pwObjectTypeVendorCredit));
    EXPECT_FALSE(modQBObjLib::IsTxnType(pwObjectTypeItemReceipt));
}

std::uint32_t failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.source(), "Plimbex");
        return e.hresult();
    }
    return 0;
}

TEST(EnumLookups, FailuresBecomeTheInvalidEnumerationErrors) {
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumXMLTag(4, pwePaidStatus); }), 0x800403EFu);
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumDescription(70000, pweObjectType); }), 0x800403EFu);
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumDescription(1, 57); }), 0x800403EFu);
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumCodeByKey("Unpaid", pwePaidStatus); }), 0x800403F0u);
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumCodeByKey("Paid", 0); }), 0x800403F0u);
    EXPECT_EQ(failureOf([] { modQBObjLib::EnumCodeByXMLTag("Paid Only", pwePaidStatus); }), 0x800403F0u);
    EXPECT_EQ(modQBObjLib::EnumCodeByXMLTag("PaidOnly", pwePaidStatus), 2);
    EXPECT_EQ(modQBObjLib::EnumCodeByKey("Paid Only", pwePaidStatus), 2);
    EXPECT_EQ(modQBObjLib::EnumXMLTag(qbPaidStatusNotPaidOnly, pwePaidStatus), "NotPaidOnly");
}

// A custom-field value and its collections, reached by member name as the entities offer them.
struct FakeDataExt {
    std::string value;
    std::string readValue;
    pwEnumObjectState state = pwObjectStateNew;
    void ValueAsString(const std::string& v) { value = v; }
    void SetValueFromText(const std::string& v) { readValue = v; }
    void ObjectState(pwEnumObjectState s) { state = s; }
};

struct FakeDataExts {
    std::map<std::string, std::shared_ptr<FakeDataExt>> members;
    std::shared_ptr<FakeDataExt> Item(const std::string& name) {
        auto& member = members[name];
        if (!member) member = std::make_shared<FakeDataExt>();
        return member;
    }
};

struct FakeOwner {
    pwEnumListObjectType type = pwObjectTypeCustomer;
    FakeDataExts custom;
    std::shared_ptr<FakeDataExts> application = std::make_shared<FakeDataExts>();
    FakeDataExts companyApplication;
    pwEnumListObjectType ObjectType() const { return type; }
    FakeDataExts& CustomFields() { return custom; }
    std::shared_ptr<FakeDataExts> ApplicationFields() { return application; }
    FakeDataExts* CompanyApplicationFields() { return &companyApplication; }
};

pugi::xml_node parsed(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

TEST(ReadDataExtRet, StoresValuesIntoTheOwnersCollectionAndMarksThemClean) {
    FakeOwner owner;
    pugi::xml_document custom;
    modQBObjLib::ReadDataExtRet(owner, parsed(custom, "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
                                                      "<DataExtType>STR255TYPE</DataExtType>"
                                                      "<DataExtValue>Red &amp; Blue</DataExtValue></DataExtRet>"));
    pugi::xml_document application;
    modQBObjLib::ReadDataExtRet(owner, parsed(application, "<DataExtRet><OwnerID>{A-B}</OwnerID>"
                                                           "<DataExtName>Code</DataExtName><Skipped/>"
                                                           "<DataExtValue>42</DataExtValue></DataExtRet>"));
    auto color = owner.custom.members.at("Color");
    EXPECT_EQ(color->value, "Red & Blue");
    EXPECT_EQ(color->readValue, "Red & Blue");
    EXPECT_EQ(color->state, pwObjectStateClean);
    EXPECT_EQ(owner.application->members.at("Code")->value, "42");
    EXPECT_TRUE(owner.companyApplication.members.empty());
}

TEST(ReadDataExtRet, TheCompanyKeepsApplicationValuesInItsOwnCollection) {
    FakeOwner company;
    company.type = pwObjectTypeCompany;
    pugi::xml_document doc;
    modQBObjLib::ReadDataExtRet(company, parsed(doc, "<DataExtRet><OwnerID>{A-B}</OwnerID><DataExtName>Code</DataExtName>"
                                                     "<DataExtValue>7</DataExtValue></DataExtRet>"));
    EXPECT_EQ(company.companyApplication.members.at("Code")->value, "7");
    EXPECT_TRUE(company.application->members.empty());
}

TEST(ReadDataExtRet, AValueBeforeItsOwnerHasNowhereToGo) {
    FakeOwner owner;
    pugi::xml_document doc;
    EXPECT_THROW(modQBObjLib::ReadDataExtRet(owner, parsed(doc, "<DataExtRet><DataExtName>Code</DataExtName>"
                                                                "<DataExtValue>7</DataExtValue></DataExtRet>")),
                 plimbex::ComError);
    EXPECT_TRUE(owner.custom.members.empty());
}

// An owner with application fields only, as a few transaction kinds are.
struct OwnerWithoutCustomFields {
    std::shared_ptr<FakeDataExts> application = std::make_shared<FakeDataExts>();
    pwEnumListObjectType ObjectType() const { return pwObjectTypeBill; }
    std::shared_ptr<FakeDataExts> ApplicationFields() { return application; }
};

TEST(ReadDataExtRet, ACustomValueForAnOwnerWithoutCustomFieldsIsIgnored) {
    OwnerWithoutCustomFields owner;
    pugi::xml_document custom;
    EXPECT_NO_THROW(modQBObjLib::ReadDataExtRet(owner, parsed(custom, "<DataExtRet><OwnerID>0</OwnerID><DataExtName>"
                                                                      "Color</DataExtName><DataExtValue>Red</DataExtValue>"
                                                                      "</DataExtRet>")));
    pugi::xml_document application;
    modQBObjLib::ReadDataExtRet(owner, parsed(application, "<DataExtRet><OwnerID>{A-B}</OwnerID><DataExtName>Code"
                                                           "</DataExtName><DataExtValue>42</DataExtValue></DataExtRet>"));
    EXPECT_EQ(owner.application->members.size(), 1u);
}

TEST(PxEventSink, RelaysToTheOwnerWhoMayChangeTheParameter) {
    pxEventSink sink;
    int raised = 0;
    sink.SetHandler([&raised](pwEnumEventTypes& id, std::string& param) {
        ++raised;
        if (id == pwEventItemTaxCodeQuery) param = "Tax";
    });
    pwEnumEventTypes id = pwEventItemTaxCodeQuery;
    std::string param;
    sink.Raise(id, param);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(param, "Tax");
    EXPECT_FALSE(sink.Disabled());
}

TEST(PxEventSink, DisabledRelayRaisesNothing) {
    pxEventSink sink;
    int raised = 0;
    sink.SetHandler([&raised](pwEnumEventTypes&, std::string& param) {
        ++raised;
        param = "changed";
    });
    sink.Disabled(true);
    pwEnumEventTypes id = pwEventAmountChange;
    std::string param = "kept";
    sink.Raise(id, param);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(param, "kept");
}

class LibraryStart : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::session() = {};
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) oldDataHome_ = old;
        setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
    }
    void TearDown() override {
        plimbex::session() = {};
        if (oldDataHome_) {
            setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    qv::test::TempFolder folder_{"plimbex-start"};
    std::optional<std::string> oldDataHome_;
};

TEST_F(LibraryStart, SetsTheSwitchesAndCreatesTheLibraryLogOnce) {
    plimbex::SessionState& state = plimbex::session();
    state.errorMode = false;
    state.dbUseTxns = false;
    state.databaseRecursiveUpdates = true;
    modQBObjLib::Main();
    EXPECT_TRUE(state.errorMode);
    EXPECT_TRUE(state.dbUseTxns);
    EXPECT_FALSE(state.databaseRecursiveUpdates);
    ASSERT_TRUE(state.libraryLog);
    EXPECT_EQ(state.libraryLog->MaxKB, 100);
    EXPECT_EQ(state.libraryLog->Source, "ModAccess");
    EXPECT_EQ(state.libraryLog->LogPath(), (folder_ / "Maltrove" / "PlimbexDB.Log").string());

    auto log = state.libraryLog;
    state.errorMode = false;
    modQBObjLib::Main();
    EXPECT_TRUE(state.errorMode);
    EXPECT_EQ(state.libraryLog, log);
    EXPECT_EQ(modQBObjLib::QBEnumerations().Count(), 56);
}

TEST_F(LibraryStart, MakesADataFolderThatDoesNotExistYetSoTheLogIsWritten) {
    const std::filesystem::path data = folder_.path() / "fresh" / "share";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    modQBObjLib::Main();
    const std::string path = (data / "Maltrove" / "PlimbexDB.Log").string();
    ASSERT_TRUE(plimbex::session().libraryLog);
    EXPECT_EQ(plimbex::session().libraryLog->LogPath(), path);
    plimbex::session().libraryLog->LogEntry(7, "first entry");
    const std::string text = qv::test::readFileBytes(path);
    EXPECT_NE(text.find("\t7\tModAccess\tfirst entry\r\n"), std::string::npos) << text;
}

TEST_F(LibraryStart, WithoutADataFolderTheLogHasNoPath) {
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string oldHome = home != nullptr ? home : "";
    // A HOME that is no absolute path names no home folder.
    setenv("HOME", "no-home", 1);
    modQBObjLib::Main();
    if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
    else unsetenv("HOME");
    ASSERT_TRUE(plimbex::session().libraryLog);
    EXPECT_EQ(plimbex::session().libraryLog->LogPath(), "");
}

}  // namespace
