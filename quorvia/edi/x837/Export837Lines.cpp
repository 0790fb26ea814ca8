// Service lines (loop 2400 and its sub-loops): SV1/SV2, dates, drugs, certificate data, the
// ordering provider and the adjudication by the other payer.
#include "quorvia/edi/x837/Export837.h"

#include "platform/types/TextScan.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/YesNoMark.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/edi/x837/X837Text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

using namespace x837;

namespace {

float units(const X837Row& line) {
    return static_cast<float>(line.real("fDays").value_or(0));
}

}  // namespace

std::string CExport837::procedureComposite(const X837Row& line, bool sv2) const {
    const std::string cpt = composite(line.text("CPT"));
    std::string qualifier = format_ == "WV Covansys 837" ? "ZZ:" : "HC:";
    if ((cpt.size() > 3 && cpt[2] == ':') || (sv2 && cpt.empty())) qualifier.clear();
    std::string modifiers = composite(StripCharacters(line.text("Modifier"), " ,.&-", true));
    if (!sv2 && modifiers.find(':') != std::string::npos) {
        if (modifiers[0] != ':') modifiers = ":" + modifiers;
    } else {
        const std::string m = cut(CleanAlphaNumText(modifiers), 8);
        modifiers.clear();
        for (std::size_t at = 0; at + 2 <= m.size(); at += 2) modifiers += ":" + m.substr(at, 2);
        std::erase(modifiers, ' ');
    }
    return qualifier + cpt + modifiers;
}

void CExport837::writeSv1(const X837Row& line) {
    const std::string cpt = line.text("CPT");
    const float u = units(line);
    std::string unitText = general(u);
    if (startsWith(unitText, "0.")) unitText.erase(0, 1);
    const std::string sv103 = (cpt >= "00100" && cpt <= "01999" && u != 0) ? "MJ" : "UN";
    const std::string place = plain(line.text("Place"));
    // The line's place goes to CLM05 or, where it differs from the claim's, to SV105.
    requireCode(place, guidecodes::PlaceOfService, "the \"Place\" of " + lineDescription(line) + " (New Charges)");
    const std::string sv105 = (place != facilityCode_ || fssa()) ? place : "";
    const std::string sv106 = format_ == "THIN ANSI 837" ? plain(line.text("Type")) : "";
    std::string pointer = StripCharacters(line.text("Diagnosis"), " ,.&", true);
    if (pointer.empty() && !claim_.text("Diagnosis1").empty()) pointer = "1";
    if (pointer == "1-2") pointer = "12";
    if (pointer == "1-3") pointer = "123";
    if (pointer == "1-4") pointer = "1234";
    pointer = plain(pointer);
    std::string sv107;
    for (std::size_t i = 0; i < pointer.size() && i < 4; ++i) sv107 += (i ? ":" : "") + pointer.substr(i, 1);
    const std::string sv109 = line.text("EMG") == "Y" ? "Y" : (m_Version == 0 ? "N" : "");
    const std::string epsdt = line.text("EPSDT");
    const std::string sv111 = startsWith(epsdt, "Y") ? "Y" : "";
    const std::string sv112 = epsdt.size() >= 2 && epsdt.back() == 'Y' ? "Y" : "";
    emit("SV1*" + procedureComposite(line, false) + "*" + money(line.currency("Charges")) + "*" + sv103 + "*" + unitText +
         "*" + sv105 + "*" + sv106 + "*" + sv107 + "**" + sv109 + "**" + sv111 + "*" + sv112 + "\n");
}

void CExport837::writeSv2(const X837Row& line) {
    const float u = units(line);
    const std::string sv204 = (line.text("Type") == "DA" && u != 0) ? "DA" : "UN";
    emit("SV2*" + plain(line.text("ReservedLarge")) + "*" + procedureComposite(line, true) + "*" +
         money(line.currency("Charges")) + "*" + sv204 + "*" + general(u) + "\n");
}

void CExport837::writeSvd(const X837Row& line) {
    const std::string paid = money(line.currency("CurrencyCol2"));
    const double u = (!line.isNull("fDays") && paid != "0") ? units(line) : 0.0;
    // An institutional line is adjudicated by its revenue code (SVD04), the procedure being optional.
    const std::string revenue = institutional() ? plain(line.text("ReservedLarge")) : std::string();
    emit("SVD*" + plain(other_.payerId) + "*" + paid + "*" + procedureComposite(line, institutional()) + "*" + revenue +
         "*" + general(u) + "\n");
}

