// The print-image claim writer: each claim as text pages of the paper form, every value at its layout.txt
// place.
#include "quorvia/edi/printimage/ExportPRN.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/FieldHelpers.h"

#include <cstdio>

namespace {

const std::string Caption = "Quorvia";
const std::string XMark = "X";
const std::string Signature = "SIGNATURE ON FILE";

// Compares whole strings and respects case, so a format name in other letter case matches nothing
// and falls to the caller's last branch.
bool oneOf(const std::string& value, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (value == name) return true;
    return false;
}

// strftime's %m, %d, %y and %Y of a date; other characters are copied.
std::string formatDate(const qv::DateValue& date, const std::string& pattern) {
    std::string text;
    // Eight bytes hold the longest usual result, a four-digit year and the terminator; snprintf
    // cuts anything longer instead of running past the buffer.
    char digits[8];
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign at the very end has no letter after it, so it is copied like plain text.
        // This test also keeps the ++i below inside the pattern.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        const char letter = pattern[++i];
        if (letter == 'm') std::snprintf(digits, sizeof digits, "%02d", date.month());
        else if (letter == 'd') std::snprintf(digits, sizeof digits, "%02d", date.day());
        else if (letter == 'y') std::snprintf(digits, sizeof digits, "%02d", date.year() % 100);
        else if (letter == 'Y') std::snprintf(digits, sizeof digits, "%04d", date.year());
        else std::snprintf(digits, sizeof digits, "%%%c", letter);
        text += digits;
    }
    return text;
}

// A missing date becomes empty text, and placing empty text changes nothing, so the box keeps its
// blanks.
std::string dateText(const std::optional<qv::DateValue>& date, const std::string& pattern) {
    return date ? formatDate(*date, pattern) : std::string();
}

// Punctuation and blanks go, so "(555) 010-0199" becomes "5550100199".
std::string digitsOnly(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// A row without the amount contributes a default Currency, which lets the page totals add every
// line without a check.
qv::Currency amountOr0(const X837Row& row, std::string_view column) {
    return row.currency(column).value_or(qv::Currency());
}

}  // namespace

// An empty or unknown name falls through to the last pattern. For 5 March 2024, "MMDDYYYY" gives
// "03052024" and an unknown name gives "03 05 24".
std::string DatePattern(const std::string& formatName) {
    if (formatName == "MM DD YYYY") return "%m %d %Y";
    if (formatName == "MMDDYY") return "%m%d%y";
    if (formatName == "MMDDYYYY") return "%m%d%Y";
    return "%m %d %y";
}

// The full name is used only when no last name is stored. An entity type other than "1" prints the
// last name alone; type "1" joins first, middle and last. Empty parts are skipped together with
// their blank, so "Ann", "" and "Lee" give "Ann Lee" with one space.
std::string FormatProviderName(const std::string& entityType, const std::string& fullName, const std::string& first,
                               const std::string& last, const std::string& middle) {
    if (last.empty()) return fullName;
    if (entityType != "1") return last;
    std::string name;
    for (const std::string* part : {&first, &middle})
        if (!part->empty()) name += *part + " ";
    return name + last;
}

// Blanking here gives page_ its full size from the start, because PlaceText overwrites characters
// by index and never grows the string.
CExportPRN::CExportPRN(X837Data& data, const PrintImageLayout& layout) : data_(data), layout_(layout) {
    BlankPage();
}

// A length below 1 or above PageLines falls back to PageLines. ExportToFile cuts the page text by
// this number, so it must not exceed the lines that BlankPage builds.
void CExportPRN::SetPageSettings(int pageLength, int formFeed) {
    pageLength_ = pageLength >= 1 && pageLength <= PageLines ? pageLength : PageLines;
    formFeed_ = formFeed != 0;
}

// The page is one string of PageLines rows, each LineColumns blanks and a newline. A cell
// therefore sits at line * (LineColumns + 1) + column; PlaceText and the cut in ExportToFile both
// depend on that row size.
void CExportPRN::BlankPage() {
    const std::string line = std::string(LineColumns, ' ') + '\n';
    page_.clear();
    page_.reserve(static_cast<std::size_t>(PageLines) * line.size());
    for (int i = 0; i < PageLines; ++i) page_ += line;
}

