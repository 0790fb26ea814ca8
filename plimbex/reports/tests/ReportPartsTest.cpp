// The filters' saved-element readers and the result collections on their own.
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/ReportFilters.h"
#include "plimbex/reports/ReportResults.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

using plimbex::ComError;

// The returned node is a handle into the caller's document, so that document must outlive it. A
// failed parse records a test failure but does not stop the test.
pugi::xml_node Parse(pugi::xml_document& document, const char* text) {
    EXPECT_TRUE(document.load_string(text));
    return document.document_element();
}

class ReportParts : public ::testing::Test {
protected:
    void SetUp() override { modQBObjLib::EnsureStarted(); }
    pugi::xml_document document;
};

TEST_F(ReportParts, FilterReadersAddToWhatIsHeld) {
    rptFilters filters;
    filters.AccountFilter().FromDom(Parse(document,
        "<ReportAccountFilter><ListIDWithChildren>10-1</ListIDWithChildren><FullName>Checking</FullName>"
        "<AccountTypeFilter>AccountsPayable</AccountTypeFilter><Other>x</Other></ReportAccountFilter>"));
    rptAccountFilter& account = filters.AccountFilter();
    // The element's name carries the flag: ListIDWithChildren stores the id 10-1 and also turns
    // WithChildren on.
    EXPECT_TRUE(account.WithChildren());
    EXPECT_EQ(account.ListIds().Item(1), "10-1");
    EXPECT_EQ(account.FullNames().Item("Checking"), "Checking");
    EXPECT_EQ(account.TypeFilter(), 1);

    pugi::xml_document again;
    try {
        // Children are read in document order and nothing is rolled back. Savings joins Checking
        // first, then 10-1 clashes with the id held from the first read, so two names remain.
        account.FromDom(Parse(again, "<ReportAccountFilter><FullName>Savings</FullName><ListID>10-1</ListID></ReportAccountFilter>"));
        FAIL() << "a repeated id is refused";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), plimbex::kDuplicateKey);
    }
    EXPECT_EQ(account.FullNames().Count(), 2);  // read before the repeat

    pugi::xml_document items;
    filters.ItemFilter().FromDom(Parse(items, "<ReportItemFilter><ItemTypeFilter>Inventory Assembly</ItemTypeFilter></ReportItemFilter>"));
    EXPECT_EQ(filters.ItemFilter().TypeFilter(), 11);
    pugi::xml_document types;
    filters.TxnTypes().FromDom(Parse(types,
        "<ReportTxnTypeFilter><TxnTypeFilter>BillPaymentCheck</TxnTypeFilter><TxnTypeFilter>BillPaymentCheck</TxnTypeFilter>"
        "</ReportTxnTypeFilter>"));
    // Unlike ids, transaction types may repeat, so both entries stay, and Item counts from 1.
    EXPECT_EQ(filters.TxnTypes().Count(), 2);
    EXPECT_EQ(filters.TxnTypes().Item(2), 3);
    pugi::xml_document bad;
    EXPECT_THROW(filters.EntityFilter().FromDom(Parse(bad, "<ReportEntityFilter><EntityTypeFilter>Robot</EntityTypeFilter></ReportEntityFilter>")),
                 ComError);

    // Clear empties the filters in place instead of replacing them, so the account reference taken
    // earlier still points at the live object in the checks below.
    rptAccountFilter* same = &filters.AccountFilter();
    filters.Clear();
    EXPECT_EQ(&filters.AccountFilter(), same);
    EXPECT_EQ(account.ListIds().Count(), 0);
    EXPECT_EQ(account.TypeFilter(), 0);
    EXPECT_FALSE(account.WithChildren());
    EXPECT_EQ(filters.TxnTypes().Count(), 0);
}

TEST_F(ReportParts, CollectionsAndTitleLines) {
    rptRows rows;
    auto keyed = rows.AddWithKey("first");
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Item("first"), keyed);
    // With one row held, position 2 is past the end and raises an error instead of returning an
    // empty row.
    EXPECT_THROW(rows.Item(2), ComError);

    rptColumnHeader header;
    EXPECT_EQ(header.TitleLines(), 0);
    header.SetTitleLines(3);
    EXPECT_EQ(header.TitleText(2), "");
    EXPECT_THROW(header.TitleText(4), ComError);

    header.ReadColDesc(Parse(document,
        "<ColDesc colID=\"2\" dataType=\"PERCENTTYPE\"><ColTitle titleRow=\"2\" value=\"Q1\"/>"
        "<ColType>Unsupported Thing</ColType></ColDesc>"));
    EXPECT_EQ(header.TitleLines(), 2);
    EXPECT_EQ(header.TitleText(1), "");
    EXPECT_EQ(header.TitleText(2), "Q1");
    EXPECT_EQ(header.DataType(), 4);
    EXPECT_EQ(header.Field(), 0);

    rptColumnHeaders headers;
    headers.Add(1);
    EXPECT_TRUE(headers.UserSet());
    // Reset leaves the UserSet mark standing; only the later Clear is seen to drop it.
    headers.Reset();
    EXPECT_TRUE(headers.UserSet());
    headers.AddForRead(0);
    headers.Clear();
    EXPECT_FALSE(headers.UserSet());
    EXPECT_EQ(headers.Count(), 0);
}

}  // namespace
