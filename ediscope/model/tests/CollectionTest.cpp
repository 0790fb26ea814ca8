// The collection pattern every record collection follows: positions from 1 in the order of
// adding, keys without regard to letter case, failures that leave the list unchanged, and
// records shared with whoever holds them.
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "ediscope/model/tests/AddOne.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs one set of rules against nine record collections, then adds longer runs on the claim and
// adjustment collections alone. The typed tests build records through addOne, which hides the
// differing Add signatures, and then look at the list by position, by key, by iteration and
// through NewEnum. Records are shared pointers, so comparing two of them asks whether they are the
// same object, not whether their values match. walk copies what a range-based for yields into a
// vector, so that the order of iteration can be compared in one step.
template <class Col>
std::vector<typename Col::Record> walk(const Col& col) {
    std::vector<typename Col::Record> seen;
    for (const auto& record : col) seen.push_back(record);
    return seen;
}

// Holds no state: the template parameter only carries the collection type, and each test makes its
// own collection.
template <class Col>
class ModelCollectionPattern : public ::testing::Test {};

using AllCollections =
    ::testing::Types<clsClaimPaymentCol, clsServiceLinePaymentCol, clsServiceLineAdjCol,
                     clsServiceLineReferenceCol, cls278_2000A_Col, cls278_2000B_Col,
                     cls278_2000C_Col, cls278_2000E_Col, cls278_2000F_Col>;
// Has to come before the typed tests. A type added to AllCollections gets all of them, provided
// addOne can build its record, either from an empty Values or by an overload of its own.
TYPED_TEST_SUITE(ModelCollectionPattern, AllCollections);

TYPED_TEST(ModelCollectionPattern, NewCollectionIsEmpty) {
    TypeParam col;
    EXPECT_EQ(col.Count(), 0);
    EXPECT_TRUE(walk(col).empty());
    EXPECT_TRUE(col.NewEnum().empty());
}

// Reads the same three records by Item, by the index operator, by iteration and by NewEnum, so
// these ways in cannot disagree on order.
TYPED_TEST(ModelCollectionPattern, PositionsFollowTheOrderOfAdding) {
    TypeParam col;
    const auto first = addOne(col);
    const auto second = addOne(col);
    const auto third = addOne(col);
    // Stops the test here if the count is off, since the lookups below rely on three positions.
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(1), first);
    EXPECT_EQ(col.Item(2), second);
    EXPECT_EQ(col[3], third);
    EXPECT_EQ(col.Item(col.Count()), third);
    const std::vector<typename TypeParam::Record> expected{first, second, third};
    EXPECT_EQ(walk(col), expected);
    EXPECT_EQ(col.NewEnum(), expected);
}

TYPED_TEST(ModelCollectionPattern, RemovingMovesLaterRecordsDown) {
    TypeParam col;
    addOne(col);
    const auto second = addOne(col);
    const auto third = addOne(col);
    col.Remove(1);
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1), second);
    EXPECT_EQ(col.Item(2), third);
}

// With two records the valid positions are 1 and 2, so 0, 3 and -1 cover both edges and a negative
// number.
TYPED_TEST(ModelCollectionPattern, PositionsOutsideTheListFailAndChangeNothing) {
    TypeParam col;
    const auto first = addOne(col);
    const auto second = addOne(col);
    EXPECT_THROW(col.Item(0), std::out_of_range);
    EXPECT_THROW(col.Item(3), std::out_of_range);
    EXPECT_THROW(col.Item(-1), std::out_of_range);
    EXPECT_THROW(col.Remove(3), std::out_of_range);
    EXPECT_THROW(col.Remove(0), std::out_of_range);
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1), first);
    EXPECT_EQ(col.Item(2), second);
}

// The first record has no key, so "K1" sits at position 2 and a key is never found merely because
// it matches a position in a separate count.
TYPED_TEST(ModelCollectionPattern, KeysIgnoreLetterCaseAndAreUnique) {
    TypeParam col;
    addOne(col);
    const auto keyed = addOne(col, "K1");
    EXPECT_EQ(col.Item("K1"), keyed);
    EXPECT_EQ(col.Item("k1"), keyed);
    EXPECT_EQ(col["k1"], keyed);
    // "k1" clashes with "K1". The count of 2 below shows that the refused record was not left in
    // the list.
    EXPECT_THROW(addOne(col, "k1"), std::invalid_argument);
    EXPECT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(2), keyed);
}

TYPED_TEST(ModelCollectionPattern, UnknownOrEmptyKeysFailAndChangeNothing) {
    TypeParam col;
    addOne(col);  // without a key: reachable only by position
    addOne(col, "K1");
    EXPECT_THROW(col.Item("K2"), std::out_of_range);
    // An empty key means no key at all, so it must not find the record that was added without one.
    EXPECT_THROW(col.Item(""), std::out_of_range);
    EXPECT_THROW(col.Remove("K2"), std::out_of_range);
    EXPECT_THROW(col.Remove(""), std::out_of_range);
    EXPECT_EQ(col.Count(), 2);
}

TYPED_TEST(ModelCollectionPattern, RemovingByKeyOrPositionFreesTheKey) {
    TypeParam col;
    addOne(col, "A");
    const auto b = addOne(col, "B");
    addOne(col, "C");
    // Leaves B and C, so position 2 in the next removal is C.
    col.Remove("a");
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1), b);
    EXPECT_THROW(col.Item("A"), std::out_of_range);
    col.Remove(2);  // "C" by its position
    EXPECT_THROW(col.Item("C"), std::out_of_range);
    // The key comes back in the other letter case, which works only if the removal by position
    // also dropped its key entry.
    const auto again = addOne(col, "c");
    EXPECT_EQ(col.Item("C"), again);
    EXPECT_EQ(col.Count(), 2);
}