// Line and column count from 0. Text is clipped to the width and to the page, never wrapped, and
// the newline at the end of a row can't be overwritten. Shorter text doesn't clear what is already
// there, so of two overlapping values the later one wins only where it has characters.
void CExportPRN::PlaceText(long long line, long long column, long long width, const std::string& text) {
    if (line < 0 || line >= PageLines || width <= 0) return;
    const long long count = std::min<long long>(width, static_cast<long long>(text.size()));
    for (long long i = 0; i < count; ++i) {
        const long long at = column + i;
        // Characters that fall off the page are skipped, not shifted: "ABCDE" at column -2 with
        // width 5 prints "CDE" from column 0.
        if (at < 0 || at >= LineColumns) continue;
        const char c = qv::textscan::asciiUpper(text[static_cast<std::size_t>(i)]);
        page_[static_cast<std::size_t>(line * (LineColumns + 1) + at)] = c;
    }
}

// Places text relative to a field's layout entry, with the caller's width in place of the entry's
// own. A field that the layout doesn't set prints nothing, and an offset that leaves the page is
// handled by the clipping in PlaceText.
void CExportPRN::PlaceNear(int field, int lines, int columns, long long width, const std::string& text) {
    const PrintImageEntry& entry = F(field);
    // Both sums are widened before the offset is added, so a large layout number can't overflow an
    // int.
    if (entry.set) PlaceText(static_cast<long long>(entry.line) + lines, static_cast<long long>(entry.column) + columns, width, text);
}

// The field is looked up only when the condition holds. Callers rely on this and pass computed
// numbers that may be out of range when the condition is false, such as 4 + type for the insurance
// type.
void CExportPRN::Mark(bool when, int field) {
    if (when) PlaceField(F(field), XMark);
}

// Reads the loaded claim row, so it has meaning only after ExportToFile has filled claim_.
bool CExportPRN::Secondary() const {
    return claim_.longOr0("bBillSecondary") != 0;
}

bool CExportPRN::InClearinghouseGroup() const {
    return oneOf(format_, {"EClaims", "MedAvant Web", "MedAvant", "Portava"});
}

// The row is a parameter because some form dates are stored with the claim and others with the
// patient.
std::string CExportPRN::ClaimDate(std::string_view column, const X837Row& row) const {
    return dateText(row.date(column), claimPattern_);
}

// Returns the number of pages written. When the claim isn't found, its lines can't be read or it
// has no lines, the result is 0 and nothing goes to out. Rows, lines and date patterns are all
// loaded into members before the first page, since BuildPage and the Place methods read them from
// there.
int CExportPRN::ExportToFile(long claimId, X837Output& out) {
    auto rows = ClaimAndPatient(data_, claimId);
    if (!rows) return 0;
    claim_ = std::move(rows->first);
    patient_ = std::move(rows->second);
    try {
        lines_ = data_.summaryLines(claimId);
    } catch (const qv::DbError& error) {
        qv::messages().inform("ExportPRN::ExportToFile: " + error.description(), Caption, qv::MessageIcon::Warning);
        return 0;
    }
    if (lines_.empty()) {
        TellNoLinesToExport(claim_, patient_);
        return 0;
    }
    claimPattern_ = DatePattern(patient_.text("DateFormat"));
    const std::string service = patient_.text("ServiceDateFormat");
    // Only the exact word "Same" follows the claim dates; an empty setting goes through
    // DatePattern and gets "%m %d %y".
    servicePattern_ = service == "Same" ? claimPattern_ : DatePattern(service);
    // A four-digit year never takes blanks in the service line dates.
    if (servicePattern_ == "%m %d %Y") servicePattern_ = "%m%d%Y";

    // Rounds up: LinesPerPage lines fill one page and one more line starts a second. lines_ isn't
    // empty here, so there is at least one page.
    const int pages = static_cast<int>((lines_.size() + LinesPerPage - 1) / LinesPerPage);
    for (int p = 1; p <= pages; ++p) {
        // Every page starts blank; otherwise service lines of a full page would show through on a
        // shorter last page.
        BlankPage();
        BuildPage(p);
        // Keeps the first pageLength_ whole rows with their newlines. A value placed below that
        // point is dropped.
        out.write(std::string_view(page_).substr(0, static_cast<std::size_t>(pageLength_) * (LineColumns + 1)));
        // The form feed goes between pages of the claim only; none follows the last page.
        if (p < pages && formFeed_) out.write("\f");
    }
    lines_.clear();
    return pages;
}

