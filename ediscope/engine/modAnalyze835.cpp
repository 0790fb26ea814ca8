// The 835 remittance branch: reports every segment of the remittance and fills the program-wide
// claim payment collection with its claims, service lines, adjustments and references; claim-
// and provider-level adjustments go to the log. At the end of the data the records are handed
// to the billing-database staging, when one is installed and the file ended where it should.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/CodeTable.h"
#include "platform/types/Cp1252.h"
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/model/ClaimPaymentDraft.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Currency.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace modAnalyze::detail {

namespace {

using modMain::OutputElement;
using modMain::OutputLine;
using modUtilities::ElementArray;

// Where in the remittance the reading stands, which gives a segment its meaning: a CAS belongs to
// the claim in L2100 and to the service line in L2110, an N3 to the payer in L1000A and to the
// payee in L1000B. The values no handler tests for still matter, as entering them ends the loop
// before.
enum class Loop { None, Header, L1000, L1000A, L1000B, L2000, L2100, L2110, Footer };

using Label = ediscope::CodeText;

// A segment identifier as the number Dispatch switches on.
constexpr std::uint64_t segmentKey(std::string_view id) { return *ediscope::CodeNumber(id); }

// The code's text in the list; empty for a code the list lacks.
template <const auto& List>
std::string_view lookup(std::string_view code) {
    // The callers test the result for empty and then write a text of their own for an unknown
    // code, so a list must not hold an entry with an empty text.
    return ediscope::FindCode<List>(code).value_or(std::string_view());
}

constexpr Label kBpr01[] = {
    {"C", "Payment Accompanies Remittance"}, {"D", "Make Payment Only"}, {"I", "Remittance Information Only"},
    {"H", "Notification Only"},             {"P", "Prenotification of Future Transfers"},
};
constexpr Label kBpr04[] = {
    {"ACH", "Automated Clearing House (ACH)"}, {"BOP", "Financial Institution Option"}, {"CHK", "Check"},
    {"NON", "Non-Payment Data"},
};
constexpr Label kBpr05[] = {
    {"CCD", "Case Concentration/Disbursement (CCD) (ACH)"},
    {"CTX", "Corporate Trade Exchange (CTX)"},
    {"CCP", "Case Concentration/Disbursement plus Addenda (CCD+) (ACH)"},
    // A misspelling of CCP that payers' files may still carry.
    {"CPP", "Case Concentration/Disbursement plus Addenda (CCD+) (ACH)"},
};
// These texts go into the claim record as well as the report (Clp stores them as the status
// description), so rewording one changes the stored data too.
constexpr Label kClaimStatus[] = {
    {"1", "Processed as Primary"},
    {"2", "Processed as Secondary"},
    {"3", "Processed as Tertiary"},
    {"4", "Denied"},
    {"5", "Pended"},
    {"10", "Received, but not in process"},
    {"13", "Suspended"},
    {"15", "Suspended - investigation with field"},
    {"16", "Suspended - return with material"},
    {"17", "Suspended - review pending"},
    {"19", "Processed as Primary, Forwarded to Additional Payer(s)"},
    {"20", "Processed as Secondary, Forwarded to Additional Payer(s)"},
    {"21", "Processed as Tertiary, Forwarded to Additional Payer(s)"},
    {"22", "Reversal of Previous Payment"},
    {"23", "Not Our Claim, Forwarded to Additional Payer(s)"},
    {"25", "Predetermination Pricing Only - No Payment"},
    {"27", "Reviewed"},
};
// The labels carry their own ": " since Nm1 puts the name straight after them. The quantity and
// amount lists below do without it, because Qty and Amt add it.
constexpr Label kEntity[] = {
    {"QC", "Patient Name: "}, {"IL", "Insured Name: "}, {"74", "Corrected Insured Name: "},
    {"82", "Rendering Provider: "}, {"TT", "Transfer To: "}, {"PR", "Payer Name: "},
};
// "Federal Taxpayer\x92s": the right single quotation mark in Windows-1252.
constexpr Label kNameIdentification[] = {
    {"34", "SSN: "},
    {"HN", "HIC Number: "},
    {"II", "United States National Individual Identifier: "},
    {"MI", "Member Identification Number: "},
    {"MR", "Medicaid Recipient Identification Number: "},
    {"BD", "Blue Cross Provider Number: "},
    {"BS", "Blue Shield Provider Number: "},
    {"FI", "Federal Taxpayer\x92s Identification Number: "},
    {"MC", "Medicaid Provider Number: "},
    {"PC", "Provider Commercial Number: "},
    {"SL", "State License Number: "},
    {"UP", "Unique Physician Identification Number (UPIN): "},
    {"XX", "Health Care Financing Administration National Provider Identifier: "},
    {"AD", "Blue Cross Blue Shield Association Plan Code: "},
    {"NI", "National Association of Insurance Commissioners (NAIC) Identification: "},
    {"PI", "Payor Identification: "},
    {"PP", "Pharmacy Processor Number: "},
    {"XV", "Health Care Financing Administration National PlanID: "},
};
constexpr Label kQuantity[] = {
    {"CA", "Covered - Actual"},
    {"CD", "Co-insured - Actual"},
    {"LA", "Life-time Reserve - Actual"},
    {"LE", "Life-time Reserve - Estimated"},
    {"NA", "Number of Non-covered Days"},
    {"NE", "Non-Covered - Estimated"},
    {"NR", "Not Replaced Blood Units"},
    {"OU", "Outlier Days"},
    {"PS", "Prescription"},
    {"VS", "Visits"},
    {"ZK", "Federal Medicare or Medicaid Payment Mandate - Category 1"},
    {"ZL", "Federal Medicare or Medicaid Payment Mandate - Category 2"},
    {"ZM", "Federal Medicare or Medicaid Payment Mandate - Category 3"},
    {"ZN", "Federal Medicare or Medicaid Payment Mandate - Category 4"},
    {"ZO", "Federal Medicare or Medicaid Payment Mandate - Category 5"},
};
constexpr Label kAmount[] = {
    {"AU", "Coverage Amount"},
    {"B6", "Allowed - Actual"},
    {"D8", "Discount Amount"},
    {"DY", "Per Day Limit"},
    {"F5", "Patient Amount Paid"},
    {"I", "Interest"},
    {"KH", "Deduction Amount"},
    {"NE", "Net Billed"},
    {"NL", "Negative Ledger Balance"},
    {"T", "Tax"},
    {"T2", "Total Claim Before Taxes"},
    {"ZK", "Federal Medicare or Medicaid Payment Mandate - Category 1"},
    {"ZL", "Federal Medicare or Medicaid Payment Mandate - Category 2"},
    {"ZM", "Federal Medicare or Medicaid Payment Mandate - Category 3"},
    {"ZN", "Federal Medicare or Medicaid Payment Mandate - Category 4"},
    {"ZO", "Federal Medicare or Medicaid Payment Mandate - Category 5"},
    {"ZZ", "Mutually Defined"},
};
// One list for the whole file: Ref looks a qualifier up here whatever loop it is met in. What is
// also stored in a record is decided in Ref, not by this list.
constexpr Label kReference[] = {
    {"EV", "Receiver Identification Number: "},
    {"F2", "Version Code Local: "},
    {"2U", "Payer Identification Number: "},
    {"EO", "Submitter Identification Number: "},
    {"HI", "Health Industry Number (HIN): "},
    {"HPI", "Health Care Financing Administration National Provider Identifier: "},
    {"NF", "National Association of Insurance Commissioners (NAIC) Code: "},
    {"0B", "State License Number: "},
    {"1A", "Blue Cross Provider Number: "},
    {"1B", "Blue Shield Provider Number: "},
    {"1C", "Medicare Provider Number: "},
    {"1D", "Medicaid Provider Number: "},
    {"1E", "Dentist License Number: "},
    {"1F", "Anesthesia License Number: "},
    {"1G", "Provider UPIN Number: "},
    {"1H", "CHAMPUS Identification Number: "},
    {"1J", "Facility ID Number: "},
    {"1L", "Group or Policy Number: "},
    {"1W", "Member Identification Number: "},
    {"1S", "Ambulatory Patient Group (APG) Number: "},
    {"6R", "Provider Control Number: "},
    {"E9", "Attachment Code: "},
    {"LU", "Location Number: "},
    {"RB", "Rate code number: "},
    {"9A", "Repriced Claim Reference Number: "},
    {"9C", "Adjusted Repriced Claim Reference Number: "},
    {"A6", "Employee Identification Number: "},
    {"BB", "Authorization Number: "},
    {"CE", "Class of Contract Code: "},
    {"EA", "Medical Record Identification Number: "},
    {"F8", "Original Reference Number: "},
    {"G1", "Prior Authorization Number: "},
    {"G2", "Provider Commercial Number: "},
    {"G3", "Predetermination of Benefits Identification Number: "},
    {"IG", "Insurance Policy Number: "},
    {"SY", "Social Security Number: "},
    {"D3", "National Association of Boards of Pharmacy Number: "},
    {"N5", "Provider Plan Network Identification Number: "},
    {"PQ", "Payee Identification: "},
    {"TJ", "Federal Taxpayer\x92s Identification Number: "},
};

// One report line for one element of a segment: the element's position, counted from 1 after the
// identifier, its label, and the name of the format OutputElement shows it in.
struct ElementLine {
    std::size_t index;
    std::string_view label;
    std::string_view format;
};

// Elements goes through such a table from top to bottom, so the order of the rows is the order of
// the report lines.
constexpr ElementLine kTs3[] = {
    {1, "Provider Identifier: ", "General"},
    {2, "Facility Code Value: ", "General"},
    {3, "Fiscal Period Date: ", "Date"},
    {4, "Total Claim Count: ", "General"},
    {5, "Total Claim Charge Amount: ", "Currency"},
    {6, "Total Covered Charge Amount: ", "Currency"},
    {7, "Total Noncovered Charge Amount: ", "Currency"},
    {8, "Total Denied Charge Amount: ", "Currency"},
    {9, "Total Provider Payment Amount: ", "Currency"},
    {10, "Total Interest Amount: ", "Currency"},
    {11, "Total Contractual Adjustment Amount: ", "Currency"},
    {12, "Total Gramm-Rudman Reduction Amount: ", "Currency"},
    {13, "Total MSP Payer Amount: ", "Currency"},
    {14, "Total Blood Deductible Amount: ", "Currency"},
    {15, "Total Non-Lab Charge Amount: ", "Currency"},
    {16, "Total Coinsurance Amount: ", "Currency"},
    {17, "Total HCPCS Reported Charge Amount: ", "Currency"},
    {18, "Total HCPCS Payable Amount: ", "Currency"},
    {19, "Total Deductible Amount: ", "Currency"},
    {20, "Total Professional Component Amount: ", "Currency"},
    {21, "Total MSP Patient Liability Met Amount: ", "Currency"},
    {22, "Total Patient Reimbursement Amount: ", "Currency"},
    {23, "Total PIP Claim Count: ", "General"},
    {24, "Total PIP Adjustment Amount: ", "Currency"},
};
constexpr ElementLine kTs2[] = {
    {1, "Total DRG Amount: ", "Currency"},
    {2, "Total Federal Specific Amount: ", "Currency"},
    {3, "Total Hospital Specific Amount: ", "Currency"},
    {4, "Total Disproportionate Share Amount: ", "Currency"},
    {5, "Total Capital Amount: ", "Currency"},
    {6, "Total Indirect Medical Education Amount: ", "Currency"},
    {7, "Total Outlier Day Count: ", "General"},
    {8, "Total Day Outlier Amount: ", "Currency"},
    {9, "Total Cost Outlier Amount: ", "Currency"},
    {10, "Average DRG Length of Stay: ", "General"},
    {11, "Total Discharge Count: ", "General"},
    {12, "Total Cost Report Day Count: ", "General"},
    {13, "Total Covered Day Count: ", "General"},
    {14, "Total Noncovered Day Count: ", "General"},
    {15, "Total MSP Pass-Through Amount: ", "Currency"},
    {16, "Average DRG weight: ", "General"},
    {17, "Total PPS Capital FSP DRG Amount: ", "Currency"},
    {18, "Total PPS Capital HSP DRG Amount: ", "Currency"},
    {19, "Total PPS DSH DRG Amount: ", "Currency"},
};
// Starts at 3 because Clp writes CLP01 and CLP02 itself, the status as words instead of its code.
constexpr ElementLine kClp[] = {
    {3, "Total Claim Charge Amount: ", "Currency"},
    {4, "Claim Payment Amount: ", "Currency"},
    {5, "Patient Responsibility Amount: ", "Currency"},
    {6, "Claim Filing Indicator Code: ", "General"},
    {7, "Payer Claim Control Number: ", "General"},
    {8, "Facility Type Code: ", "General"},
    {9, "Claim Frequency Type Code: ", "General"},
    {10, "Patient Status Code: ", "General"},
    {11, "Diagnosis Related Group (DRG) Code: ", "General"},
    {12, "Diagnosis Related Group (DRG) Weight: ", "General"},
    {13, "Discharge Fraction: ", "General"},
};
constexpr ElementLine kMia[] = {
    {1, "Covered Days or Visits Count: ", "General"},
    {2, "PPS Operating Outlier Amount: ", "Currency"},
    {3, "Lifetime Psychiatric Days Count: ", "General"},
    {4, "Claim DRG Amount: ", "Currency"},
    {5, "Remark Code: ", "General"},
    {6, "Claim Disproportionate Share Amount: ", "Currency"},
    {7, "Claim MSP Pass-through Amount: ", "Currency"},
    {8, "Claim PPS Capital Amount: ", "Currency"},
    {9, "PPS-Capital FSP DRG Amount: ", "Currency"},
    {10, "PPS-Capital HSP DRG Amount: ", "Currency"},
    {11, "PPS-Capital DSH DRG Amount: ", "Currency"},
    {12, "Old Capital Amount: ", "Currency"},
    {13, "PPS-Capital IME Amount: ", "Currency"},
    {14, "PPS-Operating Hospital Specific DRG Amount: ", "Currency"},
    {15, "Cost Report Day Count: ", "General"},
    {16, "PPS-Operating Federal Specific DRG Amount: ", "Currency"},
    {17, "Claim PPS Capital Outlier Amount: ", "Currency"},
    {18, "Claim Indirect Teaching Amount: ", "Currency"},
    {19, "Nonpayable Professional Component Amount: ", "Currency"},
    {20, "Remark Code: ", "General"},
    {21, "Remark Code: ", "General"},
    {22, "Remark Code: ", "General"},
    {23, "Remark Code: ", "General"},
    {24, "PPS-Capital Exception Amount: ", "Currency"},
};
constexpr ElementLine kMoa[] = {
    {1, "Reimbursement Rate: ", "General"},
    {2, "Claim HCPCS Payable Amount: ", "Currency"},
    {3, "Remark Code: ", "General"},
    {4, "Remark Code: ", "General"},
    {5, "Remark Code: ", "General"},
    {6, "Remark Code: ", "General"},
    {7, "Remark Code: ", "General"},
    {8, "Claim ESRD Payment Amount: ", "Currency"},
    {9, "Nonpayable Professional Component Amount: ", "Currency"},
};
constexpr ElementLine kSvc[] = {
    {1, "Composite Procedure Code: ", "General"},
    {2, "Line Item Charge Amount: ", "Currency"},
    {3, "Line Item Provider Payment Amount: ", "Currency"},
    {4, "National Uniform Billing Committee Revenue Code: ", "General"},
    {5, "Units of Service Paid Count: ", "General"},
    {6, "Original Composite Procedure Code: ", "General"},
    {7, "Original Units of Service Count: ", "General"},
};

// For messages, which are UTF-8, while the elements are still in the file's Windows-1252.
std::string quoted(std::string_view text) {
    return "'" + qv::cp1252::toUtf8(text) + "'";
}

// An element whose text is no value of its kind. Of the remittance's own elements it ends the
// analysis; of a claim's it sets that claim aside (Remittance835::ClaimValue).
class UnreadableElement : public AnalysisError {
public:
    // The base class is initialized before the members, so the message is built while `fault`
    // still holds its text; the move into fault_ comes after.
    UnreadableElement(std::string_view name, std::string fault)
        : AnalysisError("Type mismatch: " + std::string(name) + " " + fault), name_(name), fault_(std::move(fault)) {}
    // The name and the fault are kept apart from the message so that ClaimValue can put them into
    // a sentence of its own, with the segment and the service line.
    const std::string& element() const { return name_; }
    const std::string& fault() const { return fault_; }   // "'12x' is not an amount"

private:
    std::string name_, fault_;
};

// An amount element read directly: "[-]digits[.digits]", blanks around it allowed; 0 when
// absent or empty. Anything else is unreadable.
qv::Currency readCurrency(std::string_view element, std::string_view name) {
    // Trimming works on a copy of the view; `element` stays whole so that the message quotes
    // exactly what the file holds, blanks included.
    std::string_view text = element;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // An empty element, or one of blanks alone, counts as zero. readThroughCurrencyFormat treats
    // an empty one as a fault instead, so the two cannot be swapped.
    if (text.empty()) return {};
    if (text.front() == '+') text.remove_prefix(1);
    try {
        return qv::parsePlainNumber(text);
    } catch (const qv::InvalidMoney&) {
        // Turned into UnreadableElement because that is the one exception ClaimValue catches: it
        // is what lets a wrong amount hold back one claim rather than end the analysis.
        throw UnreadableElement(name, quoted(element) + " is not an amount");
    }
}

// A number element read directly (a count, a weight): 0 when absent or empty.
double readDouble(std::string_view element, std::string_view name) {
    std::string_view text = element;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return 0.0;
    // std::from_chars does not take a leading plus sign, so it is dropped first. A "+" alone
    // leaves an empty text, which the test below refuses.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* const end = text.data() + text.size();
    // fixed: no exponent, no "inf" or "nan" in an X12 number.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars stops at the first character that does not fit and reports success for what came
    // before: of "12x" it reads 12 and stops at the "x". Comparing `stop` with the end is what
    // refuses such a text, and the isfinite test refuses "inf" and "nan".
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        throw UnreadableElement(name, quoted(element) + " is not a number");
    }
    return value;
}

// An amount passed through the currency display form and read back, as the stored payment
// totals and patient shares are: rounded to whole cents. Empty or not an amount is the element's
// fault, named by the caller, with no box of the formatter's own.
qv::Currency readThroughCurrencyFormat(std::string_view element, std::string_view name) {
    // The formatted text may lie in `room`, so this has to live until parseMoney has read it.
    qv::locale::CurrencyText room;
    if (const std::optional<std::string_view> shown = modUtilities::FormatCurrencyIfAmount(element, room)) {
        if (const std::optional<qv::Currency> amount = qv::locale::parseMoney(*shown)) return *amount;
    }
    throw UnreadableElement(name, quoted(element) + " is not an amount");
}

// A running total of the remittance's amounts; one past the range of money is the file's fault.
void addTo(qv::Currency& total, qv::Currency amount, std::string_view name) {
    try {
        total += amount;
    } catch (const qv::InvalidMoney&) {
        // An AnalysisError and not an UnreadableElement: no single claim can be set aside for a
        // total, so this ends the analysis.
        throw AnalysisError("The " + std::string(name) + " amounts add up beyond the range of money");
    }
}

// A CCYYMMDD element as a date, through its MM/DD/CCYY display form; eight digits, as nearly
// every one is, are read as the display form's fields directly.
qv::DateValue readDate(std::string_view element, std::string_view name) {
    // Turns `count` digits from `from` on into a number. It does no checking of its own; the test
    // for eight digits below has to come first.
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t k = from; k < from + count; ++k) value = value * 10 + (element[k] - '0');
        return value;
    };
    // "20240131" is cut into 2024, 1 and 31 without building the display text. Anything that is
    // not eight digits takes the longer way through the formatter and the parser. Both ways leave
    // the value empty when there is no such date, and the throw below covers them together.
    const std::optional<qv::DateValue> date =
        element.size() == 8 && std::all_of(element.begin(), element.end(), qv::textscan::isDigit)
            ? qv::DateValue::fromParts(digits(0, 4), digits(4, 2), digits(6, 2), 0, 0, 0)
            : qv::locale::parseDate(modUtilities::FormatCCYYMMDDDate(element));
    if (date) return *date;
    throw UnreadableElement(name, quoted(element) + " is not a date");
}