void CExport837::writeCtp(const X837Row& line) {
    std::string unit = plain(line.text("EPSDT"));
    if (unit.empty()) unit = "UN";
    requireCode(unit, guidecodes::DrugUnit, "the unit (\"EPSDT\") of the drug " + lineDescription(line).substr(4) + " (New Charges)");
    emit("CTP***" + money(line.currency("Charges")) + "*" + general(units(line)) + "*" + unit + "\n");
}

void CExport837::writeRef6R(const X837Row& line) {
    const std::string guid = line.text("LineItemGUID");
    if (guid.size() < 6) return;
    emit("REF*6R*" + plain(LineItemControlNumber(guid, format_ == "ASK 837")) + "\n");
}

void CExport837::writeDtpDates(const std::string& qualifier, const std::optional<qv::DateValue>& from,
                               const std::optional<qv::DateValue>& to, bool range) {
    std::string fromText = ccyymmdd(from);
    std::string toText;
    if (from) toText = fromText;
    if (to) toText = ccyymmdd(to);
    if ((fromText == toText || toText.empty()) && format_ != "OR Medicaid 837" && !range) {
        emit("DTP*" + qualifier + "*D8*" + fromText + "\n");
    } else {
        emit("DTP*" + qualifier + "*RD8*" + fromText + "-" + toText + "\n");
    }
}

void CExport837::writeDtpText(const std::string& qualifier, const std::string& text) {
    if (text.empty()) return;
    emit("DTP*" + qualifier + "*D8*" + plain(dateTextToD8(text)) + "\n");
}

void CExport837::writeDtpDateTime(const std::string& qualifier, const std::string& date, const std::string& time) {
    if (date.empty()) return;
    // No hour is midnight; an hour that is no time of day is named by the claim check.
    const std::string hhmm = trim(time).empty() ? std::string("0000") : admissionTime(time).value_or("0000");
    emit("DTP*" + qualifier + "*DT*" + plain(dateTextToD8(date)) + hhmm + "\n");
}

void CExport837::writeLineCas(const std::vector<LineAdjustment>& adjustments, const X837Row& line) {
    // One CAS a group, in the order the groups first come, each reason once with its amounts
    // summed: a line has at most five reasons of one group here, within the segment's six.
    struct Group {
        std::string code;
        std::vector<std::pair<std::string, qv::Currency>> reasons;
    };
    std::vector<Group> groups;
    for (const LineAdjustment& a : adjustments) {
        const std::string code = adjustmentGroup(a);
        const std::string reason = plain(a.reason).substr(0, 5);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.code == code; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{code, {}});
        auto same = std::find_if(group->reasons.begin(), group->reasons.end(), [&](const auto& r) { return r.first == reason; });
        if (same == group->reasons.end()) {
            group->reasons.emplace_back(reason, a.amount);
        } else {
            same->second += a.amount;
        }
    }
    const std::string quantity = general(units(line));
    for (const Group& group : groups) {
        std::string segment = "CAS*" + group.code;
        for (const auto& [reason, amount] : group.reasons) segment += "*" + reason + "*" + money(amount) + "*" + quantity;
        emit(segment + "\n");
    }
}

void CExport837::writeApprovedAmount(const X837Row& line) {
    qv::Currency value = line.currency("ApprovedAmt").value_or(Zero);
    if (value == Zero && line.currency("AllowedAmount")) value = *line.currency("AllowedAmount");
    if (value > Zero) {
        emit("AMT*AAE*" + money(value) + "\n");
    } else if (value == MinusOne) {
        emit("AMT*AAE*0\n");
    }
}

void CExport837::writeOrderingProvider(const X837Row& phy) {
    std::string q, id;
    const std::string npi = trimRight(phy.text("PhyNPI"));
    if (!npi.empty()) {
        q = "XX";
        id = npi;
    } else {
        id = phy.text("PhyPrimaryIDCode");
        if (!id.empty()) q = phy.text("PhyPrimaryCodeType");
    }
    requireProviderCodes(phy, false, q);
    notePerson(phy, "DK");
    emit("NM1*DK*1*" + cut(plain(phy.text("PhyLastName")), 35) + "*" + plain(phy.text("PhyFirstName")) + "*" +
         plain(phy.text("PhyMiddleName")) + "***" + plain(q) + "*" + plain(id) + "\n");
    if (!phy.text("PhyAddress1").empty())
        emit("N3*" + plain(phy.text("PhyAddress1")) + "*" + plain(phy.text("PhyAddress2")) + "\n");
    writeN4(phy.text("PhyCity"), phy.text("PhyState"), phy.text("PhyZip"), "");
    writeIdentifierRefs(phy, current_.key);
    const std::string telephone = KeepDigits(phy.text("PhyTelephone"));
    if (!telephone.empty()) {
        // The contact is a person's name as a person reads it: first and last with a space between.
        std::string contact = trim(plain(phy.text("PhyFirstName")));
        const std::string last = trim(plain(phy.text("PhyLastName")));
        if (!contact.empty() && !last.empty()) contact += ' ';
        emit("PER*IC*" + contact + last + "*TE*" + telephone + "\n");
    }
}