// Builds the payer's address as lines split by "\r\n", which PlacePayerAddress takes apart again.
// With key 0 or an unknown payer the block stays at its defaults, and the empty record code then
// leaves the patient's stored insurance type in force.
CExportPRN::PayerBlock CExportPRN::GetPayerBlock(long payerKey) {
    PayerBlock block;
    if (payerKey == 0) return block;
    const std::optional<X837Row> payer = data_.payer(payerKey);
    if (!payer) return block;
    block.recordCode = payer->text("PayerRecCode");
    block.ignoreRendering = payer->longOr0("PayerIgnoreRenderingProvider") != 0;
    const std::string name = payer->text("PayerName");
    const std::string id = payer->text("PayerID");
    const std::string addr1 = payer->text("PayerAddr1");
    const std::string addr2 = payer->text("PayerAddr2");
    // The second address line carries its own line break, so a payer without one leaves no gap
    // between street and city.
    const std::string line2 = addr2.empty() ? std::string() : addr2 + "\r\n";
    const std::string csz = payer->text("PayerCity") + " " + payer->text("PayerState") + " " + payer->text("PayerZip");
    if (format_ == "EClaims") {
        block.text = !id.empty() ? name + "\r\n" + id + "\r\n" + addr1 + "\r\n" + line2 + csz
                                 : name + "\r\n" + addr1 + "\r\n" + line2 + csz + "\r\n";
    } else if (oneOf(format_, {"MedAvant Web", "MedAvant", "Portava"})) {
        // The id joins the name in parentheses, as in "PAYER (12345)", unless the name already has
        // an opening parenthesis.
        block.text = !id.empty() && name.find('(') == std::string::npos
                         ? name + " (" + id + ")\r\n" + addr1 + "\r\n" + line2 + csz
                         : name + "\r\n" + addr1 + "\r\n" + line2 + csz + "\r\n";
    } else {
        // Without a second address line an empty line is added after the city, so the id is the
        // fifth line either way.
        block.text = name + "\r\n" + addr1 + "\r\n" + line2 + csz + "\r\n" + (addr2.empty() ? "\r\n" : "") + id;
    }
    return block;
}

// Fills provider from the library row and returns whether that row exists. With
// identifierWhenMissing the qualifier and secondary id are looked up even without a row, so a
// provider can have these and no name.
bool CExportPRN::LookUpProvider(long id, long payerKey, bool identifierWhenMissing, Provider& provider) {
    const std::optional<X837Row> row = data_.physician(id);
    if (row) {
        provider.name = FormatProviderName(row->text("PhyEntityType"), row->text("PhyName"), row->text("PhyFirstName"),
                                           row->text("PhyLastName"), row->text("PhyMiddleName"));
        provider.telephone = row->text("PhyTelephone");
        provider.address = row->text("PhyAddress1");
        const std::string cityState = row->text("PhyCity") + " " + row->text("PhyState");
        provider.city1 = cityState + " " + row->text("PhyZip");
        // Differs from city1 only in the two blanks before the zip code; PlaceAccountAndProviders
        // uses it for "PC-Ace Print Image".
        provider.city2 = cityState + "  " + row->text("PhyZip");
        provider.npi = row->text("PhyNPI");
        provider.taxId = row->text("PhyPrimaryIDCode");
        const std::string kind = row->text("PhyPrimaryCodeType");
        // Kind 1 marks field 83 and kind 2 marks field 84 when this is the billing provider; 0
        // marks neither.
        provider.taxIdKind = kind == "34" ? 1 : kind == "24" ? 2 : 0;
    }
    if (row || identifierWhenMissing) {
        // The payer's own row wins over the row for every payer (payer 0).
        const X837Row* best = nullptr;
        long bestPayer = 0;
        const std::vector<X837Row> ids = data_.physicianIds(id, payerKey, false);
        for (const X837Row& candidate : ids) {
            const long payer = candidate.longOr0("PhyIDPayerFID");
            // The first row is taken whatever its payer, then only a higher payer number replaces
            // it. Rows for payers 0 and 12 end with 12 in either order, and of two rows for the
            // same payer the first stays.
            if (!best || payer > bestPayer) {
                best = &candidate;
                bestPayer = payer;
            }
        }
        if (best) {
            provider.qualifier = best->text("PhyIDCodeType");
            provider.secondaryId = best->text("PhyIDNumber");
        }
    }
    return row.has_value();
}

// Clears all four providers first, so nothing remains from an earlier claim. A database error is
// reported but doesn't stop the page: providers already read stay, and those not yet reached print
// as blanks.
void CExportPRN::LookUpProviders(long payerKey, bool ignoreRendering) {
    billing_ = rendering_ = referring_ = facility_ = Provider();
    try {
        const long billing = patient_.longOr0("BillingProviderFID");
        if (billing > 0) LookUpProvider(billing, payerKey, true, billing_);
        // When the payer ignores the rendering provider, id 0 skips the lookup. Its name, and its
        // ids on every service line, then stay blank.
        const long rendering = ignoreRendering ? 0 : claim_.longOr0("RenderingPhyFID");
        if (rendering > 0) LookUpProvider(rendering, payerKey, true, rendering_);
        const long referring = patient_.longOr0("ReferringProviderFID");
        if (referring > 0) LookUpProvider(referring, payerKey, true, referring_);
        const long facility = claim_.longOr0("FacilityClaimFID");
        if (facility > 0) LookUpProvider(facility, payerKey, false, facility_);
    } catch (const qv::DbError& error) {
        qv::messages().inform("ExportPRN: Get Phy Library Entries: " + error.description(), Caption,
                              qv::MessageIcon::Warning);
    }
}