// A claim number the billing database can hold: digits only, within 32 bits.
bool isClaimNumber(std::string_view text) {
    // An empty text is no number. The limit is tested after each digit, so the 64-bit value cannot
    // overflow however long the text is: 2147483647 passes and 2147483648 does not.
    if (text.empty()) return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return false;
    }
    return true;
}

std::string utf8(std::string_view bytes) {
    return qv::cp1252::toUtf8(bytes);
}

// One object serves one analysis: Start, Read, Finish, with Abandon in place of the rest when
// something throws. Read sends the segments to one handler each; the handlers write the report at
// once and collect a claim in a draft. A finished draft goes to the claim list and, with a writer,
// to the staging. The payer, payee, trace and payment values gathered before a claim are copied
// into it at its CLP, so they have to come first in the file.
class Remittance835 {
public:
    explicit Remittance835(AnalysisRun& run) : run_(run), report_(run.report) {}

    // A billing database that cannot be used does not end the analysis: its report is written
    // whole and nothing is staged.
    void Start() {
        // With a writer installed an 835 is always staged, database mode or not.
        if (ediscope::remittanceStaging()) ProgramOptions().SaveResultsToDatabase = true;
        // Null when the database cannot be used. The report is written the same way then; staging_
        // and writer_ are what the later steps test.
        staging_ = StagingForRun(run_.state);
        // A scheduled run learns from its exit status that the remittance was not staged; only a
        // database that does not exist leaves the report as the run's whole result.
        if (!staging_ && run_.state.DatabaseRefused) run_.state.StagingFailed = true;
        // Emptied by the analysis before the file was read.
        claims_ = ClaimPaymentCollection();
        // Opened before the first segment, so that claims can be handed over one by one as they
        // are finished instead of after the whole file. A null writer_ from here on means that
        // claims are listed but not staged.
        if (staging_) writer_ = staging_->BeginClaimPayments();
        AnalyzedFilePath(run_.inputPath);
        trace_.clear();
        run_.result = "835";
    }

