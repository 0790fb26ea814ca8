// The certificate attachment of the claim page.
#include "quorvia/claims/engine/ClaimCertificate.h"

#include "quorvia/app/ProgramBox.h"
#include "quorvia/app/StringTools.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace claims {

namespace {

constexpr std::string_view FormCodes[] = {"0203A", "0203B", "0602B", "0702A", "0702B", "0102A", "0403B", "4842",
                                          "0302",  "1002A", "1002B", "0403C", "0902",  "0102B", "0802",  "48403",
                                          "0404B", "0404C", "0603B", "0703A", "0903",  "1003"};

// Marks a claim without a certificate as having one chosen while the screen is saved.
constexpr const char* Placeholder = "TEMP";

}  // namespace

bool IsCertificateForm(const std::string& formCode) {
    return std::find(std::begin(FormCodes), std::end(FormCodes), formCode) != std::end(FormCodes);
}

void AttachCertificate(ClaimEntry& entry, const CertificateDialogs& dialogs) {
    std::string& field = entry.fields.text[ids::CmnText];
    const std::string before = field;
    if (before.empty()) field = Placeholder;
    // The save reports its own failures.
    if (dialogs.save && dialogs.save()) {
        if (entry.claimId == -1) {
            ProgramBox("You must have at least one service line before attaching the CMN.");
        } else {
            const bool picked = before.empty();
            std::string text = before;
            if (picked) text = "LQ*UT*" + (dialogs.picker ? dialogs.picker(entry.claimId) : std::string()) + "~";
            const std::string code = CStringTools(text).GetDelimitedField("LQ*UT*", "~", 0);
            std::string& current = entry.fields.text[ids::CmnText];
            if (IsCertificateForm(code)) {
                if (!dialogs.form) {
                    // The stored certificate stays as it is until its form can be opened.
                    ProgramBox("The certificate forms are not available yet.");
                } else if (std::optional<std::string> edited = dialogs.form(code, text, entry.claimId)) {
                    current = *edited;
                }
            } else if (!picked) {
                current.clear();
            }
        }
    }
    std::string& current = entry.fields.text[ids::CmnText];
    if (current == Placeholder) current.clear();
    if (entry.certificateChanged) entry.certificateChanged();
}

}  // namespace claims