std::optional<std::vector<CExport837::LineAdjustment>> CExport837::RecordedPatientShare(const X837Row& line) {
    const char* const columns[] = {"PrimaryDeductible", "PrimaryCoinsurance", "PrimaryCoPay", "PrimaryOtherPR"};
    const char* const reasons[] = {"1", "2", "3"};
    bool recorded = false;
    std::vector<LineAdjustment> share;
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const std::optional<qv::Currency> amount = line.currency(columns[i]);
        recorded = recorded || amount.has_value();
        if (!amount || *amount == Zero) continue;
        share.push_back({"PR", i < std::size(reasons) ? reasons[i] : trimRight(line.text("PrimaryOtherPRReason")), *amount});
    }
    if (!recorded) return std::nullopt;
    return share;
}

std::vector<CExport837::LineAdjustment> CExport837::LineAdjustments(const X837Row& line) {
    std::vector<LineAdjustment> adjustments;
    auto amount = [&](const char* column) { return line.currency(column).value_or(Zero); };
    const qv::Currency patientPaid = amount("CurrencyCol1"), insurancePaid = amount("CurrencyCol2"),
                       contract = amount("CurrencyCol3"), otherAdjustment = amount("CurrencyCol4"),
                       charge = amount("Charges");
    qv::Currency responsibility = amount("CoPayAmountDue");
    if (contract > Zero) adjustments.push_back({"CO", "45", contract});
    const std::string reasonText = trimRight(line.text("TextCol7"));
    const std::string party = line.text("ResponsibleParty");
    if (otherAdjustment >= Zero && !(otherAdjustment == Zero && line.text("TextCol7") == "1" && party == "3")) {
        if (reasonText.empty()) {
            if (otherAdjustment > Zero) adjustments.push_back({"OA", "1", otherAdjustment});
        } else if (reasonText.find('*') == std::string::npos) {
            adjustments.push_back({"OA", reasonText, otherAdjustment});
        } else {
            adjustments.push_back({starField(reasonText, 0), starField(reasonText, 1), otherAdjustment});
        }
    }
    // What the other payer left of the charge is reported whole, so that the paid amount and the
    // adjustments add up to the charge.
    qv::Currency left = charge - insurancePaid;
    for (const LineAdjustment& a : adjustments) left -= a.amount;
    if (left <= Zero) return adjustments;
    // The patient's share as the primary named it, reason by reason; an other adjustment only for
    // what it does not explain. A share beyond what is left no longer fits the line (its payments
    // were changed by hand since): the line is then reported as one without a recorded share.
    if (const auto share = RecordedPatientShare(line)) {
        qv::Currency shared = Zero;
        for (const LineAdjustment& a : *share) shared += a.amount;
        if (shared <= left) {
            adjustments.insert(adjustments.end(), share->begin(), share->end());
            if (left - shared > Zero) adjustments.push_back({"OA", "2", left - shared});
            return adjustments;
        }
    }
    // Without one: the patient's share as patient responsibility, the rest as an other
    // adjustment, or all of it as the patient's when the patient is responsible.
    if (party == "3") {
        const bool one = otherAdjustment == Zero && line.text("TextCol7") == "1";
        adjustments.push_back({"PR", one ? "1" : "2", left});
        return adjustments;
    }
    if (patientPaid > responsibility) responsibility = patientPaid;
    const qv::Currency share = responsibility > left ? left : responsibility;
    if (left - share > Zero) adjustments.push_back({"OA", "2", left - share});
    if (share > Zero) adjustments.push_back({"PR", "3", share});
    return adjustments;
}

std::string CExport837::adjustmentGroup(const LineAdjustment& adjustment) const {
    const std::string code = plain(adjustment.group).substr(0, 2);
    return code.empty() ? "OA" : code;
}

