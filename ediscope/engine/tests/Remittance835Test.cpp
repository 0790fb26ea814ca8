// The 835 analysis end to end: report and log line for line, the records it fills, the
// same results whatever line breaks and delimiters the payer used, and the hand-over to staging.
#include "EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace {

using ediscope::testing::expectLinesMatch;
using ediscope::testing::readBytes;
using ediscope::testing::replaced;

// The text form carries four decimals, as in "500.0000", so a comparison also catches differences
// smaller than a cent.
std::string money(qv::Currency amount) { return amount.toText(); }
std::string date(const std::optional<qv::DateValue>& value) { return value ? value->toIsoDate() : "null"; }

// Every record of the claim payment collection as text, for comparing whole analyses.
std::string describeRecords() {
    std::ostringstream out;
    // Reads the collection the engine shares, which holds the latest analysis. A test comparing
    // two runs must take this text before it starts the second one.
    for (const auto& claim : *modAnalyze::ClaimPaymentCollection()) {
        out << "claim " << claim->ClaimFID() << "|" << claim->ClaimSubmitterID() << "|" << claim->ClaimStatusCode() << "|"
            << claim->ClaimStatusCodeDesc() << "|" << money(claim->TotalClaimChargeAmount()) << "|"
            << money(claim->ClaimPaymentAmount()) << "|" << money(claim->PatientResponsibilityAmount()) << "|"
            << claim->ClaimFilingIndicatorCode() << "|" << claim->PayerClaimControlNumber() << "|"
            << claim->FacilityTypeCode() << "|" << claim->ClaimFrequencyCode() << "|"
            << claim->DiagnosisRelatedGroupCode() << "|" << claim->DiagnosisRelatedGroupWeight() << "|"
            << claim->DischargeFraction() << "|" << claim->PatientLastName() << "," << claim->PatientFirstName() << ","
            << claim->PatientMiddleName() << "," << claim->PatientIDCodeQualifier() << "," << claim->PatientIDCode()
            << "|" << claim->RenderingLastName() << "," << claim->RenderingFirstName() << ","
            << claim->RenderingMiddleName() << "," << claim->RenderingIDCodeQualifier() << ","
            << claim->RenderingIDCode() << "|" << claim->PriorAuthNumber() << "|" << claim->ProviderNumber() << "|"
            << claim->PayerName() << "," << claim->PayerID() << "," << claim->PayerAddress1() << ","
            << claim->PayerAddress2() << "," << claim->PayerCityStateZip() << "|" << claim->PayeeName() << ","
            << claim->PayeeID() << "," << claim->PayeeAddress1() << "," << claim->PayeeAddress2() << ","
            << claim->PayeeCityStateZip() << "|" << claim->MOARemarkCode1() << "," << claim->MOARemarkCode2() << ","
            << claim->MOARemarkCode3() << "," << claim->MOARemarkCode4() << "|" << claim->Transfer() << "|"
            << money(claim->ProviderAdjustmentAmount()) << "|" << money(claim->ProviderPaymentTotal()) << "|"
            << claim->PatientControlNumber() << "|" << date(claim->ClaimServiceDatesStart()) << "|"
            << date(claim->ClaimServiceDatesEnd()) << "|" << claim->TraceNumber() << "|"
            << claim->PaymentDate().toIsoDate() << "\n";
        // Service lines are written under their claim, and adjustments and references under their
        // line, so a record attached to the wrong parent changes the text even when its own values
        // are right.
        for (const auto& line : *claim->clsServiceLinePaymentCol()) {
            out << "  line " << line->ClaimIndex() << "|" << line->CompositeProcedureCode() << "|" << line->MODS() << "|"
                << line->OriginalCompositeProcedureCode() << "|" << money(line->LineItemChargeAmount()) << "|"
                << money(line->LineItemProviderPaymentAmount()) << "|"
                << line->NationalUniformBillingCommitteeRevenueCode() << "|" << line->UnitsOfServicePaidCount() << "|"
                << line->OriginalUnitsOfServiceCount() << "|" << money(line->AllowedActual()) << "|"
                << money(line->DeductionAmount()) << "|" << money(line->COINS()) << "|" << line->LocationNumber() << "|"
                << line->ServicePeriodStart().toIsoDate() << "|" << line->ServicePeriodEnd().toIsoDate() << "\n";
            for (const auto& adjustment : *line->clsServiceLineAdjCol()) {
                out << "    adj " << adjustment->AdjustmentGroupCode() << "|" << adjustment->AdjustmentReasonCode() << "|"
                    << money(adjustment->AdjustmentAmount()) << "|" << adjustment->AdjustmentQuantity() << "|"
                    << adjustment->AdjustmentSUBNOS() << "|" << adjustment->AdjustmentSUBREM() << "\n";
            }
            for (const auto& reference : *line->clsServiceLineReferenceCol()) {
                out << "    ref " << reference->RefIDQualifier() << "|" << reference->RefIDNumber() << "\n";
            }
        }
    }
    return out.str();
}

// Holds the path of the file under test, from which the report and log names are derived. A test
// either calls analyzeFixture, which sets path_, or sets path_ itself before it uses report() or
// log().
class Remittance835 : public ediscope::testing::EngineTest {
protected:
    // Analyzes a copy of the fixture at the detail level and returns the result text.
    std::string analyzeFixture(const std::string& name, int detail, const std::string& as = {}) {
        // The detail level is a program-wide option that the analysis reads, so it has to be set
        // before analyzeAlone runs.
        modAnalyze::ProgramOptions().OutputDetailLevel = detail;
        path_ = copyFixture(name, as);
        return analyzeAlone(path_, "ANSI", "");
    }
    std::string report() const { return readBytes(path_ + ".analyzed.txt"); }
    std::string log() const { return readBytes(path_ + ".log.txt"); }
    // Lets a test tell a log that was removed from one that is there but empty.
    bool logExists() const { return std::filesystem::exists(path_ + ".log.txt"); }

    std::string path_;
};

TEST_F(Remittance835, ClaimWithServiceLinesReportsEveryLineAtDetailThree) {
    // For an X12 file the result is the number of the transaction set, not the path of the report
    // as with the other payer formats. Success is therefore "835" throughout these tests.
    EXPECT_EQ(analyzeFixture("835-claim-with-service-lines.x12", 3), "835");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    expectLinesMatch(report(), "835-claim-with-service-lines.x12.analyzed.expected", folder_.path().string());
    EXPECT_FALSE(logExists()) << "an unused log is deleted";
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(modAnalyze::AnalyzedFilePath(), path_);
}

