// Attaching a certificate of medical necessity to the claim on the page: the text names its form
// ("LQ*UT*" + form code + "~"), the form's own dialog edits it, and the next save stores it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace claims {

class ClaimEntry;

// The windows the attachment opens, installed by the program.
struct CertificateDialogs {
    // The main view's save of the screen, with the page's certificate field as the entry holds it.
    std::function<bool()> save;
    // The form picker for a claim: the chosen form code, empty when nothing was chosen.
    std::function<std::string(long claimId)> picker;
    // The certificate dialog of a form, shown on the text: its text after OK (empty removes the
    // certificate), nothing after Cancel.
    std::function<std::optional<std::string>(const std::string& formCode, const std::string& text, long claimId)> form;
};

// What the certificate field holds while the certificate button saves a claim without one: it
// counts as a certificate chosen, but it is never stored and the button never names it.
inline constexpr std::string_view CertificatePlaceholder = "TEMP";

// True for a form code of the family of certificate forms.
bool IsCertificateForm(const std::string& formCode);

// The page's certificate button: saves the screen first (a claim without a certificate counts
// as having one chosen while it saves, and the save asks nothing about the lines' CMN marks),
// needs a saved claim, picks a form when there is no certificate yet, asks about a certificate
// no line is marked for, and opens the form's dialog. The text goes into the page's certificate
// field; answering No leaves the field as it was and says what to do.
void AttachCertificate(ClaimEntry& entry, const CertificateDialogs& dialogs);

}  // namespace claims