    void Read(modUtilities::SegmentReader& reader, std::string_view segment) {
        const char separator = run_.state.ElementSeparator;
        const char terminator = run_.state.SegmentTerminator;
        // The caller has already read the first segment, so the loop handles one before asking for
        // the next. An empty segment means the end of the data.
        do {
            e_.Split(segment, separator);
            Dispatch();
            segment = reader.Next(terminator);
        } while (!segment.empty());
    }

    // A file that ends inside a transaction holds part of a remittance at most: posting must
    // never take it for a whole one, so none of the file is staged.
    void Finish() {
        // Closes what is still open when the data ends without an SE, so the last claim and the
        // remittance have their balance sections. After an SE it finds nothing open and writes
        // nothing.
        EndTransaction();
        run_.cutShort = run_.ends.CutShortNotice();
        // Decided before any claim is released below. The notice goes to run_.cutShort, and
        // Abandon drops the writer, so claims that had already been added to it are not staged
        // either.
        if (!run_.cutShort.empty()) {
            if (staging_) run_.cutShort += "  Nothing of it was staged for Quorvia.";
            Abandon();
            return;
        }
        // SettleClaims holds back the claims these two point at. With both null nothing is held
        // any more, and the last claims go to the list and the writer.
        currentClaim_ = nullptr;
        lineOwner_ = nullptr;
        SettleClaims();
        if (!writer_) return;
        // The writer's Finish comes after the last claim was added. When it fails the run is
        // marked, so the caller learns of it; the claims set aside are reported when it succeeds.
        if (!writer_->Finish()) {
            run_.state.StagingFailed = true;
        } else {
            ReportSetAside(writer_->SetAsideClaims());
        }
        writer_.reset();
    }

    // After the analysis ended early: nothing is staged, and the claims read so far are listed.
    void Abandon() {
        // The writer goes first: SettleClaims then finds none and just lists the remaining claims.
        // In the other order they would still be handed to the staging.
        writer_.reset();
        currentClaim_ = nullptr;
        lineOwner_ = nullptr;
        SettleClaims();
    }

private:
    // A value of the claim being read. One that cannot be read sets the claim aside whole, named
    // in the report and handed to the staging in place of the claim, and stands as `fallback`
    // meanwhile: one element at fault holds its claim, never the remittance.
    template <typename Read, typename Value>
    Value ClaimValue(Read read, Value fallback) {
        // Just UnreadableElement is caught. A CLP or SVC that is missing, or a total out of range,
        // is a plain AnalysisError and still ends the analysis.
        try {
            return read();
        } catch (const UnreadableElement& unreadable) {
            std::string problem(e_.Id());
            // An AMT or DTM can occur several times in a claim, so its qualifier is added to tell
            // which one is meant: "AMT*B6, element AMT02: '12x' is not an amount".
            if ((problem == "AMT" || problem == "DTM") && e_.Count() >= 1) problem.append("*").append(e_.At(1));
            if (loop_ == Loop::L2110 && lineNumber_ > 0)
                problem += " of service line " + std::to_string(lineNumber_) + " (" + lineCode_ + ")";
            problem += ", element " + unreadable.element() + ": " + unreadable.fault();
            Line("THIS CLAIM IS SET ASIDE, nothing of it is staged for Quorvia: " + problem);
            // Collected here while the claim is read; EndClaim moves the list to the claim's entry
            // in pending_, where SettleClaims sees that it must not be staged. A claim can gather
            // several problems.
            unreadable_.push_back(std::move(problem));
            return fallback;
        }
    }
    // Keeps the amount as exact as the file gives it, for the values the balance is computed from.
    // ClaimAmountInCents rounds to cents and takes an empty element for a fault; this one reads it
    // as zero.
    qv::Currency ClaimAmount(std::string_view element, std::string_view name) {
        return ClaimValue([&] { return readCurrency(element, name); }, qv::Currency{});
    }
    double ClaimNumber(std::string_view element, std::string_view name) {
        return ClaimValue([&] { return readDouble(element, name); }, 0.0);
    }
    qv::Currency ClaimAmountInCents(std::string_view element, std::string_view name) {
        return ClaimValue([&] { return readThroughCurrencyFormat(element, name); }, qv::Currency{});
    }

    // The claims the staging set aside, at the end of the report: known once the last is staged.
    void ReportSetAside(const std::vector<ediscope::SetAsideClaim>& claims) {
        // With no claim set aside the section is left out altogether, heading included.
        if (claims.empty()) return;
        Heading("Claims Set Aside");
        Line("These claims were not staged for Quorvia, so nothing of them posts: an element of each cannot be "
             "kept.  The rest of the remittance is staged.  Ask the payer for a corrected remittance, or post them "
             "by hand.");
        for (const ediscope::SetAsideClaim& claim : claims) {
            Line("Patient Control Number: ", claim.patientControlNumber +
                                                 (claim.patientName.empty() ? std::string() : " (" + claim.patientName + ")"));
            for (const std::string& problem : claim.problems) Line("    " + problem);
        }
    }

    void Dispatch() {
        // Comes down to one switch on the identifier as a number. The case labels are computed at
        // compile time, so an identifier that CodeNumber could not convert, or two that gave the
        // same number, would not compile.
        const std::string_view id = e_.Id();
        // The envelope's segments write nothing; they tell whether the file ends where it should.
        run_.ends.See(id);
        const std::optional<std::uint64_t> key = ediscope::CodeNumber(id);
        // An identifier that has no such number is none of those below and is passed over, but
        // `ends` has seen it already.
        if (!key) return;
        switch (*key) {
        case segmentKey("SVC"): Svc(); break;
        case segmentKey("CAS"): Cas(); break;
        case segmentKey("DTM"): Dtm(); break;
        case segmentKey("REF"): Ref(); break;
        case segmentKey("AMT"): Amt(); break;
        case segmentKey("CLP"): Clp(); break;
        case segmentKey("NM1"): Nm1(); break;
        case segmentKey("LQ"): Lq(); break;
        case segmentKey("QTY"): Qty(); break;
        case segmentKey("MOA"): Moa(); break;
        case segmentKey("MIA"): Mia(); break;
        case segmentKey("BPR"): Bpr(); break;
        case segmentKey("TRN"): Trn(); break;
        case segmentKey("N1"): N1(); break;
        case segmentKey("N3"): N3(); break;
        case segmentKey("N4"): N4(); break;
        case segmentKey("PER"): Per(); break;
        case segmentKey("LX"): Lx(); break;
        case segmentKey("TS3"): Elements(kTs3); break;
        case segmentKey("TS2"): Elements(kTs2); break;
        case segmentKey("PLB"): Plb(); break;
        // The SE closes the remittance's balance while its totals are still its own; a file may go
        // on with another transaction.
        case segmentKey("SE"): EndTransaction(); break;
        default: break;   // NTE, CUR, N2 and every other segment write nothing.
        }
    }