// The report and the log byte for byte as the analysis wrote them before it was made faster: a
// sample with every segment the report shows, unknown codes, amounts of every form, repeated
// claims, and line breaks after and inside segments. Only the folder and the time of the run
// differ from one run to the next.
TEST_F(Remittance835, ReportAndLogKeepEveryByteOfTheirSample) {
    ASSERT_EQ(analyzeFixture("835-report-every-segment.x12", 1), "835");
    // The pattern stops at the carriage return, so the time is masked but the line ending after it
    // is still compared.
    const std::regex analyzedAt("Date and Time Analyzed: [^\r]*");
    EXPECT_EQ(std::regex_replace(report(), analyzedAt, "Date and Time Analyzed: {DATETIME}"),
              replaced(ediscope::testing::fixture("835-report-every-segment.x12.analyzed.expected"), "{DIR}",
                       folder_.path().string()));
    // The log is compared without any replacement, as it holds neither the folder nor the time of
    // the run.
    EXPECT_EQ(log(), ediscope::testing::fixture("835-report-every-segment.x12.log.expected"));
}

TEST_F(Remittance835, ClaimWithServiceLinesFillsTheRecords) {
    ASSERT_EQ(analyzeFixture("835-claim-with-service-lines.x12", 1), "835");
    const auto claims = modAnalyze::ClaimPaymentCollection();
    ASSERT_EQ(claims->Count(), 2);

    // Items are counted from 1, and the claim collection takes the position as text as well as a
    // number.
    const auto first = claims->Item("1");
    // The patient control number 1001-AB is split at its dash into the claim id 1001 and the
    // submitter AB, while the whole text is kept too.
    EXPECT_EQ(first->ClaimFID(), "1001");
    EXPECT_EQ(first->ClaimSubmitterID(), "AB");
    EXPECT_EQ(first->PatientControlNumber(), "1001-AB");
    EXPECT_EQ(first->ClaimStatusCodeDesc(), "Processed as Primary");
    EXPECT_EQ(money(first->TotalClaimChargeAmount()), "500.0000");
    EXPECT_EQ(money(first->ProviderPaymentTotal()), "1234.5700") << "BPR02 1234.567 rounded through the currency form";
    EXPECT_EQ(first->PaymentDate().toIsoDate(), "2023-01-16");
    EXPECT_EQ(first->TraceNumber(), "CHK12345");
    EXPECT_EQ(first->ProviderNumber(), "1234567893") << "the payee's ID at the first CLP";
    EXPECT_EQ(first->PayerCityStateZip(), "SPRINGFIELD, IL 62701");
    EXPECT_EQ(first->PayeeAddress2(), "");
    EXPECT_EQ(first->PatientFirstName(), "JOHN");
    EXPECT_EQ(first->PatientIDCode(), "W123456");
    EXPECT_EQ(first->RenderingIDCodeQualifier(), "XX");
    EXPECT_EQ(first->MOARemarkCode1(), "MA01");
    EXPECT_EQ(first->MOARemarkCode2(), "MA02");
    EXPECT_EQ(first->MOARemarkCode3(), "");
    EXPECT_EQ(date(first->ClaimServiceDatesStart()), "2023-01-05");
    EXPECT_EQ(date(first->ClaimServiceDatesEnd()), "2023-01-06");

    const auto lines = first->clsServiceLinePaymentCol();
    ASSERT_EQ(lines->Count(), 2);
    const auto line1 = lines->Item(1);
    EXPECT_EQ(line1->CompositeProcedureCode(), "99213");
    // The modifiers of HC:99213:25:59 are joined without a separator, 25 and 59 giving "2559".
    EXPECT_EQ(line1->MODS(), "2559");
    EXPECT_EQ(line1->OriginalCompositeProcedureCode(), "2559");
    EXPECT_EQ(line1->NationalUniformBillingCommitteeRevenueCode(), "0");
    // ClaimIndex on a service line is the position of its claim, not of the line: both the first
    // line of claim 1 and any line like it carry 1, and the line of the second claim below carries
    // 2.
    EXPECT_EQ(line1->ClaimIndex(), 1);
    EXPECT_EQ(money(line1->AllowedActual()), "280.0000");
    EXPECT_EQ(money(line1->DeductionAmount()), "20.0000");
    EXPECT_EQ(money(line1->COINS()), "30.0000") << "the coinsurance in the second triplet counts too";
    EXPECT_EQ(line1->LocationNumber(), "MAIN");
    EXPECT_EQ(line1->ServicePeriodStart().toIsoDate(), "2023-01-05");
    EXPECT_EQ(line1->ServicePeriodEnd().toIsoDate(), "2023-01-05") << "DTM 472 overwrites the claim period";
    const auto adjustments = line1->clsServiceLineAdjCol();
    ASSERT_EQ(adjustments->Count(), 3);
    EXPECT_EQ(adjustments->Item(1)->AdjustmentGroupCode(), "PR");
    EXPECT_EQ(adjustments->Item(2)->AdjustmentReasonCode(), "2");
    EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBNOS(), "1") << "SVC07 of the line";
    EXPECT_EQ(adjustments->Item(2)->AdjustmentSUBREM(), "");
    EXPECT_EQ(adjustments->Item(3)->AdjustmentSUBREM(), "N130") << "LQ HE marks the last adjustment";
    ASSERT_EQ(line1->clsServiceLineReferenceCol()->Count(), 1);
    EXPECT_EQ(line1->clsServiceLineReferenceCol()->Item(1)->RefIDNumber(), "LINE0001");

    const auto line2 = lines->Item(2);
    EXPECT_EQ(line2->MODS(), "");
    EXPECT_EQ(line2->NationalUniformBillingCommitteeRevenueCode(), "0300");
    EXPECT_EQ(line2->UnitsOfServicePaidCount(), 2.0);
    EXPECT_EQ(line2->ServicePeriodStart().toIsoDate(), "2023-01-05") << "the earlier line's date carries on";
    EXPECT_EQ(line2->clsServiceLineAdjCol()->Item(1)->AdjustmentSUBNOS(), "") << "no SVC07";

    const auto second = claims->Item("2");
    // The control number of this claim is Z000777Z99, so here the letter Z sets the parts off:
    // 000777 and 99. The id is text, which is why its leading zeros survive.
    EXPECT_EQ(second->ClaimFID(), "000777");
    EXPECT_EQ(second->ClaimSubmitterID(), "99");
    EXPECT_EQ(second->PriorAuthNumber(), "AUTH42");
    // The first claim had service dates and this one has none. Claim dates must not leak into the
    // next claim, unlike the service line dates, which do carry on.
    EXPECT_EQ(date(second->ClaimServiceDatesStart()), "null");
    EXPECT_EQ(second->PatientMiddleName(), "");
    ASSERT_EQ(second->clsServiceLinePaymentCol()->Count(), 1);
    const auto line3 = second->clsServiceLinePaymentCol()->Item(1);
    EXPECT_EQ(line3->ClaimIndex(), 2);
    EXPECT_EQ(line3->clsServiceLineAdjCol()->Item(1)->AdjustmentQuantity(), 1.0);
    EXPECT_EQ(line3->clsServiceLineAdjCol()->Item(1)->AdjustmentSUBREM(), "M25");
}

