// The certificate attachment of the claim page.
#include "quorvia/claims/engine/ClaimCertificate.h"

#include "quorvia/base/ProgramBox.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/cmn/CmnFamily.h"

namespace claims {

namespace {

// The page's save runs while the command attaches, also when it throws.
class AttachingWhileSaving {
public:
    explicit AttachingWhileSaving(ClaimEntry& entry) : entry_(entry) { entry_.attachingCertificate = true; }
    ~AttachingWhileSaving() { entry_.attachingCertificate = false; }
    AttachingWhileSaving(const AttachingWhileSaving&) = delete;
    AttachingWhileSaving& operator=(const AttachingWhileSaving&) = delete;

private:
    ClaimEntry& entry_;
};

}  // namespace

bool IsCertificateForm(const std::string& formCode) {
    return cmn::FindForm(formCode) != nullptr;
}

void AttachCertificate(ClaimEntry& entry, const CertificateDialogs& dialogs) {
    std::string& field = entry.fields.text[ids::CmnText];
    const std::string before = field;
    if (before.empty()) field = CertificatePlaceholder;
    // The save reports its own failures. The question about the lines' marks waits until a form
    // is chosen: before that there is no certificate to ask about.
    bool saved = false;
    {
        const AttachingWhileSaving attaching(entry);
        saved = dialogs.save && dialogs.save();
    }
    if (saved) {
        if (entry.claimId == -1) {
            ProgramBox("You must have at least one service line before attaching the CMN.");
        } else {
            const bool picked = before.empty();
            std::string text = before;
            if (picked) text = "LQ*UT*" + (dialogs.picker ? dialogs.picker(entry.claimId) : std::string()) + "~";
            const std::string code = cmn::FormCodeOf(text);
            std::string& current = entry.fields.text[ids::CmnText];
            if (IsCertificateForm(code)) {
                if (!entry.ConfirmCertificateMarks(true)) {
                    ProgramBox("Mark the service lines the certificate is for with Yes in their CMN column, then click "
                               "Attach CMN Form again.");
                } else if (dialogs.form) {
                    if (std::optional<std::string> edited = dialogs.form(code, text, entry.claimId)) current = *edited;
                }
            } else if (!picked) {
                // A stored certificate of a form this program does not have is kept: emptying it
                // here would lose it at the next save.
                ProgramBox("The certificate names the form \"" + code +
                           "\", which this program does not have. The certificate is kept unchanged.");
            }
        }
    }
    std::string& current = entry.fields.text[ids::CmnText];
    if (current == CertificatePlaceholder) current.clear();
    if (entry.certificateChanged) entry.certificateChanged();
}

}  // namespace claims
