// Drives the 837 writer over a run's claims: one interchange, a transaction set per billing-provider
// group.
#include "quorvia/edi/x837/WriteClaims.h"

std::vector<long> WriteClaims837(CExport837& writer, const std::vector<SelectedClaim>& claims, const std::string& format,
                                 const std::string& fileName, X837Output& output) {
    std::vector<long> written;
    if (claims.empty()) return written;
    // At most one id per claim: a list that grows by doubling would hold half as much again.
    written.reserve(claims.size());
    const bool perLine = format == "Ohio MACSIS 837";
    auto groupOf = [](const SelectedClaim& claim) { return claim.exportSort.substr(0, 15); };
    std::string group;
    int n = 0;
    writer.Initialize(fileName, &output);
    writer.RequireSubmitter();
    for (const SelectedClaim& claim : claims) {
        // Every format skips a claim it cannot load: writing on would repeat the claim before it.
        // The interchange and a transaction set open with the first claim that loads, so none is
        // left without claims, and a run whose claims are all gone draws no control number.
        if (!writer.ExportToFile(claim.claimId)) continue;
        if (n == 0) writer.BeginInterchange();
        if (n == 0 || groupOf(claim) != group) {
            if (n > 0) writer.EndTransaction(n);
            group = groupOf(claim);
            writer.BeginTransaction(++n);
        }
        writer.WriteBillingProviderLevelIfChanged();
        writer.WriteSubscriberLevel();
        writer.WritePatientLevel();
        if (perLine) {
            writer.WriteClaimPerLine();
        } else {
            writer.WriteClaim();
        }
        written.push_back(claim.claimId);
    }
    if (n == 0) return written;   // nothing at all went to the output
    writer.EndTransaction(n);
    writer.EndInterchange();
    return written;
}