TEST_F(Remittance835, AdjustmentsOfEveryGroupReversalsAndClaimLevelEntriesInTheLog) {
    EXPECT_EQ(analyzeFixture("835-adjustment-groups-and-reversal.x12", 1), "835");
    expectLinesMatch(report(), "835-adjustment-groups-and-reversal.x12.analyzed.expected", folder_.path().string());
    expectLinesMatch(log(), "835-adjustment-groups-and-reversal.x12.log.expected", folder_.path().string());
    // All entries that are not processed share a single message for the file; the details stand in
    // the log compared above.
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0],
              "There were claim level or provider adjustments that Quorvia does not process.  Please review the "
              "following log file for more information.");

    const auto claims = modAnalyze::ClaimPaymentCollection();
    ASSERT_EQ(claims->Count(), 2);
    const auto reversal = claims->Item(1);
    EXPECT_EQ(reversal->ClaimStatusCodeDesc(), "Reversal of Previous Payment");
    EXPECT_EQ(money(reversal->ClaimPaymentAmount()), "-240.0000");
    EXPECT_EQ(reversal->ProviderNumber(), "") << "the payee had an empty ID";
    const auto line = reversal->clsServiceLinePaymentCol()->Item(1);
    // A reversal keeps its signs: units, paid amount and coinsurance all stay negative, so that
    // they cancel the earlier payment when added to it.
    EXPECT_EQ(line->UnitsOfServicePaidCount(), -1.0);
    EXPECT_EQ(money(line->COINS()), "-20.0000");
    const auto adjustments = line->clsServiceLineAdjCol();
    ASSERT_EQ(adjustments->Count(), 11);
    // The expected group of each adjustment in file order. The array counts from 0 and the
    // collection from 1, hence the i + 1 below.
    const char* const groups[] = {"CO", "PR", "PI", "PI", "PI", "PI", "PI", "PI", "XX", "CO", "CO"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(adjustments->Item(i + 1)->AdjustmentGroupCode(), groups[i]) << i;
    }
    EXPECT_EQ(adjustments->Item(1)->AdjustmentQuantity(), -1.0);
    EXPECT_EQ(adjustments->Item(8)->AdjustmentReasonCode(), "151");
    EXPECT_EQ(adjustments->Item(11)->AdjustmentReasonCode(), "") << "the trailing separator counts a triplet";
    EXPECT_EQ(money(adjustments->Item(11)->AdjustmentAmount()), "0.0000");
    // The remark goes to the last adjustment made so far. That is the empty eleventh one, so the
    // tenth, which has a real reason, stays without a remark.
    EXPECT_EQ(adjustments->Item(11)->AdjustmentSUBREM(), "N382");
    EXPECT_EQ(adjustments->Item(10)->AdjustmentSUBREM(), "");

    const auto second = claims->Item(2);
    // "-1" takes the place of a claim id that the control number does not give. It then serves as
    // the payer's control number too, as that falls back on the claim id.
    EXPECT_EQ(second->ClaimFID(), "-1");
    EXPECT_EQ(second->ClaimSubmitterID(), "2002");
    EXPECT_EQ(second->PayerClaimControlNumber(), "-1") << "no CLP07: the claim id";
    EXPECT_EQ(money(second->ProviderAdjustmentAmount()), "0.0000") << "the PLB comes after the claims";
    EXPECT_EQ(second->clsServiceLinePaymentCol()->Item(1)->MODS(), "JW");
}

TEST_F(Remittance835, SeveralInterchangesAndTransactionSetsAreOnePass) {
    EXPECT_EQ(analyzeFixture("835-two-interchanges.x12", 2), "835");
    expectLinesMatch(report(), "835-two-interchanges.x12.analyzed.expected", folder_.path().string());
    const auto claims = modAnalyze::ClaimPaymentCollection();
    ASSERT_EQ(claims->Count(), 3);
    // One entry per claim in file order: the first two claims come from the payer AAA and the
    // third from BBB, each with the trace number and payment date of its own transaction set.
    const char* const trace[] = {"CHKA1", "CHKA2", "CHKB1"};
    const char* const paid[] = {"2023-03-01", "2023-03-02", "2023-03-05"};
    const char* const payerId[] = {"AAA", "AAA", "BBB"};
    const char* const payeeId[] = {"1234567893", "5555555555", "1234567893"};
    for (int i = 0; i < 3; ++i) {
        const auto claim = claims->Item(std::to_string(i + 1));
        EXPECT_EQ(claim->TraceNumber(), trace[i]);
        EXPECT_EQ(claim->PaymentDate().toIsoDate(), paid[i]);
        EXPECT_EQ(claim->PayerID(), payerId[i]) << "an N1 without N104 keeps the earlier ID";
        EXPECT_EQ(claim->PayeeID(), payeeId[i]);
        // The second claim shows the difference between the two fields: its PayeeID follows the
        // later payee, 5555555555, while ProviderNumber still holds the first payee's ID.
        EXPECT_EQ(claim->ProviderNumber(), "1234567893") << "fixed at the first CLP of the file";
        // The claim index runs on through the whole file and does not start again at a new
        // transaction set or interchange.
        EXPECT_EQ(claim->clsServiceLinePaymentCol()->Item(1)->ClaimIndex(), i + 1);
    }
    EXPECT_EQ(claims->Item(2)->PayerAddress1(), "1 A STREET") << "an address the later set lacks stays";
    EXPECT_EQ(claims->Item(2)->clsServiceLinePaymentCol()->Item(1)->ServicePeriodStart().toIsoDate(), "2023-02-15");
}

