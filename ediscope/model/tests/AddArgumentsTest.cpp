// Every Add writes each of its arguments into the property of the same name of the new record.
// Each value is unique, so a value that lands in another property is caught.
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"

#include <gtest/gtest.h>

namespace {

// Checks, for seven collections, that a value put into the Values struct comes back from the
// getter of the same name on the record Add returns. Each test fills a local v, adds it, and reads
// the record r. Text members go through one member list that is expanded twice, first to set and
// then to check, while amounts, counts and dates are written out by hand. Dates come from day(n),
// which keeps each part in range: day(42) is 2042-07-15 18:42. The day of the month stops at 28,
// so it exists in each month and the unchecked dereference has a value.
qv::DateValue day(int n) {
    return *qv::DateValue::fromParts(2000 + n, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 0);
}

}  // namespace

// Each text member is given its own name, which no other member of its record has.
#define SET_TEXT(member) v.member = #member;
// Needs a local named r, as SET_TEXT needs one named v. Both macros bring their own semicolon,
// because the lists below expand them one after another with nothing between.
#define CHECK_TEXT(member) EXPECT_EQ(r->member(), #member);

// Takes the macro to apply as X, so one list serves both setting and checking, and a member added
// here is covered on both sides. Each line but the last must end in a backslash, and a // comment
// inside would swallow the rest of the list.
#define TEXTS_CLAIMPAYMENTCOL(X) \
    X(ClaimFID) \
    X(ClaimSubmitterID) \
    X(ClaimStatusCode) \
    X(ClaimStatusCodeDesc) \
    X(ClaimFilingIndicatorCode) \
    X(ClaimFilingIndicatorCodeDesc) \
    X(PayerClaimControlNumber) \
    X(FacilityTypeCode) \
    X(ClaimFrequencyCode) \
    X(DiagnosisRelatedGroupCode) \
    X(PatientLastName) \
    X(PatientFirstName) \
    X(PatientMiddleName) \
    X(PatientIDCodeQualifier) \
    X(PatientIDCode) \
    X(RenderingLastName) \
    X(RenderingFirstName) \
    X(RenderingMiddleName) \
    X(RenderingIDCodeQualifier) \
    X(RenderingIDCode) \
    X(PriorAuthNumber) \
    X(ProviderNumber) \
    X(PayeeAddress1) \
    X(PayerAddress1) \
    X(PayeeAddress2) \
    X(PayerAddress2) \
    X(PayeeCityStateZip) \
    X(PayerCityStateZip) \
    X(MOARemarkCode1) \
    X(MOARemarkCode2) \
    X(MOARemarkCode3) \
    X(MOARemarkCode4) \
    X(Transfer) \
    X(PatientControlNumber) \
    X(TraceNumber) \
    X(PayerName) \
    X(PayerID) \
    X(PayeeName) \
    X(PayeeID)
// The amounts are told apart by raw values 5, 6, 7, 39 and 40, the two fractions by 14.5 and 15.5,
// and the dates by day(42), day(43) and day(45). If two amounts changed places, say the charge and
// the payment, the check would read 6 where it expects 5.
TEST(ModelAddWritesEveryArgument, ClaimPaymentCol) {
    clsClaimPaymentCol::Values v;
    TEXTS_CLAIMPAYMENTCOL(SET_TEXT)
    v.TotalClaimChargeAmount = qv::Currency::fromRaw(5);
    v.ClaimPaymentAmount = qv::Currency::fromRaw(6);
    v.PatientResponsibilityAmount = qv::Currency::fromRaw(7);
    // 14.5 and 15.5 have exact binary forms, so the checks below can compare doubles for equality
    // without a tolerance.
    v.DiagnosisRelatedGroupWeight = 14.5;
    v.DischargeFraction = 15.5;
    v.ProviderAdjustmentAmount = qv::Currency::fromRaw(39);
    v.ProviderPaymentTotal = qv::Currency::fromRaw(40);
    v.ClaimServiceDatesStart = day(42);
    v.ClaimServiceDatesEnd = day(43);
    v.PaymentDate = day(45);
    clsClaimPaymentCol col;
    // No key is passed, so the claim is stored by position alone. The checks read the returned
    // record, not v.
    const auto r = col.Add(v);
    TEXTS_CLAIMPAYMENTCOL(CHECK_TEXT)
    EXPECT_EQ(r->TotalClaimChargeAmount().raw(), 5);
    EXPECT_EQ(r->ClaimPaymentAmount().raw(), 6);
    EXPECT_EQ(r->PatientResponsibilityAmount().raw(), 7);
    EXPECT_EQ(r->DiagnosisRelatedGroupWeight(), 14.5);
    EXPECT_EQ(r->DischargeFraction(), 15.5);
    EXPECT_EQ(r->ProviderAdjustmentAmount().raw(), 39);
    EXPECT_EQ(r->ProviderPaymentTotal().raw(), 40);
    EXPECT_EQ(r->ClaimServiceDatesStart(), day(42));
    EXPECT_EQ(r->ClaimServiceDatesEnd(), day(43));
    EXPECT_EQ(r->PaymentDate(), day(45));
}

