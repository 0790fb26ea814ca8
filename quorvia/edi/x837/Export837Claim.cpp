// The claim loop 2300 with its provider and other-payer loops, the one-claim-per-line writer,
// and the claim-row update each claim collects.
#include "quorvia/edi/x837/Export837.h"

#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/edi/x837/X837Text.h"

#include <algorithm>
#include <set>

using namespace x837;

namespace {

// An empty total means "not known", which is not zero. One line without an amount empties the sum
// for good: 10.00, then nothing, then 5.00 ends empty, not 15.00. The writers below test for this
// before they send an amount.
void add(std::optional<qv::Currency>& total, const std::optional<qv::Currency>& value) {
    if (!total || !value) {
        total.reset();
        return;
    }
    *total += *value;
}

}  // namespace

// The range is half open: first is counted, last is not. The totals start at Zero, so a range
// without lines gives zero amounts, while a range with an unknown amount gives an empty total.
void CExport837::computeTotals(std::size_t first, std::size_t last) {
    chargeTotal_ = allowedTotal_ = payerPaidTotal_ = patientPaidTotal_ = responsibilityTotal_ = Zero;
    for (std::size_t i = first; i < last; ++i) {
        const X837Row& line = lines_[i];
        // A drug line adds nothing to any total; its amounts must not be counted beside those of
        // the service lines.
        if (!isDrugLine(line)) {
            add(chargeTotal_, line.currency("Charges"));
            add(allowedTotal_, line.currency("AllowedAmount"));
            add(payerPaidTotal_, line.currency("CurrencyCol2"));
            add(patientPaidTotal_, line.currency("CurrencyCol1"));
            // A missing co-pay is skipped instead of passed on, unlike the four amounts above:
            // 20.00, nothing and 5.00 give 25.00. Handing the empty value to add would wipe out
            // what the other lines name.
            if (const auto copay = line.currency("CoPayAmountDue")) add(responsibilityTotal_, copay);
        }
        // This stands outside the test for drug lines, so the last row in the range gives the
        // date, whatever its kind. It is the last in row order, not the latest date.
        // writeClaimDates uses it as the end of an institutional statement period.
        lastServiceDate_ = line.date("ToDate");
    }
}

std::string CExport837::diagnosisCode(const std::string& typed) const {
    // The guide's diagnosis codes carry no decimal point: "R07.9" goes as R079.
    return plain(StripCharacters(trimRight(typed), " .,", true));
}

// Claim 1234 of a patient with account "A77" gives "1234-A77"; without an account number, patient
// 56 gives "1234-56". The claim number comes first, so that it survives when a caller cuts the
// text to length.
std::string CExport837::claimSubmitterId() const {
    const std::string account = plain(patient_.text("PatientAccountNo"));
    if (!account.empty()) return std::to_string(claim_.longOr0("ClaimID")) + "-" + account;
    return std::to_string(claim_.longOr0("ClaimID")) + "-" + std::to_string(patient_.longOr0("PatientID"));
}

// Reads submitterId_, chargeTotal_, facilityCode_ and ub92_, which WriteClaim or the per-line
// writer must set for this claim beforehand. Codes are checked before the segment is emitted, so a
// check that throws leaves no CLM behind.
void CExport837::WriteClaimSegment() {
    const bool ub = institutional() && ub92_.has_value();
    // A resubmission code whose first character is not in the list leaves the frequency at "1"
    // without any finding.
    std::string frequency = "1";
    const std::string resubmission = claim_.text("MedicaidResubmissionCode");
    if (!resubmission.empty() && guidecodes::ClaimFrequency.allows(resubmission.substr(0, 1))) frequency = resubmission.substr(0, 1);
    std::string facility = facilityCode_;
    std::string clm052;
    // The type of bill is taken apart here: "131" gives facility "13", qualifier "A" and frequency
    // "1". A bill of two digits gives an empty frequency, which requireCode lets pass; CheckClaim
    // is what reports the short bill.
    if (ub) {
        const std::string bill = plain(ub92_->text("UB92TypeOfBill"));
        facility = bill.substr(0, 2);
        clm052 = "A";
        frequency = bill.size() >= 3 ? bill.substr(2, 1) : "";
        requireCode(frequency, guidecodes::BillFrequency, "the third digit of the type of bill (UB-92 Information)");
    }
    // Three outcomes: a null column stays blank, 1 is "Y", and any other number is "N". Null must
    // not become "N", since that would state an answer nobody entered.
    auto yesNo = [&](const char* column) -> std::string {
        const auto value = patient_.integer(column);
        if (!value) return "";
        return *value == 1 ? "Y" : "N";
    };
    const auto accept = patient_.integer("AcceptAssignment");
    // A null assignment goes out as a single blank, which CheckClaim reports beforehand. Any
    // stored value other than 1 becomes "C".
    const std::string clm07 = !accept ? " " : (*accept == 1 ? "A" : "C");
    std::string clm10;
    // The test is for null, not for empty text: a signature source stored as an empty string
    // leaves CLM10 empty and does not fall through to "B".
    if (!patient_.isNull("PatientSigSource")) {
        clm10 = plain(patient_.text("PatientSigSource"));
    } else if (!patient_.isNull("PatientSigOnFile")) {
        clm10 = "B";
    }
    if (institutional()) clm10.clear();
    requireCode(clm10, guidecodes::SignatureSource, "the patient's signature source (Patient/Insured Info)");
    std::string clm11, clm11State;
    // Only an auto accident carries a state. The three colons put it in the fourth component of
    // CLM11, so a RelatedTo of 2 with state "WV" gives "AA:::WV". Null, 0 and unlisted numbers
    // leave the element empty.
    switch (patient_.longOr0("RelatedTo")) {
    case 1: clm11 = "EM"; break;
    case 3: clm11 = "OA"; break;
    case 2:
        clm11 = "AA";
        if (!plain(patient_.text("RelatedToState")).empty()) clm11State = ":::" + plain(patient_.text("RelatedToState")).substr(0, 2);
        break;
    default: break;
    }
    // The column can hold two fields parted by a star. The first goes here, and
    // writeConditionIndicators reads the second for CRC*ZZ.
    std::string clm12 = plain(starField(patient_.text("SpecialProgramInd"), 0));
    std::string clm16 = plain(patient_.text("ProviderAgreementCode"));
    // The values are cleared before the checks below, so that a code kept on the patient but not
    // sent on an institutional claim cannot raise a finding or stop the file.
    if (institutional()) {
        // Not used on institutional claims.
        clm11.clear();
        clm11State.clear();
        clm12.clear();
        clm16.clear();
    }
    requireCode(clm12, guidecodes::SpecialProgram,
                "the patient's \"Special Program Indicator:\" (Payers/Other Info, Indicators)");
    requireCode(clm16, guidecodes::ProviderAgreement,
                "the patient's \"Provider Agreement Code:\" (Payers/Other Info, Indicators)");
    const std::string clm20 = plain(claim_.text("ClaimDelayCode"));
    requireCode(clm20, guidecodes::DelayReason, "the claim's \"Claim Delay Code\" (New Charges)");
    // Only the copy that goes into CLM01 is cut; submitterId_ keeps its full length for the other
    // segments that use it.
    const std::string clm01 = submitterId_.substr(0, format_ == "WV UNISYS 837" ? 20 : 38);
    // The runs of stars hold the places of elements that are not sent: the four after CLM12 step
    // over CLM13 to CLM15, and the pairs after CLM16 and CLM18 step over one element each.
    // Dropping a star would shift all that follows into the wrong element.
    emit("CLM*" + clm01 + "*" + money(chargeTotal_) + "***" + plain(facility) + ":" + clm052 + ":" + frequency + "*" +
         yesNo("PhysicianSigOnFile") + "*" + clm07 + "*" + yesNo("InsuredSigOnFile") + "*" + yesNo("PatientSigOnFile") +
         "*" + clm10 + "*" + clm11 + clm11State + "*" + clm12 + "****" + clm16 + "**" + (institutional() ? "Y" : "") + "**" +
         clm20 + "\n");
}