// The payer must come first: its flag steers the provider lookup and its record code the insurance
// type, which in turn affects the patient's relationship box. The providers must be read before
// the referral and account parts print them. BuildPage calls this for each page, so every page
// repeats the claim's fields.
void CExportPRN::FillClaimFields() {
    const long payerKey = patient_.longOr0(Secondary() ? "SecondaryPayerFKey" : "PrimaryPayerFKey");
    const PayerBlock payer = GetPayerBlock(payerKey);
    LookUpProviders(payerKey, payer.ignoreRendering);
    PlacePayerAddress(payer.text);
    const int type = PlaceInsuranceType(payer.recordCode);
    PlacePatientAndInsured(type);
    PlaceOtherInsured();
    PlaceConditionAndInsuredPlan();
    PlaceSignaturesAndDates();
    PlaceReferralAndDiagnoses();
    PlaceAccountAndProviders();
    PlaceField(F(120), patient_.text("LabCharges"));
    if (layout_.notes) PlaceField(F(121), patient_.text("Notes"));
}

// On a secondary claim the two insured persons change places. Boxes for the insured pass the
// "Insured" column first, and boxes for the other insured pass the same pair the other way round.
std::string CExportPRN::InsuranceText(const char* primaryColumn, const char* secondaryColumn) const {
    return patient_.text(Secondary() ? secondaryColumn : primaryColumn);
}

void CExportPRN::PlacePayerAddress(const std::string& payerText) {
    std::vector<std::string> block;
    // The <= keeps an empty last piece when the text ends in a line break: "A\r\nB\r\n" gives "A",
    // "B" and "". Empty text gives one empty piece.
    for (std::size_t at = 0; at <= payerText.size();) {
        // When no further break is found, find returns npos, and min turns that into the end of
        // the text.
        const std::size_t end = std::min(payerText.find("\r\n", at), payerText.size());
        block.push_back(payerText.substr(at, end - at));
        at = end + 2;
    }
    for (int i = 0; i < 4 && i < static_cast<int>(block.size()); ++i) PlaceField(F(1 + i), block[static_cast<std::size_t>(i)]);
    // The fifth line has no field of its own and goes one row below field 4, in the same column
    // and width. Further lines are not printed.
    if (block.size() > 4) PlaceNear(4, 1, 0, F(4).width, block[4]);
}

int CExportPRN::PlaceInsuranceType(const std::string& code) {
    int type = static_cast<int>(patient_.longOr0("InsuranceType"));
    // A secondary claim takes its type from the payer's record code; "HM" gives 5 and an unlisted
    // code gives 7. With an empty code the patient's stored type stays.
    if (Secondary() && !code.empty()) {
        type = oneOf(code, {"MP", "MB", "MI"}) ? 1 : code == "MC" ? 2 : oneOf(code, {"GP", "HM"}) ? 5 : 7;
    }
    // This one format writes "MBC" at a fixed row and column instead of marking field 5. Other
    // types from 1 to 7 mark fields 5 to 11, and a type outside that range marks nothing.
    if (type == 1 && format_ == "FL PACE Print Image") PlaceText(7, 1, 3, "MBC");
    else Mark(type >= 1 && type <= 7, 4 + type);
    return type;
}

