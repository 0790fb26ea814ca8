// The two record trees as the analysis builds them and its readers walk them: ownership from
// the top down, so that dropping a tree releases what no reader still holds.
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One 835 claim with two service lines, the first with an adjustment and a reference.
std::shared_ptr<clsClaimPayment> addClaim(clsClaimPaymentCol& claims, const std::string& fid) {
    // The key is the next position as text: "1" for the first claim, "2" for the second. Keys stay
    // distinct while claims are only added, or when the collection is emptied before adding again.
    // Removing the first of two would make the next key "2" once more.
    const std::string key = std::to_string(claims.Count() + 1);
    auto claim = claims.Add({.ClaimFID = fid, .ClaimPaymentAmount = qv::Currency::fromCents(8000)}, key);
    auto lines = claim->clsServiceLinePaymentCol();
    // ClaimIndex repeats the number in the claim's key, which lets a line be matched to its claim:
    // the lines of claim "2" carry 2.
    auto line = lines->Add({.CompositeProcedureCode = "99213", .ClaimIndex = std::stoi(key)});
    line->clsServiceLineAdjCol()->Add("CO", "45", qv::Currency::fromCents(2000), 1, "", "");
    line->clsServiceLineReferenceCol()->Add("6R", "LINE-1", "");
    lines->Add({.CompositeProcedureCode = "85025", .ClaimIndex = std::stoi(key)});
    return claim;
}

TEST(ModelTree, ClaimsOfANewAnalysisReplaceThoseOfTheLastOne) {
    clsClaimPaymentCol claims;
    addClaim(claims, "101");
    // The claim and collection pointers in this chain are temporaries, gone at the end of the
    // statement. After that the line is owned through the claims collection alone, and the
    // weak_ptr can show when it is released.
    std::weak_ptr<clsServiceLinePayment> oldLine =
        addClaim(claims, "102")->clsServiceLinePaymentCol()->Item(1);
    // A text argument looks up by key and a number by position, counted from 1. This takes a share
    // in claim 101 before the collection is emptied.
    const auto heldByReader = claims.Item("1");

    // A new 835 analysis empties the program-wide collection from the front.
    for (std::int32_t n = claims.Count(); n > 0; --n) claims.Remove(1);
    addClaim(claims, "201");

    ASSERT_EQ(claims.Count(), 1);
    EXPECT_EQ(claims.Item(1)->ClaimFID(), "201");
    EXPECT_EQ(claims.Item("1")->ClaimFID(), "201");  // the counter's key is free again
    EXPECT_TRUE(oldLine.expired());                  // released with its claim
    // A claim a reader still holds keeps its service lines and their adjustments.
    const auto lines = heldByReader->clsServiceLinePaymentCol();
    // The count is asserted first, so the test stops here rather than going on to read an item
    // that is not there.
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Item(1)->clsServiceLineAdjCol()->Item(1)->AdjustmentReasonCode(), "45");
}

TEST(ModelTree, TheStagingWalkVisitsLinesThenReferencesAndAdjustmentsInFileOrder) {
    clsClaimPaymentCol claims;
    addClaim(claims, "101");
    addClaim(claims, "102");
    std::vector<std::string> visited;
    for (const auto& claim : claims) {
        // The loop runs over a collection reached through a temporary shared_ptr. The claim's own
        // share keeps it alive, so the claim's collection must not be replaced inside the loop.
        for (const auto& line : *claim->clsServiceLinePaymentCol()) {
            visited.push_back(claim->ClaimFID() + ":" + line->CompositeProcedureCode() + "#" +
                              std::to_string(line->ClaimIndex()));
            // References are listed before adjustments although addClaim adds them the other way
            // round: that order comes from the walk, while the order within a collection comes
            // from adding.
            for (const auto& reference : *line->clsServiceLineReferenceCol())
                visited.push_back(reference->RefIDQualifier() + " " + reference->RefIDNumber());
            for (const auto& adjustment : *line->clsServiceLineAdjCol())
                visited.push_back(adjustment->AdjustmentGroupCode() + adjustment->AdjustmentReasonCode() +
                                  " " + adjustment->AdjustmentAmount().toText());
        }
    }
    // For claim 101 the first line gives its own entry, then its reference, then its adjustment of
    // 2000 cents, shown as 20.0000. The second line has neither, so its entry is followed directly
    // by claim 102, whose lines end in #2.
    const std::vector<std::string> expected{
        "101:99213#1", "6R LINE-1", "CO45 20.0000", "101:85025#1",
        "102:99213#2", "6R LINE-1", "CO45 20.0000", "102:85025#2"};
    EXPECT_EQ(visited, expected);
}