    void Line(std::string_view text) { OutputLine(report_, text, 1); }
    void Line(std::string_view label, std::string_view value) { OutputLine(report_, label, value, 1); }
    void Heading(std::string_view title) {
        Line("");
        Line(title);
        Line(kSeparatorLine);
    }
    template <std::size_t N>
    void Elements(const ElementLine (&lines)[N]) {
        // The whole table goes through OutputElement, which gets the element's position along with
        // the array; a handler needs no code of its own for the single elements.
        for (const ElementLine& line : lines) OutputElement(report_, line.label, e_, line.index, line.format, 1);
    }

    // A claim goes to the list of claims (and to the staging) once no segment can reach it any
    // more: it is neither the claim being read nor the one whose service line the line-level
    // segments still change. Claims go in file order; their drafts serve the claims that follow.
    void SettleClaims() {
        // Stops at the first claim that is still held, even if later ones are finished, which is
        // what keeps file order. Say claim 1 has service lines and the CLP of claim 2 is read:
        // claim 2 is current, but line segments still reach claim 1's last line, so claim 1 waits.
        // The first SVC of claim 2 moves lineOwner_ on, and claim 1 is released.
        while (!pending_.empty() && pending_.front().draft.get() != currentClaim_ &&
               pending_.front().draft.get() != lineOwner_) {
            // Listed first and then let go of, so that a failure on the way neither loses a claim
            // nor lists one twice.
            const ediscope::model::PackedClaimPayment& packed =
                claims_->AddPacked(*pending_.front().draft, std::to_string(pending_.front().number));
            std::unique_ptr<ediscope::model::ClaimPaymentDraft> draft = std::move(pending_.front().draft);
            std::vector<std::string> unreadable = std::move(pending_.front().unreadable);
            pending_.pop_front();
            // Three outcomes: a readable claim is staged, one with unreadable elements is handed
            // over as set aside with its reasons, and without a writer neither happens. The claim
            // has been added to the list in all three.
            if (writer_ && unreadable.empty()) {
                writer_->Add(packed);
            } else if (writer_) {
                // Read from the draft before it goes to spare_, where the next claim may overwrite
                // it.
                const clsClaimPayment& claim = draft->Claim();
                writer_->SetAside({claim.PatientControlNumber(),
                                   qv::DisplayPersonName(claim.PatientLastName(), claim.PatientFirstName(),
                                                         claim.PatientMiddleName()),
                                   std::move(unreadable)});
            }
            // The draft is kept for reuse. Few exist at a time, as a claim normally waits no
            // longer than until the next claim's first service line.
            spare_.push_back(std::move(draft));
        }
    }

    // A new claim of these values, the current one from now on.
    void BeginClaim(clsClaimPaymentCol::Values&& values) {
        // Takes a draft that an earlier claim has finished with, or makes one when none is free.
        std::unique_ptr<ediscope::model::ClaimPaymentDraft> draft;
        if (spare_.empty()) {
            draft = std::make_unique<ediscope::model::ClaimPaymentDraft>();
        } else {
            draft = std::move(spare_.back());
            spare_.pop_back();
        }
        draft->Begin(std::move(values));
        // The plain pointer is taken before the owner moves into pending_. Moving a unique_ptr
        // does not move the object it owns, so the address stays right.
        currentClaim_ = draft.get();
        pending_.push_back({claimCounter_, std::move(draft), {}});
    }

    ediscope::model::ClaimPaymentDraft& CurrentDraft(std::string_view what) {
        // Segments that need a claim come through here. Before the first CLP there is none, and
        // the error names the segment by `what`; being a plain AnalysisError it ends the analysis.
        if (currentClaim_ == nullptr) {
            throw AnalysisError(std::string(what) + " before the first CLP segment: there is no claim payment to hold it");
        }
        return *currentClaim_;
    }
    clsClaimPayment& CurrentClaim(std::string_view what) { return CurrentDraft(what).Claim(); }
    ediscope::model::ClaimPaymentDraft::Line& CurrentLine(std::string_view what) {
        // currentLine_ is set by SVC and is not cleared at a CLP, so between a CLP and its first
        // SVC it is still the line of an earlier claim. That is why lineOwner_ keeps that claim
        // from being settled.
        if (currentLine_ == nullptr) {
            throw AnalysisError(std::string(what) + " before the first SVC segment: there is no service line to hold it");
        }
        return *currentLine_;
    }

    // ---- header, payer and payee
    void Bpr() {
        loop_ = Loop::Header;
        Heading("Financial Information");
        const std::string_view bpr01 = e_.At(1);
        std::string text(lookup<kBpr01>(bpr01));
        if (text.empty()) text = "Unknown Data Indicator: '" + std::string(bpr01) + "'";
        Line(text);
        const std::string_view bpr02 = e_.At(2);
        Line("Provider Payment Total: ", bpr02);
        // Closes the transaction before, if no SE has. It has to run before paymentTotal_ is
        // replaced below, as the balance compares the old total with the claims added up so far.
        EndTransaction();
        providerAdjustment_ = {};
        // Read outside ClaimValue, as it belongs to the remittance and not to a claim: a BPR02
        // that is empty or no amount ends the analysis. inTransaction_ is set after it, so no
        // balance is attempted on a total that could not be read.
        paymentTotal_ = readThroughCurrencyFormat(bpr02, "BPR02");
        inTransaction_ = true;
        Line("Credit/Debit Flag Code: ", e_.At(3));
        const std::string_view bpr04 = e_.At(4);
        text = lookup<kBpr04>(bpr04);
        if (text.empty()) text = "Unknown Code: '" + std::string(bpr04) + "'";
        Line("Payment Method Code: ", text);
        const std::string_view bpr05 = e_.At(5);
        text = lookup<kBpr05>(bpr05);
        if (text.empty()) text = "Unknown Code: '" + std::string(bpr05) + "'";
        Line("Payment Format Code: ", text);
        Line(e_.At(6) == "01" ? "ABA Transit Routing Number Including Check Digits (9 digits): "
                              : "Canadian Bank Branch and Institution Number: ",
             e_.At(7));
        if (e_.At(8) == "DA") Line("Demand Deposit");
        Line("Account Number: ", e_.At(9));
        Line("Originating Company Identifier: ", e_.At(10));
        Line("Originating Company Supplemental Code: ", e_.At(11));
        Line("(DFI) ID Number Qualifier: ", e_.At(12));
        Line("(DFI) Identification Number: ", e_.At(13));
        Line("Account Number Qualifier: ", e_.At(14));
        Line("Account Number: ", e_.At(15));
        const std::string_view bpr16 = e_.At(16);
        Line("Check Issue or EFT Effective Date (BPR16): ", modUtilities::FormatCCYYMMDDDate(bpr16));
        // Read after its line is written, so the report shows what BPR16 holds even when it is no
        // date and the analysis ends here. The date is copied into the claims that follow.
        paymentDate_ = readDate(bpr16, "BPR16");
    }

    void Trn() {
        Heading("Reassociation Trace Number");
        const std::string_view trn02 = e_.At(2);
        Line(e_.At(1) == "1" ? "Check or EFT Trace Number (TRN02): " : "Trace Numbers (TRN02): ", trn02);
        // Kept for the claims that follow, each of which takes a copy at its CLP.
        trace_ = trn02;
        Line("Originating Company Identifier (TRN03): ", e_.At(3));
        Line("Reference Identification (TRN04): ", e_.At(4));
    }

    // A DTM that dates the claim's statement period or the service line's, and which ends of it;
    // each also becomes the default for the lines that carry no dates of their own.
    struct PeriodDate {
        std::string_view qualifier;
        const char* label;
        const char* what;
        // Chooses the record the date goes to: the claim when true, the current service line when
        // false. `start` and `end` tell which ends it sets.
        bool onClaim;
        bool start;
        bool end;
    };
    static const PeriodDate* FindPeriodDate(std::string_view qualifier) {
        // A service date (472) sets both ends at once: DTM*472*20240105 makes the line's period
        // start and end on that day. The other four set one end each.
        static constexpr PeriodDate Periods[] = {
            {"232", "Claim Statement Period Start: ", "A claim statement period (DTM 232)", true, true, false},
            {"233", "Claim Statement Period End: ", "A claim statement period (DTM 233)", true, false, true},
            {"150", "Service Period Start: ", "A service period (DTM 150)", false, true, false},
            {"151", "Service Period End: ", "A service period (DTM 151)", false, false, true},
            {"472", "Service Date: ", "A service date (DTM 472)", false, true, true},
        };
        for (const PeriodDate& period : Periods)
            if (period.qualifier == qualifier) return &period;
        return nullptr;
    }