// Lists just the text members; the amounts, counts, index and dates of a service line have other
// types and are set by hand in the test.
#define TEXTS_SERVICELINEPAYMENTCOL(X) \
    X(CompositeProcedureCode) \
    X(NationalUniformBillingCommitteeRevenueCode) \
    X(OriginalCompositeProcedureCode) \
    X(MODS) \
    X(LocationNumber)
// The counts are 5.5 and 7.5, so a count cut to a whole number fails as surely as a swapped one.
// The raw amounts 2, 3, 9, 10 and 12 and the index 8 differ from each other too.
TEST(ModelAddWritesEveryArgument, ServiceLinePaymentCol) {
    clsServiceLinePaymentCol::Values v;
    TEXTS_SERVICELINEPAYMENTCOL(SET_TEXT)
    v.LineItemChargeAmount = qv::Currency::fromRaw(2);
    v.LineItemProviderPaymentAmount = qv::Currency::fromRaw(3);
    v.UnitsOfServicePaidCount = 5.5;
    v.OriginalUnitsOfServiceCount = 7.5;
    v.ClaimIndex = 8;
    v.AllowedActual = qv::Currency::fromRaw(9);
    v.DeductionAmount = qv::Currency::fromRaw(10);
    v.COINS = qv::Currency::fromRaw(12);
    // day(14) is 2014-03-15 14:14 and day(15) is 2015-04-16 15:15, so the two ends of the period
    // differ in each part down to the minute.
    v.ServicePeriodStart = day(14);
    v.ServicePeriodEnd = day(15);
    clsServiceLinePaymentCol col;
    const auto r = col.Add(v);
    TEXTS_SERVICELINEPAYMENTCOL(CHECK_TEXT)
    EXPECT_EQ(r->LineItemChargeAmount().raw(), 2);
    EXPECT_EQ(r->LineItemProviderPaymentAmount().raw(), 3);
    EXPECT_EQ(r->UnitsOfServicePaidCount(), 5.5);
    EXPECT_EQ(r->OriginalUnitsOfServiceCount(), 7.5);
    EXPECT_EQ(r->ClaimIndex(), 8);
    EXPECT_EQ(r->AllowedActual().raw(), 9);
    EXPECT_EQ(r->DeductionAmount().raw(), 10);
    EXPECT_EQ(r->COINS().raw(), 12);
    EXPECT_EQ(r->ServicePeriodStart(), day(14));
    EXPECT_EQ(r->ServicePeriodEnd(), day(15));
}

#define TEXTS_278_2000A_COL(X) \
    X(NM101_EntityIdentifierCode) \
    X(NM102_EntityTypeQualifier) \
    X(NM103_OrganizationName) \
    X(NM108_IdentificationCodeQualifier) \
    X(NM109_IdentificationCode) \
    X(PER01_ContactFunctionCode) \
    X(PER02_UMOContactName) \
    X(PER03_CommunicationNumberQualifier) \
    X(PER04_CommunicationNumber)
// The test name may begin with a digit because gtest pastes it behind the suite name and an
// underscore, which still gives a valid class name. This record is checked through text members
// alone.
TEST(ModelAddWritesEveryArgument, 278_2000A_Col) {
    cls278_2000A_Col::Values v;
    TEXTS_278_2000A_COL(SET_TEXT)
    cls278_2000A_Col col;
    const auto r = col.Add(v);
    TEXTS_278_2000A_COL(CHECK_TEXT)
}

#define TEXTS_278_2000B_COL(X) \
    X(NM101_EntityIdentifierCode) \
    X(NM102_EntityTypeQualifier) \
    X(NM103_ProviderLastName) \
    X(NM104_ProviderFirstName) \
    X(NM105_ProviderMiddleName) \
    X(NM107_ProviderSuffix) \
    X(NM108_IdentificationQualifierCode) \
    X(NM109_IdentificationNumber)
// The name parts hold their own member names, so a first name stored as the middle name shows up
// in the failure message by name.
TEST(ModelAddWritesEveryArgument, 278_2000B_Col) {
    cls278_2000B_Col::Values v;
    TEXTS_278_2000B_COL(SET_TEXT)
    cls278_2000B_Col col;
    const auto r = col.Add(v);
    TEXTS_278_2000B_COL(CHECK_TEXT)
}

// The order here has no effect, since each entry is assigned and read by name; NM102 may stand
// before NM101.
#define TEXTS_278_2000C_COL(X) \
    X(HI01_1_CodeListQualifierList) \
    X(HI01_2_PrincipleDiagnosisCode) \
    X(NM102_EntityTypeQualifier) \
    X(NM101_EntityIdentifierCode) \
    X(NM103_SubscriberLastName) \
    X(NM104_SubscriberNameFirst) \
    X(NM105_SubscriberNameMiddle) \
    X(NM108_SubscriberIdentificationCodeQualifier) \
    X(NM109_SubscriberIdentificationCode) \
    X(DMG01_DateTimePeriodFormatQualifier) \
    X(DMG03_SubscriberGenderCode)
