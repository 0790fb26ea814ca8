// Claims that the claim payment collection keeps packed: every member and the whole tree below a
// claim come back as written (also to a walk that only reads), writes through a record that came
// back are kept, and a record or a line somebody holds stays the one object it was.
#include "ediscope/model/ClaimPaymentDraft.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace {

// Drives the claim payment collection through the life of a claim: added, filled with lines,
// packed once later claims follow and nobody holds any part of it, and rebuilt when read.
// everyMember and expectEveryMember write and check the claim itself, while addLines and
// expectLines do the same for the tree below it; each pair must change together. The number n
// passed to both sides makes claims differ, so mixed-up claims show. The last group of tests fills
// claims through a reusable draft and unpacks them on another thread or into a second draft. date
// dereferences its result unchecked, so it needs valid parts.
qv::DateValue date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *qv::DateValue::fromParts(y, mo, d, h, mi, s);
}

// Every member holds a value of its own, so that a member packed into another's place shows.
clsClaimPaymentCol::Values everyMember(int n) {
    // The number goes into several identifiers, so claims can be told apart: for 3, ClaimFID is
    // "13", PatientIDCode is "003" and PatientControlNumber is "3-PC3".
    const std::string s = std::to_string(n);
    // Designated initializers must follow the order in which Values declares its members, so a new
    // member goes in at its place. Several values sit on edges: the largest and smallest 64-bit
    // amounts, a negative zero, a name with spaces at both ends, and a missing start date beside
    // an end date with seconds.
    return {
        .ClaimFID = "1" + s,
        .ClaimSubmitterID = "PC" + s,
        .ClaimStatusCode = "22",
        .ClaimStatusCodeDesc = "Reversal of Previous Payment",
        .TotalClaimChargeAmount = qv::Currency::fromRaw(-123456789012345),
        .ClaimPaymentAmount = qv::Currency::fromRaw(std::numeric_limits<std::int64_t>::max()),
        .PatientResponsibilityAmount = qv::Currency::fromRaw(std::numeric_limits<std::int64_t>::min()),
        .ClaimFilingIndicatorCode = "MC",
        .ClaimFilingIndicatorCodeDesc = "desc",
        .PayerClaimControlNumber = "PCN" + s,
        .FacilityTypeCode = "11",
        .ClaimFrequencyCode = "7",
        .DiagnosisRelatedGroupCode = "DRG1",
        .DiagnosisRelatedGroupWeight = -0.0,
        .DischargeFraction = 0.125,
        .PatientLastName = "  DOE  ",
        .PatientFirstName = "JANE",
        .PatientMiddleName = "Q",
        .PatientIDCodeQualifier = "MI",
        .PatientIDCode = "00" + s,
        .RenderingLastName = "RENDERING",
        .RenderingFirstName = "DOC",
        .RenderingMiddleName = "M",
        .RenderingIDCodeQualifier = "XX",
        .RenderingIDCode = "1234567893",
        .PriorAuthNumber = "AUTH",
        .ProviderNumber = "PROV",
        .PayeeAddress1 = "1 CLINIC WAY",
        .PayerAddress1 = "100 MAIN",
        .PayeeAddress2 = "SUITE 2",
        .PayerAddress2 = "FLOOR 3",
        .PayeeCityStateZip = "SHELBYVILLE, IL 62565",
        .PayerCityStateZip = "SPRINGFIELD, IL 62701",
        .MOARemarkCode1 = "MA01",
        .MOARemarkCode2 = "MA02",
        .MOARemarkCode3 = "MA03",
        .MOARemarkCode4 = "MA04",
        .Transfer = "TRANSFER",
        .ProviderAdjustmentAmount = qv::Currency::fromCents(-500),
        .ProviderPaymentTotal = qv::Currency::fromCents(2400000),
        .PatientControlNumber = s + "-PC" + s,
        .ClaimServiceDatesStart = std::nullopt,
        .ClaimServiceDatesEnd = date(2023, 1, 31, 23, 59, 58),
        .TraceNumber = "TRN" + s,
        .PaymentDate = date(2023, 1, 16),
        .PayerName = "ACME",
        .PayerID = "12345",
        .PayeeName = "GOOD CLINIC",
        .PayeeID = "1234567893",
    };
}

