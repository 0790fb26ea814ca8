// The records: initial values, values kept exactly as written, and child collections that are
// made on first read, kept, replaceable and released with their holder.
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/clsClaimPayment.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsFinancialInformation.h"
#include "ediscope/model/clsPayeeIdentification.h"
#include "ediscope/model/clsPayerIdentification.h"
#include "ediscope/model/clsProviderSummaryInfo.h"
#include "ediscope/model/clsReassocTraceNum.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePayment.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "ediscope/model/tests/AddOne.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ediscope::model::isZeroDate;
using ediscope::model::zeroDate;

TEST(ModelZeroDate, IsTheThirtiethOfDecember1899AtMidnight) {
    const qv::DateValue zero = zeroDate();
    EXPECT_EQ(zero.toIsoDateTime(), "1899-12-30 00:00:00");
    EXPECT_TRUE(isZeroDate(zero));
    // The day matches but the time is one second past midnight, so isZeroDate has to take the time
    // of day into account and not just the date.
    EXPECT_FALSE(isZeroDate(*qv::DateValue::fromParts(1899, 12, 30, 0, 0, 1)));
}

TEST(ModelNewRecord, ReadsEmptyTextsZeroAmountsAndTheZeroDate) {
    // The records here are const, so these reads need accessors that can be called on a const
    // object. Child collections are left to the typed tests below, because their readers, as
    // ChildOf declares them, are non-const members.
    const clsClaimPayment claim;
    EXPECT_EQ(claim.ClaimFID(), "");
    EXPECT_EQ(claim.PriorAuthNumber(), "");
    EXPECT_EQ(claim.ClaimPaymentAmount(), qv::Currency());
    EXPECT_EQ(claim.DischargeFraction(), 0.0);
    EXPECT_TRUE(isZeroDate(claim.PaymentDate()));
    // The two service dates are optional and start with no value at all. That is a different state
    // from PaymentDate above, which has a value, the zero date.
    EXPECT_FALSE(claim.ClaimServiceDatesStart().has_value());
    EXPECT_FALSE(claim.ClaimServiceDatesEnd().has_value());

    const clsServiceLinePayment line;
    EXPECT_EQ(line.ClaimIndex(), 0);
    EXPECT_EQ(line.UnitsOfServicePaidCount(), 0.0);
    EXPECT_TRUE(isZeroDate(line.ServicePeriodStart()));
    EXPECT_TRUE(isZeroDate(line.ServicePeriodEnd()));

    const clsServiceLineAdjustment adjustment;
    EXPECT_EQ(adjustment.AdjustmentGroupCode(), "");
    EXPECT_EQ(adjustment.AdjustmentSUBREM(), "");
    EXPECT_EQ(adjustment.AdjustmentAmount(), qv::Currency());
    EXPECT_EQ(adjustment.AdjustmentQuantity(), 0.0);

    const cls278 root;
    EXPECT_EQ(root.ST01_TransactionSetIdentifierCode(), "");
    EXPECT_TRUE(isZeroDate(root.BHT04_Date()));
    EXPECT_TRUE(isZeroDate(root.BHT05_Time()));

    const cls278_2010C_SubInfo subscriber;
    EXPECT_EQ(subscriber.DMG01_DateTimePeriodFormatQualifier(), "");
    EXPECT_TRUE(isZeroDate(subscriber.DMG02_SubscriberBirthDate()));

    const cls278_2000F_CertInfo certification;
    EXPECT_EQ(certification.HI12_ProcedureCodeComposite(), "");
    EXPECT_TRUE(isZeroDate(certification.DTP_03_ExpirationDate()));
}

