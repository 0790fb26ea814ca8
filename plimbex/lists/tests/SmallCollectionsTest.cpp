// The four small collections the lists give the company (payment methods, templates, non-wage
// payroll items, tax codes): their queries text for text, the common completion, the commit with
// its replies read by attribute name, the delete on a builder of its own, their records, and the
// company taking them from the makers the lists register.
#include "plimbex/lists/PaymentMethods.h"
#include "plimbex/lists/PayrollItemNonWages.h"
#include "plimbex/lists/TaxCodes.h"
#include "plimbex/lists/Templates.h"
#include "plimbex/lists/tests/EntityTestSupport.h"

#include "plimbex/core/Company.h"

#include <gtest/gtest.h>

namespace {

using namespace plimbex::test;
using plimbex::comNumber;

std::string Status(const std::string& rs, const std::string& code = "0", const std::string& body = {},
                   const std::string& message = "Status OK") {
    return "<" + rs + " requestID=\"1\" statusCode=\"" + code + "\" statusSeverity=\"Info\" statusMessage=\"" + message +
           "\">" + body + "</" + rs + ">";
}

class SmallCollections : public EntityTest {
protected:
    // The body of the last request, between the message set's tags.
    std::string LastBody() const {
        if (processor->requests.empty()) return "(nothing sent)";
        const std::string& text = processor->requests.back();
        auto open = text.find("continueOnError\">");
        auto close = text.rfind("</QBXMLMsgsRq>");
        if (open == std::string::npos || close == std::string::npos) return text;
        open += std::string("continueOnError\">").size();
        return text.substr(open, close - open);
    }
};

// Queries ----------------------------------------------------------------------------------------

struct QueryCase {
    const char* what;
    std::function<void(plimbex::ListCollection&)> query;
    std::function<std::shared_ptr<plimbex::ListCollection>()> make;
    const char* response;
    const char* body;
};
class SmallCollectionQueries : public SmallCollections, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(SmallCollectionQueries, RequestText) {
    auto collection = GetParam().make();
    processor->QueueReply(Reply(Status(GetParam().response)));
    GetParam().query(*collection);
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(LastBody(), GetParam().body) << GetParam().what;
}

std::shared_ptr<plimbex::ListCollection> payments() { return std::make_shared<PaymentMethods>(); }
std::shared_ptr<plimbex::ListCollection> nonWages() { return std::make_shared<PayrollItemNonWages>(); }

INSTANTIATE_TEST_SUITE_P(
    Forms, SmallCollectionQueries,
    ::testing::Values(
        QueryCase{"all payment methods", [](auto& c) { c.GetAll(5); }, payments, "PaymentMethodQueryRs",
                  "<PaymentMethodQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></PaymentMethodQueryRq>"},
        QueryCase{"active non-wage items", [](auto& c) { c.GetActive(5); }, nonWages, "PayrollItemNonWageQueryRs",
                  "<PayrollItemNonWageQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus>"
                  "</PayrollItemNonWageQueryRq>"},
        QueryCase{"by name", [](auto& c) { c.GetByFullName("Cash"); }, payments, "PaymentMethodQueryRs",
                  "<PaymentMethodQueryRq requestID = \"1\"><FullName>Cash</FullName></PaymentMethodQueryRq>"},
        QueryCase{"by ListID", [](auto& c) { c.GetByListID("P1"); }, nonWages, "PayrollItemNonWageQueryRs",
                  "<PayrollItemNonWageQueryRq requestID = \"1\"><ListID>P1</ListID></PayrollItemNonWageQueryRq>"},
        QueryCase{"name range, no maximum", [](auto& c) { c.GetByNameRange("A", ""); }, payments,
                  "PaymentMethodQueryRs",
                  "<PaymentMethodQueryRq><NameRangeFilter><FromName>A</FromName><ToName></ToName></NameRangeFilter>"
                  "</PaymentMethodQueryRq>"},
        QueryCase{"name range of 10", [](auto& c) { c.GetByNameRange("A", "M", 10); }, payments,
                  "PaymentMethodQueryRs",
                  "<PaymentMethodQueryRq><MaxReturned>10</MaxReturned><NameRangeFilter><FromName>A</FromName>"
                  "<ToName>M</ToName></NameRangeFilter></PaymentMethodQueryRq>"},
        QueryCase{"name match", [](auto& c) { c.GetByNameMatch("Visa & MC", qbMatchContains, 5); }, nonWages,
                  "PayrollItemNonWageQueryRs",
                  "<PayrollItemNonWageQueryRq><MaxReturned>5</MaxReturned><NameFilter><MatchCriterion>Contains"
                  "</MatchCriterion><Name>Visa &amp; MC</Name></NameFilter></PayrollItemNonWageQueryRq>"},
        QueryCase{"date span", [](auto& c) {
                      c.GetByDateSpan(ModConvertDtypes::NullDate(), *qv::DateValue::fromParts(2005, 3, 1, 10, 0, 0));
                  },
                  payments, "PaymentMethodQueryRs",
                  "<PaymentMethodQueryRq><FromModifiedDate>None</FromModifiedDate><ToModifiedDate>"
                  "2005-03-01T10:00:00</ToModifiedDate></PaymentMethodQueryRq>"},
        QueryCase{"all templates", [](auto& c) { c.GetActive(3); }, [] { return std::make_shared<Templates>(); },
                  "TemplateQueryRs", "<TemplateQueryRq requestID = \"1\"></TemplateQueryRq>"},
        QueryCase{"all tax codes", [](auto& c) { c.GetActive(3); }, [] { return std::make_shared<TaxCodes>(); },
                  "TaxCodeQueryRs", "<TaxCodeQueryRq requestID = \"1\"></TaxCodeQueryRq>"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(SmallCollections, AMatchTypeOutsideTheTableSendsNothing) {
    PaymentMethods methods;
    Raised raised = RaisedBy([&] { methods.GetByNameMatch("x", static_cast<qbEnumMatchType>(4)); });
    EXPECT_EQ(raised.number, comNumber(0x800403EF));
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(SmallCollections, CommonCompletion) {
    PaymentMethods methods;
    processor->QueueReply(Reply(Status("PaymentMethodQueryRs", "0",
                                       "<PaymentMethodRet><ListID>P1</ListID><Name>Cash</Name></PaymentMethodRet>"
                                       "<PaymentMethodRet><ListID>P2</ListID><Name>Visa</Name><IsActive>0</IsActive>"
                                       "</PaymentMethodRet>")));
    EXPECT_EQ(methods.GetAll(), 2);
    EXPECT_EQ(methods.Item(2)->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(methods.Item("visa")->ListID(), "P2");
    // A refused filtered query keeps the members of the last one.
    processor->QueueReply(Reply(Status("PaymentMethodQueryRs", "3120", "", "Object not found.")));
    EXPECT_EQ(methods.GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate()), 2);
    EXPECT_EQ(ErrorLines(*methods.Errors()), std::vector<std::string>{"00000C30||Object not found."});
    // Held members answer without a request.
    EXPECT_EQ(methods.GetByFullName("CASH")->ListID(), "P1");
    EXPECT_EQ(methods.GetByListID("P2")->Name(), "Visa");
    EXPECT_EQ(processor->requests.size(), 2u);
    // Without an export installed a database path is refused clearly.
    processor->QueueReply(Reply(Status("PaymentMethodQueryRs")));
    EXPECT_EQ(RaisedBy([&] { methods.GetAll(0, "/tmp/x.db"); }).number, plimbex::kInvalidProcedureCall);
}

// Commit ---------------------------------------------------------------------------------------

class PaymentMethodCommit : public SmallCollections {
protected:
    void SetUp() override {
        SmallCollections::SetUp();
        methods.IsMaster(true);
        methods.Add("Cash");
        methods.Add("Visa", false);
    }
    PaymentMethods methods;
};

TEST_F(PaymentMethodCommit, OnlyTheMasterAdds) {
    PaymentMethods own;
    Raised raised = RaisedBy([&] { own.Add("Cash"); });
    EXPECT_EQ(raised.number, comNumber(0x800403FD));
    EXPECT_EQ(raised.source, "PaymentMethod");
    EXPECT_EQ(own.Count(), 0);
    EXPECT_EQ(RaisedBy([&] { methods.Add("CASH"); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(methods.Item("Cash")->ObjectState(), pwObjectStateNew);
}

TEST_F(PaymentMethodCommit, OneBatchAndEachReplyReadByAttributeName) {
    plimbex::session().errorMode = false;
    // The attributes come in another order and the message carries the accounting program's marker.
    processor->QueueReply(Reply(
        "<PaymentMethodAddRs statusMessage=\"Status OK\" statusCode=\"0\" requestID=\"1\"><PaymentMethodRet><ListID>P1"
        "</ListID><EditSequence>1</EditSequence><Name>Cash</Name></PaymentMethodRet></PaymentMethodAddRs>"
        "<PaymentMethodAddRs statusSeverity=\"Error\" requestID=\"2\" statusMessage=\"There was an error.  "
        "QuickBooks error message: The name is in use\" statusCode=\"3200\"/>"));
    EXPECT_EQ(methods.Commit(), 1);
    EXPECT_EQ(LastBody(), "<PaymentMethodAddRq requestID = \"1\"><PaymentMethodAdd><Name>Cash</Name><IsActive>1"
                          "</IsActive></PaymentMethodAdd></PaymentMethodAddRq><PaymentMethodAddRq requestID = \"2\">"
                          "<PaymentMethodAdd><Name>Visa</Name><IsActive>0</IsActive></PaymentMethodAdd>"
                          "</PaymentMethodAddRq>");
    EXPECT_EQ(methods.Item("Cash")->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(methods.Item("Cash")->ListID(), "P1");
    EXPECT_EQ(ErrorLines(*methods.Item("Visa")->Errors()),
              std::vector<std::string>{"800403E9|QuickBooks: |The name is in use"});
    EXPECT_EQ(ErrorLines(*methods.Errors()),
              std::vector<std::string>{"800403FA|Visa|Indicated object failed commit.  Check object's errors for details."});
}

TEST_F(PaymentMethodCommit, ANameInUseAndErrorMode) {
    processor->QueueReply(Reply(Status("PaymentMethodAddRs", "0", "<PaymentMethodRet><ListID>P1</ListID><Name>Cash"
                                                                   "</Name></PaymentMethodRet>") +
                                "<PaymentMethodAddRs requestID=\"2\" statusCode=\"3100\" statusSeverity=\"Error\" "
                                "statusMessage=\"The name &quot;Visa&quot; of the list element is already in use.\"/>"));
    Raised raised = RaisedBy([&] { methods.Commit(); });
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.text, "Error(s) occurred during commit.  Check each object's Errors for details.");
    EXPECT_EQ(methods.Item("Cash")->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(ErrorLines(*methods.Item("Visa")->Errors()),
              std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
    // Nothing left to send.
    processor->requests.clear();
    methods.Item("Visa")->FromDom(Element("<PaymentMethodRet><Name>Visa</Name></PaymentMethodRet>").node());
    EXPECT_EQ(methods.Commit(), 0);
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(PaymentMethodCommit, OneMemberAloneUnderItsPosition) {
    processor->QueueReply(Reply("<PaymentMethodAddRs requestID=\"2\" statusCode=\"0\"><PaymentMethodRet><ListID>P2"
                                "</ListID><Name>Visa</Name></PaymentMethodRet></PaymentMethodAddRs>"));
    auto visa = methods.Item("Visa");
    EXPECT_EQ(methods.IndexOf(visa), 2);
    EXPECT_EQ(methods.Commit(visa), 0);
    EXPECT_EQ(LastBody(), "<PaymentMethodAddRq requestID = \"2\"><PaymentMethodAdd><Name>Visa</Name><IsActive>0"
                          "</IsActive></PaymentMethodAdd></PaymentMethodAddRq>");
    EXPECT_EQ(visa->ListID(), "P2");
    EXPECT_EQ(methods.Item("Cash")->ObjectState(), pwObjectStateNew);
}

TEST_F(PaymentMethodCommit, AMemberThatCannotBeSentSendsNothing) {
    plimbex::session().errorMode = false;
    auto stranger = std::make_shared<PaymentMethod>();
    stranger->SetName("Check");
    EXPECT_EQ(methods.IndexOf(stranger), 0);
    EXPECT_EQ(methods.Commit(stranger), 1);
    EXPECT_EQ(ErrorLines(*methods.Errors()),
              std::vector<std::string>{"800403FE|PaymentMethod|The specified object is not a member of the collection"});
    auto unnamed = methods.AddObject(std::make_shared<PaymentMethod>());
    EXPECT_EQ(methods.IndexOf(unnamed), 3);
    EXPECT_EQ(methods.Commit(unnamed), 1);
    EXPECT_EQ(ErrorLines(*methods.Errors()),
              std::vector<std::string>{
                  "800403F3||Indicated object failed validation.  Check object's errors for details."});
    // A Dirty payment method is refused before anything is written.
    methods.Item("Cash")->FromDom(Element("<PaymentMethodRet><Name>Cash</Name></PaymentMethodRet>").node());
    std::dynamic_pointer_cast<PaymentMethod>(methods.Item("Cash"))->SetObjectState(pwObjectStateDirty);
    Raised refused = RaisedBy([&] { methods.Commit2(); });
    EXPECT_EQ(refused.number, comNumber(0x800403EB));
    EXPECT_EQ(refused.text, "Modify not allowed");
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(SmallCollections, ACommitThatSendsNothingRaisesNoEarlierStatus) {
    Company company;
    auto methods = company.PaymentMethods();
    processor->QueueReply(Reply(Status("PaymentMethodQueryRs", "3120", "", "Object not found.")));
    methods->GetByNameRange("A", "B");
    EXPECT_NO_THROW(EXPECT_EQ(methods->Commit(), 0));
    EXPECT_EQ(processor->requests.size(), 1u);
}

TEST_F(PaymentMethodCommit, MoreMembersThanRequestNumbersIsAnOverflow) {
    for (int i = 2; i < 32768; ++i) methods.Add("Method " + std::to_string(i));
    EXPECT_EQ(methods.Count(), 32768);
    Raised raised = RaisedBy([&] { methods.Commit(); });
    EXPECT_EQ(raised.number, 6);
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(PaymentMethodCommit, TheMembersAsOfflineResponses) {
    xmlBldr builder;
    methods.Item("Visa")->FromDom(Element("<PaymentMethodRet><ListID>P2</ListID><Name>Visa</Name><IsActive>0"
                                          "</IsActive></PaymentMethodRet>").node());
    EXPECT_TRUE(methods.AddRequests(builder, true));
    const std::string& text = builder.GetXML();
    EXPECT_NE(text.find("<PaymentMethodQueryRs requestID = \"1\""), std::string::npos);
    EXPECT_NE(text.find("<PaymentMethodQueryRs requestID = \"2\""), std::string::npos);
    xmlBldr requests;
    EXPECT_TRUE(methods.AddRequests(requests, false));
    EXPECT_EQ(requests.GetXML().find("Visa"), std::string::npos);
    methods.Item("Cash")->FromDom(Element("<PaymentMethodRet><Name>Cash</Name></PaymentMethodRet>").node());
    xmlBldr none;
    EXPECT_FALSE(methods.AddRequests(none, false));
}

struct StrayCase {
    const char* what;
    const char* responses;
};
class CommitStrayAnswers : public PaymentMethodCommit, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(CommitStrayAnswers, AreErrorsOfTheCollectionAndTouchNoMember) {
    plimbex::session().errorMode = false;
    processor->QueueReply(Reply(GetParam().responses));
    methods.Commit();
    EXPECT_EQ(methods.Item("Cash")->ListID(), "") << GetParam().what;
    EXPECT_EQ(methods.Item("Visa")->ListID(), "") << GetParam().what;
    auto lines = ErrorLines(*methods.Errors());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 9), "8004040A|") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CommitStrayAnswers,
    ::testing::Values(
        StrayCase{"request 3 of 2", "<PaymentMethodAddRs requestID=\"3\" statusCode=\"0\"><PaymentMethodRet><ListID>X"
                                    "</ListID><Name>Cash</Name></PaymentMethodRet></PaymentMethodAddRs>"},
        StrayCase{"request 0", "<PaymentMethodAddRs requestID=\"0\" statusCode=\"0\"><PaymentMethodRet><ListID>X"
                               "</ListID></PaymentMethodRet></PaymentMethodAddRs>"},
        StrayCase{"no number", "<PaymentMethodAddRs requestID=\"1x\" statusCode=\"0\"><PaymentMethodRet><ListID>X"
                               "</ListID></PaymentMethodRet></PaymentMethodAddRs>"}));

// Delete ---------------------------------------------------------------------------------------

struct DeleteCase {
    const char* what;
    std::function<std::shared_ptr<plimbex::ListCollection>()> make;
    const char* type;
};
class SmallCollectionDelete : public SmallCollections, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SmallCollectionDelete, AnEmptyListIdSendsNothing) {
    auto collection = GetParam().make();
    Raised raised = RaisedBy([&] { collection->Delete(""); });
    EXPECT_EQ(raised.number, plimbex::kInvalidProcedureCall);
    EXPECT_TRUE(processor->requests.empty());
}

TEST_P(SmallCollectionDelete, SendsOnItsOwnBuilderAndRemovesTheHeldMember) {
    auto collection = GetParam().make();
    std::string type = GetParam().type;
    std::string rs = type == "TaxCode" ? "TaxCodeQueryRs" : type + "QueryRs";
    processor->QueueReply(Reply(Status(rs, "0", "<" + type + "Ret><ListID>L1</ListID><Name>One</Name></" + type +
                                                    "Ret><" + type + "Ret><ListID>L2</ListID><Name>Two</Name></" + type +
                                                    "Ret>")));
    collection->GetAll();
    ASSERT_EQ(collection->Count(), 2);
    processor->QueueReply(Reply(Status("ListDelRs", "3170", "", "The list element is in use.")));
    Raised refused = RaisedBy([&] { collection->Delete("L1"); });
    EXPECT_EQ(refused.number, comNumber(0x80040402));
    EXPECT_EQ(refused.text, "The list element is in use.");
    EXPECT_EQ(collection->Count(), 2);
    processor->QueueReply(Reply(Status("ListDelRs")));
    EXPECT_EQ(collection->Delete("L1"), 0);
    EXPECT_EQ(LastBody(), "<ListDelRq requestID = \"1\"><ListDelType>" + std::string(GetParam().type == std::string("TaxCode")
                                                                                      ? "TaxCodes"
                                                                                      : GetParam().type) +
                              "</ListDelType><ListID>L1</ListID></ListDelRq>");
    EXPECT_EQ(collection->Count(), 1);
    EXPECT_FALSE(collection->ItemExists(std::string_view("One")));
    processor->QueueReply(Reply(Status("ListDelRs")));
    collection->Delete("L2", false);
    EXPECT_EQ(collection->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SmallCollectionDelete,
    ::testing::Values(DeleteCase{"payment methods", payments, "PaymentMethod"},
                      DeleteCase{"templates", [] { return std::make_shared<Templates>(); }, "Template"},
                      DeleteCase{"tax codes", [] { return std::make_shared<TaxCodes>(); }, "TaxCode"}),
    [](const auto& info) { return std::string(info.param.type); });

// Records --------------------------------------------------------------------------------------

TEST_F(SmallCollections, TemplatesAreReadOnce) {
    Templates templates;
    processor->QueueReply(Reply(Status("TemplateQueryRs", "0",
                                       "<TemplateRet><ListID>T1</ListID><Name>Intuit Service Invoice</Name>"
                                       "<TemplateType>Invoice</TemplateType></TemplateRet><TemplateRet><ListID>T2"
                                       "</ListID><Name>Intuit Service Invoice</Name><TemplateType>CreditMemo"
                                       "</TemplateType></TemplateRet><TemplateRet><Name>Memo</Name><TemplateType>"
                                       "CreditMemo</TemplateType></TemplateRet>")));
    auto found = std::dynamic_pointer_cast<Template>(templates.GetByFullName("Intuit Service Invoice"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ListID(), "T1");
    EXPECT_EQ(found->AppliesTo(), 13);
    EXPECT_EQ(std::dynamic_pointer_cast<Template>(templates.Item(2))->AppliesTo(), 9);
    EXPECT_EQ(templates.Count(), 2);
    EXPECT_EQ(templates.GetByFullName("Other"), nullptr);
    EXPECT_EQ(templates.GetByListID("T1"), nullptr);
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_FALSE(found->Validate());
    EXPECT_EQ(found->Errors()->Count(), 0);
    EXPECT_EQ(templates.ListType(), 0);
    EXPECT_EQ(templates.Commit(), 0);
    EXPECT_FALSE(templates.Validate());
    EXPECT_EQ(RaisedBy([&] { found->XMLModify(*std::make_unique<xmlBldr>()); }).text, "XMLModify not supported");
}

TEST_F(SmallCollections, TaxCodeRecord) {
    UseSession("UK3.0");
    TaxCode code;
    code.FromDom(Element("<TaxCodeRet><ListID>X1</ListID><Name>S</Name><Desc>Standard</Desc><Tax1Rate>7.5%</Tax1Rate>"
                         "<Tax2Rate></Tax2Rate><IsTax2Exempt>true</IsTax2Exempt><TimeCreated>2005-01-02T03:04:05"
                         "</TimeCreated></TaxCodeRet>")
                     .node());
    EXPECT_FLOAT_EQ(code.Tax1Rate(), 7.5f);
    EXPECT_FLOAT_EQ(code.Tax2Rate(), 0.0f);
    EXPECT_TRUE(code.Tax2Exempt());
    EXPECT_FALSE(code.IsECVatCode());
    EXPECT_EQ(code.TimeCreated(), "2005-01-02 03:04:05");
    EXPECT_NE(RetResponse(code).find("<TimeCreated>2005-01-02</TimeCreated>"), std::string::npos);
    EXPECT_EQ(AddRequest(code), "<TaxCodesAddRq requestID = \"1\"><TaxCodesAdd><Name>S</Name><IsActive>true</IsActive>"
                                "<Desc>Standard</Desc></TaxCodesAdd></TaxCodesAddRq>");
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {"800403F4|Name|Name cannot be null"}},
        {"ABCD", {"80040578|Name|Sales tax code name cannot exceed 3 characters"}},
        {"ABC", {}},
    };
    for (const auto& [name, errors] : cases) {
        TaxCode fresh;
        fresh.SetName(name);
        EXPECT_EQ(fresh.Validate(), errors.empty());
        EXPECT_EQ(ErrorLines(*fresh.Errors()), errors);
    }
}

TEST_F(SmallCollections, NonWageRecord) {
    PayrollItemNonWage item;
    EXPECT_TRUE(item.Validate());
    item.FromDom(Element("<PayrollItemNonWageRet><ListID>N1</ListID><Name>401k</Name><NonWageType>directDEPOSIT"
                         "</NonWageType><ExpenseAccountRef><FullName>Payroll</FullName></ExpenseAccountRef>"
                         "</PayrollItemNonWageRet>")
                     .node());
    EXPECT_EQ(item.NonWageType(), qbNonWageDirectDeposit);
    EXPECT_EQ(item.ExpenseAccount(), "Payroll");
    EXPECT_NE(RetResponse(item).find("<IsActive>true</IsActive><NonWageType>DirectDeposit</NonWageType>"),
              std::string::npos);
    EXPECT_EQ(AddRequest(item), "<PayrollItemNonWageAddRq requestID = \"1\"><PayrollItemNonWageAdd>"
                                "</PayrollItemNonWageAdd></PayrollItemNonWageAddRq>");
    PayrollItemNonWage never;
    EXPECT_EQ(RaisedBy([&] { RetResponse(never); }).number, comNumber(0x800403EB));
}

// The company ---------------------------------------------------------------------------------

TEST_F(SmallCollections, TheCompanyTakesTheCollectionsTheListsRegistered) {
    Company company;
    ASSERT_TRUE(company.PaymentMethods());
    EXPECT_TRUE(company.PaymentMethods()->IsMasterCollection());
    EXPECT_NO_THROW(company.PaymentMethods()->Add("Cash"));
    ASSERT_TRUE(company.Templates());
    ASSERT_TRUE(company.PayrollItemNonWages());
    EXPECT_EQ(company.PayrollItemNonWages(), company.PayrollItemNonWages());
    EXPECT_EQ(RaisedBy([&] { company.TaxCodes(); }).number, comNumber(0x80040408));
    UseSession("CA3.0");
    EXPECT_TRUE(company.TaxCodes());
}

}  // namespace