// Builds the expected values afresh from n rather than from the added object, so it can check a
// record long after its claim was packed. It takes a const claim and therefore also fits walks
// that only read.
void expectEveryMember(const clsClaimPayment& c, int n) {
    const clsClaimPaymentCol::Values v = everyMember(n);
    EXPECT_EQ(c.ClaimFID(), v.ClaimFID);
    EXPECT_EQ(c.ClaimSubmitterID(), v.ClaimSubmitterID);
    EXPECT_EQ(c.ClaimStatusCode(), v.ClaimStatusCode);
    EXPECT_EQ(c.ClaimStatusCodeDesc(), v.ClaimStatusCodeDesc);
    EXPECT_EQ(c.TotalClaimChargeAmount(), v.TotalClaimChargeAmount);
    EXPECT_EQ(c.ClaimPaymentAmount(), v.ClaimPaymentAmount);
    EXPECT_EQ(c.PatientResponsibilityAmount(), v.PatientResponsibilityAmount);
    EXPECT_EQ(c.ClaimFilingIndicatorCode(), v.ClaimFilingIndicatorCode);
    EXPECT_EQ(c.ClaimFilingIndicatorCodeDesc(), v.ClaimFilingIndicatorCodeDesc);
    EXPECT_EQ(c.PayerClaimControlNumber(), v.PayerClaimControlNumber);
    EXPECT_EQ(c.FacilityTypeCode(), v.FacilityTypeCode);
    EXPECT_EQ(c.ClaimFrequencyCode(), v.ClaimFrequencyCode);
    EXPECT_EQ(c.DiagnosisRelatedGroupCode(), v.DiagnosisRelatedGroupCode);
    EXPECT_EQ(c.DiagnosisRelatedGroupWeight(), 0.0);
    // Negative zero compares equal to 0.0, so the line above would pass without the sign; only
    // signbit tells them apart.
    EXPECT_TRUE(std::signbit(c.DiagnosisRelatedGroupWeight())) << "-0 keeps its sign";
    EXPECT_EQ(c.DischargeFraction(), v.DischargeFraction);
    EXPECT_EQ(c.PatientLastName(), v.PatientLastName);
    EXPECT_EQ(c.PatientFirstName(), v.PatientFirstName);
    EXPECT_EQ(c.PatientMiddleName(), v.PatientMiddleName);
    EXPECT_EQ(c.PatientIDCodeQualifier(), v.PatientIDCodeQualifier);
    EXPECT_EQ(c.PatientIDCode(), v.PatientIDCode);
    EXPECT_EQ(c.RenderingLastName(), v.RenderingLastName);
    EXPECT_EQ(c.RenderingFirstName(), v.RenderingFirstName);
    EXPECT_EQ(c.RenderingMiddleName(), v.RenderingMiddleName);
    EXPECT_EQ(c.RenderingIDCodeQualifier(), v.RenderingIDCodeQualifier);
    EXPECT_EQ(c.RenderingIDCode(), v.RenderingIDCode);
    EXPECT_EQ(c.PriorAuthNumber(), v.PriorAuthNumber);
    EXPECT_EQ(c.ProviderNumber(), v.ProviderNumber);
    EXPECT_EQ(c.PayeeAddress1(), v.PayeeAddress1);
    EXPECT_EQ(c.PayerAddress1(), v.PayerAddress1);
    EXPECT_EQ(c.PayeeAddress2(), v.PayeeAddress2);
    EXPECT_EQ(c.PayerAddress2(), v.PayerAddress2);
    EXPECT_EQ(c.PayeeCityStateZip(), v.PayeeCityStateZip);
    EXPECT_EQ(c.PayerCityStateZip(), v.PayerCityStateZip);
    EXPECT_EQ(c.MOARemarkCode1(), v.MOARemarkCode1);
    EXPECT_EQ(c.MOARemarkCode2(), v.MOARemarkCode2);
    EXPECT_EQ(c.MOARemarkCode3(), v.MOARemarkCode3);
    EXPECT_EQ(c.MOARemarkCode4(), v.MOARemarkCode4);
    EXPECT_EQ(c.Transfer(), v.Transfer);
    EXPECT_EQ(c.ProviderAdjustmentAmount(), v.ProviderAdjustmentAmount);
    EXPECT_EQ(c.ProviderPaymentTotal(), v.ProviderPaymentTotal);
    EXPECT_EQ(c.PatientControlNumber(), v.PatientControlNumber);
    // The start date was given as nullopt and has to come back equal to that, not as some default
    // date.
    EXPECT_EQ(c.ClaimServiceDatesStart(), v.ClaimServiceDatesStart);
    EXPECT_EQ(c.ClaimServiceDatesEnd(), v.ClaimServiceDatesEnd);
    EXPECT_EQ(c.TraceNumber(), v.TraceNumber);
    EXPECT_EQ(c.PaymentDate(), v.PaymentDate);
    EXPECT_EQ(c.PayerName(), v.PayerName);
    EXPECT_EQ(c.PayerID(), v.PayerID);
    EXPECT_EQ(c.PayeeName(), v.PayeeName);
    EXPECT_EQ(c.PayeeID(), v.PayeeID);
}

