// An authorization picked on the claim page: the number, and the default-values row from it.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"

namespace claims {

std::string ClaimEntry::ApplyAuthorization(const AuthorizationChoice& chosen) {
    // The other-fields view shows the secondary authorization where the patient has a secondary payer.
    if (otherFieldsShown && patient.secondaryPayer != 0) {
        fields.text[ids::SecPriorAuth] = chosen.number;
        return {};
    }
    fields.text[ids::PriorAuth] = chosen.number;
    const std::string& code = chosen.procedure;
    const std::string& product = chosen.product;
    // A code with a wildcard names a range, not a code to bill: the row keeps its own.
    if (code.find('*') == std::string::npos) {
        fields.text[ids::DefaultCode] = product.empty() ? code : code + "/" + product;
        if (product.size() >= 4 && product.rfind("EI=", 0) == 0) {
            fields.text[ids::DefaultDescription] = product.substr(3);
        } else if (product.size() >= 4 && product.rfind("EI", 0) == 0 && product[3] == '=') {
            fields.text[ids::DefaultDescription] = product.substr(4);
        }
    }
    const std::string& defaultCode = fields.get(ids::DefaultCode);
    if (!defaultCode.empty()) {
        if (std::optional<ProcedureLookup> found = LookupProcedureCode(defaultCode)) {
            fields.text[ids::DefaultCharge] = MoneyText(found->charge);
            fields.text[ids::DefaultModifiers] = found->modifier;
        }
    }
    if (fields.get(ids::DefaultUnits).empty()) fields.text[ids::DefaultUnits] = "1";
    if (chosen.providerId != "0" && !chosen.providerId.empty()) {
        fields.provider[ids::Rendering] = LeadingDecimal(chosen.providerId);
        return {};
    }
    return chosen.provider;
}

}  // namespace claims