    void Dtm() {
        const std::string_view qualifier = e_.Get(1);
        const std::string_view dtm02 = e_.Get(2);
        modUtilities::DateText room;
        const std::string_view dateText = modUtilities::FormatCCYYMMDDDate(dtm02, room);
        // `label` is a view, and for an unknown qualifier it points into this string. It is
        // declared out here so that the text is still there when the line is written at the end.
        std::string unknownLabel;
        std::string_view label;
        if (qualifier == "405") {
            label = "Production Date: ";
        } else if (qualifier == "036") {
            label = "Expiration: ";
        } else if (qualifier == "050") {
            label = "Received: ";
        } else if (const PeriodDate* period = FindPeriodDate(qualifier)) {
            label = period->label;
            // The record is asked for first: a date before its CLP or SVC says so, not that it is no date.
            clsClaimPayment* claim = period->onClaim ? &CurrentClaim(period->what) : nullptr;
            clsServiceLinePayment* line = period->onClaim ? nullptr : &CurrentLine(period->what).values;
            // An empty result means ClaimValue has already recorded the problem. The date's line
            // is still written, but neither the record nor the defaults change.
            const std::optional<qv::DateValue> read =
                ClaimValue([&] { return std::optional<qv::DateValue>(readDate(dtm02, "DTM02")); }, std::optional<qv::DateValue>());
            if (!read) {
                Line(period->label, dateText);
                return;
            }
            const qv::DateValue date = *read;
            if (period->start) {
                claim != nullptr ? claim->ClaimServiceDatesStart(date) : line->ServicePeriodStart(date);
                // Remembered for the service lines read after this, which Svc starts with these
                // dates. The line's own DTM, which follows its SVC, then replaces them.
                defaultStart_ = date;
            }
            if (period->end) {
                claim != nullptr ? claim->ClaimServiceDatesEnd(date) : line->ServicePeriodEnd(date);
                defaultEnd_ = date;
            }
            if (line != nullptr) {
                // Marks which ends came from the line's own DTM and not from the defaults. The
                // marks are combined, so a 150 followed by a 151 leaves both set.
                line->OwnServiceDates(line->OwnServiceDates() | (period->start ? clsServiceLinePayment::OwnServiceStart : 0) |
                                      (period->end ? clsServiceLinePayment::OwnServiceEnd : 0));
            }
        } else {
            label = unknownLabel = "Unknown Qualifier: '" + std::string(qualifier) + "': ";
        }
        Line(label, dateText);
    }

    void N1() {
        // Set for every N1 first and narrowed for the payer and the payee below. After an N1 of
        // another kind the N3 and N4 then match neither, and its address does not overwrite one of
        // theirs.
        loop_ = Loop::L1000;
        const std::string_view n101 = e_.At(1);
        if (n101 == "PR") {
            loop_ = Loop::L1000A;
            Heading("Payer Identification");
            payerName_ = e_.At(2);
            Line("Payer Name: ", payerName_);
            if (e_.Count() > 3) {
                payerId_ = e_.Get(4);
                Line("Payer ID: ", payerId_);
            }
        } else if (n101 == "PE") {
            loop_ = Loop::L1000B;
            Heading("Payee Identification");
            payeeName_ = e_.At(2);
            Line("Payee Name: ", payeeName_);
            if (e_.Count() > 3) {
                payeeId_ = e_.Get(4);
                Line("Payee ID: ", payeeId_);
            }
        } else {
            std::string line = "Unknown Qualifier: '" + std::string(n101) + "': ";
            line.append(e_.At(2));
            Line(line);
        }
    }

    void N3() {
        if (loop_ == Loop::L1000A) {
            Line("Payer Address 1: ", e_.At(1));
            Line("Payer Address 2: ", e_.At(2));
            payerAddress1_ = e_.At(1);
            payerAddress2_ = e_.At(2);
        } else if (loop_ == Loop::L1000B) {
            Line("Payee Address 1: ", e_.At(1));
            Line("Payee Address 2: ", e_.At(2));
            payeeAddress1_ = e_.At(1);
            payeeAddress2_ = e_.At(2);
        }
    }

    void N4() {
        // Addresses are kept for the payer and the payee alone; any other N4 writes nothing. Both
        // use one text, so N4*AUSTIN*TX*78701 gives "AUSTIN, TX 78701" in the report and in the
        // claims.
        if (loop_ != Loop::L1000A && loop_ != Loop::L1000B) return;
        std::string city(e_.At(1));
        city.append(", ").append(e_.At(2)).append(" ").append(e_.At(3));
        if (loop_ == Loop::L1000A) {
            Line("Payer City, ST Zip: ", city);
            payerCity_ = std::move(city);
        } else {
            Line("Payee City, ST Zip: ", city);
            payeeCity_ = std::move(city);
        }
    }

    // PER carries its numbers in pairs, a qualifier and the number after it, and this writes the
    // pair that starts at qualifierIndex. An extension belongs to a number given before it, so Per
    // does not allow one in the first pair. An unlisted qualifier writes nothing.
    void PerPair(std::size_t qualifierIndex, bool extensionAllowed) {
        const std::string_view qualifier = e_.At(qualifierIndex);
        const std::string_view number = e_.At(qualifierIndex + 1);
        if (qualifier == "EM") Line("Email: ", number);
        else if (qualifier == "FX") Line("Fax: ", number);
        else if (qualifier == "TE") Line("Phone: ", number);
        else if (extensionAllowed && qualifier == "EX") Line("Extension: ", number);
    }

    void Per() {
        if (e_.Get(1) != "CX") return;
        Line("Payers Claim Office");
        Line("Name: ", e_.At(2));
        if (e_.Count() > 4) PerPair(3, false);
        if (e_.Count() > 6) PerPair(5, true);
        if (e_.Count() > 8) PerPair(7, true);
    }

    void Lx() {
        // Before loop_ and the heading change, so that the balance of the last claim stands in the
        // report ahead of the new provider summary.
        EndClaim();
        loop_ = Loop::L2000;
        Heading("Provider Summary Information");
    }

    // ---- claim payment and adjustments
    void Clp() {
        // Must come first: it works from balance_, claimNumbers_ and unreadable_, which still
        // describe the claim before and which the rest of this method fills anew.
        EndClaim();
        loop_ = Loop::L2100;
        Heading("Claim Payment Information");
        OutputElement(report_, "Patient Control Number: ", e_, 1, "General", 1);
        const std::string_view clp01 = e_.At(1);
        patientControlNumber_ = clp01;
        if (clp01.empty()) {
            claimId_ = "-1";
            claimSubmitterId_.clear();
        } else {
            claimSubmitterId_ = clp01;
            // CLP01 may carry the claim number in one of two shapes, and the hyphen is tried
            // first. "1234-AB" gives the claim number 1234 and the submitter ID "AB".
            // "Z001234ZAB12" has a Z at both ends of six characters and gives "001234" and "AB12".
            // Any other text is the submitter ID as a whole, with the claim number "-1".
            const std::size_t hyphen = clp01.find('-');
            bool candidate = true;
            if (hyphen != std::string_view::npos) {
                claimId_ = clp01.substr(0, hyphen);
                claimSubmitterId_ = clp01.substr(hyphen + 1);
            } else if (clp01.size() >= 8 && clp01[0] == 'Z' && clp01[7] == 'Z') {
                claimId_ = clp01.substr(1, 6);
                claimSubmitterId_ = clp01.substr(8);
            } else {
                claimId_ = "-1";
                candidate = false;
            }
            // A piece cut out by position need not be a number: "AB-12" yields "AB", which the
            // database could not hold, so the claim number becomes "-1". The submitter ID "12"
            // stays as it was cut.
            if (candidate && !isClaimNumber(claimId_)) claimId_ = "-1";
        }

        const std::string_view clp02 = e_.At(2);
        std::string status(lookup<kClaimStatus>(clp02));
        if (status.empty()) status = "Unknown Claim Status Code";
        // The message tells the user, and the reading goes on: the claim is recorded with this
        // status code as the file has it.
        if (clp02.size() > 2) {
            std::string text =
                "There was an error in the CLP segment.  Field 2 (Claim Status Code) has a maximum of 2 characters.  "
                "This file will not be processed correctly.\n\nCLP*";
            text.append(e_.At(1)).append("*").append(clp02).append("*").append(e_.At(3)).append("*").append(e_.At(4));
            text.append("...");
            qv::Message message;
            message.text = utf8(text);
            message.caption = ediscope::ProgramTitle();
            qv::messages().show(message);
        }
        Line("Claim Status Code: ", status);
        Elements(kClp);

        ++claimCounter_;
        // "-1" stands for no number yet, so the first claim takes the payee's ID. Later claims
        // find a number and keep it.
        if (providerNumber_ == "-1") providerNumber_ = payeeId_;

        clsClaimPaymentCol::Values values;
        values.ClaimFID = claimId_;
        values.ClaimSubmitterID = utf8(claimSubmitterId_);
        values.ClaimStatusCode = utf8(clp02);
        values.ClaimStatusCodeDesc = std::move(status);
        lineNumber_ = 0;
        // An amount that cannot be read counts as zero here and puts its problem in unreadable_;
        // the next EndClaim attaches those to this claim.
        values.TotalClaimChargeAmount = ClaimAmount(e_.Get(3), "CLP03");
        values.ClaimPaymentAmount = ClaimAmount(e_.Get(4), "CLP04");
        values.PatientResponsibilityAmount = ClaimAmount(e_.Get(5), "CLP05");
        values.ClaimFilingIndicatorCode = utf8(e_.Get(6));
        // Without a CLP07 the number cut from CLP01 takes its place, which may be "-1".
        values.PayerClaimControlNumber = e_.Has(7) ? utf8(e_.Get(7)) : claimId_;
        values.FacilityTypeCode = utf8(e_.Get(8));
        values.ClaimFrequencyCode = utf8(e_.Get(9));
        values.DiagnosisRelatedGroupCode = utf8(e_.Get(11));
        values.DiagnosisRelatedGroupWeight = ClaimNumber(e_.Get(12), "CLP12");
        values.DischargeFraction = ClaimNumber(e_.Get(13), "CLP13");
        values.ProviderNumber = utf8(providerNumber_);
        values.PayeeAddress1 = utf8(payeeAddress1_);
        values.PayerAddress1 = utf8(payerAddress1_);
        values.PayeeAddress2 = utf8(payeeAddress2_);
        values.PayerAddress2 = utf8(payerAddress2_);
        values.PayeeCityStateZip = utf8(payeeCity_);
        values.PayerCityStateZip = utf8(payerCity_);
        values.ProviderAdjustmentAmount = providerAdjustment_;
        values.ProviderPaymentTotal = paymentTotal_;
        values.PatientControlNumber = utf8(patientControlNumber_);
        values.TraceNumber = utf8(trace_);
        values.PaymentDate = paymentDate_;
        values.PayerName = utf8(payerName_);
        values.PayerID = utf8(payerId_);
        values.PayeeName = utf8(payeeName_);
        values.PayeeID = utf8(payeeId_);
        // Emptied, not made anew: its room serves the next claim.
        balance_.lines.clear();
        // The balance and the three numbers below are copied out before `values` is moved into the
        // draft, after which it must not be read. That is also why the last line of this method
        // takes the payment from balance_.
        balance_.charge = values.TotalClaimChargeAmount;
        balance_.paid = values.ClaimPaymentAmount;
        balance_.claimAdjustments = qv::Currency{};
        claimNumbers_ = {values.PatientControlNumber, values.PayerClaimControlNumber, values.ClaimStatusCode};
        BeginClaim(std::move(values));
        // The new claim has to be the current one already, or the claim before it would still be
        // held back. That one leaves now if it does not own the current service line.
        SettleClaims();
        claimOpen_ = true;
        // Added at the CLP, so a claim counts toward the remittance whether or not it balances or
        // is later set aside.
        addTo(claimsPaid_, *balance_.paid, "CLP04");
    }

