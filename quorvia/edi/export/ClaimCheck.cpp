// The check an export run makes of the submitter settings and of each selected claim before it writes
// anything.
#include "quorvia/edi/export/ClaimCheck.h"

#include "platform/types/Cp1252.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/edi/export/ExportClaims.h"
#include "quorvia/edi/x837/Export837.h"
#include "quorvia/edi/x837/SubmitterInfo.h"
#include "quorvia/edi/x837/X837Text.h"

namespace {

// A receiver takes claims of one kind: an institutional claim (a hospital's) sent to a receiver of
// professional claims, or a professional one (a practice's or a supplier's) to a receiver of
// institutional claims, would be refused for the fields only the other kind has or for codes only
// the other kind may carry, where the receiver is what is wrong. A claim is institutional by its
// type of bill; a professional claim has neither a type of bill nor a revenue code (a professional
// line's provider ID shares the revenue code's column, so it tells nothing on its own).
std::optional<std::string> ReceiverOfAnotherKind(X837Data& data, const ExportRequest& request, long claimId) {
    const std::optional<X837Row> claim = data.claim(claimId);
    const std::optional<X837Row> patient = claim ? data.patient(claim->longOr0("PatientID")) : std::nullopt;
    const std::vector<X837Row> lines = data.exportedLines(claimId);
    // A claim with nothing to write is the writer's to name.
    if (!patient || lines.empty()) return std::nullopt;
    const std::optional<X837Row> ub92 = data.ub92(claimId);
    const std::string typeOfBill = ub92 ? x837::trim(ub92->text("UB92TypeOfBill")) : std::string();
    const bool institutionalReceiver = request.format == "ANSI 837 Institutional";
    std::string claimKind;
    if (institutionalReceiver) {
        if (!typeOfBill.empty()) return std::nullopt;
        for (const X837Row& line : lines)
            if (!x837::trim(line.text("ReservedLarge")).empty()) return std::nullopt;
        claimKind = "a professional claim (it has no type of bill and no revenue code)";
    } else {
        if (typeOfBill.empty()) return std::nullopt;
        claimKind = "an institutional claim (it has the type of bill \"" + qv::cp1252::toUtf8(typeOfBill) + "\")";
    }
    const std::optional<X837Row> receiver = request.receiverId > 0 ? data.receiver(request.receiverId) : std::nullopt;
    const std::string entry =
        receiver ? "the Submitter/Receiver \"" + qv::cp1252::toUtf8(receiver->text("EntryName")) + "\"" : "this receiver";
    const std::string receiverKind = institutionalReceiver
                                         ? "takes institutional claims (ANSI 837 Institutional)"
                                         : "takes professional claims (" + request.format + ")";
    const std::string wanted = institutionalReceiver ? "the receiver of professional claims"
                                                     : "the receiver of institutional claims (ANSI 837 Institutional)";
    return ClaimDescription(*claim, *patient) + " is " + claimKind + ", and " + entry + " " + receiverKind +
           ": choose " + wanted + " in the \"Submitter/Receiver:\" list and export it again.";
}

// A replacement or void its payer could match to nothing: named, with the field to type the number in.
std::optional<std::string> WithoutOriginalReference(X837Data& data, long claimId) {
    const std::optional<X837Row> claim = data.claim(claimId);
    const std::optional<X837Row> patient = claim ? data.patient(claim->longOr0("PatientID")) : std::nullopt;
    // A claim with nothing to write is the writer's to name.
    if (!patient || data.exportedLines(claimId).empty()) return std::nullopt;
    const std::string missing =
        MissingOriginalReference(claim->text("MedicaidResubmissionCode"), claim->text("OriginalRefNo"));
    if (missing.empty()) return std::nullopt;
    return ClaimDescription(*claim, *patient) + missing;
}

}  // namespace

std::vector<ClaimFindings> CheckClaims837(qv::Database& db, const ExportRequest& request) {
    std::vector<ClaimFindings> checked;
    X837Data data(db);
    CExport837 writer(data, {}, request.contractId);
    writer.SetExportDate(request.start);
    writer.SetExportFormat(request.format);
    writer.ApplyFormatSettings();
    writer.SelectReceiver(request.receiverId);
    writer.RequireSubmitter();
    for (const SelectedClaim& claim : request.claims) {
        if (std::optional<std::string> wrongKind = ReceiverOfAnotherKind(data, request, claim.claimId)) {
            checked.push_back({claim.claimId, {std::move(*wrongKind)}});
        } else {
            ClaimFindings findings{claim.claimId, {}};
            if (std::optional<std::string> unmatched = WithoutOriginalReference(data, claim.claimId))
                findings.errors.push_back(std::move(*unmatched));
            for (std::string& error : writer.CheckClaim(claim.claimId)) findings.errors.push_back(std::move(error));
            checked.push_back(std::move(findings));
        }
    }
    data.EndReads();
    return checked;
}

std::vector<ClaimFindings> CheckPrintImageClaims(qv::Database& db, const std::vector<long>& claimIds) {
    std::vector<ClaimFindings> checked;
    X837Data data(db);
    for (long claimId : claimIds) {
        ClaimFindings findings{claimId, {}};
        if (std::optional<std::string> unmatched = WithoutOriginalReference(data, claimId))
            findings.errors.push_back(std::move(*unmatched));
        checked.push_back(std::move(findings));
    }
    data.EndReads();
    return checked;
}

std::string MissingSubmitterSettings(qv::Database& db, const std::string& format, const std::string& contractId) {
    if (ReceiverEntryFor(format, 0) != -1) return {};
    X837Data data(db);
    const CSubmitterInfo submitter(data, contractId);
    data.EndReads();
    std::vector<std::string> missing;
    if (submitter.SubName().empty()) missing.push_back("\"Client Name:\" (the submitter's name, NM1*41)");
    if (submitter.SubID().empty()) missing.push_back("\"Client Code:\" (the submitter's ID, NM1*41 and GS02)");
    if (x837::trim(submitter.SubTelephone()).empty())
        missing.push_back("\"Phone:\" (the submitter's telephone, PER*IC)");
    if (missing.empty()) return {};
    std::string list;
    for (const std::string& setting : missing) list += "\n    " + setting;
    return "The claim file for " + format + " was not written, and no claim was marked as exported: these "
           "submitter settings of the current patient group are empty:\n" + list +
           "\n\nEnter them on the Submitter Information page of Options, under \"Quorvia Clearinghouse Customers "
           "Only\", and export again.";
}
