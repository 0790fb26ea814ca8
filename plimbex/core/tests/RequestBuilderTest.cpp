// The request builder's texts, compared byte for byte: document starts, element writers,
// escaping, the version gate, and the ready-made queries and wrappers.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/xmlBldr.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using plimbex::ComError;

class RequestBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        plimbex::session() = plimbex::SessionState{};
        Version("4.0");
    }
    void TearDown() override { plimbex::session() = plimbex::SessionState{}; }
    static void Version(const std::string& text) {
        plimbex::session().qbXMLVersion = text;
        std::string digits = text.substr(text.find_first_of("0123456789"));
        plimbex::session().qbXMLVersionNumber = qv::parsePlainNumber(digits);
    }
    xmlBldr builder;
};

constexpr const char* kTop40 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 4.0//EN' >";

TEST_F(RequestBuilder, WritesTheWorkedExampleByteForByte) {
    builder.NewClear();
    builder.OpenAggregate("CustomerQueryRq", "requestID", "1");
    builder.CreateElement("FullName", "Smith & Sons");
    builder.EndAggregate("CustomerQueryRq");
    builder.EndAggregate("QBXMLMsgsRq");
    builder.EndAggregate("QBXML");
    EXPECT_EQ(builder.GetXML(),
              std::string(kTop40) +
                  "<QBXML><QBXMLMsgsRq onError = \"continueOnError\"><CustomerQueryRq requestID = \"1\">"
                  "<FullName>Smith &amp; Sons</FullName></CustomerQueryRq></QBXMLMsgsRq></QBXML>");
    EXPECT_EQ(builder.GetXML(), builder.GetXML());
}

struct TopCase {
    const char* version;
    const char* top;
};

void PrintTo(const TopCase& c, std::ostream* os) { *os << "version \"" << c.version << "\""; }

class DocumentTop : public RequestBuilder, public ::testing::WithParamInterface<TopCase> {};

TEST_P(DocumentTop, DependsOnTheSessionVersion) {
    plimbex::session().qbXMLVersion = GetParam().version;
    builder.CreateTop();
    EXPECT_EQ(builder.GetXML(), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DocumentTop,
    ::testing::Values(
        TopCase{"", "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >"},
        TopCase{"1.0", "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >"},
        TopCase{"2.1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC "
                       "'-//INTUIT//DTD QBXML QBD 2.1//EN' >"},
        TopCase{"CA3.0", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE QBXML PUBLIC "
                         "'-//INTUIT//DTD QBXML QBD CA3.0//EN' >"}));

struct EscapeCase {
    const char* value;
    const char* written;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.written; }

class Escaping : public RequestBuilder, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Escaping, EscapesMarkupAtSignsAndWindowsCharacters) {
    builder.CreateElement("Memo", GetParam().value);
    EXPECT_EQ(builder.GetXML(), std::string("<Memo>") + GetParam().written + "</Memo>");
}

