// The list collections' queries with a database path: each sends its query, then hands the reply's
// response element and its table name to the export (nothing read into members); without an
// export installed the same query is refused after sending, from the collection's class.
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/lists/Entities.h"
#include "plimbex/lists/PaymentMethods.h"
#include "plimbex/lists/PayrollItemNonWages.h"
#include "plimbex/lists/SalesTaxCodes.h"
#include "plimbex/lists/TaxCodes.h"
#include "plimbex/lists/Templates.h"
#include "plimbex/lists/Terms.h"
#include "plimbex/lists/ToDoList.h"
#include "plimbex/lists/Vendors.h"
#include "plimbex/lists/tests/EntityTestSupport.h"
#include "plimbex/testing/RecordingExportWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plimbex::test;
using plimbex::ListCollection;

// No test opens this path. It only has to come back unchanged in the recorded export calls, so the
// cases pass this same constant to their queries.
const std::string kPath = "/srv/books/export.db";

// Builds a whole reply around a single record. The response element rs and the record element ret
// are given separately because they need not match: an entity query can answer with a VendorRet. A
// code other than 0 still carries the record, which the partial answer case relies on.
std::string Answer(const std::string& rs, const std::string& ret, const std::string& code = "0") {
    return Reply("<" + rs + " requestID=\"1\" statusCode=\"" + code + "\" statusMessage=\"m\"><" + ret +
                 "><ListID>L1</ListID><Name>O'Brien</Name><FullName>O'Brien</FullName></" + ret + "></" + rs + ">");
}

// One row drives both tests below, so it holds a way to make a collection rather than a
// collection: each test starts with an empty one.
struct ListExportCase {
    const char* name;
    std::function<std::shared_ptr<ListCollection>()> make;
    // Queued in this order and used up one per request, so there must be as many as the query
    // function sends requests.
    std::vector<std::string> replies;
    std::function<void(ListCollection&)> query;
    std::vector<std::string> tables;  // one export per reply, in order
    const char* source;               // of the refusal without an export
};

// GoogleTest finds this by argument-dependent look-up and prints the case's name when a test
// fails; without it the parameter would be shown as raw bytes.
void PrintTo(const ListExportCase& c, std::ostream* os) { *os << c.name; }

// Gives back a factory and makes nothing itself, so the table of cases can be built before any
// fixture has set up its session.
template <class T>
std::function<std::shared_ptr<ListCollection>()> Make() {
    return [] { return std::make_shared<T>(); };
}

// Reaches calls of the concrete class, such as GetByListIDs or the Terms queries that take a kind.
// The reference cast throws std::bad_cast if a row pairs a query with the wrong collection.
template <class T>
T& As(ListCollection& c) {
    return dynamic_cast<T&>(c);
}

class ListExport : public EntityTest, public ::testing::WithParamInterface<ListExportCase> {
protected:
    void QueueReplies() {
        for (const auto& reply : GetParam().replies) processor->QueueReply(reply);
    }
};

TEST_P(ListExport, HandsTheResponseAndTheTableToTheExport) {
    auto collection = GetParam().make();
    // Nothing hands the writer to the collection: its being alive is what makes an export
    // available, so it must be made before the query runs. The refusal test below makes none.
    RecordingExportWriter writer;
    QueueReplies();
    GetParam().query(*collection);
    // One request per reply shows that exporting costs no extra look-ups.
    EXPECT_EQ(processor->requests.size(), GetParam().replies.size());
    std::vector<ExportCall> expected;
    // Table i is paired with reply i, so a row may not list more tables than replies. For
    // TermsKindThenLookUp this expects DateDrivenTermsQueryRs with DateDrivenTerms, then
    // TermsQueryRs with Terms.
    for (std::size_t i = 0; i < GetParam().tables.size(); ++i) {
        pugi::xml_document reply;
        reply.load_string(GetParam().replies[i].c_str());
        expected.push_back({plimbex::FirstResponseElement(reply).name(), 1, kPath, GetParam().tables[i]});
    }
    // The whole vectors are compared, so an additional, missing or reordered export fails as well
    // as a wrong table.
    EXPECT_EQ(writer.calls, expected);
    EXPECT_EQ(collection->Count(), 0);
    // Holds for every row, which is why a case that expects an error has to check and clear it
    // inside its own query function.
    EXPECT_EQ(collection->Errors()->Count(), 0);
}

// The refusal leaves the query function at its first query. TermsKindThenLookUp queues two replies
// and would send two requests, yet only one goes out here.
TEST_P(ListExport, WithoutAnExportTheQueryIsSentThenRefused) {
    auto collection = GetParam().make();
    QueueReplies();
    ExpectExportRefused([&] { GetParam().query(*collection); }, GetParam().source);
    EXPECT_EQ(processor->requests.size(), 1u);
}