TEST(ModelNewRecord, AddedWithoutArgumentsHoldsTheInitialValues) {
    cls278_2000C_Col subscribers;
    // A record made by the collection must start out the same as one made by the constructor, so
    // the values checked are those of the const subscriber in the test before.
    const auto subscriber = subscribers.Add();
    EXPECT_EQ(subscriber->NM109_SubscriberIdentificationCode(), "");
    EXPECT_EQ(subscriber->DMG01_DateTimePeriodFormatQualifier(), "");
    EXPECT_TRUE(isZeroDate(subscriber->DMG02_SubscriberBirthDate()));

    clsServiceLinePaymentCol lines;
    // Members left out of a designated initializer take their defaults, so naming the procedure
    // code alone must still give both service period dates the zero date.
    const auto line = lines.Add(clsServiceLinePaymentCol::Values{.CompositeProcedureCode = "99213"});
    EXPECT_TRUE(isZeroDate(line->ServicePeriodStart()));
    EXPECT_TRUE(isZeroDate(line->ServicePeriodEnd()));

    clsClaimPaymentCol claims;
    // The second argument is the claim's key in the collection. The zero payment date is passed
    // explicitly, while the service dates are left out and must stay without a value.
    const auto claim = claims.Add({.ClaimFID = "123", .PaymentDate = zeroDate()}, "1");
    EXPECT_FALSE(claim->ClaimServiceDatesStart().has_value());
    EXPECT_FALSE(claim->ClaimServiceDatesEnd().has_value());
    EXPECT_EQ(claim->PriorAuthNumber(), "");
}

TEST(ModelHeaderRecords, KeepValuesExactlyAsWritten) {
    clsProviderSummaryInfo summary;
    // The count is held as text, so its leading zeros survive; a number would come back as 7.
    summary.TotalClaimCount("0007");
    summary.ProviderIdentifier("  12 34  ");
    // Four decimals and a minus sign must come back unchanged. An amount rounded to cents would
    // read -1234.57 here.
    summary.TotalClaimChargeAmount(qv::parsePlainNumber("-1234.5678"));
    summary.FiscalPeriodDate(*qv::DateValue::fromParts(2024, 12, 31, 23, 59, 58));
    EXPECT_EQ(summary.TotalClaimCount(), "0007");
    EXPECT_EQ(summary.ProviderIdentifier(), "  12 34  ");
    EXPECT_EQ(summary.TotalClaimChargeAmount().toText(), "-1234.5678");
    EXPECT_EQ(summary.FiscalPeriodDate().toIsoDateTime(), "2024-12-31 23:59:58");
    // Writing an empty text replaces the earlier value; it is not taken as a request to leave the
    // field alone.
    summary.ProviderIdentifier("");
    EXPECT_EQ(summary.ProviderIdentifier(), "");

    clsReassocTraceNum trace;
    EXPECT_TRUE(isZeroDate(trace.ProductionDate()));
    trace.ProductionDate(*qv::DateValue::fromParts(2003, 1, 2, 13, 45, 0));
    trace.CurrentTransactionTraceNumbers("000012345");
    EXPECT_EQ(trace.ProductionDate().toIsoDateTime(), "2003-01-02 13:45:00");
    EXPECT_EQ(trace.CurrentTransactionTraceNumbers(), "000012345");

    clsPayerIdentification payer;
    clsPayeeIdentification payee;
    payer.CitySTZip("AUSTIN, TX 78701");
    payee.MedicaidProviderNumber("0012345 ");
    EXPECT_EQ(payer.CitySTZip(), "AUSTIN, TX 78701");
    EXPECT_EQ(payee.MedicaidProviderNumber(), "0012345 ");
    // Payer and payee have an accessor of the same name. Writing the payer's must leave the
    // payee's empty.
    EXPECT_EQ(payee.CitySTZip(), "");
}

TEST(ModelHeaderRecords, TheTwoAccountNumberQualifiersAreSeparateValues) {
    clsFinancialInformation bpr;
    bpr.AccountNumberQualifier("DA");
    // The two accessors differ only in spelling. This one must still be empty after the other is
    // written, and line by line both keep their own text: "DA" in the first, "35" in the second.
    EXPECT_EQ(bpr.AccuntNumberQualifer(), "");
    bpr.AccuntNumberQualifer("35");
    EXPECT_EQ(bpr.AccountNumberQualifier(), "DA");
    EXPECT_EQ(bpr.AccuntNumberQualifer(), "35");
}

// One child-collection property: how to read and write it on its holder.
template <class Holder, class Child, std::shared_ptr<Child> (Holder::*Read)(),
          void (Holder::*Write)(std::shared_ptr<Child>)>