void CExportPRN::PlacePatientAndInsured(int insuranceType) {
    const bool secondary = Secondary();
    const X837Row& p = patient_;
    PlaceField(F(12), InsuranceText("InsuredIDNo", "OtherInsuredIDNo"));
    PlaceField(F(13), p.text("PatientLastName") + " " + p.text("PatientFirstName") + " " + p.text("PatientMI"));
    PlaceField(F(14), ClaimDate("PatientBirthDate", p));
    Mark(p.longOr0("PatientSex") == 1, 15);
    Mark(p.longOr0("PatientSex") == 2, 16);
    PlaceField(F(17), InsuranceText("InsuredName", "OtherInsuredName"));
    const char* const patientAddress[] = {"PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode",
                                          "PatientPhoneNo"};
    for (int i = 0; i < 5; ++i) PlaceField(F(18 + i), p.text(patientAddress[i]));
    long relationship = p.longOr0("PatientRel");
    // The order of these two steps matters. A secondary claim first prefers OtherPatientRel if it
    // isn't 0, then an insurance type of 2 or less overrides either value with 1. With PatientRel
    // 2, OtherPatientRel 3 and type 1, the result goes from 3 to 1 and field 23 is marked.
    if (secondary && p.longOr0("OtherPatientRel") != 0) relationship = p.longOr0("OtherPatientRel");
    if (secondary && insuranceType <= 2) relationship = 1;
    Mark(relationship >= 1 && relationship <= 4, 22 + static_cast<int>(relationship));
    const char* const insuredAddress[] = {"InsuredStreetAddress", "InsuredCity", "InsuredState", "InsuredZipCode",
                                          "InsuredPhoneNo"};
    for (int i = 0; i < 5; ++i) PlaceField(F(27 + i), p.text(insuredAddress[i]));
    // Status values 1 to 3 select fields 32 to 34 for marriage and 35 to 37 for employment;
    // another value leaves the group unmarked.
    for (int i = 1; i <= 3; ++i) {
        Mark(p.longOr0("PatientMarriedStatus") == i, 31 + i);
        Mark(p.longOr0("PatientEmploymentStatus") == i, 34 + i);
    }
}

void CExportPRN::PlaceOtherInsured() {
    const bool secondary = Secondary();
    const X837Row& p = patient_;
    PlaceField(F(38), InsuranceText("OtherInsuredName", "InsuredName"));
    if (!secondary) {
        PlaceField(F(39), p.text("OtherPolicyNo"));
    } else {
        const std::string id = p.text("InsuredIDNo");
        // The insured's id and group number share the box, separated by a blank; without an id the
        // group number stands alone.
        PlaceField(F(39), id.empty() ? p.text("InsuredGroupNo") : id + " " + p.text("InsuredGroupNo"));
    }
    PlaceField(F(40), ClaimDate(secondary ? "InsuredDOB" : "OtherDOB", p));
    const long otherSex = p.longOr0(secondary ? "InsuredSex" : "OtherSex");
    Mark(otherSex == 1, 41);
    Mark(otherSex == 2, 42);
    if (secondary) {
        PlaceField(F(43), p.text("InsuredEmployerName"));
    } else {
        const std::string employer = p.text("OtherEmployerName");
        // An asterisk splits the stored employer over two rows: "MILL*EAST" prints "MILL" in the
        // field and "EAST" one row below. Without an asterisk, substr up to npos returns the whole
        // name.
        const std::size_t star = employer.find('*');
        PlaceField(F(43), employer.substr(0, star));
        if (star != std::string::npos) PlaceNear(43, 1, 0, F(43).width, employer.substr(star + 1));
    }
    PlaceField(F(44), InsuranceText("OtherPlanName", "InsuredPlanName"));
    PlaceField(F(45), p.text("Reserved10"));
}

void CExportPRN::PlaceConditionAndInsuredPlan() {
    const X837Row& p = patient_;
    // Fields 46/47, 48/49 and 50/51 are pairs, and each row marks one field of every pair. Row 0
    // marks 47, 49 and 51; values 1, 2 and 3 switch the first, second or third pair to its other
    // field.
    static const int Related[4][3] = {{47, 49, 51}, {46, 49, 51}, {47, 48, 51}, {47, 49, 50}};
    const long related = p.longOr0("RelatedTo");
    // The range test guards the table index as well; a value outside 0 to 3 leaves all six fields
    // blank.
    if (related >= 0 && related <= 3)
        for (int field : Related[related]) Mark(true, field);
    PlaceField(F(52), p.text("RelatedToState"));
    PlaceField(F(53), InsuranceText("InsuredGroupNo", "OtherPolicyNo"));
    PlaceField(F(54), ClaimDate(Secondary() ? "OtherDOB" : "InsuredDOB", p));
    const long insuredSex = p.longOr0(Secondary() ? "OtherSex" : "InsuredSex");
    Mark(insuredSex == 1, 55);
    Mark(insuredSex == 2, 56);
    PlaceField(F(57), InsuranceText("InsuredEmployerName", "OtherEmployerName"));
    PlaceField(F(58), InsuranceText("InsuredPlanName", "OtherPlanName"));
    Mark(p.longOr0("AnotherPlan") == 1, 59);
    Mark(p.longOr0("AnotherPlan") == 2, 60);
}