// Two lines: the first with two adjustments (one keyed) and a reference, the second with empty
// collections that were read; a third line whose collections were never read.
void addLines(clsClaimPayment& claim, int claimIndex) {
    // The claim's amounts the analysis sets after the CLP, at the end of its loop.
    claim.ClaimAdjustmentAmount(qv::Currency::fromCents(-1000 - claimIndex));
    // Both amounts depend on the index: claim 1 gets -1001 and 322 cents, claim 2 gets -1002 and
    // 323. An amount taken from a neighbouring claim is off by one cent.
    claim.ClaimInterestAmount(qv::Currency::fromCents(321 + claimIndex));
    const auto lines = claim.clsServiceLinePaymentCol();
    // This line sets all of its values, with a fractional count, a negative payment and a time of
    // day at the end of the period. Its mixed-case key is looked up later in lower case.
    const auto first = lines->Add({.CompositeProcedureCode = "99213",
                                   .LineItemChargeAmount = qv::Currency::fromCents(10000),
                                   .LineItemProviderPaymentAmount = qv::Currency::fromCents(-8000),
                                   .NationalUniformBillingCommitteeRevenueCode = "0",
                                   .UnitsOfServicePaidCount = 1.5,
                                   .OriginalCompositeProcedureCode = "2559",
                                   .OriginalUnitsOfServiceCount = 2,
                                   .ClaimIndex = claimIndex,
                                   .AllowedActual = qv::Currency::fromCents(9000),
                                   .DeductionAmount = qv::Currency::fromCents(100),
                                   .MODS = "2559",
                                   .COINS = qv::Currency::fromCents(200),
                                   .LocationNumber = "LOC",
                                   .ServicePeriodStart = date(2023, 1, 5),
                                   .ServicePeriodEnd = date(2023, 1, 6, 12, 30)},
                                  "Line-A");
    first->clsServiceLineAdjCol()->Add("CO", "45", qv::Currency::fromCents(1000), 0, "2", "");
    // The accessor is called again instead of keeping its result, so both adjustments land in one
    // list only if it returns the same collection each time. This one has a key, a negative amount
    // and a fractional quantity, unlike the one before it.
    first->clsServiceLineAdjCol()->Add("PR", "1", qv::Currency::fromCents(-100), 3.25, "2", "N130", "Adj-B");
    first->clsServiceLineReferenceCol()->Add("6R", "LINE-" + std::to_string(claimIndex));
    // Whole counts at the edge of the short form and just past it.
    const auto second = lines->Add({.CompositeProcedureCode = "85025",
                                    .UnitsOfServicePaidCount = 4294967296.0,
                                    .OriginalUnitsOfServiceCount = 4294967295.0,
                                    .ClaimIndex = claimIndex});
    // The results are dropped on purpose: asking for the collections is what makes this line
    // differ from the third, whose collections are never asked for.
    second->clsServiceLineAdjCol();
    second->clsServiceLineReferenceCol();
    lines->Add({.CompositeProcedureCode = "36415", .ClaimIndex = claimIndex});
}