struct ChildOf {
    using HolderType = Holder;
    using ChildType = Child;
    static std::shared_ptr<Child> read(Holder& holder) { return (holder.*Read)(); }
    // The pointer is taken by value and moved on, so a caller that passes an lvalue keeps its own
    // share, and nullptr can be passed to clear the property.
    static void write(Holder& holder, std::shared_ptr<Child> child) { (holder.*Write)(std::move(child)); }
};

// Reader and writer are overloads of one name, so the same expression is given twice. The pointer
// types of Read and Write in ChildOf select the overload without arguments for the first and the
// one taking a shared_ptr for the second. This works only where the accessor has the same name as
// its collection class.
#define QV_CHILD(holder, child) \
    ChildOf<holder, child, &holder::child, &holder::child>

// The tests of this suite run once for each entry of ChildProperties. A holder with two child
// collections, such as clsServiceLinePayment, needs two entries, and addOne must accept the child
// type of any entry added.
template <class Property>
class ModelChildCollection : public ::testing::Test {};

using ChildProperties = ::testing::Types<
    QV_CHILD(clsClaimPayment, clsServiceLinePaymentCol),
    QV_CHILD(clsServiceLinePayment, clsServiceLineAdjCol),
    QV_CHILD(clsServiceLinePayment, clsServiceLineReferenceCol),
    QV_CHILD(cls278, cls278_2000A_Col),
    QV_CHILD(cls278_2010A_UtilMngInfo, cls278_2000B_Col),
    QV_CHILD(cls278_2010B_RequesterName, cls278_2000C_Col),
    QV_CHILD(cls278_2010C_SubInfo, cls278_2000E_Col),
    QV_CHILD(cls278_2010E_ServProvInfo, cls278_2000F_Col)>;
TYPED_TEST_SUITE(ModelChildCollection, ChildProperties);

TYPED_TEST(ModelChildCollection, FirstReadMakesAnEmptyCollectionThatLaterReadsReturn) {
    typename TypeParam::HolderType holder;
    const auto first = TypeParam::read(holder);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Count(), 0);
    // The added record marks this collection: if the second read made a new one, its count would
    // be 0 instead of 1.
    addOne(*first);
    const auto second = TypeParam::read(holder);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Count(), 1);
}

TYPED_TEST(ModelChildCollection, WritingNoneMakesTheNextReadCreateANewOne) {
    typename TypeParam::HolderType holder;
    // This pointer keeps the old collection alive to the end of the test, so the new one cannot be
    // given the same address and the inequality below is meaningful.
    const auto old = TypeParam::read(holder);
    addOne(*old);
    TypeParam::write(holder, nullptr);
    const auto fresh = TypeParam::read(holder);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->Count(), 0);
}

TYPED_TEST(ModelChildCollection, WritingAnotherCollectionReplacesTheHeldOne) {
    typename TypeParam::HolderType holder;
    // A weak_ptr watches the collection without owning it. The shared_ptr returned by the read is
    // a temporary that ends with this statement, leaving the holder as the owner; keeping it in a
    // variable would make the expiry check below fail.
    std::weak_ptr<typename TypeParam::ChildType> former = TypeParam::read(holder);
    auto other = std::make_shared<typename TypeParam::ChildType>();
    TypeParam::write(holder, other);
    EXPECT_EQ(TypeParam::read(holder), other);
    EXPECT_TRUE(former.expired());  // nothing else held it
}

TYPED_TEST(ModelChildCollection, OutlivesItsHolderWhileSomeoneHoldsIt) {
    std::shared_ptr<typename TypeParam::ChildType> child;
    std::weak_ptr<typename TypeParam::ChildType> released;
    {
        // Both holders end with this block. The first one's collection is also held by child and
        // must survive with its record; the second one's is merely watched through released and
        // must go.
        typename TypeParam::HolderType holder;
        child = TypeParam::read(holder);
        addOne(*child);
        typename TypeParam::HolderType other;
        released = TypeParam::read(other);
    }
    EXPECT_EQ(child->Count(), 1);
    EXPECT_TRUE(released.expired());
}

}  // namespace