void CExportPRN::PlaceSignaturesAndDates() {
    const X837Row& p = patient_;
    if (p.longOr0("PatientSigOnFile") == 1) {
        PlaceField(F(61), Signature);
        const std::string text = p.text("PatientSigText");
        // Stored signature text wins. Today's date appears only when that text is empty and
        // PrintSigDate is 1, and neither prints unless the patient's signature is on file.
        PlaceField(F(62), text.empty() && p.longOr0("PrintSigDate") == 1 ? formatDate(today_, claimPattern_) : text);
    }
    if (p.longOr0("InsuredSigOnFile") == 1) PlaceField(F(63), Signature);
    PlaceField(F(64), ClaimDate("dtmDateOfCurrent", claim_));
    PlaceField(F(65), ClaimDate("FirstDateOfInjury", p));
    PlaceField(F(66), ClaimDate("DateTotalFrom", p));
    PlaceField(F(67), ClaimDate("DateTotalThrough", p));
}

void CExportPRN::PlaceReferralAndDiagnoses() {
    const bool secondary = Secondary();
    PlaceField(F(68), referring_.name);
    // The referring provider's ids share the place of field 69: qualifier and secondary id one row
    // above it, the NPI on its row two columns to the right. The widths are fixed here, not taken
    // from the layout.
    PlaceNear(69, -1, 0, 19, referring_.qualifier + referring_.secondaryId);
    PlaceNear(69, 0, 2, 17, referring_.npi);
    PlaceField(F(70), ClaimDate("AdmittedDateClaim", claim_));
    PlaceField(F(71), ClaimDate("DischargedDateClaim", claim_));
    PlaceField(F(72), claim_.text("ClaimReserved19"));
    Mark(patient_.longOr0("OutsideLab") == 1, 73);
    Mark(patient_.longOr0("OutsideLab") == 2, 74);
    for (int i = 1; i <= 4; ++i) PlaceField(F(74 + i), claim_.text("Diagnosis" + std::to_string(i)));
    PlaceField(F(79), claim_.text("MedicaidResubmissionCode"));
    // As on the printed form: a secondary claim's stored number goes with a resubmission code only.
    const std::string reference = claim_.text("OriginalRefNo");
    PlaceField(F(80), secondary ? OriginalReference(claim_.text("MedicaidResubmissionCode"), reference) : reference);
    PlaceField(F(81), claim_.text(secondary ? "SecondaryPriorAuthorizationNo" : "PriorAuthorizationNo"));
    PlaceField(F(82), billing_.taxId);
    Mark(billing_.taxIdKind == 1, 83);
    Mark(billing_.taxIdKind == 2, 84);
}

void CExportPRN::PlaceAccountAndProviders() {
    const X837Row& p = patient_;
    const bool clearinghouse = InClearinghouseGroup();
    std::string account = p.text("PatientAccountNo");
    if (clearinghouse || format_ == "Print Image w/Claim ID") {
        char claimPart[32];
        // Claim 1234 gives "Z001234Z". The padding is a minimum, so longer claim ids are kept
        // whole. The account number follows directly, or the patient id if there is none.
        std::snprintf(claimPart, sizeof claimPart, "Z%06ldZ", claim_.longOr0("ClaimID"));
        account = claimPart + (account.empty() ? std::to_string(p.longOr0("PatientID")) : account);
    }
    PlaceField(F(85), account);
    Mark(p.longOr0("AcceptAssignment") == 1, 86);
    Mark(p.longOr0("AcceptAssignment") == 2, 87);
    if (p.longOr0("PhysicianSigOnFile") == 1) {
        // The clearinghouse formats expect the signature, rendering name and date one row higher
        // and further left than the layout says, so these go through PlaceNear with offsets.
        if (clearinghouse) PlaceNear(88, -1, -1, F(88).width, Signature);
        else PlaceField(F(88), Signature);
    }
    if (clearinghouse) PlaceNear(89, -1, -1, 22, rendering_.name);
    else PlaceField(F(89), rendering_.name);
    if (p.longOr0("bPhysicianPrintDate") == 1) {
        const std::string today = formatDate(today_, claimPattern_);
        if (clearinghouse) PlaceNear(90, -1, -6, F(90).width, today);
        else PlaceField(F(90), today);
    }
    const bool pcAce = format_ == "PC-Ace Print Image";
    PlaceField(F(91), facility_.name);
    PlaceField(F(92), facility_.address);
    PlaceField(F(93), pcAce ? facility_.city2 : facility_.city1);
    PlaceNear(93, 1, 0, 10, facility_.npi);
    // The clearinghouse formats start one column earlier and are one wider, so both variants end
    // at the same column: 11 + 15 and 12 + 14 are both 26.
    PlaceNear(93, 1, clearinghouse ? 11 : 12, clearinghouse ? 15 : 14,
              facility_.qualifier + facility_.secondaryId);
    PlaceField(F(95), billing_.name);
    PlaceNear(95, -1, 17, 13, digitsOnly(billing_.telephone));
    PlaceField(F(96), billing_.address);
    PlaceField(F(97), pcAce ? billing_.city2 : billing_.city1);
    PlaceNear(98, -1, clearinghouse ? -2 : 0, F(98).width, billing_.npi);
    // The width grows by the same 6 columns that the start moves left, so the clearinghouse text
    // still ends at the field's own right edge. The other formats may run 4 columns past it.
    PlaceNear(99, -1, clearinghouse ? -6 : 0, static_cast<long long>(F(99).width) + (clearinghouse ? 6 : 4),
              billing_.qualifier + billing_.secondaryId);
}