    // The claim's balance at the end of its loop, in the report; the claim-level adjustments go
    // with it to the staging, where posting checks the same rules again.
    void EndClaim() {
        // Several segments can end a claim (CLP, LX, PLB, SE, BPR) and so can the end of the data.
        // The flag makes sure that the first of them writes the balance and the rest write
        // nothing.
        if (!claimOpen_) return;
        claimOpen_ = false;
        // The claim being closed is the last in pending_. It is still the current one, so
        // SettleClaims cannot have taken it, and the problems reach the entry before the staging
        // is decided.
        if (!pending_.empty() && pending_.back().draft.get() == currentClaim_) pending_.back().unreadable = std::move(unreadable_);
        unreadable_.clear();
        // The record gets the sum of the claim-level adjustments once they have all been read; a
        // CAS alone writes them to the report and the log.
        if (currentClaim_ != nullptr) currentClaim_->Claim().ClaimAdjustmentAmount(*balance_.claimAdjustments);
        Heading("Claim Balance");
        std::vector<ediscope::BalanceProblem> problems = ediscope::claimBalanceProblems(balance_);
        // Asked for each claim that closes, before the return for a claim that balances: a repeat
        // can be told only if the earlier claims were shown to repeats_ too. The numbers tell
        // which claim it is, the balance whether the amounts are the same.
        const ediscope::ClaimRepeats::Repeat repeat =
            repeats_.see(claimNumbers_[0], claimNumbers_[1], claimNumbers_[2], balance_);
        if (repeat == ediscope::ClaimRepeats::Repeat::Same) {
            Line("This claim payment repeats an earlier one of this file (the same patient control number, payer "
                 "claim control number and amounts): it is posted once.");
        } else if (repeat == ediscope::ClaimRepeats::Repeat::Different) {
            Line("This claim payment repeats an earlier one of this file (the same patient control number and payer "
                 "claim control number) with other amounts: the claim is held back from posting.");
        }
        if (problems.empty()) {
            Line("The claim balances.");
            return;
        }
        // A database of an older release stages no claim-level adjustments: posting there checks
        // the claim without them, and the report says what posting will do, not what it would.
        ediscope::ClaimAmounts withoutClaimAdjustments = balance_;
        // Takes the value away instead of setting it to zero: an empty claimAdjustments stands for
        // adjustments that are not known, as in a database that does not keep them.
        withoutClaimAdjustments.claimAdjustments.reset();
        // Reached when the claim does not balance with its adjustments. If the writer does not
        // keep them and the claim balances without them, posting would let it through, so the
        // report must not say it is held back.
        if (writer_ && !writer_->KeepsClaimAdjustments() &&
            ediscope::claimBalanceProblems(withoutClaimAdjustments).empty()) {
            Line("THE CLAIM DOES NOT BALANCE, but posting into this database will not see it: a database of an older "
                 "release keeps no claim-level adjustments, so posting checks the claim without them and posts it.  "
                 "Open the database in Quorvia to bring it to this release, then analyze the file again, or post "
                 "this claim by hand.");
        } else {
            Line("THE CLAIM DOES NOT BALANCE: it is held back from posting.");
        }
        for (const ediscope::BalanceProblem& problem : problems) Line("    " + problem.describe());
    }

    // The remittance's payment total against its claims, at its SE (or the end of the data).
    void EndTransaction() {
        // The last claim is closed first, so that its balance section stands before the
        // remittance's.
        EndClaim();
        if (!inTransaction_) return;
        // Cleared at once, so an SE followed by the next BPR or by the end of the data gives one
        // balance section, not two.
        inTransaction_ = false;
        Heading("Remittance Balance");
        if (const std::optional<ediscope::BalanceProblem> problem =
                ediscope::remittanceBalanceProblem(paymentTotal_, claimsPaid_, plbTotal_)) {
            Line("THE REMITTANCE DOES NOT BALANCE: " + problem->describe());
            Line("Each claim that balances can still be posted.");
        } else {
            Line("The remittance balances.");
        }
        // The totals start again from zero, as the next transaction of the file has its own
        // payment to compare with.
        claimsPaid_ = {};
        plbTotal_ = {};
    }

    // "CAS03", "CAS06", ...: the element at that place (2 to 19), named for a value that cannot
    // be read; a table, as every amount and quantity of every CAS passes its name.
    static std::string_view CasElement(std::size_t index) {
        static constexpr std::array<std::string_view, 19> kNames = {
            "CAS01", "CAS02", "CAS03", "CAS04", "CAS05", "CAS06", "CAS07", "CAS08", "CAS09", "CAS10",
            "CAS11", "CAS12", "CAS13", "CAS14", "CAS15", "CAS16", "CAS17", "CAS18", "CAS19"};
        // The table starts at CAS01, hence the minus one: index 3 gives "CAS03". The largest index
        // asked for is 3 * 6 + 1 = 19, the last entry; one past it would throw.
        return kNames.at(index - 1);
    }

    void Cas() {
        const std::string_view group = e_.At(1);
        // The group list gives "Unknown Code: " + the code for a group it lacks.
        const std::optional<std::string_view> knownGroup = modUtilities::AdjustmentGroupText(group);
        // Kept in a variable because groupText may be a view into it and is used down to the log
        // entry at the end.
        const std::string unknownGroup = knownGroup ? std::string() : "Unknown Code: " + std::string(group);
        const std::string_view groupText = knownGroup ? *knownGroup : std::string_view(unknownGroup);
        const bool serviceLine = loop_ == Loop::L2110;
        // The patient's share of a service line is stored in two fields of its own besides the
        // list of adjustments. Triplet k has its reason at 3k - 1, its amount at 3k and its
        // quantity at 3k + 1. In CAS*PR*1*50**2*20 the first has reason 1 and amount 50, the
        // deductible, and the second reason 2 and amount 20, the coinsurance.
        if (group == "PR" && serviceLine) {
            // Every triplet is examined: a deductible and a coinsurance in one CAS both count.
            for (std::size_t k = 1; k <= 6 && e_.Count() >= 3 * k; ++k) {
                const std::string_view reason = e_.Get(3 * k - 1);
                if (reason == "1") {
                    CurrentLine("A deductible (CAS PR 1)").values.DeductionAmount(ClaimAmountInCents(e_.At(3 * k), CasElement(3 * k)));
                } else if (reason == "2") {
                    CurrentLine("A coinsurance (CAS PR 2)").values.COINS(ClaimAmountInCents(e_.At(3 * k), CasElement(3 * k)));
                }
            }
        }
        Heading(serviceLine ? "Service Line Adjustments" : "Claim Adjustments");
        Line(serviceLine ? "Service Line Adjustment Group Code: " : "Claim Adjustment Group Code: ", groupText);
        // A triplet past the segment's last element shows nothing and adds nothing.
        for (std::size_t k = 1; k <= 6 && 3 * k - 1 < e_.Count(); ++k) {
            OutputElement(report_, "Adjustment Reason Code: ", e_, 3 * k - 1, "General", 1);
            OutputElement(report_, "Adjustment Amount: ", e_, 3 * k, "Currency", 1);
            OutputElement(report_, "Adjustment Quantity: ", e_, 3 * k + 1, "General", 1);
            if (e_.Count() < 3 * k) continue;
            if (serviceLine) {
                // Read exactly, not through the currency format as the two fields above, because
                // this amount goes into the line's balance.
                const qv::Currency amount = ClaimAmount(e_.Get(3 * k), CasElement(3 * k));
                std::string groupCode = utf8(group);
                std::string reasonCode = utf8(e_.Get(3 * k - 1));
                CurrentLine("A service line adjustment (CAS)")
                    .AddAdjustment(clsServiceLineAdjCol::Make(groupCode, reasonCode, amount,
                                                              ClaimNumber(e_.Get(3 * k + 1), CasElement(3 * k + 1)),
                                                              utf8(originalUnits_), std::string()));
                // balance_.lines runs alongside the claim's service lines, and Svc adds to both.
                // The last entry is therefore the line this CAS follows.
                if (!balance_.lines.empty())
                    balance_.lines.back().adjustments.push_back({std::move(groupCode), std::move(reasonCode), amount});
            } else if (loop_ == Loop::L2100) {
                // Claim-level adjustments have no records of their own: their sum goes to the
                // balance and, at the end of the claim, into the claim record, and the details go
                // to the log. In any loop other than the claim's and the service line's the
                // segment is just reported.
                addTo(*balance_.claimAdjustments, ClaimAmount(e_.Get(3 * k), CasElement(3 * k)), "CAS amount");
                std::string entry = "Patient Account Number: " + claimSubmitterId_ + "\r\n";
                entry.append("Claim Level Adjustment:\r\n");
                entry.append("Claim ID: ").append(claimId_).append("\r\n");
                entry.append("Group Code: ").append(groupText).append("\r\n");
                entry.append("Reason Code: ")
                    .append(modUtilities::LookupCode(e_.Get(3 * k - 1), "1034").value_or(""))
                    .append("\r\n");
                // The amount as the file has it, so the log shows the original text even where it
                // could not be read as an amount.
                entry.append("Amount: ").append(e_.Get(3 * k)).append("\r\n\r\n");
                modMain::OutputLogLine(run_.state, run_.log, entry);
            }
        }
    }

