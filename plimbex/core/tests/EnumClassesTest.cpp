// Enumeration entries and tables: lookups by position, key and code, and their failures.
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/modQBObjLib.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::int32_t errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& e) {
        return e.number();
    }
    return 0;
}

TEST(PXEnumLookup, TextKeyIgnoresBlanksAndCasePositionIsOrder) {
    auto paid = modQBObjLib::EnumTable(pwePaidStatus);
    for (const char* key : {"Paid Only", "PaidOnly", "paidonly", "  PAID   ONLY "}) {
        EXPECT_EQ(paid->Item(key)->Code(), 2) << key;
        EXPECT_TRUE(paid->ItemExists(std::string_view(key))) << key;
    }
    EXPECT_EQ(paid->Item(2), paid->Item("Paid Only"));
}

TEST(PXEnumLookup, ItemByCodeFindsTheFirstEntryWithTheCode) {
    PXEnum table;
    table.Add(7, "First");
    table.Add(7, "Second");
    EXPECT_EQ(table.ItemByCode(7)->Description(), "First");
}

TEST(PXEnumLookup, UnknownCodeRaisesTypeCodesError) {
    try {
        modQBObjLib::EnumTable(pweItemType)->ItemByCode(99);
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EBu);
        EXPECT_EQ(e.source(), "Plimbex: TypeCodes");
        EXPECT_EQ(e.description(), "Unknown Code");
    }
}

TEST(PXEnumLookup, MissingKeysAndPositionsFailWithErrorFiveButExistsNeverRaises) {
    auto paid = modQBObjLib::EnumTable(pwePaidStatus);
    EXPECT_FALSE(paid->ItemExists(std::string_view("Unpaid")));
    EXPECT_FALSE(paid->ItemExists(0));
    EXPECT_FALSE(paid->ItemExists(4));
    EXPECT_TRUE(paid->ItemExists(3));
    EXPECT_EQ(errorNumberOf([&] { paid->Item("Unpaid"); }), plimbex::kInvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { paid->Item(0); }), plimbex::kInvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { paid->Item(4); }), plimbex::kInvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([] { modQBObjLib::QBEnumerations().Item(57); }), plimbex::kInvalidProcedureCall);
}

TEST(PXEnumLookup, EmptyAndBlankTextFindTheEntryWithAnEmptyKey) {
    auto delivery = modQBObjLib::EnumTable(pweDeliveryMethod);
    EXPECT_EQ(delivery->Item("")->Code(), qbDeliveryMethodNone);
    EXPECT_EQ(delivery->Item("   ")->Code(), qbDeliveryMethodNone);
    EXPECT_EQ(delivery->Item(1)->CollectionKey(), "");
    EXPECT_EQ(modQBObjLib::EnumXMLTag(qbDeliveryMethodNone, pweDeliveryMethod), "");
}

TEST(PXEnumAdd, DuplicateKeyInBlanksOrCaseIsRefusedAndTheEarlierEntryKept) {
    PXEnum table;
    table.Add(1, "Paid Only");
    EXPECT_EQ(errorNumberOf([&] { table.Add(2, "paid  only"); }), plimbex::kDuplicateKey);
    EXPECT_EQ(errorNumberOf([&] { table.Add(3, "PaidOnly"); }), plimbex::kDuplicateKey);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item("PaidOnly")->Code(), 1);
}

TEST(PXEnumAdd, KeepsOrderAndExplicitTags) {
    PXEnum table;
    auto added = table.Add(20, "Bill Payment", "BillPaymentCheck");
    table.Add(10, "Account");
    EXPECT_EQ(added->Code(), 20);
    EXPECT_EQ(added->XMLTag(), "BillPaymentCheck");
    EXPECT_EQ(added->CollectionKey(), "BillPayment");
    int position = 0;
    for (const auto& value : table) {
        ++position;
        EXPECT_EQ(value->Code(), position == 1 ? 20 : 10);
    }
    EXPECT_EQ(position, 2);
}

TEST(PXEnumAdd, CollectionKeyRemovesOnlyTheSpaceCharacter) {
    pxEnumValue value(1, " Tab\there  and  there ");
    EXPECT_EQ(value.CollectionKey(), "Tab\thereandthere");
}

}  // namespace
