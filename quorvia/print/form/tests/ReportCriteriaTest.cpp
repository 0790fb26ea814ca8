/*
 * Checks how report choices become two texts: a selection formula for the report and a sentence
 * that tells the reader what was selected. Small builder functions fill a ReportCriteriaInput, and
 * BuildReportCriteria turns it into both texts, which are compared character by character,
 * trailing blank included. Further tests cover the date sources, the length limit, the compiling
 * of a formula to SQL with bound values, and the joining of the criteria to a selection the report
 * already has.
 */
#include "quorvia/print/form/ReportCriteria.h"

#include "platform/report/ReportFormula.h"

#include <gtest/gtest.h>

namespace {

// The fixed range of March 2005 lets the expected texts spell out the dates. The query name
// matters because it can change the table that a field is taken from.
ReportCriteriaInput dated(const char* source, const char* query = "") {
    ReportCriteriaInput in;
    in.queryName = query;
    in.useDates = true;
    in.rangeSource = source;
    in.from = CDateParts("03/01/2005");
    in.to = CDateParts("03/31/2005");
    return in;
}

struct CriteriaCase {
    const char* name;
    ReportCriteriaInput input;
    const char* formula;
    const char* comments;
};

ReportCriteriaInput withPatientAndGroup() {
    ReportCriteriaInput in = dated("Date of Service");
    in.patient = 12;
    in.patientText = "Smith, John";
    // The filter arrives with a bare [ContractID] and has to come out as {Patient
    // Table.ContractID}, the form in which the formula names fields.
    in.groupFilter = "([ContractID]=4)";
    in.groupCriteria = "Patient Group is 'Main Office'";
    return in;
}
ReportCriteriaInput excludedProcedure() {
    ReportCriteriaInput in;
    // A leading minus excludes the pattern that follows it. The expected formula also accepts a
    // null code, because a null matches neither like nor its negation and such lines would
    // otherwise be lost.
    in.procedure = "-99*";
    return in;
}
ReportCriteriaInput currentClaimOnly() {
    // Claim 77 replaces the dates, patient 5, payer -2 and facility 3, which leave no trace in the
    // expected texts. Status, responsible party and group still apply, with Patient compared as
    // '3'. The query name All Data also takes the place of the table, as in {All Data.dtmPrinted}.
    ReportCriteriaInput in = dated("Claim Bill Date", "All Data");
    in.currentClaimOnly = true;
    in.claimId = 77;
    in.patient = 5;
    in.payer = -2;
    in.facility = 3;
    in.claimStatus = "Not Printed";
    in.responsibleParty = "Patient";
    in.groupFilter = "(([ContractID]=3) or ([ContractID]=5))";
    in.groupCriteria = "Patient Group is 'A' or 'B'";
    return in;
}
ReportCriteriaInput allDataIncludingArchived() {
    // A printed date carries a time, so the range ends at 23:59:59 on the last day; with midnight
    // as its end, claims printed during March 31 would drop out. The blanks inside the payer text
    // are kept as they are.
    ReportCriteriaInput in = dated("Printed Date", "All Data Including Archived Claims");
    in.payer = 9;
    in.payerText = "Zeta   PO Box 9   OH";
    return in;
}
ReportCriteriaInput quotedDiagnosis() {
    ReportCriteriaInput in;
    // The quote would end the literal early, so the formula has to double it, while the words show
    // it once. The value -2 is a special choice and not an id: for the facility it means blank,
    // for the patient all active ones.
    in.diagnosis = "J4' or 1=1";
    in.facility = -2;
    in.patient = -2;
    return in;
}

class BuildsCriteria : public ::testing::TestWithParam<CriteriaCase> {};

TEST_P(BuildsCriteria, FormulaAndWords) {
    const ReportCriteria c = BuildReportCriteria(GetParam().input);
    EXPECT_EQ(c.formula, GetParam().formula);
    EXPECT_EQ(c.comments, GetParam().comments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildsCriteria,
    ::testing::Values(
        CriteriaCase{"nothing", ReportCriteriaInput{}, "", ""},
        CriteriaCase{"the worked example", withPatientAndGroup(),
                     "{Billing Item Table.FromDate} >= Date(2005,03,01)  and {Billing Item Table.FromDate} <= "
                     "Date(2005,03,31) and {Patient Table.PatientID} = 12 and ({Patient Table.ContractID}=4) ",
                     "Report Criteria: Service Date between 03/01/2005 and 03/31/2005 and Patient is 'Smith, John' and "
                     "Patient Group is 'Main Office' "},
        CriteriaCase{"an excluded procedure", excludedProcedure(),
                     "((IsNull({Billing Item Table.CPT})) or (not ({Billing Item Table.CPT} like '99*'))) ",
                     "Report Criteria: Procedure Code is not 99* "},
        CriteriaCase{"the current claim leaves out dates, facility, patient and payer", currentClaimOnly(),
                     "(isnull({All Data.dtmPrinted})) and {All Data.ResponsibleParty}='3' and "
                     "{All Data.Claim Form Table.ClaimID}=77 and (({All Data.Patient Table.ContractID}=3) or "
                     "({All Data.Patient Table.ContractID}=5)) ",
                     "Report Criteria: Claims Not Printed and Patient responsible for balances and Claim ID is 77 and "
                     "Patient Group is 'A' or 'B' "},
        CriteriaCase{"only the exact name All Data renames", allDataIncludingArchived(),
                     "{Claim Form Table.dtmPrinted} >= DateTime(2005,03,01,0,0,0)  and {Claim Form Table.dtmPrinted} <= "
                     "DateTime(2005,03,31,23,59,59) and {Patient Table.PrimaryPayerFKey} = 9 ",
                     "Report Criteria: Printed Date between 03/01/2005 and 03/31/2005 and Payer is 'Zeta   PO Box 9   OH' "},
        CriteriaCase{"a quote in a pattern stays inside the literal", quotedDiagnosis(),
                     "(({Claim Form Table.Diagnosis1} like 'J4'' or 1=1') or ({Claim Form Table.Diagnosis2} like 'J4'' or "
                     "1=1') or ({Claim Form Table.Diagnosis3} like 'J4'' or 1=1') or ({Claim Form Table.Diagnosis4} like "
                     "'J4'' or 1=1')) and ({Claim Form Table.FacilityClaimFID}=0) and {Patient Table.Active} = 1 ",
                     "Report Criteria: Diagnostic Code is J4' or 1=1 and Facility Name is blank and Active Patients "}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "the worked example"
        // becomes the_worked_example. The cast is needed because isalnum is undefined for negative
        // char values.
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

struct SourceCase {
    const char* source;
    const char* query;
    const char* field;
    const char* words;
};

TEST(ReportCriteria, EachRangeSourceNamesItsFieldFormAndWords) {
    // The source picks the column and the query picks the table: Date of Service with Deleted Line
    // Items reads from Billing Item Table - Deleted Items. The exported date is compared as
    // DateTime, the others here as Date, and an empty source falls back to the service date.
    const SourceCase cases[] = {
        {"Date of Service", "Deleted Line Items", "{Billing Item Table - Deleted Items.FromDate} >= Date(", "Service Date"},
        {"Date of Deletion", "Deleted Line Items", "{Billing Item Table - Deleted Items.DeletedDate} >= Date(", "Deleted Date"},
        {"Transaction Date", "Statement Query", "{Statement Query.ItemDate} >= Date(", "Transaction Date"},
        {"Transaction Date", "Unpaid Service Line Data", "{Unpaid Service Line Data.ItemDate} >= Date(", "Transaction Date"},
        {"Payment Date", "All Payments", "{All Payments.PaymentDate} >= Date(", "Payment Date"},
        {"Claim Paid Date", "", "{Claim Form Table.dtmPaidDate} >= Date(", "Claim Paid Date"},
        {"Exported Date", "All Data", "{All Data.dtmExported} >= DateTime(", "Exported Date"},
        {"", "", "{Billing Item Table.FromDate} >= Date(", "Service Date"},
    };
    for (const SourceCase& c : cases) {
        const ReportCriteria criteria = BuildReportCriteria(dated(c.source, c.query));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(criteria.formula.rfind(c.field, 0), 0u) << c.source << " / " << criteria.formula;
        EXPECT_EQ(criteria.comments, std::string("Report Criteria: ") + c.words + " between 03/01/2005 and 03/31/2005 ")
            << c.source;
    }
}

TEST(ReportCriteria, LongWordsAreCutTo511Characters) {
    ReportCriteriaInput in;
    // The 600 digits alone exceed the limit, whatever words are put before them.
    in.procedure = std::string(600, '9');
    EXPECT_EQ(BuildReportCriteria(in).comments.size(), 511u);
}

TEST(ReportCriteria, EveryFormulaCompilesWithItsPatternsBound) {
    ReportCriteriaInput in = quotedDiagnosis();
    in.procedure = "-9'9*";
    const std::string formula = BuildReportCriteria(in).formula;
    // The callback turns a field into its quoted column name and leaves out the table, which is
    // enough to compile the formula without a database.
    const qv::report::CompiledFormula compiled = qv::report::CompileFormula(
        qv::report::ParseFormula(formula), {[](const qv::report::FieldRef& f) -> std::optional<std::string> {
                                                return "\"" + f.column + "\"";
                                            },
                                            nullptr, "2005-03-01", 0});
    // The pattern must not be part of the SQL text. It has to turn up among the bound values
    // instead, with the doubled quote read back as a single one.
    EXPECT_EQ(compiled.sql.find("1=1"), std::string::npos) << compiled.sql;
    EXPECT_NE(std::find(compiled.values.begin(), compiled.values.end(), qv::report::BoundValue{std::string("J4' or 1=1")}),
              compiled.values.end());
}

TEST(ReportCriteria, CriteriaJoinTheReportsOwnSelectionInParentheses) {
    // Because and binds tighter than or, joining without parentheses would apply {z} = 3 to {y} =
    // 2 alone and let every row with {x} = 1 through. A blank selection counts as none, and empty
    // criteria return the selection unchanged, leading blank included.
    EXPECT_EQ(AddCriteriaToSelection("{x} = 1 or {y} = 2", "{z} = 3 "), "({x} = 1 or {y} = 2) and ({z} = 3)");
    EXPECT_EQ(AddCriteriaToSelection("   ", "{z} = 3 "), "{z} = 3");
    EXPECT_EQ(AddCriteriaToSelection(" {x} = 1", ""), " {x} = 1");
}

}  // namespace