    // ---- claim details
    void Nm1() {
        const std::string_view entity = e_.At(1);
        const std::string_view label = lookup<kEntity>(entity);
        // line_ is put together in one member whose room is reused, so the handlers that use it
        // have to write it out before another text is started in it.
        if (label.empty()) {
            line_.assign("Unknown Entity Identifier Code: '").append(entity).append("': ");
        } else {
            line_.assign(label);
        }
        // Three entities are stored: the patient, the rendering provider and the one the claim is
        // transferred to. The others, an insured or a corrected insured for example, appear in the
        // report alone. Storing needs a claim, so these three before the first CLP end the
        // analysis.
        if (entity == "QC") {
            clsClaimPayment& claim = CurrentClaim("A patient name (NM1 QC)");
            claim.PatientFirstName(utf8(e_.Get(4)));
            claim.PatientLastName(utf8(e_.Get(3)));
            claim.PatientMiddleName(utf8(e_.Get(5)));
            claim.PatientIDCodeQualifier(utf8(e_.Get(8)));
            claim.PatientIDCode(utf8(e_.Get(9)));
        } else if (entity == "82") {
            clsClaimPayment& claim = CurrentClaim("A rendering provider (NM1 82)");
            claim.RenderingFirstName(utf8(e_.Get(4)));
            claim.RenderingLastName(utf8(e_.Get(3)));
            claim.RenderingMiddleName(utf8(e_.Get(5)));
            claim.RenderingIDCodeQualifier(utf8(e_.Get(8)));
            claim.RenderingIDCode(utf8(e_.Get(9)));
        } else if (entity == "TT") {
            CurrentClaim("A transfer (NM1 TT)").Transfer(utf8(e_.Get(3)));
        }
        line_.append(e_.Get(3)).append(" ").append(e_.Get(4)).append(" ").append(e_.Get(5));
        Line(line_);
        if (e_.Count() > 8) {
            std::string_view idLabel = lookup<kNameIdentification>(e_.Get(8));
            // An ID with an unknown qualifier is still shown, under a general label.
            if (idLabel.empty()) idLabel = "ID Number: ";
            OutputElement(report_, idLabel, e_, 9, "General", 1);
        }
    }

    void Mia() {
        Line("Medicare Inpatient Adjudication");
        Elements(kMia);
    }

    void Moa() {
        Line("Outpatient Adjudication Information");
        Elements(kMoa);
        // Asked for after the report lines, so an MOA before the first CLP is still shown before
        // the error ends the analysis.
        clsClaimPayment& claim = CurrentClaim("Outpatient adjudication (MOA)");
        claim.MOARemarkCode1(utf8(e_.Get(3)));
        claim.MOARemarkCode2(utf8(e_.Get(4)));
        claim.MOARemarkCode3(utf8(e_.Get(5)));
        claim.MOARemarkCode4(utf8(e_.Get(6)));
    }

    void Qty() {
        const std::string_view qualifier = e_.At(1);
        const std::string_view label = lookup<kQuantity>(qualifier);
        if (label.empty()) {
            line_.assign("Unknown Quantity Qualifier: ").append(qualifier);
        } else {
            line_.assign(label);
        }
        // The separator is added here because the list's texts have none: QTY*CA*5 is shown as
        // "Covered - Actual: 5".
        line_.append(": ").append(e_.At(2));
        Line(line_);
    }

    void Amt() {
        const std::string_view qualifier = e_.At(1);
        const std::string_view label = lookup<kAmount>(qualifier);
        if (label.empty()) {
            line_.assign("Unknown Amount Qualifier: ").append(qualifier);
        } else {
            line_.assign(label);
        }
        const std::string_view amount = e_.At(2);
        // An allowed amount belongs to a service line, so it needs an SVC before it. Interest, in
        // contrast, is taken in the claim's own loop alone; the same qualifier elsewhere is just
        // reported.
        if (qualifier == "B6") {
            clsServiceLinePayment& line = CurrentLine("An allowed amount (AMT B6)").values;
            line.AllowedActual(ClaimAmountInCents(amount, "AMT02"));
        }
        // Read exactly, as CLP04 is: posting names the interest where it explains a claim payment.
        if (qualifier == "I" && loop_ == Loop::L2100) {
            CurrentClaim("Interest (AMT I)").ClaimInterestAmount(ClaimAmount(amount, "AMT02"));
        }
        qv::locale::CurrencyText room;
        line_.append(": ").append(modUtilities::FormatCurrency(amount, room));
        Line(line_);
    }

    void Ref() {
        const std::string_view qualifier = e_.At(1);
        std::string_view label = lookup<kReference>(qualifier);
        // For an unknown qualifier the label is a view into line_, so line_ must not be changed
        // until the line has been written.
        if (label.empty()) label = line_.assign("Unknown Reference ID: '").append(qualifier).append("': ");
        const std::string_view ref02 = e_.At(2);
        Line(label, ref02);
        // Asks for a service line whatever loop it is met in: a location number before the first
        // SVC of the file ends the analysis.
        if (qualifier == "LU") {
            CurrentLine("A location number (REF LU)").values.LocationNumber(utf8(ref02));
        }
        if (loop_ == Loop::L2100 &&
            (qualifier == "1A" || qualifier == "1B" || qualifier == "1C" || qualifier == "1D")) {
            // Takes effect when there is no number yet, which after a CLP means that the payee had
            // no ID. A claim copies the number at its CLP, so one found here reaches the claims
            // that follow.
            providerNumber_ = ReplaceIfUnset(providerNumber_, std::string(ref02));
        }
        if (qualifier == "G1" && loop_ == Loop::L2100) {
            CurrentClaim("A prior authorization (REF G1)").PriorAuthNumber(utf8(ref02));
        }
        // Stored for service lines alone. In the claim's loop the same qualifier gives a report
        // line and no record, and does not ask for a service line.
        if (qualifier == "6R" && loop_ == Loop::L2110) {
            CurrentLine("A provider control number (REF 6R)")
                .AddReference(clsServiceLineReferenceCol::Make(utf8(qualifier), utf8(ref02)));
        }
    }

    // ---- service lines and provider-level adjustments
    void Svc() {
        // Set first, because ClaimValue looks at it to name the service line when one of the
        // amounts below cannot be read.
        loop_ = Loop::L2110;
        Heading("Service Payment Information");
        Elements(kSvc);
        // Held for the CAS segments that follow: each adjustment of this line is stored with the
        // line's original units.
        originalUnits_ = e_.Get(7);

        ediscope::model::ClaimPaymentDraft& claim = CurrentDraft("A service line (SVC)");
        clsServiceLinePaymentCol::Values values;
        // SVC06, where the payer paid another procedure than the one billed, names the billed one:
        // a line reference is checked against it.
        if (e_.Has(6)) procedureOf(e_.Get(6), values.BilledProcedureCode, values.BilledMods);
        // The second target, OriginalCompositeProcedureCode, receives the joined modifiers and not
        // a code; MODS below is given the same text.
        procedureOf(e_.Get(1), values.CompositeProcedureCode, values.OriginalCompositeProcedureCode);
        // Numbered and named before the amounts are read, so that a problem in SVC02 already names
        // this line and not the one before.
        ++lineNumber_;
        lineCode_ = values.CompositeProcedureCode;
        values.LineItemChargeAmount = ClaimAmount(e_.Get(2), "SVC02");
        values.LineItemProviderPaymentAmount = ClaimAmount(e_.Get(3), "SVC03");
        // A missing revenue code is stored as "0", not as an empty text.
        values.NationalUniformBillingCommitteeRevenueCode = e_.Has(4) ? utf8(e_.Get(4)) : std::string("0");
        values.UnitsOfServicePaidCount = ClaimNumber(e_.Get(5), "SVC05");
        values.OriginalUnitsOfServiceCount = ClaimNumber(e_.Get(7), "SVC07");
        // Ties the line to its claim: the claim is listed under the same counter.
        values.ClaimIndex = claimCounter_;
        values.MODS = values.OriginalCompositeProcedureCode;
        // The latest dates seen in a DTM serve until the line has its own. They are the zero date
        // when there was none.
        values.ServicePeriodStart = defaultStart_;
        values.ServicePeriodEnd = defaultEnd_;
        // The pointer to the line and the claim that owns it are changed together; SettleClaims
        // relies on their matching. The call after them can release the claim that held the
        // previous line.
        currentLine_ = &claim.AddLine(values);
        lineOwner_ = &claim;
        SettleClaims();
        // The entry starts without adjustments; the CAS segments that follow add theirs to it.
        balance_.lines.push_back({values.CompositeProcedureCode, values.LineItemChargeAmount,
                                  values.LineItemProviderPaymentAmount, {}});
    }

