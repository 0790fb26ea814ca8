// The check an 837 run makes of the submitter settings and of each selected claim before it writes
// anything.
#include "quorvia/edi/export/ClaimCheck.h"

#include "quorvia/edi/export/ExportClaims.h"
#include "quorvia/edi/x837/Export837.h"
#include "quorvia/edi/x837/SubmitterInfo.h"

std::vector<ClaimFindings> CheckClaims837(qv::Database& db, const ExportRequest& request) {
    std::vector<ClaimFindings> checked;
    X837Data data(db);
    CExport837 writer(data, {}, request.contractId);
    writer.SetExportDate(request.start);
    writer.SetExportFormat(request.format);
    writer.ApplyFormatSettings();
    writer.SelectReceiver(request.receiverId);
    writer.RequireSubmitter();
    for (const SelectedClaim& claim : request.claims) checked.push_back({claim.claimId, writer.CheckClaim(claim.claimId)});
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
    if (missing.empty()) return {};
    std::string list;
    for (const std::string& setting : missing) list += "\n    " + setting;
    return "The claim file for " + format + " was not written, and no claim was marked as exported: these "
           "submitter settings of the current patient group are empty:\n" + list +
           "\n\nEnter them on the Submitter Information page of Options, under \"Quorvia Clearinghouse Customers "
           "Only\", and export again.";
}