TYPED_TEST(ModelCollectionPattern, RecordsAreSharedWithTheirHolders) {
    TypeParam col;
    const auto held = addOne(col);
    // A separate vector of shared pointers, so the removal below does not touch it.
    const auto snapshot = col.NewEnum();
    col.Remove(1);
    EXPECT_EQ(col.Count(), 0);
    // The caller and the enumeration still hold the record the list let go.
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(snapshot.front(), held);
}

TYPED_TEST(ModelCollectionPattern, EmptyingFromTheFrontReleasesUnheldRecords) {
    // The analysis empties a collection by removing position 1 as many times as Count gave.
    TypeParam col;
    // Only a weak pointer is kept, so the test itself does not keep this record alive.
    std::weak_ptr<typename TypeParam::Record::element_type> released = addOne(col);
    const auto kept = addOne(col);
    // Count is read once, before the loop; a condition that read it again while n also went down
    // would stop halfway.
    for (std::int32_t n = col.Count(); n > 0; --n) col.Remove(1);
    EXPECT_EQ(col.Count(), 0);
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(kept.use_count(), 1);
}

// Keys 1 to 6 belong to claims 101 to 106. Two removals from the front leave 103 to 106, and
// removing key "3" takes 103, whereas position 3 would have been 105. Then 104, 105 and 106 stand
// at positions 1 to 3, and key "5" must find position 2.
TEST(ModelCollectionPattern, PositionsAndKeysHoldAcrossFrontAndMiddleRemovals) {
    clsClaimPaymentCol col;
    for (int n = 1; n <= 6; ++n) col.Add({.ClaimFID = std::to_string(100 + n)}, std::to_string(n));
    col.Remove(1);
    col.Remove(1);
    col.Remove("3");
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(1)->ClaimFID(), "104");
    EXPECT_EQ(col.Item("5"), col.Item(2));
    col.Remove(2);
    EXPECT_EQ(col.Item(2)->ClaimFID(), "106");
    EXPECT_THROW(col.Item("5"), std::out_of_range);
    // Key "1" went with the first removal, so it is free again, and the new claim goes to the end,
    // not to position 1.
    col.Add({.ClaimFID = "107"}, "1");
    std::vector<std::string> fids;
    for (const auto& claim : col) fids.push_back(claim->ClaimFID());
    EXPECT_EQ(fids, (std::vector<std::string>{"104", "106", "107"}));
    EXPECT_EQ(col.Item("1")->ClaimFID(), "107");
}

TEST(ModelCollectionPattern, ThousandsOfKeysHoldThroughGrowthAndRemovals) {
    // The analysis keys every claim by its number: the key index grows many times over, loses
    // keys from the middle and the front, and each key left still finds its own claim. Keys of
    // digits alone hash apart from the others.
    for (const std::string prefix : {"K", ""}) {
        const auto key = [&](int n) { return prefix + std::to_string(n); };
        clsClaimPaymentCol col;
        constexpr int kClaims = 3000;
        for (int n = 1; n <= kClaims; ++n) col.Add({.ClaimFID = std::to_string(n)}, key(n));
        for (int n = 3; n <= kClaims; n += 3) col.Remove(key(n));
        for (int n = 0; n < 100; ++n) col.Remove(1);   // the first 100 left: 1, 2, 4, 5 ... 149
        // 3000 claims less 1000 multiples of 3 less 100 from the front leaves 1900. Below 150
        // there are 149 numbers, 49 of them multiples of 3, so the front removals end exactly at
        // 149.
        ASSERT_EQ(col.Count(), kClaims - kClaims / 3 - 100);
        for (int n = 1; n <= kClaims; ++n) {
            if (n % 3 == 0 || n < 150) {
                EXPECT_THROW(col.Item(key(n)), std::out_of_range) << key(n);
            } else {
                EXPECT_EQ(col.Item(key(n))->ClaimFID(), std::to_string(n)) << key(n);
            }
        }
        col.Add({.ClaimFID = "again"}, key(3));
        EXPECT_EQ(col.Item(key(3))->ClaimFID(), "again");
        // 400 is neither a multiple of 3 nor below 150, so its key was never removed and must be
        // refused.
        EXPECT_THROW(col.Add({}, key(400)), std::invalid_argument) << key(400) << " is held still";
        // Emptied and filled again, past where the removed keys were.
        for (std::int32_t left = col.Count(); left > 0; --left) col.Remove(1);
        for (int n = 1; n <= kClaims; ++n) col.Add({.ClaimFID = "new " + std::to_string(n)}, key(n));
        EXPECT_EQ(col.Item(key(kClaims))->ClaimFID(), "new " + std::to_string(kClaims));
        // Keys are compared as text, not as numbers, even when they consist of digits alone.
        EXPECT_THROW(col.Item(prefix + "07"), std::out_of_range) << "07 is another key than 7";
    }
}

TEST(ModelCollectionPattern, WritesThroughTheAddedRecordAreSeenByEveryReader) {
    // The analysis writes LQ "HE" into the last adjustment after adding it.
    clsServiceLineAdjCol col;
    col.Add("CO", "45", qv::Currency::fromCents(100), 0, "", "");
    col.Add("PR", "1", qv::Currency::fromCents(200), 0, "", "");
    // Count is also the position of the last record, since positions start at 1. The temporary
    // pointer is gone after this statement, so the reads below show that the write reached the
    // stored record.
    col.Item(col.Count())->AdjustmentSUBREM("N130");
    EXPECT_EQ(col.Item(2)->AdjustmentSUBREM(), "N130");
    EXPECT_EQ(walk(col).back()->AdjustmentSUBREM(), "N130");
    EXPECT_EQ(col.Item(1)->AdjustmentSUBREM(), "");
}

}  // namespace