// The expected table follows the query, not the record in the answer: EntitiesByListID gets a
// VendorRet and still exports to Entity. The case names become test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Collections, ListExport,
    ::testing::Values(
        ListExportCase{"CustomersGetAll", Make<Customers>(), {Answer("CustomerQueryRs", "CustomerRet")},
                       [](ListCollection& c) { c.GetAll(0, kPath); }, {"Customer"}, "Customer"},
        ListExportCase{"CustomersNameRange", Make<Customers>(), {Answer("CustomerQueryRs", "CustomerRet")},
                       [](ListCollection& c) { c.GetByNameRange("A", "Z", 0, kPath); }, {"Customer"}, "Customer"},
        ListExportCase{"CustomersByListIDs", Make<Customers>(), {Answer("CustomerQueryRs", "CustomerRet")},
                       [](ListCollection& c) { As<Customers>(c).GetByListIDs({"L1", "L'2"}, kPath); }, {"Customer"},
                       "Customer"},
        ListExportCase{"VendorsGetActive", Make<Vendors>(), {Answer("VendorQueryRs", "VendorRet")},
                       [](ListCollection& c) { c.GetActive(0, kPath); }, {"Vendor"}, "Vendor"},
        ListExportCase{"EntitiesByListID", Make<Entities>(), {Answer("EntityQueryRs", "VendorRet")},
                       [](ListCollection& c) { EXPECT_EQ(c.GetByListID("L1", kPath), nullptr); }, {"Entity"}, "Entity"},
        ListExportCase{"EntitiesByFullName", Make<Entities>(), {Answer("EntityQueryRs", "CustomerRet")},
                       [](ListCollection& c) { EXPECT_EQ(c.GetByFullName("O'Brien", kPath), nullptr); }, {"Entity"},
                       "Entity"},
        ListExportCase{"EntitiesPartialAnswer", Make<Entities>(), {Answer("EntityQueryRs", "CustomerRet", "3260")},
                       [](ListCollection& c) {
                           // Status 3260 does not stop the export: the row expects the same Entity
                           // table as an answer with status 0.
                           c.GetByNameRange("A", "Z", 0, kPath);
                           // Reported after the export, as every partial answer is; cleared for the check below.
                           EXPECT_EQ(c.Errors()->Item(1)->Number(), 3260);
                           c.Errors()->Clear();
                       },
                       {"Entity"}, "Entity"},
        ListExportCase{"AccountsByFullName", Make<Accounts>(), {Answer("AccountQueryRs", "AccountRet")},
                       [](ListCollection& c) { EXPECT_EQ(As<Accounts>(c).GetByFullName("Bank", kPath), nullptr); },
                       {"Account"}, "Account"},
        ListExportCase{"AccountsByType", Make<Accounts>(), {Answer("AccountQueryRs", "AccountRet")},
                       [](ListCollection& c) { As<Accounts>(c).GetByAccountType(qbBank, 0, kPath); },
                       {"Account"}, "Account"},
        ListExportCase{"TemplatesGetAll", Make<Templates>(), {Answer("TemplateQueryRs", "TemplateRet")},
                       [](ListCollection& c) { c.GetAll(0, kPath); }, {"Template"}, "Template"},
        ListExportCase{"TermsOfAKind", Make<Terms>(), {Answer("StandardTermsQueryRs", "StandardTermsRet")},
                       [](ListCollection& c) { As<Terms>(c).GetAll(qbStandardTerms, 0, kPath); }, {"StandardTerms"},
                       "Terms"},
        // The kind's table lasts for its own query only.
        ListExportCase{"TermsKindThenLookUp", Make<Terms>(),
                       {Answer("DateDrivenTermsQueryRs", "DateDrivenTermsRet"), Answer("TermsQueryRs", "StandardTermsRet")},
                       [](ListCollection& c) {
                           As<Terms>(c).GetByNameMatch("Net", qbMatchStartsWith, qbDateDrivenTerms, 0, kPath);
                           // The same collection now looks up without a kind and must fall back to
                           // the Terms table, although its previous export went to DateDrivenTerms
                           // and this answer holds a StandardTermsRet.
                           c.GetByFullName("Net 30", kPath);
                       },
                       {"DateDrivenTerms", "Terms"}, "Terms"},
        ListExportCase{"TermsBothKinds", Make<Terms>(), {Answer("TermsQueryRs", "StandardTermsRet")},
                       [](ListCollection& c) { c.GetActive(0, kPath); }, {"Terms"}, "Terms"},
        ListExportCase{"PaymentMethods", Make<PaymentMethods>(), {Answer("PaymentMethodQueryRs", "PaymentMethodRet")},
                       [](ListCollection& c) { c.GetAll(0, kPath); }, {"PaymentMethod"}, "PaymentMethod"},
        ListExportCase{"NonWagePayrollItems", Make<PayrollItemNonWages>(),
                       {Answer("PayrollItemNonWageQueryRs", "PayrollItemNonWageRet")},
                       [](ListCollection& c) { c.GetActive(0, kPath); }, {"PayrollItemNonWage"}, "PayrollItemNonWage"},
        ListExportCase{"TaxCodes", Make<TaxCodes>(), {Answer("TaxCodeQueryRs", "TaxCodeRet")},
                       [](ListCollection& c) { c.GetAll(0, kPath); }, {"TaxCode"}, "TaxCode"},
        ListExportCase{"SalesTaxCodes", Make<SalesTaxCodes>(), {Answer("SalesTaxCodeQueryRs", "SalesTaxCodeRet")},
                       [](ListCollection& c) { c.GetAll(0, kPath); }, {"SalesTaxCode"}, "SalesTaxCode"},
        ListExportCase{"ToDos", Make<ToDoList>(), {Answer("ToDoQueryRs", "ToDoRet")},
                       [](ListCollection& c) { As<ToDoList>(c).GetByDoneStatus(qbDoneStatusAll, 0, kPath); }, {"ToDo"},
                       "ToDo"}),
    [](const ::testing::TestParamInfo<ListExportCase>& info) { return std::string(info.param.name); });

}  // namespace