// Checks what addLines wrote for the same claimIndex. Through the const claim it uses the reading
// side of the accessors, which must give the same tree as the writing side.
void expectLines(const clsClaimPayment& claim, int claimIndex) {
    EXPECT_EQ(claim.ClaimAdjustmentAmount(), qv::Currency::fromCents(-1000 - claimIndex));
    EXPECT_EQ(claim.ClaimInterestAmount(), qv::Currency::fromCents(321 + claimIndex));
    const auto lines = claim.clsServiceLinePaymentCol();
    // A failed ASSERT returns only from this function, not from the test that called it, so the
    // caller goes on to its next claim.
    ASSERT_EQ(lines->Count(), 3);
    // The key was added as "Line-A". Finding it as "line-a" shows that keys and their disregard
    // for letter case come through packing, and the next check that key and position lead to one
    // object.
    const auto first = lines->Item("line-a");
    EXPECT_EQ(lines->Item(1), first);
    EXPECT_EQ(first->CompositeProcedureCode(), "99213");
    EXPECT_EQ(first->LineItemChargeAmount(), qv::Currency::fromCents(10000));
    EXPECT_EQ(first->LineItemProviderPaymentAmount(), qv::Currency::fromCents(-8000));
    EXPECT_EQ(first->NationalUniformBillingCommitteeRevenueCode(), "0");
    EXPECT_EQ(first->UnitsOfServicePaidCount(), 1.5);
    EXPECT_EQ(first->OriginalCompositeProcedureCode(), "2559");
    EXPECT_EQ(first->OriginalUnitsOfServiceCount(), 2);
    EXPECT_EQ(first->ClaimIndex(), claimIndex);
    EXPECT_EQ(first->AllowedActual(), qv::Currency::fromCents(9000));
    EXPECT_EQ(first->DeductionAmount(), qv::Currency::fromCents(100));
    EXPECT_EQ(first->MODS(), "2559");
    EXPECT_EQ(first->COINS(), qv::Currency::fromCents(200));
    EXPECT_EQ(first->LocationNumber(), "LOC");
    EXPECT_EQ(first->ServicePeriodStart(), date(2023, 1, 5));
    EXPECT_EQ(first->ServicePeriodEnd(), date(2023, 1, 6, 12, 30));
    const auto adjustments = first->clsServiceLineAdjCol();
    ASSERT_EQ(adjustments->Count(), 2);
    EXPECT_EQ(adjustments->Item(1)->AdjustmentGroupCode(), "CO");
    EXPECT_EQ(adjustments->Item(1)->AdjustmentReasonCode(), "45");
    EXPECT_EQ(adjustments->Item(1)->AdjustmentAmount(), qv::Currency::fromCents(1000));
    // Compares pointers, so the key must lead to the adjustment at position 2 itself and not to an
    // equal copy.
    EXPECT_EQ(adjustments->Item("ADJ-B"), adjustments->Item(2));
    EXPECT_EQ(adjustments->Item(2)->AdjustmentAmount(), qv::Currency::fromCents(-100));
    EXPECT_EQ(adjustments->Item(2)->AdjustmentQuantity(), 3.25);
    EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBNOS(), "2");
    EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBREM(), "N130");
    const auto references = first->clsServiceLineReferenceCol();
    ASSERT_EQ(references->Count(), 1);
    EXPECT_EQ(references->Item(1)->RefIDQualifier(), "6R");
    EXPECT_EQ(references->Item(1)->RefIDNumber(), "LINE-" + std::to_string(claimIndex));
    const auto second = lines->Item(2);
    EXPECT_EQ(second->CompositeProcedureCode(), "85025");
    EXPECT_EQ(second->UnitsOfServicePaidCount(), 4294967296.0);
    EXPECT_EQ(second->OriginalUnitsOfServiceCount(), 4294967295.0);
    // No service dates were given for this line, and an unset one reads as the zero date.
    EXPECT_EQ(second->ServicePeriodStart(), ediscope::model::zeroDate());
    EXPECT_EQ(second->clsServiceLineAdjCol()->Count(), 0);
    // The third line was never asked for its references, and still gives an empty collection that
    // can be counted, not a null pointer.
    EXPECT_EQ(lines->Item(3)->clsServiceLineReferenceCol()->Count(), 0);
}

// Adds claims 1 to count, each with its lines, holding none of them afterwards.
void fill(clsClaimPaymentCol& claims, int count) {
    // The pointer Add returns is a temporary that lives until the end of the full statement. The
    // claim is thus held while addLines fills it and let go right after, which leaves it free to
    // be packed.
    for (int n = 1; n <= count; ++n) addLines(*claims.Add(everyMember(n), std::to_string(n)), n);
}

