#include "quorvia/edi/x837/WriteClaims.h"

std::vector<long> WriteClaims837(CExport837& writer, const std::vector<SelectedClaim>& claims, const std::string& format,
                                 const std::string& fileName, X837Output& output) {
    std::vector<long> written;
    if (claims.empty()) return written;
    // At most one id per claim: a list that grows by doubling would hold half as much again.
    written.reserve(claims.size());
    const bool perLine = format == "Ohio MACSIS 837";
    auto groupOf = [](const SelectedClaim& claim) { return claim.exportSort.substr(0, 15); };
    std::string group = groupOf(claims.front());
    int n = 1;
    writer.Initialize(fileName, &output);
    writer.BeginInterchange();
    writer.ExportToFile(claims.front().claimId);
    writer.BeginTransaction(n);
    writer.WriteBillingProviderLevel();
    for (std::size_t i = 0; i < claims.size(); ++i) {
        if (i > 0 && groupOf(claims[i]) != group) {
            group = groupOf(claims[i]);
            writer.EndTransaction(n);
            ++n;
            writer.ExportToFile(claims[i].claimId);
            writer.BeginTransaction(n);
            writer.WriteBillingProviderLevel();
        }
        const bool loaded = writer.ExportToFile(claims[i].claimId);
        // Every format skips a claim it cannot load: writing on would repeat the claim before it.
        if (!loaded) continue;
        writer.WriteSubscriberLevel();
        writer.WritePatientLevel();
        if (perLine) {
            writer.WriteClaimPerLine();
        } else {
            writer.WriteClaim();
        }
        written.push_back(claims[i].claimId);
    }
    writer.EndTransaction(n);
    writer.EndInterchange();
    return written;
}
