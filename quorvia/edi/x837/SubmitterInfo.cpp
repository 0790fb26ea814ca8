#include "quorvia/edi/x837/SubmitterInfo.h"

#include <charconv>

CSubmitterInfo::CSubmitterInfo(X837Data& data, const std::string& contractId) {
    long id = 0;
    const auto [end, error] = std::from_chars(contractId.data(), contractId.data() + contractId.size(), id);
    if (error != std::errc() || end != contractId.data() + contractId.size()) return;
    row_ = data.contract(id);
}

int CSubmitterInfo::StripChars() const {
    return row_ ? static_cast<int>(row_->integer("StripChars").value_or(0)) : 0;
}

long CSubmitterInfo::DfltPayToProviderFID() const {
    return row_ ? row_->longOr0("DfltPayToProviderFID") : 0;
}