// Follows claim 1 with a weak pointer to show that its object really went away, then compares all
// four claims with what was written.
TEST(PackedClaims, AClaimNobodyHoldsComesBackWithEveryMemberAndItsTree) {
    clsClaimPaymentCol claims;
    std::weak_ptr<clsClaimPayment> added = claims.Add(everyMember(1), "1");
    // lock must give a live object here, because the result is dereferenced at once. It does as
    // long as the newest claim stays unpacked in the list, so this has to run before further
    // claims are added.
    addLines(*added.lock(), 1);
    for (int n = 2; n <= 4; ++n) addLines(*claims.Add(everyMember(n), std::to_string(n)), n);
    EXPECT_TRUE(added.expired()) << "the claim is packed once later claims came";
    ASSERT_EQ(claims.Count(), 4);
    int n = 0;
    for (const auto& claim : claims) {
        ++n;
        SCOPED_TRACE(n);
        expectEveryMember(*claim, n);
        expectLines(*claim, n);
    }
    // ClaimFID is "1" followed by the claim's number, so the key "3" leads to "13".
    EXPECT_EQ(claims.Item("3")->ClaimFID(), "13");
}

// Mixes the states a claim can be in: 1, 3 and 4 are held by nobody, 2 is held after it came back,
// and 5 is new, held and without lines.
TEST(PackedClaims, ReadingEachSeesPackedHeldAndLiveClaimsInOrder) {
    clsClaimPaymentCol claims;
    fill(claims, 4);
    const auto held = claims.Item(2);
    const auto withoutLines = claims.Add(everyMember(5), "5");
    int n = 0;
    claims.ReadEach([&](const clsClaimPayment& claim) {
        ++n;
        SCOPED_TRACE(n);
        expectEveryMember(claim, n);
        // For a held claim the callback must get the very object the holder has, otherwise a write
        // made through the pointer could be missed by the walk.
        if (n == 2) {
            EXPECT_EQ(&claim, held.get());
        }
        if (n == 5) {
            EXPECT_EQ(&claim, withoutLines.get());
            // A claim that never got a line counts zero lines, also when read through a const
            // reference.
            EXPECT_EQ(claim.clsServiceLinePaymentCol()->Count(), 0);
        } else {
            expectLines(claim, n);
        }
    });
    // The checks inside the callback run only if it is called, so this catches a walk that stops
    // early or skips a claim.
    EXPECT_EQ(n, 5);
    // What a read made of a packed claim was a copy: the list's own record comes back the same.
    expectLines(*claims.Item(3), 3);
}

// None of the pointers is kept, so each change must be stored in the list before the next
// statement asks for the claim again.
TEST(PackedClaims, WritesThroughARecordThatCameBackAreKept) {
    clsClaimPaymentCol claims;
    fill(claims, 5);
    claims.Item(1)->MOARemarkCode1("CHANGED");
    // Writes four levels down, through claim, lines, line and adjustments, where the changed
    // object is far from the record the list itself gave out.
    claims.Item(1)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol()->Item(1)->AdjustmentSUBREM("M1");
    claims.Item(2)->clsServiceLinePaymentCol()->Add({.CompositeProcedureCode = "NEW"});
    EXPECT_EQ(claims.Item(1)->MOARemarkCode1(), "CHANGED");
    EXPECT_EQ(claims.Item(1)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol()->Item(1)->AdjustmentSUBREM(),
              "M1");
    // addLines made three lines, so the added one is the fourth.
    EXPECT_EQ(claims.Item(2)->clsServiceLinePaymentCol()->Count(), 4);
    EXPECT_EQ(claims.Item(2)->clsServiceLinePaymentCol()->Item(4)->CompositeProcedureCode(), "NEW");
}

// As long as held exists, reads by key, by position and through NewEnum must give this same
// object. A second copy would split later writes between two records.
TEST(PackedClaims, AHeldRecordIsTheOneEveryReadReturns) {
    clsClaimPaymentCol claims;
    fill(claims, 4);
    const auto held = claims.Item(2);
    EXPECT_EQ(claims.Item("2"), held);
    // NewEnum gives a plain vector counted from 0, so index 1 is the claim at position 2.
    EXPECT_EQ(claims.NewEnum()[1], held);
    held->Transfer("T2");
    EXPECT_EQ(claims.Item(2)->Transfer(), "T2");
}

