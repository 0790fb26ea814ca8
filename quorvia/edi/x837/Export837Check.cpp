// What the writer checks before a file is written: the submitter the file names, and per claim
// what a payer's translator would turn away.
#include "quorvia/edi/x837/Export837.h"

#include "platform/types/Cp1252.h"
#include "quorvia/base/YesNoMark.h"
#include "quorvia/cmn/CmnCertificate.h"
#include "quorvia/edi/x837/ClaimSegments.h"
#include "quorvia/edi/x837/WriteClaims.h"
#include "quorvia/edi/x837/X837Text.h"

#include <algorithm>
#include <optional>

using namespace x837;

namespace {

// The certificate goes out as stored: a number typed by hand into an older database, or before
// its form refused letters, would reach a numeric element the payer's translator turns the whole
// file away for. A text naming no form of the family has no questions to read.
std::optional<std::string> certificateNumberProblem(const std::string& certificate) {
    const cmn::CmnFormDef* form = cmn::FindFormDef(cmn::FormCodeOf(certificate));
    if (form == nullptr) return std::nullopt;
    const cmn::CmnAnswers answers = cmn::ParseCertificate(*form, certificate);
    std::optional<cmn::CmnProblem> problem = cmn::CheckNumbers(*form, answers, cmn::NumbersFor::ClaimFile);
    if (!problem) problem = cmn::CheckTestCondition(*form, answers);
    if (!problem) return std::nullopt;
    std::string button = cmn::ClaimPageLabel(certificate);
    std::erase(button, '&');
    return "its certificate (" + std::string(form->info->caption) + ") cannot be sent as stored. " +
           qv::cp1252::toUtf8(problem->message) + " Correct it through the claim's \"" + button + "\" button.";
}

}  // namespace

void CExport837::RequireSubmitter() const {
    auto missing = [](const std::string& what, const std::string& where) {
        throw X837SetupError("the submitter " + what + " is empty: enter " + where);
    };
    // Loop 1000A requires the submitter's contact: a file without one is turned away whole.
    auto requireContact = [&](const std::string& where) {
        const SubmitterContact contact = submitterContact();
        if (!contact.number.empty()) return;
        if (trim(contact.typed).empty()) missing("telephone", where);
        throw X837SetupError("the submitter telephone \"" + qv::cp1252::toUtf8(trim(contact.typed)) +
                             "\" has no digits: enter the number in " + where);
    };
    if (clearinghouse()) {
        const std::string page = " on the Submitter Information page (Tools, Options)";
        if (trim(plain(submitter_.SubName())).empty()) missing("name", "the \"Client Name:\"" + page);
        if (trim(plain(submitter_.SubID())).empty()) missing("ID", "the \"Client Code:\"" + page);
        requireContact("the \"Phone:\"" + page);
        return;
    }
    // Every other format names its submitter through a library entry: without one the file
    // would go out with no submitter at all.
    if (!receiver_)
        throw X837SetupError("there is no Submitter/Receiver Library entry to take the submitter from: add one with "
                             "the \"Business Name or Last Name:\", \"Submitter ID:\" and \"Phone Number, Email Address, "
                             "or Other:\" of the submitter");
    const std::string entry =
        " of the Submitter/Receiver Library entry \"" + qv::cp1252::toUtf8(receiver_->text("EntryName")) + "\"";
    if (trim(plain(receiver_->text("SubmitterName_NM103"))).empty()) missing("name", "the \"Business Name or Last Name:\"" + entry);
    if (trim(plain(receiver_->text("SubmitterID_NM109"))).empty()) missing("ID", "the \"Submitter ID:\"" + entry);
    requireContact("the \"Phone Number, Email Address, or Other:\"" + entry);
}

CExport837::ClaimAlone CExport837::claimAlone(long claimId) const {
    const auto one = [] { return std::optional<long>(1); };   // a file never sent needs no numbers of its own
    CExport837 alone(data_, {one, one}, contractId_);
    alone.format_ = format_;
    alone.contactExtra_ = contactExtra_;
    alone.exportDate_ = exportDate_;
    alone.receiver_ = receiver_;
    alone.noClaimUpdate_ = true;
    alone.collectCodeFindings_ = true;
    alone.m_SegmentTerminator = m_SegmentTerminator;
    alone.m_ElementSeparator = m_ElementSeparator;
    alone.m_ComponentSeparator = m_ComponentSeparator;
    alone.m_LineFeed = m_LineFeed;
    alone.m_Version = m_Version;
    MemoryOutput output;
    if (WriteClaims837(alone, {{claimId, ""}}, format_, fileName_, output).empty()) return {};
    return {output.bytes(), std::move(alone.codeFindings_), std::move(alone.sentPeople_)};
}

void CExport837::requireCode(const std::string& value, const GuideCodeList& list, const std::string& where) {
    if (value.empty() || list.allows(value)) return;
    const std::string finding = where + " is \"" + qv::cp1252::toUtf8(value) + "\", which is not " + list.meaning +
                                " the 4010A1 guide allows in " + list.element + " (" + list.listed() + ")";
    if (collectCodeFindings_) {
        if (std::find(codeFindings_.begin(), codeFindings_.end(), finding) == codeFindings_.end())
            codeFindings_.push_back(finding);
    } else if (!noClaimUpdate_) {
        throw X837CodeError(ClaimDescription(claim_, patient_) + ": " + finding + ".");
    }
}