TEST_F(Remittance835, LineBreaksAfterTerminatorsChangeNothing) {
    const std::string base = ediscope::testing::fixture("835-claim-with-service-lines.x12");
    // The same segments with carriage return and line feed, with no break at all, and with a plain
    // line feed after each terminator.
    const std::pair<const char*, std::string> variants[] = {
        {"crlf.x12", replaced(base, "~\n", "~\r\n")},
        {"oneline.x12", replaced(base, "~\n", "~")},
        {"lf.x12", base},
    };
    std::string firstReport;
    std::string firstRecords;
    for (const auto& [name, bytes] : variants) {
        const std::string path = folder_.write(name, bytes);
        modAnalyze::ProgramOptions().OutputDetailLevel = 3;
        ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835") << name;
        // The report names the file it analyzed, and the three names differ, so each is replaced
        // by one word before the texts are compared.
        const std::string reportText = replaced(readBytes(path + ".analyzed.txt"), name, "NAME");
        // Only the "Date and Time Analyzed" line may differ.
        const std::string withoutTime = reportText.substr(0, reportText.find("Date and Time")) +
                                        reportText.substr(reportText.find("\r\n", reportText.find("Date and Time")));
        // The first variant only supplies the text and the records that the other two are held
        // against.
        if (firstReport.empty()) {
            firstReport = withoutTime;
            firstRecords = describeRecords();
            continue;
        }
        EXPECT_EQ(withoutTime, firstReport) << name;
        EXPECT_EQ(describeRecords(), firstRecords) << name;
    }
    // Guards the comparison itself: three analyses that all found nothing would agree as well, so
    // one known service line must be among the records.
    EXPECT_NE(firstRecords.find("line 1|99213|2559"), std::string::npos) << firstRecords;
}

TEST_F(Remittance835, DelimitersAreTheOnesTheInterchangeDeclares) {
    const std::string base = ediscope::testing::fixture("835-claim-with-service-lines.x12");
    ASSERT_EQ(analyzeAlone(folder_.write("base.x12", base), "ANSI", ""), "835");
    // Taken now because the second analysis replaces the collection.
    const std::string expected = describeRecords();
    // Bar between elements, '>' between components, and the line feed itself ending segments.
    std::string other = replaced(replaced(replaced(base, "*", "|"), ":", ">"), "~\n", "\n");
    // The ISA segment has a fixed width, which puts the element separator, the component separator
    // and the segment terminator at offsets 103 to 105. This confirms that the replacements kept
    // that width before the engine relies on it.
    ASSERT_EQ(other.substr(103, 3), "|>\n");
    const std::string path = folder_.write("other.x12", other);
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_EQ(describeRecords(), expected);
    // The report shows the composite as it stands in the file, with the file's own separator,
    // although the records come out the same for both delimiter sets.
    EXPECT_NE(readBytes(path + ".analyzed.txt").find("Composite Procedure Code: HC>99213>25>59\r\n"), std::string::npos);
    EXPECT_EQ(lastRun_.ComponentSeparator, '>');
}

TEST_F(Remittance835, TheNextAnalysisStartsFromAnEmptyCollection) {
    ASSERT_EQ(analyzeFixture("835-two-interchanges.x12", 1, "first.x12"), "835");
    // The first file must have left three claims behind, or the count of two after the second file
    // would prove nothing about clearing.
    ASSERT_EQ(modAnalyze::ClaimPaymentCollection()->Count(), 3);
    ASSERT_EQ(analyzeFixture("835-claim-with-service-lines.x12", 1, "second.x12"), "835");
    EXPECT_EQ(modAnalyze::ClaimPaymentCollection()->Count(), 2);
    EXPECT_EQ(modAnalyze::ClaimPaymentCollection()->Item(1)->ClaimFID(), "1001");
}