TEST(PackedClaims, AHeldLineKeepsItsClaimWhole) {
    clsClaimPaymentCol claims;
    fill(claims, 2);
    // Only the line is kept; the pointers to the claim and its collection are gone after this
    // statement. The collection has to notice that part of the claim is in use although the claim
    // itself is not.
    auto line = claims.Item(1)->clsServiceLinePaymentCol()->Item(2);
    // The same one level deeper: for claim 2 a list of adjustments is held, but neither its line
    // nor its claim.
    const auto adjustments = claims.Item(2)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol();
    // Puts four claims behind the first two, enough to get them packed if nothing below them were
    // held.
    for (int n = 3; n <= 6; ++n) addLines(*claims.Add(everyMember(n), std::to_string(n)), n);
    // The analysis may write into its current line after the next CLP.
    line->ServicePeriodEnd(date(2024, 2, 29));
    adjustments->Add("OA", "23", qv::Currency::fromCents(5), 0, "", "");
    // Pointer equality shows that the line was not rebuilt from a packed copy, in which case the
    // date written above would be in an object the claim no longer has.
    EXPECT_EQ(claims.Item(1)->clsServiceLinePaymentCol()->Item(2), line);
    EXPECT_EQ(claims.Item(1)->clsServiceLinePaymentCol()->Item(2)->ServicePeriodEnd(), date(2024, 2, 29));
    EXPECT_EQ(claims.Item(2)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol(), adjustments);
    // With the line let go, claim 1 is free to be packed as more claims arrive, and the date
    // written through the line has to be part of what is kept.
    line.reset();
    for (int n = 7; n <= 8; ++n) addLines(*claims.Add(everyMember(n), std::to_string(n)), n);
    EXPECT_EQ(claims.Item(1)->clsServiceLinePaymentCol()->Item(2)->ServicePeriodEnd(), date(2024, 2, 29));
    // Two adjustments came from addLines and the third through the held pointer.
    EXPECT_EQ(claims.Item(2)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol()->Count(), 3);
}

// Claim 1 as the analysis drafts it: two lines, the first with two adjustments and a reference,
// the second with a list of adjustments that was read and left empty.
void draftFirstClaim(ediscope::model::ClaimPaymentDraft& draft) {
    // Begin starts a new claim in the draft, so it comes before the interest and the lines.
    draft.Begin(everyMember(1));
    draft.Claim().ClaimInterestAmount(qv::Currency::fromCents(322));
    // A reference to the line inside the draft. It is used only until the next AddLine; keep it
    // that way, since adding a line may move the earlier ones.
    auto& first = draft.AddLine({.CompositeProcedureCode = "99213",
                                 .LineItemChargeAmount = qv::Currency::fromCents(10000),
                                 .UnitsOfServicePaidCount = 1.5,
                                 .ClaimIndex = 1,
                                 .ServicePeriodEnd = date(2023, 1, 6, 12, 30)});
    first.AddAdjustment(clsServiceLineAdjCol::Make("CO", "45", qv::Currency::fromCents(1000), 0, "2", ""));
    first.AddAdjustment(clsServiceLineAdjCol::Make("PR", "1", qv::Currency::fromCents(-100), 3.25, "2", ""));
    // Written after the adjustment was added, because the remark arrives later than the adjustment
    // it belongs to. The list must therefore be writable in place.
    first.Adjustments().back().AdjustmentSUBREM("N130");
    first.AddReference(clsServiceLineReferenceCol::Make("6R", "LINE-1"));
    // Calling Adjustments without adding anything marks the line as having a list, though an empty
    // one. References is not called, so the line stays without that list, and the unpacking test
    // tells the two apart.
    draft.AddLine({.CompositeProcedureCode = "85025", .ClaimIndex = 1}).Adjustments();
}

