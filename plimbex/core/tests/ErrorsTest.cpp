// Collected errors, the keyed collection behind them, and the raised object error.
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/EntityTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plimbex::test::RaisedBy;

TEST(PxErrors, KeepsEveryAddInOrderEvenWhenRepeated) {
    pxErrors errors;
    auto first = errors.Add(0x800403F4, "Name", "Name cannot be null");
    errors.Add(0x800403F4, "Name", "Name cannot be null");
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(1), first);
    EXPECT_EQ(first->Key(), "");
    EXPECT_EQ(first->Field(), "Name");
    EXPECT_EQ(first->Description(), "Name cannot be null");
}

TEST(PxErrors, NumbersAreTheSignedLongsThatWereStored) {
    pxErrors errors;
    errors.Add(0x800403F3, "1", "");
    errors.Add(-2147220493, "", "");
    errors.Add(3100, "", "");
    EXPECT_EQ(errors.Item(1)->Number(), -2147220493);
    EXPECT_EQ(errors.Item(2)->Number(), -2147220493);
    EXPECT_EQ(errors.Item(3)->Number(), 3100);
    EXPECT_EQ(errors.Item(1)->Number(), pErrorValidateFailed);
}

TEST(PxErrors, ClearEmptiesTheCollection) {
    pxErrors errors;
    errors.Add(1, "a", "b");
    errors.Clear();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(errors.begin(), errors.end());
}

TEST(PxErrors, AddObjectFilesUnderTheKeyAndReturnsTheCount) {
    pxErrors errors;
    auto error = std::make_shared<pxError>();
    error->SetKey("0");
    error->SetNumber(0x800403F4);
    error->SetField("Name");
    EXPECT_EQ(errors.AddObject(error), 1);
    EXPECT_EQ(errors.Item("0"), error);
    EXPECT_EQ(errors.Item(1)->CollectionKey(), "0");
    errors.Add(5, "", "");
    EXPECT_EQ(errors.AddObject(std::make_shared<pxError>()), 3);
}

TEST(PxErrors, DuplicateKeyAddsNothing) {
    pxErrors errors;
    auto error = std::make_shared<pxError>();
    error->SetKey("Key");
    errors.AddObject(error);
    auto again = std::make_shared<pxError>();
    again->SetKey("KEY");
    EXPECT_EQ(RaisedBy([&] { errors.AddObject(again); }).number, plimbex::kDuplicateKey);
    EXPECT_EQ(errors.Count(), 1);
}

TEST(PxErrors, MissingPositionsAndKeysFailWithErrorFive) {
    pxErrors errors;
    errors.Add(1, "", "");
    for (auto action : std::initializer_list<std::function<void()>>{
             [&] { errors.Item(0); }, [&] { errors.Item(2); }, [&] { errors.Item("none"); },
             [&] { errors.Remove(2); }, [&] { errors.Remove("none"); }}) {
        EXPECT_EQ(RaisedBy(action).number, plimbex::kInvalidProcedureCall);
    }
    EXPECT_EQ(errors.Count(), 1);
}

TEST(PxErrors, RemoveByPositionOrKeyKeepsTheRestInOrder) {
    pxErrors errors;
    errors.Add(1, "one", "");
    auto keyed = std::make_shared<pxError>();
    keyed->SetKey("two");
    errors.AddObject(keyed);
    errors.Add(3, "three", "");
    errors.Remove(1);
    EXPECT_EQ(errors.Item("two"), keyed);
    errors.Remove("Two");
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Field(), "three");
}

TEST(RaiseObjectError, CarriesNumberSourceAndText) {
    try {
        modQBObjLib::RaiseObjectError("SalesRep", "XMLModify not supported");
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EBu);
        EXPECT_EQ(e.number(), plimbex::comNumber(0x800403EB));
        EXPECT_LT(e.number(), 0);
        EXPECT_EQ(e.source(), "Plimbex: SalesRep");
        EXPECT_EQ(e.description(), "XMLModify not supported");
    }
}

TEST(KeyedCollection, FoldsLatinLettersButKeepsOtherBytes) {
    EXPECT_TRUE(plimbex::keysEqual("ÉCOLE Café", "école café"));
    EXPECT_FALSE(plimbex::keysEqual("a×b", "a÷b"));
    EXPECT_FALSE(plimbex::keysEqual("Smith", "Smith "));
}

}  // namespace