qv::Currency CExport837::patientResponsibility(const std::vector<LineAdjustment>& adjustments) const {
    qv::Currency total = Zero;
    for (const LineAdjustment& a : adjustments)
        if (qv::textscan::equalsIgnoringCase(adjustmentGroup(a), "PR")) total += a.amount;
    return total;
}

bool CExport837::adjudicationSent(const X837Row& line) const {
    return current_.sequence == "S" && other_.sequence == "P" && other_.key != 0 &&
           claim_.longOr0("SuppressAmtPaid") == 0 && !line.text("TextCol3").empty();
}

std::optional<qv::Currency> CExport837::recordedResponsibility() const {
    bool recorded = false;
    qv::Currency total = Zero;
    for (const X837Row& line : lines_) {
        // The lines writeServiceLines adjudicates: a drug line goes inside its service line's loop.
        if ((isDrugLine(line) && m_Version != 0) || !adjudicationSent(line)) continue;
        recorded = recorded || RecordedPatientShare(line).has_value();
        total += patientResponsibility(LineAdjustments(line));
    }
    if (!recorded) return std::nullopt;
    return total;
}

void CExport837::writeLineAdjudication(const X837Row& line) {
    writeSvd(line);
    writeLineCas(LineAdjustments(line), line);
    writeDtpText("573", line.text("TextCol3"));
}

void CExport837::writeDrugIdentification(std::size_t& i) {
    if (m_Version == 0) return;
    const std::string desc = lines_[i].text("LineItemDesc");
    if (startsWith(desc, "N4")) {
        std::string code = starField(desc, 0).substr(2);
        code = plain(ndc11(code.substr(0, code.find(' '))));
        if (!code.empty()) emit("LIN**N4*" + code + "\n");
        return;
    }
    while (i + 1 < lines_.size() && isDrugLine(lines_[i + 1])) {
        ++i;
        const X837Row& drugLine = lines_[i];
        const std::string cpt = drugLine.text("CPT");
        const std::string code = cpt.size() > 3 ? ndc11(trim(cpt.substr(3))) : cpt;
        emit("LIN**N4*" + plain(code) + "\n");
        writeCtp(drugLine);
        writeRef("XZ", drugLine.text("ReservedLarge"));
    }
}

void CExport837::writeServiceLines() {
    const std::string certificate = claim_.text("DMEFormData");
    // An institutional line has its SV2, dates, drugs and adjudication only: no certificate,
    // quantity, reference, note or ordering provider has a place in it.
    const bool professional = !institutional();
    int counter = 1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const X837Row& line = lines_[i];
        const bool drug = isDrugLine(line);
        // A drug line belongs to the service line before it; one with none before it has no
        // place in the file (it would be a drug loop without its line) and is left out.
        if (drug && m_Version != 0) continue;
        const bool cmn = professional && !certificate.empty() && ReadStoredCmnMark(line.text("AttachCMN")) == true;

        emit("LX*" + std::to_string(counter) + "\n");
        ++lineCount_;
        if (professional) {
            writeSv1(line);
        } else {
            writeSv2(line);
        }
        if (cmn) writeCertificateConditions(certificate);
        writeDtpDates("472", line.date("FromDate"), line.date("ToDate"), false);
        if (cmn) writeCertificateDatesAndMeasures(certificate);
        if (professional) writeLineQuantityAndReferences(line);
        if (cmn) writeRef("TP", delimitedField(certificate, "REF*TP*", "~"));
        if (professional) writeLineAmountAndNotes(line);

        // The service line's own row: the adjudication below reports this line, not a drug line.
        const std::size_t service = i;
        writeDrugIdentification(i);
        if (cmn) writeCertificateSupplier(certificate);
        long ordering = claim_.longOr0("OrderingPhyFID");
        if (ordering == 0 && dmerc()) ordering = patient_.longOr0("ReferringProviderFID");
        if (ordering != 0 && professional)
            if (auto phy = data_.physician(ordering)) writeOrderingProvider(*phy);
        if (adjudicationSent(lines_[service])) writeLineAdjudication(lines_[service]);
        if (cmn) writeCertificateForm(certificate);
        ++counter;
    }
}

std::string CExport837::certificateElements(const std::string& certificate, std::string_view marker) const {
    return structured(delimitedField(certificate, marker, "~"));
}