INSTANTIATE_TEST_SUITE_P(
    Values, Escaping,
    ::testing::Values(EscapeCase{"a<b>&c", "a&lt;b&gt;&amp;c"}, EscapeCase{"&amp;", "&amp;amp;"},
                      EscapeCase{"ann@example.com", "ann&#64;example.com"},
                      EscapeCase{"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
                      EscapeCase{"\xE2\x82\xAC 5", "&#128; 5"},              // euro sign
                      EscapeCase{"O\xE2\x80\x99Neil", "O&#146;Neil"},          // right single quote
                      EscapeCase{"Caf\xC3\xA9", "Caf&#233;"},
                      EscapeCase{"\xC3\xBF", "&#255;"},
                      EscapeCase{"\xC2\x81", "&#129;"},                        // undefined byte 129
                      EscapeCase{"\xCE\xA9mega", "\xCE\xA9mega"},              // Greek passes unchanged
                      EscapeCase{"tab\there", "tab\there"}, EscapeCase{"", ""}));

TEST_F(RequestBuilder, EmptyValuesAndForceNull) {
    builder.CreateElement("Memo", "");
    builder.CreateElement2("Memo", "", false, {});
    builder.CreateElement2("Note", "", true, {});
    builder.CreateElement2("Name", "x", false, {});
    EXPECT_EQ(builder.GetXML(), "<Memo></Memo><Note></Note><Name>x</Name>");
}

TEST_F(RequestBuilder, TheVersionGateLeavesOutWhatTheHostDoesNotKnow) {
    Version("2.0");
    builder.CreateElement("Other1", "x", plimbex::qbVersion(2, 1));
    builder.CreateElement2("Other2", "x", true, qv::Currency::fromRaw(20500));
    builder.CreateDateElement("ShipDate", *qv::DateValue::fromParts(2005, 3, 7), plimbex::qbVersion(3));
    EXPECT_EQ(builder.GetXML(), "");
    Version("2.1");
    builder.CreateElement("Other1", "x", plimbex::qbVersion(2, 1));
    builder.CreateDateElement("ShipDate", *qv::DateValue::fromParts(2005, 3, 7, 10, 0, 0), {});
    builder.CreateDateElement("DueDate", ModConvertDtypes::NullDate(), {});
    EXPECT_EQ(builder.GetXML(), "<Other1>x</Other1><ShipDate>2005-03-07</ShipDate>");
}

TEST_F(RequestBuilder, AggregatesKeepTheirOwnSpacing) {
    builder.OpenAggregateOnly("CustomerQueryRq", "", "Start");
    builder.OpenAggregateOnly("CustomerQueryRq", "MetaDataAndResponseData", "Start");
    builder.OpenAggregateOnly("CustomerQueryRq", "MetaDataOnly", "Continue", "{it-1}");
    builder.CreateBlankTag("IncludeRetElement");
    builder.EnterValueOnly("a<b");
    EXPECT_EQ(builder.GetXML(),
              "<CustomerQueryRq><CustomerQueryRq metaData=\"MetaDataAndResponseData\" iterator=\"Start\" >"
              "<CustomerQueryRq metaData=\"MetaDataOnly\" iterator=\"Continue\" iteratorID=\"{it-1}\" >"
              "<IncludeRetElement/>a&lt;b");
}

TEST_F(RequestBuilder, AnEmptyEndTagClosesTheLastOpenedTagOnly) {
    builder.OpenAggregate("Outer", "requestID", "1");
    builder.OpenAggregateOnly("Inner");
    EXPECT_EQ(builder.EndAggregate(), "Inner");
    EXPECT_EQ(builder.EndAggregate(), "Inner");
    EXPECT_EQ(builder.GetXML(), "<Outer requestID = \"1\"><Inner></Inner></Inner>");
}

TEST_F(RequestBuilder, CallerTextNeverChangesTheRequestStructure) {
    const char* badNames[] = {"Full Name", "a>b", "", "1Tag", "Tag\"x", "ns:Tag"};
    for (const char* name : badNames) {
        EXPECT_THROW(builder.CreateElement(name, "x"), ComError) << name;
        EXPECT_THROW(builder.OpenAggregate("Rq", name, "1"), ComError) << name;
    }
    EXPECT_THROW(builder.CreateElement("Memo", "bell\x07"), ComError);
    EXPECT_THROW(builder.InsertRawXML("<a><b></a>"), ComError);
    builder.OpenAggregate("CustomerQueryRq", "requestID", "1\" injected=\"x");
    builder.OpenAggregateOnly("CustomerQueryRq", "Meta\"Data", "<Start>");
    builder.InsertRawXML("<Name>ok</Name>");
    EXPECT_EQ(builder.GetXML(),
              "<CustomerQueryRq requestID = \"1&quot; injected=&quot;x\">"
              "<CustomerQueryRq metaData=\"Meta&quot;Data\" iterator=\"&lt;Start&gt;\" ><Name>ok</Name>");
    try {
        builder.CreateElement("a b", "x");
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), plimbex::kInvalidProcedureCall);
        EXPECT_EQ(e.source(), "XMLBldr");
    }
}

TEST_F(RequestBuilder, ClearKeepsNothingButCreateRptTopAppends) {
    builder.CreateElement("A", "1");
    builder.Clear();
    EXPECT_EQ(builder.GetXML(), "");
    builder.CreateElement("A", "1");
    builder.CreateRptTop();
    EXPECT_EQ(builder.GetXML(), "<A>1</A><?xml version=\"1.0\" ?>");
}