// The text "DCP*walks with aid; home oxygen" becomes NTE*DCP*walks with aid; home oxygen. Text
// that starts with "N4" is not a note and writes nothing.
void CExport837::writeNotes(const std::string& text) {
    if (text.empty() || startsWith(text, "N4")) return;
    // A claim and a line carry one note segment each: the entries typed apart with ";" share its
    // text, and the first entry that names a reference code ("DCP*...") gives the code.
    std::string code;
    std::string note;
    std::size_t start = 0;
    // The comparison lets start equal the length, so a text ending in ";" gets one last empty
    // entry, which is skipped, and the loop then leaves through the break.
    while (start <= text.size()) {
        const std::size_t semi = text.find(';', start);
        std::string entry = trim(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        // The prefix is taken off each entry that has one, but only the first sets the code:
        // "ADD*a; DCP*b" gives code ADD and text "a; b". At least one character must follow the
        // star for it to count as a prefix.
        if (entry.size() > 4 && entry[3] == '*') {
            if (code.empty()) code = plain(entry.substr(0, 3));
            entry = entry.substr(4);
        }
        entry = squeezeBlanks(plain(entry));
        // Entries left empty by the clean-up are dropped, so the text never starts with a
        // separator or holds two in a row.
        if (!entry.empty()) note += (note.empty() ? "" : "; ") + entry;
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    // The cut can fall just after a blank, so the trim has to come after it. Without a typed code
    // the segment goes out as ADD.
    note = trimRight(cut(note, 80));
    if (note.empty()) return;
    emit("NTE*" + (code.empty() ? std::string("ADD") : code) + "*" + note + "\n");
}

// Needs claim_, patient_, lines_ and both payers loaded. The first steps fill the members that the
// segment writers read, so they must stay ahead of WriteClaimSegment; the calls after it run in
// the order the segments stand in the file. The row update is recorded last, so a claim stopped by
// a thrown code error records none.
void CExport837::WriteClaim() {
    computeTotals(0, lines_.size());
    relationship_ = relationshipCode();
    submitterId_ = claimSubmitterId();
    const long claimId = claim_.longOr0("ClaimID");
    // The member outlives a claim, so the previous claim's UB-92 row is dropped before a new one
    // is looked for. Later methods take a filled ub92_ as belonging to this claim.
    ub92_.reset();
    if (institutional()) ub92_ = data_.ub92(claimId);
    facilityCode_ = lines_.empty() ? std::string() : lines_.front().text("Place");
    WriteClaimSegment();
    ambulance_ = data_.ambulance(claimId);
    chiro_ = data_.chiropractic(claimId);
    writeClaimDates();
    writeInstitutionalAdmission();
    writePaperwork();
    writeContractAndPatientPaid();
    writeClaimReferences();
    if (patient_.longOr0("bIncludeNotes") != 0) writeNotes(patient_.text("Notes"));
    writeConditionIndicators();
    writeClaimDiagnoses();
    writeInstitutionalQuantityAndAttending();
    writeClaimProviders();
    if (other_.key != 0) writeOtherSubscriber();
    writeServiceLines();
    recordClaimUpdate(true);
}

// An institutional claim has only the statement and admission dates.
void CExport837::writeClaimDates() {
    if (institutional()) {
        // The statement period runs from the claim's first date to lastServiceDate_, which
        // computeTotals must already have set.
        writeDtpDates("434", claim_.date("dtmFirstClaimDate"), lastServiceDate_, true);
        if (ub92_ && ub92_->date("UB92AdmissionDate"))
            writeDtpDateTime("435", ccyymmdd(ub92_->date("UB92AdmissionDate")), ub92_->text("UB92AdmissionHour"));
        return;
    }
    const auto current = claim_.date("dtmDateOfCurrent");
    // With chiropractic data the same date goes out twice: here as 454 and again below as 431 or
    // 439.
    if (chiro_ && current) emit("DTP*454*D8*" + ccyymmdd(current) + "\n");
    if (const auto seen = claim_.date("DateLastSeen")) emit("DTP*304*D8*" + ccyymmdd(seen) + "\n");
    // RelatedTo decides what the date means: null or 0 makes it the onset of the illness (431),
    // and 1 or more makes it the accident date (439).
    if (current) emit((patient_.longOr0("RelatedTo") < 1 ? "DTP*431*D8*" : "DTP*439*D8*") + ccyymmdd(current) + "\n");
    if (chiro_ && chiro_->date("ChiroManDate")) emit("DTP*453*D8*" + ccyymmdd(chiro_->date("ChiroManDate")) + "\n");
    if (const auto admitted = claim_.date("AdmittedDateClaim")) emit("DTP*435*D8*" + ccyymmdd(admitted) + "\n");
    if (const auto discharged = claim_.date("DischargedDateClaim")) emit("DTP*096*D8*" + ccyymmdd(discharged) + "\n");
    for (const auto& [dateColumn, qualifierColumn] :
         {std::pair{"dtmOtherClaimDate", "OtherDateQualifier"}, std::pair{"dtmOtherClaimDate2", "OtherDateQualifier2"}}) {
        const auto date = claim_.date(dateColumn);
        const std::string qualifier = plain(claim_.text(qualifierColumn));
        // A date and its qualifier only go together; if either is missing the pair is passed over
        // without a finding, and the second pair is still tried.
        if (!date || qualifier.empty()) continue;
        requireCode(qualifier, guidecodes::ClaimDateQualifier,
                    "the qualifier of the claim's other date (New Charges, \"Other Dates and Qualifiers:\")");
        emit("DTP*" + qualifier + "*D8*" + ccyymmdd(date) + "\n");
    }
}

// CL1 and the total charge (AMT*C5) of an institutional claim with its UB-92 data.
void CExport837::writeInstitutionalAdmission() {
    if (!institutional() || !ub92_) return;
    emit("CL1*" + plain(ub92_->text("UB92AdmissionType")) + "*" + plain(ub92_->text("UB92AdmissionSource")) + "*" +
         plain(ub92_->text("UB92PatientStatus")) + "\n");
    emit("AMT*C5*" + money(chargeTotal_) + "\n");
}

// PWK: paperwork sent apart from the claim, identified by its control number or else by the claim.
void CExport837::writePaperwork() {
    const std::string paperwork = structured(claim_.text("PaperWorkInd"));
    if (paperwork.empty()) return;
    // Each field is checked by itself, and an empty one passes. The list for the report type
    // differs between institutional and professional claims; the one for the transmission code
    // does not.
    requireCode(starField(paperwork, 0),
                institutional() ? guidecodes::PaperworkReportInstitutional : guidecodes::PaperworkReportProfessional,
                "the claim's paperwork report type (New Charges, \"Paperwork Indicator and Ctrl Num:\")");
    requireCode(starField(paperwork, 1), guidecodes::PaperworkTransmission,
                "the claim's paperwork transmission code (New Charges, \"Paperwork Indicator and Ctrl Num:\")");
    const long claimId = claim_.longOr0("ClaimID");
    const std::string control = plain(claim_.text("PaperWorkControlNumber"));
    std::string text;
    if (paperwork.substr(0, 2) != "AA") {
        if (!control.empty()) {
            text = paperwork + "***AC*" + control;
        } else {
            // Without a control number the claim's own number identifies the paperwork. X12 wants
            // at least two characters in an identification code, so claim 7 goes as "07" and claim
            // 12 as "12". With "OZ*BM" typed, claim 7 gives PWK*OZ*BM***AC*07.
            text = paperwork + "***AC*" + (claimId < 10 ? "0" : "") + std::to_string(claimId);
        }
    } else {
        text = control.empty() ? paperwork : paperwork + "***AC*" + control;
    }
    emit("PWK*" + text + "\n");
}

// CN1 and what the patient paid (AMT*F5).
void CExport837::writeContractAndPatientPaid() {
    const std::string cn1 = structured(patient_.text("CN1Segment"));
    requireCode(starField(cn1, 0),
                institutional() ? guidecodes::ContractTypeInstitutional : guidecodes::ContractTypeProfessional,
                "the contract type of the patient's \"Contract Information (CN1 Segment):\" (Payers/Other Info, Indicators)");
    if (!cn1.empty()) emit("CN1*" + cn1 + "\n");
    // The total is empty when a service line has no patient amount, and then nothing is sent
    // instead of a sum that is too low. Either of the two claim switches also holds the amount
    // back.
    if (patientPaidTotal_ && *patientPaidTotal_ > Zero && claim_.longOr0("bShowInsPaymentsOnly") == 0 &&
        claim_.longOr0("SuppressAmtPaid") == 0)
        emit("AMT*F5*" + money(patientPaidTotal_) + "\n");
}

// The claim's REF segments: mammography, prior authorization, the claim's own number where the
// receiver wants it, the original reference of a resubmission, CLIA and IDE numbers.
void CExport837::writeClaimReferences() {
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    const std::string mammography = plain(patient_.text("MammographyCert"));
    if (!mammography.empty() && !institutional()) emit("REF*EW*" + mammography + "\n");
    // The authorization must come from the payer being billed, so a claim to the secondary payer
    // reads the secondary column.
    writeRef("G1", claim_.text(secondary ? "SecondaryPriorAuthorizationNo" : "PriorAuthorizationNo"));
    if (fssa()) writeRef("EA", patient_.text("InsuredIDNo"));
    if (institutional()) writeRef("EA", submitterId_.substr(0, 38));
    writeRef("F8", OriginalReference(claim_.text("MedicaidResubmissionCode"), claim_.text("OriginalRefNo")));
    if (!plain(patient_.text("CLIANumber")).empty() && !institutional())
        emit("REF*X4*" + plain(patient_.text("CLIANumber")) + "\n");
    if (!plain(patient_.text("IDENumber")).empty()) emit("REF*LX*" + plain(patient_.text("IDENumber")) + "\n");
}

// CR1, CR2 and the CRC segments of a professional claim. Ambulance, chiropractic and EPSDT data
// have no place on an institutional claim, and there CRC*75 lists functional limitations: there is
// no homebound indicator.
void CExport837::writeConditionIndicators() {
    if (institutional()) return;
    writeSupplementSegments();
    if (patient_.text("HomeboundInd") == "Y") emit("CRC*75*Y*IH\n");
    const std::string special = patient_.text("SpecialProgramInd");
    // Both conditions are needed: "01*NU" gives CRC*ZZ*N*NU and "01*AV" gives CRC*ZZ*Y*AV, while
    // "01" alone or a different first field writes nothing. NU is the one code that turns the
    // answer to "N".
    if (starFieldCount(special) == 2 && starField(special, 0) == "01") {
        const std::string second = plain(starField(special, 1));
        emit(std::string("CRC*ZZ*") + (second == "NU" ? "N" : "Y") + "*" + second + "\n");
    }
}

void CExport837::writeClaimDiagnoses() {
    // This receiver takes no diagnosis segment.
    if (format_ == "WV Covansys 837") return;
    if (!institutional()) {
        writeProfessionalDiagnoses();
        return;
    }
    auto diagnosis = [&](const char* column) { return diagnosisCode(claim_.text(column)); };
    // Without a principal diagnosis the whole segment is left out, even when the other two columns
    // are filled. The UB-92 codes below do not depend on it.
    if (!diagnosis("Diagnosis1").empty()) {
        // Principal in HI01, admitting in HI02, external cause in HI03 (HI02 stays empty
        // when there is no admitting diagnosis).
        std::string hi = "HI*BK:" + diagnosis("Diagnosis1") + "*";
        // The star that opens HI02 is already in the text, so the admitting code adds none, while
        // the external cause brings its own. With only the first and third columns filled the
        // result is HI*BK:4280**BN:E8859, which keeps HI02 empty in its place.
        if (!diagnosis("Diagnosis2").empty()) hi += "BJ:" + diagnosis("Diagnosis2");
        if (!diagnosis("Diagnosis3").empty()) hi += "*BN:" + diagnosis("Diagnosis3");
        emit(hi + "\n");
    }
    if (ub92_) writeUb92Codes();
}

// HI*BK with up to three more diagnoses (BF).
void CExport837::writeProfessionalDiagnoses() {
    if (trimRight(claim_.text("Diagnosis1")).empty()) return;
    auto diagnosis = [&](const char* column) { return diagnosisCode(claim_.text(column)); };
    std::string hi = "HI*BK:" + diagnosis("Diagnosis1");
    // An empty column is skipped and holds no place: with only Diagnosis1 and Diagnosis3 filled,
    // the third column's code goes out as HI02.
    for (const char* column : {"Diagnosis2", "Diagnosis3", "Diagnosis4"})
        if (!diagnosis(column).empty()) hi += "*BF:" + diagnosis(column);
    emit(hi + "\n");
}

// The UB-92 occurrence (BH), value (BE) and condition (BG) codes, one HI segment each when the
// first code of its kind is there.
void CExport837::writeUb92Codes() {
    // This dereferences ub92_ without a test, so the method may be called only when the row is
    // there; writeClaimDiagnoses sees to that.
    auto code = [&](const std::string& column) { return plain(trimRight(ub92_->text(column))); };
    // after(i) is what follows the i-th code in its composite.
    const auto writeCodes = [&](const std::string& column, int count, const char* qualifier, const auto& after) {
        if (code(column + "1").empty()) return;
        std::string hi = "HI";
        for (int i = 1; i <= count; ++i) {
            const std::string c = code(column + std::to_string(i));
            // A gap after the first code closes up, but after(i) gets the column's own number, so
            // each date or amount stays with its code. Occurrence codes in columns 1 and 3 give
            // two neighbouring composites with the dates of columns 1 and 3.
            if (!c.empty()) hi += std::string("*") + qualifier + ":" + c + after(i);
        }
        emit(hi + "\n");
    };
    writeCodes("UB92OccurrenceCode", 4, "BH",
               [&](int i) { return ":D8:" + ccyymmdd(ub92_->date("UB92OccurrenceDate" + std::to_string(i))); });
    // The three colons pass over the two date components, so that the amount lands in the fifth:
    // value code 01 with 150 dollars starts BE:01::: and the amount follows.
    writeCodes("UB92ValueCode", 3, "BE",
               [&](int i) { return ":::" + money(ub92_->currency("UB92ValueCodeAmount" + std::to_string(i))); });
    writeCodes("UB92ConditionCode", 4, "BG", [](int) { return std::string(); });
}

// The institutional quantity (QTY) and the attending physician (loop 2310A).
void CExport837::writeInstitutionalQuantityAndAttending() {
    if (!institutional() || !ub92_) return;
    const std::string qualifier = plain(ub92_->text("UB92QtyQualifier"));
    requireCode(qualifier, guidecodes::InstitutionalQuantity, "the quantity qualifier (UB-92 Information)");
    // The qualifier decides whether the segment is sent; a missing quantity then goes out as 0.
    if (!qualifier.empty()) emit("QTY*" + qualifier + "*" + general(ub92_->real("UB92QtyQuantity").value_or(0)) + "*DA\n");
    const long attending = ub92_->longOr0("UB92AttendingPhyFID");
    // Nothing is written when no physician is chosen or when the chosen number finds no row; the
    // same holds for the provider lookups below.
    if (attending != 0)
        if (auto phy = data_.physician(attending)) WriteProviderName(*phy, "71", "AT");
}

// 2310: referring, rendering, facility, supervising. The institutional guide has no referring,
// rendering or supervising provider: the referring physician is the claim's other provider there.
void CExport837::writeClaimProviders() {
    if (!dmerc()) {
        const long referring = patient_.longOr0("ReferringProviderFID");
        if (referring != 0)
            if (auto phy = data_.physician(referring))
                WriteProviderName(*phy, institutional() ? "73" : "DN", institutional() ? "OT" : "RF");
    }
    // A rendering provider who is also the billing provider is left out as a repetition, unless
    // the submitter has a default pay-to provider. The payer's own setting can leave the rendering
    // provider out altogether.
    if (!institutional() && current_.ignoreRenderingProvider == 0) {
        const long rendering = claim_.longOr0("RenderingPhyFID");
        if (rendering != 0 &&
            (rendering != patient_.longOr0("BillingProviderFID") || submitter_.DfltPayToProviderFID() != 0))
            if (auto phy = data_.physician(rendering)) WriteProviderName(*phy, "82", "PE");
    }
    if (claim_.longOr0("FacilityClaimFID") > 0)
        if (auto phy = data_.physician(claim_.longOr0("FacilityClaimFID"))) WriteFacilityName(*phy);
    const long supervising = claim_.longOr0("SupervisingPhyFID");
    // SupervisingPhyFID serves more than one role. When OtherPayerPhyQualifier holds any text the
    // physician is not written as supervising here; with "QB", writeOtherSubscriber writes the
    // same physician in the other payer's loop.
    if (supervising != 0 && claim_.text("OtherPayerPhyQualifier").empty() && !institutional())
        if (auto phy = data_.physician(supervising)) writeNamedProvider(*phy, "DQ");
}

// Both claim writers call this after loading ambulance_ and chiro_ for the current claim. Either
// may be empty, and then its segments are left out.
void CExport837::writeSupplementSegments() {
    if (ambulance_) {
        requireCode(plain(ambulance_->text("AmbTransCode")), guidecodes::AmbulanceTransport,
                    "the ambulance transport code (Ambulance)");
        requireCode(plain(ambulance_->text("AmbTransReasonCode")), guidecodes::AmbulanceTransportReason,
                    "the ambulance transport reason (Ambulance)");
        const std::string weight = patient_.text("PatientWeight");
        // The unit "LB" goes only with a weight, so an unknown weight leaves both elements empty.
        // "DH" is the unit of the miles that follow it.
        emit(std::string("CR1*") + (weight.empty() ? "" : "LB") + "*" + KeepNumericText(weight) + "*" +
             plain(ambulance_->text("AmbTransCode")) + "*" + plain(ambulance_->text("AmbTransReasonCode")) + "*DH*" +
             KeepNumericText(ambulance_->text("AmbTransMiles")) + "***" + plain(ambulance_->text("AmbRTDesc")) + "*" +
             plain(ambulance_->text("AmbStrecherDesc")) + "\n");
    }
    if (chiro_) {
        requireCode(plain(chiro_->text("ChiroNatureOfCondition")), guidecodes::SpinalCondition,
                    "the nature of the condition (Chiropractic)");
        requireCode(plain(chiro_->text("ChiroXRaysAvailable")), guidecodes::XRaysAvailable,
                    "whether X-rays are available (Chiropractic)");
        // The guide's layout: the nature of the condition (CR208), the two descriptions (CR210,
        // CR211) and whether X-rays are available (CR212); the other elements are not used.
        emit("CR2********" + plain(chiro_->text("ChiroNatureOfCondition")) + "**" +
             plain(chiro_->text("ChiroConditionDesc1")) + "*" + plain(chiro_->text("ChiroConditionDesc2")) + "*" +
             plain(chiro_->text("ChiroXRaysAvailable")) + "\n");
    }
    // The ambulance data is tested a second time because CR2 has to stand between CR1 and the CRC
    // segments; joining the two blocks would put them out of order.
    if (ambulance_) {
        // The condition codes are typed one after the other ("01*04"); each is an element.
        std::string crc = "CRC*07*Y";
        int codes = 0;
        for (const std::string& code : splitCodes(ambulance_->text("AmbCondInd"))) {
            requireCode(plain(code), guidecodes::AmbulanceCondition, "a condition code (Ambulance)");
            // The segment has room for five condition codes. A sixth is still checked against the
            // list, but it is not sent.
            if (codes++ < 5) crc += "*" + plain(code);
        }
        emit(crc + "\n");
    }
}

// The other payer is the primary when the claim is billed to the secondary, and the secondary
// otherwise; the flag picks the matching column in each pair. A sequence already set on other_
// overrides the default "P" or "S".
void CExport837::writeOtherSubscriberSbr() {
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    std::string sbr01 = secondary ? "P" : "S";
    if (!other_.sequence.empty()) sbr01 = other_.sequence;
    requireCode(plain(patient_.text(secondary ? "DestPayerSeq" : "OtherPayerSeq")), guidecodes::PayerSequence,
                sequenceField(!secondary));
    long source = patient_.longOr0("PatientRel");
    if (secondary && patient_.longOr0("OtherPatientRel") != 0) source = patient_.longOr0("OtherPatientRel");
    // Stored 2, 3 and 4 become spouse (01), child (19) and other (G8). Everything else, null
    // included, goes as self (18).
    const std::string sbr02 = source == 2 ? "01" : source == 3 ? "19" : source == 4 ? "G8" : "18";
    const std::string sbr03 = StripCharacters(patient_.text(secondary ? "InsuredGroupNo" : "OtherPolicyNo"), "- ", false);
    std::string sbr04 = patient_.text(secondary ? "InsuredPlanName" : "OtherPlanName");
    if (sbr04.empty()) sbr04 = other_.name;
    std::string sbr05 = other_.recordCode;
    static const char* const medicareCodes[] = {"12", "13", "14", "15", "16", "41", "42", "43", "47"};
    bool medicare = contains(other_.name, "MEDICARE");
    for (const char* code : medicareCodes) medicare = medicare || other_.recordCode == code;
    // The order of the cases matters. A Medicare payer, known by its name or by one of the listed
    // record codes, becomes MB and skips the code check. Only a payer without a record code has
    // its type derived from its name, with C1 as the last resort, and only a code taken over as
    // stored is checked.
    if (medicare) {
        sbr05 = "MB";
    } else if (sbr05.empty()) {
        sbr05 = contains(other_.name, "MEDICAID") ? "MC" : contains(other_.name, "MEDIGAP") ? "MI" : "C1";
    } else if (!institutional()) {
        requireCode(plain(sbr05), guidecodes::InsuranceType, insuranceTypeField(other_));
    }
    if (institutional()) sbr05.clear();   // not used on institutional claims
    std::string sbr09 = patient_.text(secondary ? "PriClaimFilingInd" : "SecClaimFilingInd");
    // A typed indicator wins and is checked; an empty one is derived from the payer.
    if (!sbr09.empty()) {
        requireCode(plain(sbr09), claimFilingCodes(), filingField(!secondary));
    } else {
        sbr09 = filingFromPayer(other_);
    }
    // This changes the member for whatever is written later. SBR02 of this segment was settled
    // above and is not affected.
    if ((secondary && (current_.recordCode == "MB" || current_.recordCode == "MC")) || fssa()) relationship_ = "18";
    emit("SBR*" + plain(sbr01) + "*" + sbr02 + "*" + plain(sbr03) + "*" + plain(sbr04) + "*" + plain(sbr05) + "****" +
         plain(sbr09) + "\n");
}

void CExport837::writeOtherSubscriberDetails(bool perLine) {
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    // DMG
    auto birth = patient_.date("OtherDOB");
    if (!birth) birth = patient_.date("PatientBirthDate");
    // A null compares unequal to both numbers, so it ends as "U" like any unlisted value. That
    // lets the next lines treat "U" as not known and try the patient's own sex.
    auto sex = [](std::optional<std::int64_t> s) { return s == 1 ? std::string("M") : s == 2 ? std::string("F") : std::string("U"); };
    std::string dmg03 = sex(patient_.integer("OtherSex"));
    if (dmg03 == "U") dmg03 = sex(patient_.integer("PatientSex"));
    emit("DMG*D8*" + ccyymmdd(birth) + "*" + dmg03 + "\n");
    // OI
    std::string benefits = " ", release = " ", source = "B";
    if (const auto v = patient_.integer("InsuredSigOnFile")) benefits = *v == 1 ? "Y" : "N";
    if (const auto v = patient_.integer("PatientSigOnFile")) release = *v == 1 ? "Y" : "N";
    if (!patient_.isNull("PatientSigSource")) source = plain(patient_.text("PatientSigSource"));
    // The signature source goes out only beside a release of "Y" on a professional claim. The
    // other branch leaves OI04 empty but keeps its star, so the release stays in OI06 either way.
    if (release == "Y" && !institutional()) {
        emit("OI***" + benefits + "*" + source + "**" + release + "\n");
    } else {
        emit("OI***" + benefits + "***" + release + "\n");
    }
    if (!perLine) {
        const std::string moa = structured(claim_.text("MOASegment"));
        // Text that starts with a star already carries its leading empty elements. Other text gets
        // three stars, which put it in MOA03: "MA01" gives MOA***MA01.
        if (!moa.empty()) emit("MOA" + (moa[0] == '*' ? moa : "***" + moa) + "\n");
    }
    // NM1*IL of the other subscriber. The one-claim-per-line writer's other payer is always the
    // secondary payer; the claim writer's is the payer the claim is not billed to.
    const bool otherIsPrimary = secondary && !perLine;
    const std::string name = patient_.text(otherIsPrimary ? "InsuredName" : "OtherInsuredName");
    std::string last, first, middle;
    if (!name.empty()) {
        insuredNameParts(name, last, first, middle);
    } else {
        // Without a stored name for the other subscriber, the patient is named instead.
        last = CleanLastNameText(x12Characters(patient_.text("PatientLastName")));
        first = CleanLastNameText(x12Characters(patient_.text("PatientFirstName")));
        middle = CleanLastNameText(x12Characters(patient_.text("PatientMI")));
    }
    // The other payer's own member ID: the primary's on a claim billed to the secondary payer.
    emit("NM1*IL*1*" + cut(plain(last), 35) + "*" + plain(first) + "*" + plain(middle) + "***MI*" +
         memberId(!otherIsPrimary) + "\n");
    writeN3(patient_.text("InsuredStreetAddress"), "");
    writeN4(patient_.text("InsuredCity"), patient_.text("InsuredState"), patient_.text("InsuredZipCode"), "");
}

void CExport837::writeOtherSubscriber() {
    writeOtherSubscriberSbr();
    const std::string adjustment = structured(claim_.text("ClaimAdjustment"));
    // An adjustment needs a group, a reason and an amount, so text with fewer than three fields is
    // left out without a finding.
    if (!adjustment.empty() && starFieldCount(adjustment) >= 3) {
        requireCode(starField(adjustment, 0), guidecodes::AdjustmentGroup,
                    "the group of the claim's \"Claim Adjustments\" (New Charges)");
        emit("CAS*" + adjustment + "\n");
    }
    // The first line's text stands for the whole claim. It decides whether the paid amount is sent
    // and gives the date of DTP*573.
    const std::string paidDate = lines_.empty() ? std::string() : lines_.front().text("TextCol3");
    if (current_.sequence == "S" && other_.sequence == "P") {
        // What the other payer paid: "payer prior payment" on institutional claims.
        if (!paidDate.empty()) emit((institutional() ? "AMT*C4*" : "AMT*D*") + money(payerPaidTotal_) + "\n");
        if (allowedTotal_) {
            if (*allowedTotal_ > Zero) {
                emit("AMT*B6*" + money(allowedTotal_) + "\n");
            } else if (*allowedTotal_ == MinusOne) {
                allowedTotal_ = Zero;
                emit("AMT*B6*0\n");
            }
        }
    }
    // The institutional guide has no patient responsibility amount. Where the earlier payer's share
    // was recorded, it is what the lines' adjudication names the patient's, to the cent; else the
    // amount typed as due.
    if (!institutional()) {
        const std::optional<qv::Currency> recorded = recordedResponsibility();
        // A recorded amount wins even when it is zero: recorded 0.00 with 20.00 typed as due sends
        // no AMT*F2.
        const std::optional<qv::Currency>& responsibility = recorded ? recorded : responsibilityTotal_;
        if (responsibility && *responsibility > Zero) emit("AMT*F2*" + money(responsibility) + "\n");
    }
    writeOtherSubscriberDetails(false);
    emit("NM1*PR*2*" + cut(plain(CleanAddressText(x12Characters(other_.name))), 35) + "*****PI*" + plain(other_.payerId) + "\n");
    if (!claim_.text("ClaimAdjustment").empty() && !paidDate.empty()) emit("DTP*573*D8*" + plain(dateTextToD8(paidDate)) + "\n");
    if (claim_.text("OtherPayerPhyQualifier") == "QB" && !institutional()) {
        const long supervising = claim_.longOr0("SupervisingPhyFID");
        if (supervising != 0)
            if (auto phy = data_.physician(supervising)) writeNamedProvider(*phy, "QB");
    }
}

// Sends each service line as a full claim of its own, with the other payer's loop and a single
// 2400 loop. The payers must be loaded first, since the line writers read other_. However many
// lines go out, one row update is recorded for the stored claim.
void CExport837::WriteClaimPerLine() {
    loadPerLinePayers();
    // A drug line goes with the service line before it, in that line's claim.
    auto drug = [&](const X837Row& line) { return m_Version != 0 && isDrugLine(line); };
    const auto serviceLines =
        std::count_if(lines_.begin(), lines_.end(), [&](const X837Row& line) { return !drug(line); });
    std::set<std::string> used;
    int number = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // A drug line that reaches this point writes no claim and takes no number. With m_Version
        // 0, drug lines count as service lines and are sent like the rest.
        if (drug(lines_[i])) continue;
        const X837Row& line = lines_[i];
        submitterId_ = lineClaimSubmitterId(line, ++number, serviceLines > 1, used);
        writeLineClaim(line);
        if (other_.key != 0) writeLineOtherSubscriber(line);
        // The index is passed by reference through to writeDrugIdentification, so the callee can
        // move the loop on; do not assume that it still names this line afterwards.
        writeLineServiceLine(i);
    }
    recordClaimUpdate(false);
}

// Three lines of claim "1234-56" without identifiers of their own give "1234-56-1", "1234-56-2"
// and "1234-56-3". A claim with a single service line keeps the plain identifier.
std::string CExport837::lineClaimSubmitterId(const X837Row& line, int number, bool severalLines,
                                             std::set<std::string>& used) const {
    const std::string own = plain(trimRight(line.text("ReservedLarge")));
    std::string id = own.empty() ? claimSubmitterId() : own;
    // Each line goes as a claim of its own and the payer answers it by this identifier: a line
    // without its own, or with one another line already took, gets its line number.
    if (severalLines && (own.empty() || used.contains(id.substr(0, 38)))) {
        const std::string suffix = "-" + std::to_string(number);
        // The base is shortened, never the suffix, because the number is what tells the lines
        // apart: with "-12" the base keeps at most 35 characters and the whole stays within 38.
        id = id.substr(0, 38 - suffix.size()) + suffix;
    }
    // Only the first 38 characters are remembered, to match the lookup above; two identifiers that
    // differ later than that count as the same.
    used.insert(id.substr(0, 38));
    return id;
}

// Loop 2300 of a line sent as a claim of its own, with its totals the line's amounts.
void CExport837::writeLineClaim(const X837Row& line) {
    // The amounts are assigned, not summed, so an amount missing on the line leaves its total
    // empty.
    chargeTotal_ = line.currency("Charges");
    allowedTotal_ = line.currency("AllowedAmount");
    payerPaidTotal_ = line.currency("CurrencyCol2");
    patientPaidTotal_ = line.currency("CurrencyCol1");
    responsibilityTotal_ = line.currency("CoPayAmountDue");
    facilityCode_ = line.text("Place");
    // With no UB-92 row, WriteClaimSegment takes the facility from the line's Place and the
    // frequency from the resubmission code.
    ub92_.reset();
    WriteClaimSegment();
    if (const auto current = claim_.date("dtmDateOfCurrent")) emit("DTP*454*D8*" + ccyymmdd(current) + "\n");
    if (const auto seen = claim_.date("DateLastSeen")) emit("DTP*304*D8*" + ccyymmdd(seen) + "\n");
    if (patientPaidTotal_ && *patientPaidTotal_ > Zero) emit("AMT*F5*" + money(patientPaidTotal_) + "\n");
    if (!plain(patient_.text("MammographyCert")).empty()) emit("REF*EW*" + plain(patient_.text("MammographyCert")) + "\n");
    if (!plain(claim_.text("PriorAuthorizationNo")).empty()) emit("REF*G1*" + plain(claim_.text("PriorAuthorizationNo")) + "\n");
    if (!plain(patient_.text("CLIANumber")).empty()) emit("REF*X4*" + plain(patient_.text("CLIANumber")) + "\n");
    if (!plain(patient_.text("IDENumber")).empty()) emit("REF*LX*" + plain(patient_.text("IDENumber")) + "\n");
    if (patient_.longOr0("bIncludeNotes") != 0) writeNotes(patient_.text("Notes"));
    const long claimId = claim_.longOr0("ClaimID");
    ambulance_ = data_.ambulance(claimId);
    chiro_ = data_.chiropractic(claimId);
    writeSupplementSegments();
    if (patient_.text("HomeboundInd") == "Y") emit("CRC*75*Y*IH\n");
    writeProfessionalDiagnoses();
    const long referring = patient_.longOr0("ReferringProviderFID");
    if (referring != 0)
        if (auto phy = data_.physician(referring)) WriteProviderName(*phy, "DN", "RF");
    const long rendering = claim_.longOr0("RenderingPhyFID");
    if (rendering != 0 && rendering != patient_.longOr0("BillingProviderFID"))
        if (auto phy = data_.physician(rendering)) WriteProviderName(*phy, "82", "PE");
    if (claim_.longOr0("FacilityClaimFID") > 0)
        if (auto phy = data_.physician(claim_.longOr0("FacilityClaimFID"))) WriteFacilityName(*phy);
}

// Loop 2320 of a line sent as a claim of its own: the line's adjustment by the other payer.
void CExport837::writeLineOtherSubscriber(const X837Row& line) {
    writeOtherSubscriberSbr();
    const auto adjustment = line.currency("CurrencyCol5");
    const std::string adjustmentText = line.text("TextCol5");
    std::vector<LineAdjustment> adjustments;
    // The adjustment needs both an amount above zero and its codes: "CO*45" with 30.00 becomes
    // group CO, reason 45, amount 30.00.
    if (adjustment && *adjustment > Zero && !adjustmentText.empty())
        adjustments.push_back({starField(adjustmentText, 0), starField(adjustmentText, 1), *adjustment});
    // The line goes as a claim of its own: the patient's share the primary named on it goes
    // beside its adjustment.
    const auto share = RecordedPatientShare(line);
    if (share) adjustments.insert(adjustments.end(), share->begin(), share->end());
    writeLineCas(adjustments, line);
    // The EMG text serves twice: its presence lets the paid amount out here, and its content goes
    // as REF*IG below.
    const std::string emg = line.text("EMG");
    if (!emg.empty()) emit("AMT*D*" + money(payerPaidTotal_) + "\n");
    if (allowedTotal_ && *allowedTotal_ > Zero) emit("AMT*B6*" + money(allowedTotal_) + "\n");
    // With a recorded share, the patient's responsibility is what the CAS above names the patient's.
    const std::optional<qv::Currency> responsibility = share ? patientResponsibility(adjustments) : responsibilityTotal_;
    if (responsibility && *responsibility > Zero) emit("AMT*F2*" + money(responsibility) + "\n");
    writeOtherSubscriberDetails(true);
    if (!emg.empty()) writeRef("IG", emg);
    emit("NM1*PR*2*" + cut(plain(CleanAddressText(x12Characters(other_.name))), 35) + "*****PI*" + plain(other_.payerId) + "\n");
}

// Loop 2400 of a line sent as a claim of its own, with the drug lines that follow it.
void CExport837::writeLineServiceLine(std::size_t& i) {
    const X837Row& line = lines_[i];
    // The number is 1 each time because each of these claims has one service line; lineCount_
    // keeps counting across them.
    emit("LX*1\n");
    ++lineCount_;
    writeSv1(line);
    writeDtpDates("472", line.date("FromDate"), line.date("ToDate"), false);
    if (line.text("Type") == "7" && !plain(line.text("TextCol6")).empty()) emit("QTY*" + plain(line.text("TextCol6")) + "\n");
    writeDrugIdentification(i);
}

// claimAlone sets noClaimUpdate_, so writing a claim only to check it records no change to its
// row. The flag passed on differs by writer: true for a whole claim, false for one sent line by
// line.
void CExport837::recordClaimUpdate(bool controlNumbers) {
    if (noClaimUpdate_) return;
    updates_.add(claim_.longOr0("bBillSecondary") != 0, controlNumbers);
}

ClaimRowMarking CExport837::ClaimMarking() const {
    ClaimRowMarking marking;
    marking.exportDate = exportDate_;
    marking.fileName = fileName_.substr(0, 50);
    char batch[16];
    // The batch number is the export time to the second: 5 January 2004, 09:07:03 gives
    // 20040105090703. Those 14 digits and the closing null fit the 16 characters, and the zero
    // padding keeps the length fixed.
    std::snprintf(batch, sizeof batch, "%04d%02d%02d%02d%02d%02d", exportDate_.year(), exportDate_.month(),
                  exportDate_.day(), exportDate_.hour(), exportDate_.minute(), exportDate_.second());
    marking.batchNumber = batch;
    marking.functionalGroupNumber = groupNumber_;
    marking.submissionNumber = interchangeNumber_;
    return marking;
}