void CExportPRN::PlaceMoney(int dollarsField, int centsField, int lineOffset, qv::Currency amount, bool blankZero) {
    std::int64_t whole = 0;
    int cents = 0;
    const bool negative = SplitAmount(amount, whole, cents);
    // Leaves both boxes blank for a zero amount if the caller asks for it; otherwise zero prints
    // as "0" and "00".
    if (blankZero && whole == 0 && cents == 0) return;
    // An amount between -1.00 and 0 keeps its sign in the dollars.
    const std::string dollars = (negative && whole == 0 ? "-" : "") + std::to_string(whole);
    char centsText[4];
    std::snprintf(centsText, sizeof centsText, "%02d", cents);
    const PrintImageEntry& d = F(dollarsField);
    const PrintImageEntry& c = F(centsField);
    const std::string currencyFormat = patient_.text("CurrencyFormat");
    const long long length = static_cast<long long>(dollars.size());
    const long long dollarsLine = static_cast<long long>(d.line) + lineOffset;
    const long long centsLine = static_cast<long long>(c.line) + lineOffset;
    if (currencyFormat.empty() || currencyFormat == "DD CC") {
        // Right-aligns the dollars: "125" in a field at column 50 with width 6 starts at 53 and
        // ends at 55.
        PlaceText(dollarsLine, static_cast<long long>(d.column) + d.width - length, d.width, dollars);
        PlaceText(centsLine, c.column, c.width, centsText);
    } else {
        const std::string together = dollars + centsText;
        // Any other currency format prints dollars and cents as one run that ends just before the
        // cents column. With that column at 57, 125.50 becomes "12550" in columns 52 to 56.
        PlaceText(centsLine, static_cast<long long>(c.column) - static_cast<long long>(together.size()),
                  static_cast<long long>(d.width) + c.width, together);
    }
}

// Prints the claim's fields, then this page's share of the service lines and their totals. The
// sums start anew on each call, so every page totals only the lines it shows.
void CExportPRN::BuildPage(int page) {
    FillClaimFields();
    const bool blankAll = patient_.longOr0("bBlankAllZeroAmounts") != 0;
    const bool multiply = claim_.longOr0("MultiplyUnits") != 0;
    const bool unitCharges = multiply && patient_.longOr0("Summarize") != 0;
    qv::Currency charges, paid, insurancePaid;
    const std::size_t first = static_cast<std::size_t>(LinesPerPage) * static_cast<std::size_t>(page - 1);
    for (std::size_t k = 0; k < LinesPerPage && first + k < lines_.size(); ++k) {
        const X837Row& line = lines_[first + k];
        // Each service line takes two printed rows, so the third one (k = 2) sits 4 rows below the
        // layout place. Values placed with o - 1 go on the upper row of the pair.
        const int o = 2 * static_cast<int>(k);
        auto at = [&](int field, const std::string& text) {
            PlaceText(static_cast<long long>(F(field).line) + o, F(field).column, F(field).width, text);
        };
        at(100, dateText(line.date("FromDate"), servicePattern_));
        at(101, dateText(line.date("ToDate"), servicePattern_));
        const char* const texts[] = {"Place", "EMG", "CPT", "Modifier", "Diagnosis"};
        // The order of texts must match fields 102 to 106, since the index selects both.
        for (int i = 0; i < 5; ++i) at(102 + i, line.text(texts[i]));
        PlaceMoney(107, 108, o, amountOr0(line, unitCharges ? "UnitCharges" : "Charges"), blankAll);
        if (const std::optional<double> days = line.real("Days")) {
            char text[64];
            // Whole numbers print without decimals and others with one: 3 gives "3" and 2.5 gives
            // "2.5".
            std::snprintf(text, sizeof text, *days == static_cast<double>(static_cast<long long>(*days)) ? "%0.f" : "%0.1f",
                          *days);
            at(109, text);
        }
        at(110, line.text("EPSDT"));
        PlaceNear(100, o - 1, 0, 63, line.text("LineItemDesc"));
        PlaceNear(113, o - 1, -3, 2, rendering_.qualifier);
        PlaceNear(113, o - 1, 0, 15, rendering_.secondaryId);
        PlaceNear(113, o, 0, 15, rendering_.npi);
        charges += amountOr0(line, multiply ? "UnitCharges" : "Charges");
        paid += amountOr0(line, "AmountPaid");
        insurancePaid += amountOr0(line, "InsPay");
    }
    // Either setting blanks zeros in the paid and balance boxes, while the total charge follows
    // bBlankAllZeroAmounts alone.
    const bool blank2930 = blankAll || patient_.longOr0("bBlankZeroAmounts2930") != 0;
    const qv::Currency shownPaid = claim_.longOr0("bShowInsPaymentsOnly") != 0 ? insurancePaid : paid;
    PlaceMoney(114, 115, 0, charges, blankAll);
    PlaceMoney(116, 117, 0, shownPaid, blank2930);
    // The balance subtracts the same paid amount that was printed, so the three boxes agree when
    // only insurance payments are shown. bBlankBox30 leaves the balance out whatever its value.
    if (patient_.longOr0("bBlankBox30") == 0) PlaceMoney(118, 119, 0, charges - shownPaid, blank2930);
}