std::string CExport837::lineDescription(const X837Row& line) {
    const auto from = line.date("FromDate");
    const std::string d8 = ccyymmdd(from);
    return "the line of " + (from ? d8.substr(4, 2) + "/" + d8.substr(6, 2) + "/" + d8.substr(0, 4) : std::string("no date")) +
           " (" + qv::cp1252::toUtf8(line.text("CPT")) + ")";
}

std::vector<std::string> CExport837::CheckClaim(long claimId) {
    std::vector<std::string> problems;
    auto claim = data_.claim(claimId);
    auto patient = claim ? data_.patient(claim->longOr0("PatientID")) : std::nullopt;
    if (!claim || !patient) return problems;
    claim_ = std::move(*claim);
    patient_ = std::move(*patient);
    payersLoaded_ = false;
    lines_ = data_.exportedLines(claimId);
    if (lines_.empty()) return problems;
    const std::string name = ClaimDescription(claim_, patient_);
    auto serviceLines = [&] {
        std::vector<std::size_t> service;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (m_Version == 0 || !startsWith(lines_[i].text("CPT"), "N4:")) service.push_back(i);
        return service;
    };
    auto lineName = [&](std::size_t i) { return "its " + lineDescription(lines_[i]).substr(4); };

    // The guide allows A, B, C or P only: a blank assignment code is data the office has not entered.
    if (patient_.isNull("AcceptAssignment"))
        problems.push_back(name + " has no Accept Assignment (Physician/Diagnostic Info, Claim Defaults): "
                                  "CLM07 would go out blank.");

    if (institutional()) {
        const auto ub92 = data_.ub92(claimId);
        const std::string bill = ub92 ? plain(trimRight(ub92->text("UB92TypeOfBill"))) : std::string();
        if (bill.empty()) {
            problems.push_back(name + " has no type of bill (UB-92 Information).");
        } else if (bill.size() < 3) {
            problems.push_back(name + " has the type of bill \"" + bill + "\": it needs three digits (UB-92 Information).");
        }
        for (std::size_t i : serviceLines())
            if (plain(trimRight(lines_[i].text("ReservedLarge"))).empty())
                problems.push_back(name + ": " + lineName(i) + " has no revenue code.");
        const std::string hour = ub92 ? trim(ub92->text("UB92AdmissionHour")) : std::string();
        if (!hour.empty() && !admissionTime(hour))
            problems.push_back(name + " has the admission hour \"" + qv::cp1252::toUtf8(hour) +
                               "\": enter the hour (0 to 23), or hour and minutes as HHMM (UB-92 Information).");
    }

    // A mark that is neither Yes nor No is the clerk's intent the file cannot tell, never a line
    // without the certificate.
    if (!institutional()) {
        bool sendsCertificate = false;
        for (std::size_t i : serviceLines()) {
            const std::string mark = lines_[i].text("AttachCMN");
            const std::optional<bool> attached = ReadStoredCmnMark(mark);
            if (!attached)
                problems.push_back(name + ": " + lineName(i) + " has the CMN mark \"" + qv::cp1252::toUtf8(mark) +
                                   "\", which is neither Yes nor No: choose Yes or No in its CMN column on New Charges.");
            sendsCertificate = sendsCertificate || attached == true;
        }
        const auto problem = sendsCertificate ? certificateNumberProblem(claim_.text("DMEFormData")) : std::nullopt;
        if (problem) problems.push_back(name + ": " + *problem);
    }

    // The other payer's adjudication of a line must add up to its charge.
    LoadPayers();
    if (current_.sequence == "S" && other_.sequence == "P" && other_.key != 0 && claim_.longOr0("SuppressAmtPaid") == 0) {
        for (std::size_t i : serviceLines()) {
            const X837Row& line = lines_[i];
            if (line.text("TextCol3").empty()) continue;
            qv::Currency total = line.currency("CurrencyCol2").value_or(qv::Currency());
            for (const LineAdjustment& a : LineAdjustments(line)) total += a.amount;
            if (total != line.currency("Charges").value_or(qv::Currency()))
                problems.push_back(name + ": the payments and adjustments of " + lineName(i) + " exceed its charge.");
        }
    }
    // The data's own findings name the fault in the office's words; the segments are read only
    // when there are none, so that no fault is told twice.
    if (!problems.empty()) return problems;
    const ClaimAlone alone = claimAlone(claimId);
    for (const std::string& finding : alone.codeFindings) problems.push_back(name + ": " + finding + ".");
    // This receiver takes no diagnosis segment.
    const bool withDiagnosis = format_ != "WV Covansys 837";
    for (const std::string& finding : CheckClaimSegments(alone.bytes, institutional(), withDiagnosis, alone.people))
        problems.push_back(name + ": " + finding + ".");
    return problems;
}
