// The Reports dialog's criteria as two texts: a selection formula added to the report's own, and
// the same criteria in words for the report's summary comments. Field names follow the saved query
// the report reads. Typed patterns go in as text literals, so they stay values when compiled.
#pragma once

#include "quorvia/app/DateParts.h"

#include <string>

struct ReportCriteriaInput {
    std::string queryName;          // the report's Keywords
    std::string procedure;          // typed pattern; a leading "-" excludes
    std::string diagnosis;
    std::string claimStatus = "Show All";
    std::string responsibleParty = "Show All";
    bool currentClaimOnly = false;  // shown and ticked
    long claimId = -1;
    bool useDates = false;
    std::string rangeSource;
    CDateParts from{std::string()};
    CDateParts to{std::string()};
    long facility = -1;             // -1 all, -2 blank, else a library record id
    std::string facilityText;
    long patient = -3;              // -3 all, -2 active, -1 inactive, else a patient id
    std::string patientText;
    long payer = -1;                // -1 all, -2 blank, else a payer key
    std::string payerText;
    std::string groupFilter;        // "([ContractID]=4)" or "(([ContractID]=3) or ([ContractID]=5))"; empty: all
    std::string groupCriteria;      // the same in words
};

struct ReportCriteria {
    std::string formula;   // empty when no criterion applies
    std::string comments;  // "Report Criteria: ..." cut to 511 characters, or empty
};

ReportCriteria BuildReportCriteria(const ReportCriteriaInput& input);

// A typed text as a literal of the formula language: it reaches the query as a bound value.
std::string FormulaTextLiteral(const std::string& text);

// The report's own selection with the criteria added, each part in its own parentheses so that
// an "or" in one cannot take in the other; the own formula alone when there are no criteria.
std::string AddCriteriaToSelection(const std::string& own, const std::string& criteria);