// The analysis fills a draft in room it keeps from claim to claim; packed, each comes back as the
// record it stands for, and nothing of one claim stays in the next.
TEST(PackedClaims, ADraftComesBackAsTheRecordItStandsFor) {
    // Packs two claims from one draft, claim 1 with lines and interest and claim 2 with neither,
    // so leftovers of the first would show in the second.
    clsClaimPaymentCol claims;
    ediscope::model::ClaimPaymentDraft draft;
    draftFirstClaim(draft);
    // The packed form is a value of its own: another thread unpacks it while the list goes on.
    ediscope::model::PackedClaimPayment handed = claims.AddPacked(draft, "1");
    std::unique_ptr<clsClaimPayment> unpacked;
    // The thread works on handed and unpacked by reference, so neither may be touched or destroyed
    // before the join. Put no ASSERT in between: it would leave the test with the thread still
    // joinable, and the destructor of std::thread then ends the program.
    std::thread reader([&] { unpacked = handed.Unpack(); });
    // Overwrites the draft while the other thread may still be unpacking, which works only because
    // handed refers to nothing inside the draft.
    draft.Begin(everyMember(2));
    claims.AddPacked(draft, "2");
    // Waits for the result, and only from here on may the test read unpacked.
    reader.join();
    // Key "2" is taken. The count below stays at 2, so the refused claim was not stored.
    EXPECT_THROW(claims.AddPacked(draft, "2"), std::invalid_argument);
    ASSERT_EQ(claims.Count(), 2);

    const auto one = claims.Item("1");
    // Holds both copies to the same checks: the record the list rebuilt and the one the other
    // thread unpacked from the value it was given.
    for (const clsClaimPayment* claim : {one.get(), unpacked.get()}) {
        expectEveryMember(*claim, 1);
        EXPECT_EQ(claim->ClaimInterestAmount(), qv::Currency::fromCents(322));
        const auto lines = claim->clsServiceLinePaymentCol();
        ASSERT_EQ(lines->Count(), 2);
        const auto line = lines->Item(1);
        EXPECT_EQ(line->CompositeProcedureCode(), "99213");
        EXPECT_EQ(line->LineItemChargeAmount(), qv::Currency::fromCents(10000));
        EXPECT_EQ(line->UnitsOfServicePaidCount(), 1.5);
        EXPECT_EQ(line->ServicePeriodEnd(), date(2023, 1, 6, 12, 30));
        const auto adjustments = line->clsServiceLineAdjCol();
        ASSERT_EQ(adjustments->Count(), 2);
        EXPECT_EQ(adjustments->Item(1)->AdjustmentReasonCode(), "45");
        EXPECT_EQ(adjustments->Item(2)->AdjustmentQuantity(), 3.25);
        EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBNOS(), "2");
        EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBREM(), "N130");
        ASSERT_EQ(line->clsServiceLineReferenceCol()->Count(), 1);
        EXPECT_EQ(line->clsServiceLineReferenceCol()->Item(1)->RefIDNumber(), "LINE-1");
        EXPECT_EQ(lines->Item(2)->CompositeProcedureCode(), "85025");
        EXPECT_EQ(lines->Item(2)->clsServiceLineAdjCol()->Count(), 0);
    }
    const auto two = claims.Item("2");
    expectEveryMember(*two, 2);
    EXPECT_EQ(two->ClaimInterestAmount(), qv::Currency()) << "the claim before set it, not this one";
    EXPECT_EQ(two->clsServiceLinePaymentCol()->Count(), 0);
}