// The certificate's paperwork notice and its CR3 and CR5 groups, each with its condition indicators.
void CExport837::writeCertificateConditions(const std::string& certificate) {
    emit("PWK*CT*AD\n");
    const std::string cr3 = certificateElements(certificate, "CR3");
    if (!cr3.empty()) {
        emit("CR3" + cr3 + "\n");
        const std::string crc = certificateElements(certificate, "CRC");
        if (!crc.empty()) emit("CRC" + crc + "\n");
    }
    const std::string cr5 = certificateElements(certificate, "CR5");
    if (!cr5.empty()) {
        emit("CR5" + cr5 + "\n");
        for (const char* marker : {"CRC*11*Y", "CRC*11*N"}) {
            const std::string rest = certificateElements(certificate, marker);
            if (!rest.empty()) emit(std::string("CRC") + (marker + 3) + rest + "\n");
        }
    }
}

void CExport837::writeCertificateDatesAndMeasures(const std::string& certificate) {
    for (const char* qualifier : {"607", "463", "461", "119", "480", "481"}) {
        const std::string text = certificateElements(certificate, std::string("DTP*") + qualifier + "*D8*");
        if (!text.empty()) emit(std::string("DTP*") + qualifier + "*D8*" + plain(dateTextToD8(text)) + "\n");
    }
    for (const char* qualifier : {"GRA", "ZO"}) {
        const std::string text = certificateElements(certificate, std::string("MEA*TR*") + qualifier + "*");
        if (!text.empty()) emit(std::string("MEA*TR*") + qualifier + "*" + text + "\n");
    }
    if (!plain(patient_.text("PatientHeight")).empty()) emit("MEA*TR*HT*" + plain(patient_.text("PatientHeight")) + "\n");
}

// The certificate's supplier (NM1*TL with its address) and its REF*LU.
void CExport837::writeCertificateSupplier(const std::string& certificate) {
    const std::string tl = plain(delimitedField(certificate, "NM1*TL*2*", "~"));
    if (!tl.empty()) emit("NM1*TL*2*" + cut(tl, 35) + "\n");
    const std::string n3 = delimitedField(certificate, "N3*", "~");
    if (!n3.empty()) writeN3(n3, "");
    const std::string n4 = delimitedField(certificate, "N4*", "~");
    if (!starField(n4, 0).empty()) writeN4(starField(n4, 0), starField(n4, 1), starField(n4, 2), "");
    writeRef("LU", delimitedField(certificate, "REF*LU*", "~"));
}

// The certificate's form (LQ) with its answers.
void CExport837::writeCertificateForm(const std::string& certificate) {
    // The answers are the certificate's FRM segments; split at segment ends, so an answer
    // holding the letters "FRM" stays inside its own element.
    std::vector<std::string> answers;
    for (std::string_view rest = certificate; !rest.empty();) {
        const std::size_t end = rest.find('~');
        std::string_view segment = rest.substr(0, end);
        segment.remove_prefix(std::min(segment.size(), segment.find_first_not_of(" \t\r\n")));
        if (segment.starts_with("FRM")) answers.push_back("FRM" + structured(segment.substr(3)) + "\n");
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // The form's loop (LQ) needs at least one answer: a form whose data all went into the
    // line's own segments (the oxygen certificate's CR5 and MEA) sends none.
    const std::string lq = certificateElements(certificate, "LQ");
    if (!lq.empty() && !answers.empty()) {
        emit("LQ" + lq + "\n");
        for (const std::string& answer : answers) emit(answer);
    }
}

void CExport837::writeLineQuantityAndReferences(const X837Row& line) {
    if (line.text("Type") == "7" && !plain(line.text("TextCol6")).empty()) emit("QTY*" + plain(line.text("TextCol6")) + "\n");
    const std::string reserved = line.text("ReservedLarge");
    if (startsWith(reserved, "9F*") || startsWith(reserved, "G1*")) writeRef(reserved.substr(0, 2), reserved.substr(3));
    writeRef6R(line);
}

// The approved amount of a claim to the secondary payer, the line's K3 where the receiver wants
// it, and the line's note.
void CExport837::writeLineAmountAndNotes(const X837Row& line) {
    if (claim_.longOr0("bBillSecondary") != 0) writeApprovedAmount(line);
    const std::string reserved = line.text("ReservedLarge");
    if (format_ == "Ohio ODMRDD 837" && !plain(reserved).empty()) emit("K3*" + plain(reserved) + "\n");
    std::string note = line.text("LineItemDesc");
    if (fssa() && !note.empty() && note.find('=') == std::string::npos) note = "EI=" + note;
    writeNotes(note);
}