TEST_F(RequestBuilder, SubscriptionDocumentsHaveNoErrorMode) {
    builder.NewClearSubscriptions();
    EXPECT_TRUE(builder.IsSubscription());
    EXPECT_EQ(builder.GetXML(), std::string(kTop40) + "<QBXML><QBXMLSubscriptionMsgsRq>");
    builder.NewClear();
    EXPECT_FALSE(builder.IsSubscription());
}

TEST_F(RequestBuilder, DateFiltersWriteDateOrDateTimeByFilterType) {
    auto from = *qv::DateValue::fromParts(2005, 3, 7, 14, 5, 9);
    auto to = *qv::DateValue::fromParts(2005, 4, 1);
    builder.InsertDateFilter("Txn", from, to);
    builder.InsertDateFilter("Modified", from, to, ThisMonthToDate);
    builder.InsertDateFilter("modified", from);
    EXPECT_EQ(builder.GetXML(),
              "<TxnDateRangeFilter><FromTxnDate>2005-03-07</FromTxnDate><ToTxnDate>2005-04-01</ToTxnDate>"
              "</TxnDateRangeFilter>"
              "<ModifiedDateRangeFilter><FromModifiedDate>2005-03-07T14:05:09</FromModifiedDate>"
              "<ToModifiedDate>2005-04-01T00:00:00</ToModifiedDate><DateMacro>ThisMonthToDate</DateMacro>"
              "</ModifiedDateRangeFilter>"
              "<modifiedDateRangeFilter><FrommodifiedDate>2005-03-07</FrommodifiedDate></modifiedDateRangeFilter>");
}

TEST_F(RequestBuilder, NameFiltersWithChildrenTakeTheFirstNameOnly) {
    builder.InsertAccountFilter({"Bank", "Cash", "Petty"}, true);
    builder.InsertEntityFilter({"Ann", "Bob"}, false);
    EXPECT_EQ(builder.GetXML(),
              "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>"
              "<EntityFilter><FullName>Ann</FullName><FullName>Bob</FullName></EntityFilter>");
    EXPECT_THROW(builder.InsertAccountFilter({}, false), ComError);
}

// A business object that writes one field into each body.
class Probe : public pxBase {
public:
    std::int32_t XMLInsert(xmlBldr& b) override { b.CreateElement("Name", "new"); return 0; }
    std::int32_t XMLQueryRs(xmlBldr& b) override { b.CreateElement("Name", "saved"); return 0; }
    std::int32_t XMLModify(xmlBldr& b) override { b.CreateElement("Name", "changed"); return 0; }
    pwEnumListObjectType ObjectType() const override { return type; }
    std::int32_t FromDom(pugi::xml_node) override { return 0; }
    pwEnumListObjectType type = pwObjectTypeCustomer;
};

TEST_F(RequestBuilder, WrapsObjectsInAddModifyAndQueryResponseEnvelopes) {
    Probe customer;
    Probe service;
    service.type = pwObjectTypeItemService;
    builder.InsertAddRq(customer, 3);
    builder.InsertModRq(service, 4);
    builder.InsertQueryRs(customer, 5);
    EXPECT_EQ(builder.GetXML(),
              "<CustomerAddRq requestID = \"3\"><CustomerAdd><Name>new</Name></CustomerAdd></CustomerAddRq>"
              "<ItemServiceModRq requestID = \"4\"><ItemServiceMod><Name>changed</Name></ItemServiceMod>"
              "</ItemServiceModRq>"
              "<CustomerQueryRs requestID = \"5\"><CustomerRet><Name>saved</Name></CustomerRet></CustomerQueryRs>");
    Probe unknown;
    unknown.type = static_cast<pwEnumListObjectType>(99);
    builder.Clear();
    EXPECT_THROW(builder.InsertAddRq(unknown, 1), ComError);
    EXPECT_EQ(builder.GetXML(), "");
}

TEST_F(RequestBuilder, DataExtensionOwnersAreAskedFromVersion20) {
    Version("1.1");
    builder.AddDataExtTag(true, pwObjectTypeCustomer);
    EXPECT_EQ(builder.GetXML(), "");
    Version("2.0");
    builder.AddDataExtTag(false, pwObjectTypeCustomer);
    builder.AddDataExtTag(true, pwObjectTypeCustomer);
    EXPECT_EQ(builder.GetXML(), "<OwnerID>0</OwnerID>");
}

}  // namespace