// The birth date is the one member outside the text list. It gets day(11), which is 2011-12-12
// 11:11, so a lost time of day would fail as well.
TEST(ModelAddWritesEveryArgument, 278_2000C_Col) {
    cls278_2000C_Col::Values v;
    TEXTS_278_2000C_COL(SET_TEXT)
    v.DMG02_SubscriberBirthDate = day(11);
    cls278_2000C_Col col;
    const auto r = col.Add(v);
    TEXTS_278_2000C_COL(CHECK_TEXT)
    EXPECT_EQ(r->DMG02_SubscriberBirthDate(), day(11));
}

#define TEXTS_278_2000E_COL(X) \
    X(NM101_EntityIdentifierCode) \
    X(NM102_EntityTypeQualifier) \
    X(NM103_ServiceProviderNameLast) \
    X(NM104_ServiceProviderNameFirst) \
    X(NM105_ServiceProviderNameMiddle) \
    X(NM108_ServiceProviderIdentificationCodeQualifier) \
    X(NM109_ServiceProviderIdentificationCode) \
    X(N301_ServiceProviderAddressLine1) \
    X(N401_CityName) \
    X(N402_StateName) \
    X(N403_ZipCode)
TEST(ModelAddWritesEveryArgument, 278_2000E_Col) {
    cls278_2000E_Col::Values v;
    TEXTS_278_2000E_COL(SET_TEXT)
    cls278_2000E_Col col;
    const auto r = col.Add(v);
    TEXTS_278_2000E_COL(CHECK_TEXT)
}

// Some dates and quantities are in this list, such as HI01_4_DateTimePeriodStart and
// HI01_6_Quantity, because this record keeps them as text. Only members that take a date value are
// left to the test body.
#define TEXTS_278_2000F_COL(X) \
    X(UM01_RequestCategory) \
    X(UM02_CertificationType) \
    X(UM04_1_FacilityCodeValue) \
    X(UM04_2_FacilityCodeQualifier) \
    X(HCR01_ActionCode) \
    X(HCR02_CertificationNumber) \
    X(DTP01_DateTimeQualifier) \
    X(DTP02_DateTimePeriodFormatQualifier) \
    X(HI01_ProcedureCodeComposite) \
    X(HI01_1_CodeListQualifierCode) \
    X(HI01_2_ProcedureCode) \
    X(HI01_3_DateTimePeriodFormatQualifier) \
    X(HI01_4_DateTimePeriodStart) \
    X(HI01_4_DateTimePeriodEnd) \
    X(HI01_6_Quantity) \
    X(HI01_7_VersionIdentifier) \
    X(HI02_ProcedureCodeComposite) \
    X(HI03_ProcedureCodeComposite) \
    X(HI04_ProcedureCodeComposite) \
    X(HI05_ProcedureCodeComposite) \
    X(HI06_ProcedureCodeComposite) \
    X(HI07_ProcedureCodeComposite) \
    X(HI08_ProcedureCodeComposite) \
    X(HI09_ProcedureCodeComposite) \
    X(HI10_ProcedureCodeComposite) \
    X(HI11_ProcedureCodeComposite) \
    X(HI12_ProcedureCodeComposite) \
    X(HSD01_QuantityQualifier) \
    X(HSD02_Quantity) \
    X(HSD03_UnitOfBasisForMeasurementCode) \
    X(HSD04_SampleSelectionModulus) \
    X(HSD05_TimePeriodQualifier) \
    X(HSD06_NumberOfPeriods) \
    X(HSD07_DeliveryPattern) \
    X(HSD08_DeliveryPatternTimeCode) \
    X(HI01_5_ProcedureMonetaryAmount) \
    X(MSG_Message)
// Three dates stand outside the list: day(9) is 2009-10-10 09:09, day(10) is 2010-11-11 10:10 and
// day(40) is 2040-05-13 16:40. A start, end or expiration date stored in another's place would
// therefore differ.
TEST(ModelAddWritesEveryArgument, 278_2000F_Col) {
    cls278_2000F_Col::Values v;
    TEXTS_278_2000F_COL(SET_TEXT)
    v.DTP03_DateStart = day(9);
    v.DTP03_DateEnd = day(10);
    v.DTP_03_ExpirationDate = day(40);
    cls278_2000F_Col col;
    const auto r = col.Add(v);
    TEXTS_278_2000F_COL(CHECK_TEXT)
    EXPECT_EQ(r->DTP03_DateStart(), day(9));
    EXPECT_EQ(r->DTP03_DateEnd(), day(10));
    EXPECT_EQ(r->DTP_03_ExpirationDate(), day(40));
}