// Batch number, file name and statements are made once and reused, so all claims marked through
// one object share the batch and path. Only the first 50 characters of the path are kept.
PrintImageMarker::PrintImageMarker(qv::Database& db, const qv::DateValue& exportDate, const std::string& path,
                                   bool autoPerm)
    : db_(db), exportDate_(exportDate), path_(path.substr(0, 50)), autoPerm_(autoPerm) {
    char batch[32];
    // An export on 5 March 2024 at 14:07:09 gets the batch "20240305140709".
    std::snprintf(batch, sizeof batch, "%04d%02d%02d%02d%02d%02d", exportDate.year(), exportDate.month(),
                  exportDate.day(), exportDate.hour(), exportDate.minute(), exportDate.second());
    batch_ = batch;
    read_ = db.prepare(R"(SELECT "bBillSecondary", "dtmFollowUp" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    // The same marking on the primary or the secondary export and bill dates.
    auto markingOf = [&db](const std::string& exported, const std::string& billDate) {
        // The export date is overwritten each time, but COALESCE keeps a bill date that is already
        // set. ChargesLocked is only ever switched on here, never off. The status becomes
        // 'Submitted' from 'Unbilled' and 'Resubmitted' from anything else, including a null.
        return db.prepare(R"(UPDATE "Claim Form Table" SET ")" + exported + R"(" = ?2, ")" + billDate +
                          R"(" = COALESCE(")" + billDate + R"(", ?3), "dtmFollowUp" = ?4,
            "ChargesLocked" = CASE WHEN ?5 = 1 THEN 1 ELSE "ChargesLocked" END, "bReadyForExport" = 0,
            "strBatchNumber" = ?6, "strFileName" = ?7,
            "ClaimStatus" = CASE WHEN "ClaimStatus" = 'Unbilled' THEN 'Submitted' ELSE 'Resubmitted' END
            WHERE "ClaimID" = ?1)");
    };
    primary_ = markingOf("dtmExported", "dtmBillDate");
    secondary_ = markingOf("dtmSecExported", "dtmSecBillDate");
}

// Reads the claim to learn whether its primary or secondary dates apply, then updates follow-up,
// dates, status, batch and file name. A claim id without a row is skipped silently.
void PrintImageMarker::MarkClaimExported(long claimId) {
    read_.bind(1, claimId);
    if (!read_.step()) {
        read_.reset();
        return;
    }
    const bool secondary = read_.getOptionalInt64(0).value_or(0) != 0;
    std::optional<qv::DateValue> followUp = read_.getOptionalDate(1);
    // Both columns are read before the reset, which ends the query before the follow-up step and
    // the update run.
    read_.reset();
    SetFollowupDate(db_, claimId, followUp, secondary);
    qv::Statement& write = secondary ? secondary_ : primary_;
    // The numbers must match ?1 to ?7 in markingOf. The export date keeps its time of day, while
    // the bill date gets the date alone.
    write.bind(1, claimId)
        .bind(2, exportDate_)
        .bind(3, exportDate_.dateOnly())
        .bind(4, followUp)
        .bind(5, autoPerm_ ? 1 : 0)
        .bind(6, batch_)
        .bind(7, path_);
    write.exec();
}