TEST_F(Remittance835, ReportsAreOwnerOnlyAndReplaceEarlierOnesAndReadOnlyInputsAreRead) {
    const std::string path = copyFixture("835-claim-with-service-lines.x12");
    // A file of nothing but x makes leftovers visible: if the old content were only overwritten
    // from its start, any longer tail would remain and the search below would find it. Its wider
    // 0644 mode matters too, since opening an existing file does not change its mode.
    ediscope::testing::writeBytes(path + ".analyzed.txt", std::string(100000, 'x'));
    ::chmod((path + ".analyzed.txt").c_str(), 0644);
    ::chmod(path.c_str(), 0444);
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    struct stat info {};
    ASSERT_EQ(::stat((path + ".analyzed.txt").c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Looks for eleven x's in a row, a run that belongs to the old content and not to a report.
    EXPECT_EQ(readBytes(path + ".analyzed.txt").find('x' + std::string(10, 'x')), std::string::npos);
}

// Records what the analysis hands to the billing database.
class RecordingStaging : public ediscope::RemittanceStaging {
public:
    bool IsConnected() const override { return connected; }
    // Notes the call before it answers, so a refused attempt is recorded too. An exclusive request
    // gets a different text, which means that the plain "ConnectToDB" the tests expect also checks
    // the mode asked for.
    bool ConnectToDB(bool exclusive) override {
        calls.push_back(exclusive ? "ConnectToDB exclusive" : "ConnectToDB");
        connected = accept;
        return accept;
    }
    // Gives a reason only while there is no connection, so it is empty again after ConnectToDB has
    // succeeded.
    std::string ConnectionProblem() const override { return connected ? std::string() : problem; }
    bool DatabaseExists() const override { return exists; }
    bool ConnectToTables(const std::string& fileName) override {
        calls.push_back("ConnectToTables");
        stagedFile = fileName;
        return true;
    }
    std::string StagingKey() const override { return {}; }
    // Counts the claims it is handed and notes them when finished.
    class Writer : public ediscope::ClaimPaymentWriter {
    public:
        // Keeps a reference to the staging and writes into its call list, so the staging must
        // outlive the writer.
        explicit Writer(RecordingStaging& staging) : staging_(staging) {}
        // The claim itself is dropped, only its number counts. The contents of the records are
        // checked through the claim collection instead.
        void Add(ediscope::model::PackedClaimPayment) override { ++claims_; }
        void SetAside(ediscope::SetAsideClaim claim) override { setAside_.push_back(std::move(claim)); }
        // Puts the total into the call list first and then one entry for each claim set aside,
        // with its problems joined by bars, for example "ClaimPayments 1" and "SetAside 1001-AB |
        // ...". Its result comes from the writes flag, which lets a test play a failing database.
        bool Finish() override {
            staging_.calls.push_back("ClaimPayments " + std::to_string(claims_));
            for (const ediscope::SetAsideClaim& claim : setAside_) {
                std::string call = "SetAside " + claim.patientControlNumber;
                for (const std::string& problem : claim.problems) call += " | " + problem;
                staging_.calls.push_back(call);
            }
            return staging_.writes;
        }
        const std::vector<ediscope::SetAsideClaim>& SetAsideClaims() const override { return setAside_; }

    private:
        RecordingStaging& staging_;
        int claims_ = 0;
        std::vector<ediscope::SetAsideClaim> setAside_;
    };
    // Starting a writer is not recorded. A writer that is begun but not finished therefore leaves
    // no entry, and the call list shows only what was completed.
    std::unique_ptr<ediscope::ClaimPaymentWriter> BeginClaimPayments() override {
        return std::make_unique<Writer>(*this);
    }
    // Throws in place of returning an empty rule set, so a lookup that an 835 analysis has no use
    // for cannot pass unnoticed.
    std::shared_ptr<Fields> ReadFormat(const std::string&) override {
        throw std::logic_error("an 835 analysis reads no rule file");
    }
    // Reports failure and leaves an entry, as does ExecuteSQL below; a test that compares the
    // whole call list fails if the analysis writes by either way.
    bool WriteToDB(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
        calls.push_back("WriteToDB");
        return false;
    }
    bool ExecuteSQL(std::string_view, const std::string&) override {
        calls.push_back("ExecuteSQL");
        return false;
    }
    bool BeginFindings() override { return true; }
    bool EndFindings() override { return true; }
    // The flags and the problem text are set by a test before it installs the staging: accept
    // decides whether a connection is granted, writes whether Finish succeeds, and exists whether
    // a refused database counts as being there.
    bool accept = true;
    bool writes = true;
    bool connected = false;
    bool exists = false;
    std::string problem = "The billing database \"/nowhere/QvData.mdb\" does not exist.";
    // The calls in the order they arrived. Most tests compare the list as a whole, so an extra,
    // missing or repeated call fails them just as a wrong one does.
    std::vector<std::string> calls;
    std::string stagedFile;
};

// Contains the default problem text of RecordingStaging word for word. The two must change
// together, as the tests compare the whole message.
const std::string kNothingStaged = "Nothing was staged for Quorvia in this run.\r\n\r\nThe billing database "
                                   "\"/nowhere/QvData.mdb\" does not exist.\r\n\r\nThe report and the log are "
                                   "written all the same.";

TEST_F(Remittance835, StagingConnectsAtTheStartAndReceivesTheRecordsOnceAtTheEnd) {
    auto staging = std::make_shared<RecordingStaging>();
    // The staging has to be in place before the analysis starts, because connecting is the first
    // thing asked of it.
    ediscope::installRemittanceStaging(staging);
    EXPECT_EQ(analyzeFixture("835-two-interchanges.x12", 1), "835");
    // Both interchanges go into one writer: the three claims are handed over together rather than
    // in one batch per transaction set.
    EXPECT_EQ(staging->calls,
              (std::vector<std::string>{"ConnectToDB", "ConnectToTables", "ClaimPayments 3"}));
    EXPECT_EQ(staging->stagedFile, path_) << "the staging names the file analyzed";
    EXPECT_TRUE(modAnalyze::ProgramOptions().SaveResultsToDatabase);
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(Remittance835, ARefusedConnectionStillWritesTheWholeReportAndSaysOnceWhyNothingIsStaged) {
    auto staging = std::make_shared<RecordingStaging>();
    staging->accept = false;
    ediscope::installRemittanceStaging(staging);
    EXPECT_EQ(analyzeFixture("835-two-interchanges.x12", 2), "835");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_FALSE(lastRun_.StagingFailed) << "database mode was not asked for";
    // After the refusal the staging is asked for nothing more, neither for its tables nor for a
    // writer.
    EXPECT_EQ(staging->calls, (std::vector<std::string>{"ConnectToDB"}));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNothingStaged});
    // The same expected report as in the run without any staging, so a refused connection adds
    // nothing to it and takes nothing away.
    expectLinesMatch(report(), "835-two-interchanges.x12.analyzed.expected", folder_.path().string());
}

// A database that is there but refused the run (its password, a newer release, another
// program's hold) fails the run, so that a scheduled one knows nothing was staged; the report is
// written whole all the same.
TEST_F(Remittance835, ADatabaseThatIsThereButRefusedFailsTheRunWithTheReportWhole) {
    auto staging = std::make_shared<RecordingStaging>();
    staging->accept = false;
    // This flag is what sets the test apart from the one before: the same refusal now counts as
    // failed staging, although database mode was not asked for here either.
    staging->exists = true;
    staging->problem = "The billing database \"/office/QvData.mdb\" is held exclusively by another program.";
    ediscope::installRemittanceStaging(staging);
    EXPECT_EQ(analyzeFixture("835-two-interchanges.x12", 2), "835");
    EXPECT_TRUE(lastRun_.LastAnalysisCompleted);
    EXPECT_TRUE(lastRun_.StagingFailed);
    ASSERT_EQ(shownTexts().size(), 1u);
    // Searches for the reason alone, so the wording around it is free to change.
    EXPECT_NE(shownTexts()[0].find(staging->problem), std::string::npos) << shownTexts()[0];
    expectLinesMatch(report(), "835-two-interchanges.x12.analyzed.expected", folder_.path().string());
}

// An amount of a claim that is no amount sets that claim aside, in place of staging it, and names
// it in the report; the claims after it are staged.
TEST_F(Remittance835, AnUnreadableAmountSetsItsClaimAsideAndTheRestIsStaged) {
    auto staging = std::make_shared<RecordingStaging>();
    ediscope::installRemittanceStaging(staging);
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    // The charge is spelled with the letter O between 2 and 0, so it looks like 200 but does not
    // parse as an amount.
    const std::string bad = replaced(ediscope::testing::fixture("835-claim-with-service-lines.x12"),
                                     "SVC*HC:80053*200*", "SVC*HC:80053*2O0*");
    path_ = folder_.write("bad.x12", bad);
    EXPECT_EQ(analyzeAlone(path_, "ANSI", ""), "835");
    // The message leads to the spot: segment, service line and procedure, then the element, and
    // last the text found there.
    const std::string problem = "SVC of service line 2 (80053), element SVC02: '2O0' is not an amount";
    // Of the two claims one is staged and one is set aside, and both are noted when the same
    // writer finishes.
    EXPECT_EQ(staging->calls,
              (std::vector<std::string>{"ConnectToDB", "ConnectToTables", "ClaimPayments 1", "SetAside 1001-AB | " + problem}));
    const std::string text = report();
    EXPECT_NE(text.find("THIS CLAIM IS SET ASIDE, nothing of it is staged for Quorvia: " + problem), std::string::npos) << text;
    EXPECT_NE(text.find("Claims Set Aside"), std::string::npos) << text;
    EXPECT_NE(text.find("Patient Control Number: 1001-AB (DOE, JOHN Q)\r\n    " + problem), std::string::npos) << text;
    EXPECT_NE(text.find("End of Output"), std::string::npos);
    // Setting a claim aside concerns the staging alone; the collection still holds both claims.
    EXPECT_EQ(modAnalyze::ClaimPaymentCollection()->Count(), 2);
    // The message after the check is built only if the check fails, and then there is at least one
    // text, so taking the first is valid.
    EXPECT_TRUE(shownTexts().empty()) << "the report names the fault; no formatter's box of its own: " << shownTexts()[0];
}

// A line-level segment between a claim's CLP and its first SVC still belongs to the line before,
// of the claim before; the claims stay in file order.
TEST_F(Remittance835, ALineSegmentBeforeTheFirstServiceLineOfAClaimChangesTheLineBefore) {
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    path_ = folder_.write("late.835", replaced(ediscope::testing::fixture("835-claim-with-service-lines.x12"),
                                               "REF*G1*AUTH42~", "REF*G1*AUTH42~DTM*472*20240102~AMT*B6*77~"));
    ASSERT_EQ(analyzeAlone(path_, "ANSI", ""), "835");
    const auto claims = modAnalyze::ClaimPaymentCollection();
    ASSERT_EQ(claims->Count(), 2);
    // The late segments must not make the claims change places while the earlier claim is still
    // being altered.
    EXPECT_EQ(claims->Item(2)->PatientControlNumber(), "Z000777Z99");
    const auto lineBefore = claims->Item(1)->clsServiceLinePaymentCol()->Item(2);
    EXPECT_EQ(lineBefore->ServicePeriodStart().toIsoDate(), "2024-01-02");
    // AMT*B6*77 is the allowed amount 77.00, which is 7700 cents.
    EXPECT_EQ(lineBefore->AllowedActual(), qv::Currency::fromCents(7700));
    EXPECT_EQ(claims->Item(2)->clsServiceLinePaymentCol()->Item(1)->ServicePeriodStart().toIsoDate(), "2024-01-02")
        << "and is the default of the lines that follow";
}

// A file that ends before its transaction or its interchange does.
struct CutShortCase {
    // Becomes the last part of the test's name, so it may contain only characters GoogleTest
    // accepts there: letters, digits and underscores.
    const char* name;
    const char* fixture;
    // Takes the whole fixture and returns the shortened data. It runs inside the test, so the
    // fixture is not read while the list of cases is built.
    std::function<std::string(const std::string&)> cut;
    // The notice expected word for word in the report, in the log and in the message shown.
    const char* notice;
};

const char* const kInsideTransaction =
    "This file is cut short: it ends inside a transaction (the transaction set begun by its last ST segment has no "
    "SE segment).  Nothing of it was staged for Quorvia.";
const char* const kBeforeIEA =
    "This file is cut short: it ends before the IEA segment that closes its interchange.  Nothing of it was staged "
    "for Quorvia.";

// The data up to and including the segment that begins with `last`.
std::string cutAfter(const std::string& data, const std::string& last) {
    // Keeps everything through the terminator of the first matching segment, so the cut falls
    // between two segments and not inside one. A text that does not occur leaves the data whole,
    // and a case built on it then fails because no notice appears.
    const std::size_t at = data.find(last);
    return at == std::string::npos ? data : data.substr(0, data.find('~', at) + 1);
}

// Adds the parameter to the 835 fixture, so the cases share path_, report() and log() with the
// tests above.
class CutShort : public Remittance835, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShort, IsReportedAndLoggedAndNothingIsStaged) {
    const CutShortCase& c = GetParam();
    auto staging = std::make_shared<RecordingStaging>();
    ediscope::installRemittanceStaging(staging);
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    path_ = folder_.write("cut.835", c.cut(ediscope::testing::fixture(c.fixture)));
    EXPECT_EQ(analyzeAlone(path_, "ANSI", ""), "835");
    EXPECT_FALSE(lastRun_.LastAnalysisCompleted) << "not analysed to its end";
    // The connection is made and the tables are prepared before the end of the file is known. The
    // missing "ClaimPayments" entry shows that no batch was completed afterwards.
    EXPECT_EQ(staging->calls, (std::vector<std::string>{"ConnectToDB", "ConnectToTables"}));
    const std::vector<std::string> lines = ediscope::testing::crlfLines(report());
    ASSERT_GE(lines.size(), 5u);
    // The trailer takes the last four lines, so the notice stands directly before it.
    EXPECT_EQ(lines[lines.size() - 5], c.notice);
    EXPECT_EQ(lines[lines.size() - 2], "End of Output") << "the report itself is whole";
    EXPECT_NE(log().find(std::string(c.notice) + "\r\n"), std::string::npos) << log();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{path_ + ":\r\n" + c.notice});
    // Every claim read is listed all the same.
    const std::string data = readBytes(path_);
    std::int32_t clps = 0;
    for (std::size_t at = data.find("CLP*"); at != std::string::npos; at = data.find("CLP*", at + 1)) {
        // Counts CLP only at the start of a segment, after a terminator or a line break. The same
        // letters inside an element do not raise the number.
        if (at > 0 && (data[at - 1] == '~' || data[at - 1] == '\n')) ++clps;
    }
    // Without a claim in the data the next comparison would hold as 0 == 0 and prove nothing.
    ASSERT_GT(clps, 0);
    EXPECT_EQ(modAnalyze::ClaimPaymentCollection()->Count(), clps);
}