// The staging writer unpacks claim after claim into one draft of its own: each comes back whole,
// and nothing of a longer claim before it stays in a shorter one.
TEST(PackedClaims, ClaimsUnpackIntoOneDraftInTurn) {
    // Keeps both packed claims as values, so they can be unpacked in any order and more than once
    // without asking the list.
    clsClaimPaymentCol claims;
    ediscope::model::ClaimPaymentDraft draft;
    draftFirstClaim(draft);
    const ediscope::model::PackedClaimPayment one = claims.AddPacked(draft, "1");
    draft.Begin(everyMember(2));
    const ediscope::model::PackedClaimPayment two = claims.AddPacked(draft, "2");

    ediscope::model::ClaimPaymentDraft unpacked;
    // Captures the draft by reference and so checks what it holds at the time of each call. A
    // failed ASSERT inside leaves only the lambda.
    const auto expectFirstClaim = [&unpacked] {
        expectEveryMember(unpacked.Claim(), 1);
        EXPECT_EQ(unpacked.Claim().ClaimInterestAmount(), qv::Currency::fromCents(322));
        ASSERT_EQ(unpacked.Lines().size(), 2u);
        const ediscope::model::ClaimPaymentDraft::Line& line = unpacked.Lines()[0];
        EXPECT_EQ(line.values.CompositeProcedureCode(), "99213");
        EXPECT_EQ(line.values.LineItemChargeAmount(), qv::Currency::fromCents(10000));
        EXPECT_EQ(line.values.UnitsOfServicePaidCount(), 1.5);
        EXPECT_EQ(line.values.ServicePeriodEnd(), date(2023, 1, 6, 12, 30));
        ASSERT_EQ(line.adjustments.size(), 2u);
        EXPECT_EQ(line.adjustments[0].AdjustmentReasonCode(), "45");
        EXPECT_EQ(line.adjustments[1].AdjustmentAmount(), qv::Currency::fromCents(-100));
        EXPECT_EQ(line.adjustments[1].AdjustmentQuantity(), 3.25);
        EXPECT_EQ(line.adjustments[1].AdjustmentSUBNOS(), "2");
        EXPECT_EQ(line.adjustments[1].AdjustmentSUBREM(), "N130");
        ASSERT_EQ(line.references.size(), 1u);
        EXPECT_EQ(line.references[0].RefIDNumber(), "LINE-1");
        const ediscope::model::ClaimPaymentDraft::Line& second = unpacked.Lines()[1];
        EXPECT_EQ(second.values.CompositeProcedureCode(), "85025");
        // An empty list that exists is told apart from a list that was never made: this line has
        // the first for adjustments and the second for references.
        EXPECT_TRUE(second.hasAdjustments);
        EXPECT_TRUE(second.adjustments.empty());
        EXPECT_FALSE(second.hasReferences);
    };
    // The order goes from long to short and back to long. The short claim shows that old lines are
    // gone, and the second round that the room they left can be filled again.
    one.UnpackInto(unpacked);
    expectFirstClaim();
    two.UnpackInto(unpacked);
    expectEveryMember(unpacked.Claim(), 2);
    EXPECT_EQ(unpacked.Claim().ClaimInterestAmount(), qv::Currency()) << "the claim before set it, not this one";
    // Checks the flag as well as the list, since an emptied list alone would not show that the
    // claim has no line collection.
    EXPECT_FALSE(unpacked.HasLines());
    EXPECT_TRUE(unpacked.Lines().empty());
    one.UnpackInto(unpacked);
    expectFirstClaim();
}

TEST(PackedClaims, RecordsOutliveTheirRemovalAndTheCollection) {
    // Both pointers are declared outside the inner block so that they outlive the collection,
    // which is destroyed at the block's end.
    std::shared_ptr<clsClaimPayment> removed;
    std::shared_ptr<clsClaimPayment> survivor;
    {
        clsClaimPaymentCol claims;
        fill(claims, 4);
        removed = claims.Item(1);
        survivor = claims.Item("3");
        // Takes claim 1 away, leaving 2, 3 and 4. Removing key "3" next leaves 2 and 4, so
        // position 1 then holds the claim with ClaimFID "12".
        claims.Remove(1);
        claims.Remove("3");
        EXPECT_EQ(claims.Count(), 2);
        EXPECT_THROW(claims.Item("3"), std::out_of_range);
        // The removed record is still an ordinary object that can be written. The check after it
        // makes sure the write went nowhere near the claim now at position 1.
        removed->Transfer("after removal");
        EXPECT_EQ(claims.Item(1)->ClaimFID(), "12");
    }
    // The collection is gone by now, so all of the claim and its lines must be owned by the record
    // itself.
    expectEveryMember(*survivor, 3);
    expectLines(*survivor, 3);
    EXPECT_EQ(removed->Transfer(), "after removal");
}

// Empties a list in which 49 claims are held by nobody and one, number 10, is held by the test.
TEST(PackedClaims, EmptyingFromTheFrontLeavesNothingBehind) {
    clsClaimPaymentCol claims;
    fill(claims, 50);
    const auto held = claims.Item(10);
    for (std::int32_t n = claims.Count(); n > 0; --n) claims.Remove(1);
    EXPECT_EQ(claims.Count(), 0);
    // A count of 1 means that the test is the only owner, so the collection kept no pointer to a
    // claim it had removed.
    EXPECT_EQ(held.use_count(), 1);
    // Uses keys "1" to "3" again, which would throw if the removals had left their entries behind.
    fill(claims, 3);
    EXPECT_EQ(claims.Item("1")->ClaimFID(), "11");
    // Filling the list again must not reach into the held record, which still has the values of
    // claim 10.
    expectEveryMember(*held, 10);
}

}  // namespace