    // A composite procedure (qualifier:code:modifier 1:...:modifier 4): its code, and its modifiers joined.
    void procedureOf(std::string_view composite, std::string& code, std::string& modifiers) {
        // With ":" as the separator "HC:99213:25:59" gives the code "99213" and the modifiers
        // "2559". The first component, the qualifier, is dropped, and a composite without a second
        // one gives an empty code. Components past the fourth modifier are left out.
        modUtilities::SplitPieces(composite, run_.state.ComponentSeparator, components_);
        code = utf8(components_.size() > 1 ? components_[1] : std::string_view());
        std::string joined;
        for (std::size_t slot = 2; slot <= 5 && slot < components_.size(); ++slot) joined.append(components_[slot]);
        modifiers = utf8(joined);
    }

    void Lq() {
        const std::string_view code = e_.At(1);
        if (code == "HE") {
            const std::string_view remark = e_.At(2);
            Line("Claim Payment Remark Codes: ", remark);
            std::vector<clsServiceLineAdjustment>& adjustments = CurrentLine("A remark code (LQ HE)").Adjustments();
            // A remark is attached to the latest adjustment of the service line, so the CAS has to
            // come before its LQ. A line without adjustments has the remark in the report alone.
            if (!adjustments.empty()) adjustments.back().AdjustmentSUBREM(utf8(remark));
        } else if (code == "RX") {
            Line("National Council for Prescription Drug Programs Reject/Payment Codes: ", e_.At(2));
        }
    }

    void Plb() {
        // The provider's adjustments come after the last claim, so that claim is closed here and
        // its balance written before the new heading.
        EndClaim();
        loop_ = Loop::Footer;
        Heading("Provider Adjustment");
        // The same elements go out twice, first to the report and then to the log, by one method,
        // so that the two show the same lines in the same order.
        PlbElements(false);
        ediscope::ReportFile& log = run_.log;
        modMain::OutputLogLine(run_.state, log, "");
        modMain::OutputLogLine(run_.state, log, "Provider Adjustment");
        modMain::OutputLogLine(run_.state, log, kSeparatorLine);
        PlbElements(true);
    }

    void PlbElements(bool toLog) {
        auto element = [&](std::string_view label, std::size_t index, std::string_view format) {
            if (toLog) {
                modMain::OutputLogElement(run_.state, run_.log, label, e_, index, format);
            } else {
                OutputElement(report_, label, e_, index, format, 1);
            }
        };
        // The identifier's text needs the interchange's component separator.
        auto adjustment = [&](std::string_view label, std::size_t index) {
            // An identifier that is not carried writes no line, in the report or in the log.
            if (!e_.Has(index)) return;
            const std::string text = modMain::GetProviderAdjustmentDesc(e_.Get(index), run_.state.ComponentSeparator);
            if (toLog) {
                modMain::OutputLogLine(run_.state, run_.log, label, text);
            } else {
                OutputLine(report_, label, text, 1);
            }
        };
        element("Provider Identifier: ", 1, "General");
        element("Fiscal Period Date: ", 2, "Date");
        adjustment("Adjustment Identifier: ", 3);
        element("Provider Adjustment Amount: ", 4, "Currency");
        providerAdjustment_ = readThroughCurrencyFormat(e_.Get(4), "PLB04");
        // The method runs twice for one segment, so the amounts are added in the report's pass
        // alone; otherwise the remittance would be balanced against twice its adjustments.
        if (!toLog) {
            // The amounts stand at the even places 4 to 14, six at most, and a missing one counts
            // as zero. With PLB04 of 10 and PLB06 of -4 the total grows by 6. They belong to the
            // remittance, so one that cannot be read ends the analysis.
            for (std::size_t index = 4; index <= 14; index += 2)
                addTo(plbTotal_, readCurrency(e_.Get(index), "PLB amount"), "PLB amount");
        }
        // The remaining pairs: the identifier at the odd places 5 to 13 and its amount right after
        // it.
        for (std::size_t index = 5; index <= 13; index += 2) {
            adjustment("Adjustment Identifier: ", index);
            element("Provider Adjustment Amount: ", index + 1, "Currency");
        }
    }

    AnalysisRun& run_;
    ediscope::ReportFile& report_;
    std::shared_ptr<ediscope::RemittanceStaging> staging_;
    // The segment being handled, split into its elements. Read fills it before Dispatch, and the
    // handlers take their values from here instead of from parameters.
    ElementArray e_;
    std::vector<std::string_view> components_;
    std::string line_;   // a report line being put together; its room serves every line
    // Declared before writer_, and members are destroyed in the reverse order, so the writer is
    // gone before this hold on the list is given up.
    std::shared_ptr<clsClaimPaymentCol> claims_;

    Loop loop_ = Loop::None;
    // The payment total of the current transaction, from BPR02. It is copied into the claims and
    // compared with them at the end.
    qv::Currency paymentTotal_;
    qv::Currency providerAdjustment_;
    qv::DateValue paymentDate_ = ediscope::model::zeroDate();
    // Texts from the file stay in its code page until they go into a record.
    std::string trace_;
    std::string payerName_, payerId_, payeeName_, payeeId_;
    std::string payerAddress1_, payerAddress2_, payerCity_;
    std::string payeeAddress1_, payeeAddress2_, payeeCity_;
    std::string providerNumber_ = "-1";
    // Counts the claims of the whole file and does not start again with a new transaction, so the
    // number a claim is listed under is unique in the list.
    std::int32_t claimCounter_ = 0;
    std::string claimId_ = "-1";
    std::string claimSubmitterId_;
    std::string patientControlNumber_;
    // The claims read and not yet listed, in file order, under their claim counters; the drafts
    // of listed claims wait in spare_ for the claims to come.
    struct PendingClaim {
        // BeginClaim fills this struct by position, so the order of its three fields must stay in
        // step with it.
        std::int32_t number;
        std::unique_ptr<ediscope::model::ClaimPaymentDraft> draft;
        std::vector<std::string> unreadable;   // its elements that could not be read: it is set aside
    };
    std::deque<PendingClaim> pending_;
    std::vector<std::unique_ptr<ediscope::model::ClaimPaymentDraft>> spare_;
    // This and the two pointers below own nothing: the drafts belong to pending_ and later to
    // spare_. They hold because a draft stays in pending_ for as long as one of them needs it.
    ediscope::model::ClaimPaymentDraft* currentClaim_ = nullptr;
    ediscope::model::ClaimPaymentDraft::Line* currentLine_ = nullptr;
    ediscope::model::ClaimPaymentDraft* lineOwner_ = nullptr;  // the claim currentLine_ belongs to
    // The claims added to the staging writer as they settle, in file order; it ends (and, ended
    // unfinished, stages nothing) before the list of claims goes.
    std::unique_ptr<ediscope::ClaimPaymentWriter> writer_;
    qv::DateValue defaultStart_ = ediscope::model::zeroDate();
    qv::DateValue defaultEnd_ = ediscope::model::zeroDate();
    std::string originalUnits_;
    // The elements of the claim being read that could not be read, and its service line being read.
    std::vector<std::string> unreadable_;
    int lineNumber_ = 0;   // from 1
    std::string lineCode_;
    // The balance of the claim being read and of its remittance.
    ediscope::ClaimAmounts balance_;
    // True from a claim's CLP until its balance has been written. inTransaction_ does the same for
    // the remittance, from its BPR on.
    bool claimOpen_ = false;
    bool inTransaction_ = false;
    std::array<std::string, 3> claimNumbers_;   // CLP01, CLP07 and CLP02 of the open claim: what names it
    ediscope::ClaimRepeats repeats_;
    // What the remittance's payment total is checked against: the claim payments from the CLPs and
    // the provider adjustments from the PLBs. EndTransaction sets both back to zero.
    qv::Currency claimsPaid_, plbTotal_;
};

}  // namespace

void Run835(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment) {
    Remittance835 remittance(run);
    // Outside the try block: until Start has returned no claim has been read, so there is nothing
    // to abandon.
    remittance.Start();
    try {
        remittance.Read(reader, firstSegment);
        remittance.Finish();
    } catch (...) {
        // Drops the staging and lists the claims read so far, so the result window can show them.
        // The exception is then passed on, since the caller has to know that the analysis failed.
        remittance.Abandon();
        throw;
    }
}

}  // namespace modAnalyze::detail