TEST(ModelTree, A278TreeIsWalkedLevelByLevelInTheOrderOfAdding) {
    cls278 root;
    auto organization = root.cls278_2000A_Col()->Add({.NM103_OrganizationName = "UMO"});
    auto requester = organization->cls278_2000B_Col()->Add();
    for (const char* id : {"SUB1", "SUB2"}) {
        auto subscriber = requester->cls278_2000C_Col()->Add();
        // The identifier is set after Add has returned. The walk finds it because the returned
        // pointer and the collection share one record.
        subscriber->NM109_SubscriberIdentificationCode(id);
        auto provider = subscriber->cls278_2000E_Col()->Add();
        provider->NM103_ServiceProviderNameLast(std::string("DOC-") + id);
        provider->cls278_2000F_Col()->Add({.HCR02_CertificationNumber = std::string("CERT-") + id});
    }

    std::vector<std::string> rows;
    // A row is written at the innermost level only, so a branch without a certification would
    // leave no trace in rows.
    for (const auto& org : *root.cls278_2000A_Col())
        for (const auto& req : *org->cls278_2000B_Col())
            for (const auto& sub : *req->cls278_2000C_Col())
                for (const auto& prov : *sub->cls278_2000E_Col())
                    for (const auto& cert : *prov->cls278_2000F_Col())
                        rows.push_back(org->NM103_OrganizationName() + "/" +
                                       sub->NM109_SubscriberIdentificationCode() + "/" +
                                       prov->NM103_ServiceProviderNameLast() + "/" +
                                       cert->HCR02_CertificationNumber());
    // Both subscribers hang under the one organization and requester, so UMO appears in both rows,
    // and SUB1 comes first because it was added first.
    const std::vector<std::string> expected{"UMO/SUB1/DOC-SUB1/CERT-SUB1",
                                            "UMO/SUB2/DOC-SUB2/CERT-SUB2"};
    EXPECT_EQ(rows, expected);
}

TEST(ModelTree, ARecordHeldByAReaderOutlivesItsReplacedRoot) {
    auto root = std::make_shared<cls278>();
    // Nothing but the subscriber is kept from this chain; the records and collections above it
    // remain owned by root.
    auto subscriber =
        root->cls278_2000A_Col()->Add()->cls278_2000B_Col()->Add()->cls278_2000C_Col()->Add();
    subscriber->NM103_SubscriberLastName("DOE");
    subscriber->cls278_2000E_Col()->Add()->NM109_ServiceProviderIdentificationCode("1234567890");
    std::weak_ptr<cls278_2000A_Col> organizations = root->cls278_2000A_Col();

    // The assignment drops the last share in the old root, which releases the levels above the
    // subscriber. The subscriber stays because this test holds it, and it in turn owns its service
    // providers.
    root = std::make_shared<cls278>();  // the next 278 analysis

    EXPECT_TRUE(organizations.expired());
    // The new root makes its own empty collection on this first read and takes over nothing from
    // the old tree.
    EXPECT_EQ(root->cls278_2000A_Col()->Count(), 0);
    EXPECT_EQ(subscriber->NM103_SubscriberLastName(), "DOE");
    ASSERT_EQ(subscriber->cls278_2000E_Col()->Count(), 1);
    EXPECT_EQ(subscriber->cls278_2000E_Col()->Item(1)->NM109_ServiceProviderIdentificationCode(),
              "1234567890");
}

}  // namespace