// An open transaction decides the notice before the missing IEA does: data cut inside a claim
// lacks both SE and IEA and gets the transaction notice. The IEA notice is for data whose
// transactions are all closed, as after SE*10*1001. The second case keeps its IEA and is cut short
// nonetheless, because its ST has no SE.
INSTANTIATE_TEST_SUITE_P(
    Files, CutShort,
    ::testing::Values(
        CutShortCase{"InTheMiddleOfAClaim", "835-claim-with-service-lines.x12",
                     [](const std::string& data) { return cutAfter(data, "SVC*HC:80053"); }, kInsideTransaction},
        CutShortCase{"WithoutTheSEOfItsST", "835-claim-with-service-lines.x12",
                     [](const std::string& data) { return replaced(data, "SE*41*0001~", ""); }, kInsideTransaction},
        CutShortCase{"WithoutTheIEA", "835-claim-with-service-lines.x12",
                     [](const std::string& data) { return replaced(data, "IEA*1*000000001~", ""); }, kBeforeIEA},
        CutShortCase{"InTheSecondInterchange", "835-two-interchanges.x12",
                     [](const std::string& data) { return cutAfter(data, "CLP*3003-R"); }, kInsideTransaction},
        CutShortCase{"BetweenTwoTransactions", "835-two-interchanges.x12",
                     [](const std::string& data) { return cutAfter(data, "SE*10*1001"); }, kBeforeIEA}),
    [](const ::testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.name); });

// What the command line's exit status says about staging.
struct StagingStatusCase {
    const char* name;
    // The first two are copied into the recording staging; the third chooses between "Database"
    // and "1" as the value of /Detail.
    bool accept, writes, databaseMode;
    // A function rather than the text itself, so the fixture is read when the test runs and not
    // when the cases are listed.
    std::string (*data)();
    int status;
};

