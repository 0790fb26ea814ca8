// Paying a claim off in one step: the payment details asked once (the Zero Claim dialog), then for
// each claim a payment for every service line with a balance, the lines' payment mirrors rebuilt
// and the line and claim totals set so that nothing is left to pay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the Zero Claim dialog gives on OK, as texts.
struct ZeroClaimPayment {
    std::string type;        // also the payment class
    std::string date;        // the date in the user's form
    std::string reasonCode;
    std::string ref1;
    std::string ref2;        // check number
    std::string note;
};
// The Zero Claim dialog, shown modally; nullopt when the user cancels. The window layer installs
// it; an empty function removes it.
using ZeroClaimDialog = std::function<std::optional<ZeroClaimPayment>()>;
void SetZeroClaimDialog(ZeroClaimDialog dialog);

// Asks for the payment details. On OK the outputs receive the dialog's texts (an empty type
// becomes "Insurance Pmt", an empty date today's date in the user's form); on Cancel they keep
// what they held. Without an installed dialog it says so through the message service and
// leaves the outputs as they were. True only on OK, so that a cancelled dialog adds no payments.
bool AskZeroClaimPayment(std::string& type, std::string& date, std::string& reasonCode, std::string& ref1,
                         std::string& ref2, std::string& note);

// Posts the pay-off of one claim on the shared connection, all in one transaction: true when
// everything was stored; false when anything failed (the message "Global::ExecuteQuery::", the
// engine's text and the statement is shown) and then nothing of it was stored, so the caller
// must leave the claim's Paid flag alone. An empty type means "Insurance Pmt" and an empty date
// today; a date that is not a date in the user's form fails. Empty texts are stored as null.
bool MarkClaimPaid(long claimId, std::string_view type, std::string_view date, std::string_view reasonCode,
                   std::string_view ref1, std::string_view ref2, std::string_view note);
