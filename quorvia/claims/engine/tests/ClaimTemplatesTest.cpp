// Claim templates: saved from the page, applied to a new claim and saved again unchanged; the
// patient's previous claim as a template; the questions before diagnoses and providers are
// overwritten; the library's overwrite and delete as one transaction each.
#include "quorvia/claims/engine/tests/ClaimEntryFixture.h"

#include "quorvia/db/LineGuid.h"

#include <gtest/gtest.h>

namespace claimstest {
namespace {

using namespace claims;
using qv::MessageAnswer;

// The name holds both kinds of quotation mark, so each statement and message that carries it has
// to keep them intact.
const std::string Name = "O'Brien 5\" knee";

// Every stored column of the template's lines except the keys, one text per line.
constexpr const char* StoredLines =
    R"(SELECT group_concat(quote("CPT") || quote("ProductCode") || quote("Place") || quote("Type") || quote("EMG") || )"
    R"(quote("Modifier") || quote("Diagnosis") || quote("Charges") || quote("AmountPaid") || quote("fDays") || )"
    R"(quote("EPSDT") || quote("COB") || quote("ReservedLarge") || quote("PrintLineItem") || quote("AttachCMN") || )"
    R"(quote("AllowedAmount") || quote("PurSvcProvNPI") || quote("TextCol1") || quote("CurrencyCol3") || )"
    R"(quote("ResponsibleParty") || quote("LineItemDesc") || quote("RespChangeDate") || quote("CoPayAmountDue"), '|') )"
    R"(FROM "Billing Item Library Table")";
// The literals are joined without separators. In the head compared below, NULL730 is an empty
// fourth diagnosis, rendering provider 7, facility 3 and no ordering provider.
constexpr const char* StoredHead =
    R"(SELECT quote("ClaimLibraryName") || quote("Diagnosis1") || quote("Diagnosis2") || quote("Diagnosis4") || )"
    R"(quote("RenderingPhyFID") || quote("FacilityClaimFID") || quote("OrderingPhyFID") FROM "Claim Form Library Table")";

// Adds a filled page and a fresh start on a new claim to the entry fixture. Tests save a template
// from the first and apply it to the second.
class ClaimTemplatesTest : public ClaimEntryTest {
protected:
    // Two lines as a user makes them, with values that must come back exactly.
    void fillPage() {
        entry->fields.text[ids::Diagnosis1] = "M25.561";
        entry->fields.text[ids::Diagnosis2] = "O'B \"5\"";
        entry->fields.provider[ids::Rendering] = 7;
        entry->fields.provider[ids::Facility] = 3;
        entry->AddServiceLine("3/1/2024", false);
        entry->AddServiceLine("3/1/2024", false);
        // These fill fourteen neighbouring columns from ColPlace on, so their order must follow
        // the column order. The cell 97110/X1 holds two values, which are stored apart as CPT
        // 97110 and ProductCode X1.
        const char* first[] = {"11", "1", "97110/X1", "GP", "1", "$25.00", "$0.00", "2.5", "", "Y", "", "", "-1", "0"};
        for (int k = 0; k < 14; ++k) entry->lines.setCell(0, ColPlace + k, first[k]);
        entry->lines.setOther(0, OtherAllowed, "$20.00");
        entry->lines.setOther(0, 6, "1234567890");
        entry->lines.setOther(0, 7, "O'Brien");
        entry->lines.setOther(0, OtherContractAdj, "$5.00");
        entry->lines.setOther(0, OtherResponsible, "1");
        // A tab and a line break could be taken for the end of a cell or a line, so this value
        // shows whether the template keeps its columns apart.
        entry->lines.setOther(0, OtherDescription, "knee\tleft\nside");
        entry->lines.setOther(0, 29, "3/2/2024");
        entry->lines.setCell(1, ColCode, "97112");
        entry->lines.setCell(1, ColCharge, "$10.00");
    }
    void newClaim() {
        entry->ResetForNewClaim();
        // The id -1 loads the patient without an existing claim. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        ASSERT_TRUE(entry->LoadClaim(Patient, -1, true));
    }
};

// The stored head and lines are read once after the first save and serve as the reference.
// Applying the template to a new claim and saving that page under the same name must give the same
// texts, so a value changed on either way shows up.
TEST_F(ClaimTemplatesTest, ATemplateSavedAppliedAndSavedAgainIsUnchanged) {
    options([](DataEntryOptionValues& o) { o.SavePaymentsWithTemplates = true; });
    fillPage();
    ASSERT_TRUE(entry->SaveAsTemplate(Name, true, true));
    ASSERT_EQ(texts().back(), "The claim template called '" + Name + "' has been saved successfully!");
    const std::string head = scalar(StoredHead);
    const std::string stored = scalar(StoredLines);
    EXPECT_EQ(head, "'O''Brien 5\" knee''M25.561''O''B \"5\"'NULL730");
    EXPECT_NE(stored.find("'97110''X1''11''1''Y''GP'"), std::string::npos) << stored;
    EXPECT_NE(stored.find("'knee\tleft\nside''2024-03-02'"), std::string::npos) << stored;

    // A new claim: the chosen template makes its lines on a calendar click.
    newClaim();
    // An empty diagnosis is filled without a question; a different one would ask, and no answer is
    // waiting here.
    entry->fields.text[ids::Diagnosis1].clear();
    entry->templateName = Name;
    // The clicked date replaces the one the template was saved with, and both template lines get
    // it. serviceDates holds one entry for each line, so 4/2/2024 appears twice.
    entry->CalendarDateAdded("4/2/2024", 3, {});
    ASSERT_EQ(entry->lines.lineCount(), 2);
    EXPECT_EQ(cell(0, ColFrom), "4/2/2024");
    EXPECT_EQ(cell(0, ColCode), "97110/X1");
    EXPECT_EQ(other(0, OtherDescription), "knee\tleft\nside") << "a tab or line break inside a value shifts nothing";
    EXPECT_EQ(other(0, 29), "3/2/2024");
    EXPECT_EQ(entry->fields.get(ids::Diagnosis2), "O'B \"5\"");
    EXPECT_EQ(entry->fields.provider[ids::Rendering], 7);
    EXPECT_EQ(entry->serviceDates, (std::vector<std::string>{"4/2/2024", "4/2/2024"}));

    answer(MessageAnswer::Yes);
    ASSERT_TRUE(entry->SaveAsTemplate(Name, true, true));
    // The success message comes last, so the overwrite question is the text before it.
    EXPECT_EQ(texts()[texts().size() - 2],
              "The template already exists.  Are you sure you want to overwrite the current '" + Name + "' with the new data?");
    EXPECT_EQ(scalar(StoredHead), head);
    EXPECT_EQ(scalar(StoredLines), stored);
    EXPECT_EQ(count("Claim Form Library Table"), 1);
}

// The charge "twelve" fails only after the user has agreed to overwrite. By then the old template
// must still be complete, so its removal and the new rows have to succeed or fail together.
TEST_F(ClaimTemplatesTest, AFailedOverwriteKeepsTheOldTemplateAndADeclinedOneWritesNothing) {
    fillPage();
    ASSERT_TRUE(entry->SaveAsTemplate(Name, true, false));
    const std::string stored = scalar(StoredLines);
    entry->lines.setCell(1, ColCharge, "twelve");
    answer(MessageAnswer::Yes);
    entry->SaveAsTemplate(Name, true, false);
    EXPECT_EQ(texts().back(), "Save Billing Item Template: Charge (line 2) 'twelve' is not an amount of money.");
    EXPECT_EQ(scalar(StoredLines), stored);
    EXPECT_EQ(count("Claim Form Library Table"), 1);
    // The bad charge is still on the page, but No ends the call before the lines are saved.
    answer(MessageAnswer::No);
    EXPECT_FALSE(entry->SaveAsTemplate(Name, true, false));
    EXPECT_EQ(scalar(StoredLines), stored);
    EXPECT_EQ(scalar(R"(SELECT "RenderingPhyFID" || "FacilityClaimFID" FROM "Claim Form Library Table")"), "00")
        << "providers not saved are 0";
}

TEST_F(ClaimTemplatesTest, DeleteAsksAndRemovesTheTemplateWithItsLines) {
    fillPage();
    ASSERT_TRUE(entry->SaveAsTemplate(Name, false, false));
    // These two names are fixed choices in the template list and not entries of the library, so
    // deleting them is refused.
    for (const char* fixed : {ClaimEntry::UseDefaultValues, UsePreviousClaim}) {
        entry->templateName = fixed;
        EXPECT_FALSE(entry->DeleteTemplate());
    }
    entry->templateName = Name;
    answer(MessageAnswer::No);
    EXPECT_FALSE(entry->DeleteTemplate());
    EXPECT_EQ(count("Billing Item Library Table"), 2);
    answer(MessageAnswer::Yes);
    // The head and both of its lines go together; a line left behind would have no template.
    EXPECT_TRUE(entry->DeleteTemplate());
    EXPECT_EQ(texts().back(), "Are you sure you want to delete '" + Name + "'?");
    EXPECT_EQ(count("Billing Item Library Table"), 0);
    EXPECT_EQ(count("Claim Form Library Table"), 0);
    EXPECT_FALSE(entry->BuildTemplate(Name)) << "a name not in the library gives no template";
}

// A copied claim keeps its codes, charges and contract adjustment but not the patient's payment.
// The adjustment of $15.00 is therefore the only amount applied on the new line, where the first
// claim also had $3.00 paid by the patient.
TEST_F(ClaimTemplatesTest, PreviousClaimIsCopiedWithoutPaymentsAndItsAdjustmentFollowsTheNewLine) {
    options([](DataEntryOptionValues& o) { o.SavePaymentsWithTemplates = false; });
    entry->AddServiceLine("3/1/2024", false);
    entry->lines.setCell(0, ColCode, "97110");
    entry->lines.setCell(0, ColEmg, "Y");
    entry->lines.setCell(0, ColCharge, "$40.00");
    entry->lines.setOther(0, OtherContractAdj, "$15.00");
    entry->lines.setOther(0, OtherPatientPayment, "$3.00");
    entry->lines.setOther(0, 7, "3/1/2024");
    ASSERT_TRUE(entry->Save().saved);
    const long first = entry->claimId;

    newClaim();
    entry->templateName = UsePreviousClaim;
    entry->CalendarDateAdded("5/6/2024", 3, {});
    ASSERT_EQ(entry->lines.lineCount(), 1);
    EXPECT_EQ(cell(0, ColEmg), "Y") << "the claim's EMG stays in its own column";
    EXPECT_EQ(cell(0, ColApplied), "$15.00");
    EXPECT_EQ(other(0, OtherPatientPayment), "$0.00");
    EXPECT_EQ(other(0, 7), "");
    EXPECT_EQ(other(0, OtherResponsible), "1") << "the patient has a primary payer";
    // The line id 0 keeps the copy from pointing at the first claim's stored line; it gets a row
    // of its own on saving.
    EXPECT_EQ(cell(0, ColLineId), "0");
    ASSERT_EQ(entry->payments.size(), 1u);
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_NE(entry->claimId, first);
    // The join goes through the billing item to the new claim, so the adjustment must hang on the
    // new line. 150000 is $15.00 in ten-thousandths.
    EXPECT_EQ(scalar(R"(SELECT p."PaymentClass" || '/' || p."PaymentAmount" FROM "Billing Item Payments Table" AS p )"
                     R"(JOIN "Billing Item Table" AS b ON b."BillingItemID" = p."BillingItemFID" WHERE b."ClaimID" = )" +
                     std::to_string(entry->claimId)),
              "Contract Adj/150000");
}

// What the page holds before the template is applied, the answers the user gives, and what the
// page must hold afterwards.
struct HeaderCase {
    const char* pageDiagnosis;
    long pageRendering;
    std::vector<MessageAnswer> answers;
    const char* diagnosisAfter;
    long renderingAfter;
};

class TemplateHeaders : public ClaimTemplatesTest, public ::testing::WithParamInterface<HeaderCase> {};

// The template holds M25.561 and provider 7. The number of answers is also the number of questions
// expected, so a question too many fails the test as surely as one too few.
TEST_P(TemplateHeaders, OverwriteOnlyAfterYesWhenThePageHoldsOthers) {
    fillPage();
    ASSERT_TRUE(entry->SaveAsTemplate(Name, true, true));
    const std::size_t before = texts().size();
    newClaim();
    entry->fields.text[ids::Diagnosis1] = GetParam().pageDiagnosis;
    entry->fields.provider[ids::Rendering] = GetParam().pageRendering;
    for (MessageAnswer a : GetParam().answers) answer(a);
    const std::optional<ClaimTemplate> chosen = entry->BuildTemplate(Name);
    ASSERT_TRUE(chosen);
    // An unreadable date does not stop the template: the line is added, only with its date left
    // empty.
    entry->AddTemplate(*chosen, "not a date", false);
    EXPECT_EQ(texts().size() - before, GetParam().answers.size());
    EXPECT_EQ(entry->fields.get(ids::Diagnosis1), GetParam().diagnosisAfter);
    EXPECT_EQ(entry->fields.provider[ids::Rendering], GetParam().renderingAfter);
    EXPECT_EQ(cell(0, ColFrom), "") << "a date that does not parse gives empty dates";
}

// An empty value is filled and an equal one left, both without asking. Z00 and provider 9 differ
// from the template, which gives one question for the diagnoses and one for the providers.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateHeaders,
                         ::testing::Values(HeaderCase{"", 0, {}, "M25.561", 7},
                                           HeaderCase{"M25.561", 7, {}, "M25.561", 7},
                                           HeaderCase{"Z00", 9, {MessageAnswer::No, MessageAnswer::No}, "Z00", 9},
                                           HeaderCase{"Z00", 9, {MessageAnswer::Yes, MessageAnswer::Yes}, "M25.561", 7}));

}  // namespace
}  // namespace claimstest