std::string wholeRemittance() { return ediscope::testing::fixture("835-two-interchanges.x12"); }
// Ends inside the second interchange. The first one is complete, and the run must still not count
// as analyzed.
std::string cutRemittance() { return cutAfter(wholeRemittance(), "CLP*3003-R"); }

class StagingStatus : public Remittance835, public ::testing::WithParamInterface<StagingStatusCase> {};

TEST_P(StagingStatus, OfTheCommandLine) {
    const StagingStatusCase& c = GetParam();
    auto staging = std::make_shared<RecordingStaging>();
    staging->accept = c.accept;
    staging->writes = c.writes;
    ediscope::installRemittanceStaging(staging);
    path_ = folder_.write("remit.835", c.data());
    // The same switch takes either a detail level or the word that asks for database mode.
    std::vector<std::string> arguments = {"/File", path_, "/Detail", c.databaseMode ? "Database" : "1"};
    EXPECT_EQ(modMain::Main(arguments), c.status);
    EXPECT_NE(report().find("End of Output"), std::string::npos) << "the report is written whole in every case";
    // Further messages may follow the refusal, for example about a file cut short, so the test
    // checks the first text and its count instead of the whole list.
    if (!c.accept) {
        const std::vector<std::string> shown = shownTexts();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), kNothingStaged) << "said first";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kNothingStaged), 1) << "said once";
    }
}

// A missing database leaves the status at ExitAnalyzed as long as database mode was not asked for,
// and turns it into ExitNotAnalyzed when it was. A writer that fails and a file cut short fail the
// run in either mode's place, since claims that should have been staged were not.
INSTANTIATE_TEST_SUITE_P(
    Runs, StagingStatus,
    ::testing::Values(StagingStatusCase{"Staged", true, true, false, wholeRemittance, modMain::ExitAnalyzed},
                      StagingStatusCase{"StagedInDatabaseMode", true, true, true, wholeRemittance, modMain::ExitAnalyzed},
                      StagingStatusCase{"NoDatabase", false, true, false, wholeRemittance, modMain::ExitAnalyzed},
                      StagingStatusCase{"NoDatabaseInDatabaseMode", false, true, true, wholeRemittance,
                                        modMain::ExitNotAnalyzed},
                      StagingStatusCase{"WriterFails", true, false, false, wholeRemittance, modMain::ExitNotAnalyzed},
                      StagingStatusCase{"CutShort", true, true, false, cutRemittance, modMain::ExitNotAnalyzed},
                      StagingStatusCase{"CutShortWithoutDatabase", false, true, false, cutRemittance,
                                        modMain::ExitNotAnalyzed}),
    [](const ::testing::TestParamInfo<StagingStatusCase>& info) { return std::string(info.param.name); });

TEST_F(Remittance835, AZipOfRemittancesEmptiesTheStagingTablesOnceAndStagesEveryMember) {
    auto staging = std::make_shared<RecordingStaging>();
    ediscope::installRemittanceStaging(staging);
    std::string path = folder_ / "remits.zip";
    ediscope::testing::writeZip(path, {{"first.835", wholeRemittance()},
                                       {"second.835", ediscope::testing::fixture("835-claim-with-service-lines.x12")}});
    EXPECT_TRUE(analyzeFileAlone(path, "", true));
    // One connection and one preparation of the tables serve the whole archive, followed by one
    // batch per member: three claims, then two. Preparing the tables again for the second member
    // would show up as another ConnectToTables.
    EXPECT_EQ(staging->calls, (std::vector<std::string>{"ConnectToDB", "ConnectToTables", "ClaimPayments 3",
                                                        "ClaimPayments 2"}));

    // A database refused for the first member is not asked again for the second.
    staging = std::make_shared<RecordingStaging>();
    staging->accept = false;
    ediscope::installRemittanceStaging(staging);
    EXPECT_TRUE(analyzeFileAlone(path, "", true));
    EXPECT_EQ(staging->calls, (std::vector<std::string>{"ConnectToDB"}));
    std::vector<std::string> shown = shownTexts();
    // The messages of both runs so far are in this list. The first run was connected, so the one
    // refusal counted here belongs to the second, whose two members share it.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kNothingStaged), 1);

    // A writer that fails: the run fails, and does not call itself complete.
    staging = std::make_shared<RecordingStaging>();
    staging->writes = false;
    ediscope::installRemittanceStaging(staging);
    // The recorder is not replaced between the runs, so the number of texts shown so far marks
    // where those of the next run begin.
    const std::size_t before = shownTexts().size();
    EXPECT_FALSE(analyzeFileAlone(path, "", false));
    shown = shownTexts();
    EXPECT_EQ(std::count(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(), "Analyze complete!"), 0);
}

}  // namespace

namespace {

// Segments after a BPR, and the report lines they must give, in this order and together.
struct LinesCase {
    // Names the test, under the same limit on characters as in the other tables.
    const char* name;
    std::string segments;
    // Must appear as one unbroken stretch. A label that is left out on purpose is checked by the
    // lines before and after it standing next to each other.
    std::vector<std::string> lines;
};

// The smallest opening the analysis needs: the interchange, the group, the transaction set and a
// payment. It has no line breaks and declares '*', ':' and '~', so the segments of a case must use
// these and end with '~'.
const std::string kRemittanceHead =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *230115*1200*^*00501*000000005*0*P*:~"
    "GS*HP*S*R*20230115*1200*5~ST*835*1~BPR*I*10*C*CHK************20230116~";
// Closes what the head opened, with the same control numbers: 1, 5 and 000000005. Without it each
// case would be a file cut short. The segment count in SE stays 9 whatever a case adds, and the
// result is still "835".
const std::string kRemittanceTail = "SE*9*1~GE*1*5~IEA*1*000000005~";

class SegmentLines : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(SegmentLines, AreWrittenWithTheirLabels) {
    const LinesCase& c = GetParam();
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path = folder_.write("lines.x12", kRemittanceHead + c.segments + kRemittanceTail);
    // The last message is used only if there is one, because back() on an empty vector is
    // undefined.
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835") << (shownTexts().empty() ? "" : shownTexts().back());
    const std::vector<std::string> report = ediscope::testing::crlfLines(readBytes(path + ".analyzed.txt"));
    // Searches for the expected lines as a consecutive run, so lines that are present but
    // scattered or out of order do not match.
    const auto at = std::search(report.begin(), report.end(), c.lines.begin(), c.lines.end());
    EXPECT_NE(at, report.end()) << "lines not found together in:\n" << readBytes(path + ".analyzed.txt");
}

// Several cases turn on what is left out or kept. The address after an N1 with an unknown
// qualifier is not written. An extension in the first pair of a PER is skipped, while one in a
// later pair is shown. An empty TS3 element drops its line, but an NM1 without names keeps its
// label and the blanks between the names. A negative amount stands in parentheses: -5 becomes
// ($5.00). Unknown codes are shown with their value instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Handlers, SegmentLines,
    ::testing::Values(
        LinesCase{"OtherPartyAndItsAddress", "N1*RR*RECEIVER CO~N3*1 ST~N4*CITY*ST*1~CLP*1-A*1*1*1*0~",
                  {"Unknown Qualifier: 'RR': RECEIVER CO", "", "Claim Payment Information"}},
        LinesCase{"ContactWithExtensionOnlyInLaterPairs", "PER*CX*ANN*EX*12~PER*CX*BOB*TE*555*EX*7~PER*BL*X*TE*1~",
                  {"Payers Claim Office", "Name: ANN", "Payers Claim Office", "Name: BOB", "Phone: 555", "Extension: 7", "",
                   "Remittance Balance"}},
        LinesCase{"DatesOfUnknownQualifier", "DTM*999*20230301~", {"Unknown Qualifier: '999': 03/01/2023"}},
        LinesCase{"ProviderSummaryWithAnEmptyElement", "LX*1~TS3*P1**20231231*4*100~",
                  {"Provider Summary Information", "----------------------------------------------------",
                   "Provider Identifier: P1", "Fiscal Period Date: 12/31/2023", "Total Claim Count: 4",
                   "Total Claim Charge Amount: $100.00", ""}},
        LinesCase{"NamesWithoutIdentification", "CLP*1-A*1*1*1*0~NM1*IL~NM1*QC*1*DOE*JOHN~NM1*74*1*X*****MI~NM1*TT*2*NEXT PAYER*****ZZ*9~",
                  {"Insured Name:   ", "Patient Name: DOE JOHN ", "Corrected Insured Name: X  ", "Transfer To: NEXT PAYER  ",
                   "ID Number: 9"}},
        LinesCase{"QuantitiesAndAmounts", "CLP*1-A*1*1*1*0~QTY*ZM*3~QTY*XX*3~AMT*ZZ*-5~AMT*QQ*7~MOA*80*25*MA01~",
                  {"Federal Medicare or Medicaid Payment Mandate - Category 3: 3", "Unknown Quantity Qualifier: XX: 3",
                   "Mutually Defined: ($5.00)", "Unknown Amount Qualifier: QQ: $7.00", "Outpatient Adjudication Information",
                   "Reimbursement Rate: 80", "Claim HCPCS Payable Amount: $25.00", "Remark Code: MA01"}},
        LinesCase{"ReferencesInTheirLoops", "CLP*1-A*1*1*1*0~REF*6R*IN2100~SVC*HC:1*1*1~REF*G1*IN2110~REF*XY*Z~",
                  {"Provider Control Number: IN2100", "", "Service Payment Information",
                   "----------------------------------------------------", "Composite Procedure Code: HC:1",
                   "Line Item Charge Amount: $1.00", "Line Item Provider Payment Amount: $1.00",
                   "Prior Authorization Number: IN2110", "Unknown Reference ID: 'XY': Z"}},
        LinesCase{"InpatientAdjudication", "CLP*1-A*1*1*1*0~MIA*3**1*800*MA02~",
                  {"Medicare Inpatient Adjudication", "Covered Days or Visits Count: 3", "Lifetime Psychiatric Days Count: 1",
                   "Claim DRG Amount: $800.00", "Remark Code: MA02"}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// BPR05 names the payment's format; "CPP", a misspelling of the standard "CCP", is read as it.
struct PaymentFormatCase {
    // Goes into BPR05 and also serves as the name of the test.
    const char* code;
    const char* line;
};

class PaymentFormat : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<PaymentFormatCase> {};

TEST_P(PaymentFormat, IsNamedByItsCode) {
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    // Both texts have two separators after the payment method, so the code fills BPR05 and the
    // date stays in BPR16. A replacement with one separator more or less would move the payment
    // date.
    const std::string head =
        replaced(kRemittanceHead, "BPR*I*10*C*CHK**", std::string("BPR*I*10*C*ACH*") + GetParam().code + "*");
    const std::string path = folder_.write("format.x12", head + kRemittanceTail);
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    const std::vector<std::string> report = ediscope::testing::crlfLines(readBytes(path + ".analyzed.txt"));
    const std::string expected = std::string("Payment Format Code: ") + GetParam().line;
    EXPECT_NE(std::find(report.begin(), report.end(), expected), report.end()) << readBytes(path + ".analyzed.txt");
}

// "CCP" and "CPP" must give the same line, while a code outside the list is quoted as it came.
INSTANTIATE_TEST_SUITE_P(
    Codes, PaymentFormat,
    ::testing::Values(PaymentFormatCase{"CCP", "Case Concentration/Disbursement plus Addenda (CCD+) (ACH)"},
                      PaymentFormatCase{"CPP", "Case Concentration/Disbursement plus Addenda (CCD+) (ACH)"},
                      PaymentFormatCase{"CTX", "Corporate Trade Exchange (CTX)"},
                      PaymentFormatCase{"CCX", "Unknown Code: 'CCX'"}),
    [](const ::testing::TestParamInfo<PaymentFormatCase>& info) { return std::string(info.param.code); });

class ProviderNumber : public ediscope::testing::EngineTest {};

TEST_F(ProviderNumber, AReferenceFillsItOnlyWhileItIsStillUnset) {
    // The payee has no ID, so the number is unset at the first CLP. Claim 1 is built with that,
    // then REF*1C sets MEDICARE1, which claim 2 receives. OTHER from REF*1D and INLINE after the
    // service line both find a value in place and change nothing, so claims 3 and 4 carry
    // MEDICARE1 as well.
    const std::string path = folder_.write(
        "provider.x12", kRemittanceHead + "N1*PE*CLINIC*XX~CLP*1-A*1*1*1*0~REF*1C*MEDICARE1~CLP*2-B*1*1*1*0~REF*1D*OTHER~"
                                          "CLP*3-C*1*1*1*0~SVC*HC:1*1*1~REF*1C*INLINE~CLP*4-D*1*1*1*0~");
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    const auto claims = modAnalyze::ClaimPaymentCollection();
    ASSERT_EQ(claims->Count(), 4);
    EXPECT_EQ(claims->Item(1)->ProviderNumber(), "") << "made before its REF";
    EXPECT_EQ(claims->Item(2)->ProviderNumber(), "MEDICARE1");
    EXPECT_EQ(claims->Item(3)->ProviderNumber(), "MEDICARE1") << "a set value is kept";
    EXPECT_EQ(claims->Item(4)->ProviderNumber(), "MEDICARE1");
}

}  // namespace
