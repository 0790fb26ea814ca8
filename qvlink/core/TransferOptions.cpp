// Reads the transfer options once and checks the accounts and items they name in the company.
#include "qvlink/core/TransferOptions.h"

#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/items/Items.h"
#include "plimbex/lists/Accounts.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace qvlink {

namespace {

// Loads the transfer options into one TransferOptions, then looks up the accounts and items they
// name in the connected company. ReadTransferOptions has to run first, because
// ConfirmTransferOptions picks its checks by the modes those flags give and fills the names into
// the same object. The checks stop at the first name that is refused, so the fields after it keep
// their defaults. Unreadable flag text counts as false, while an unreadable DoctorAsClass throws.
constexpr const char* kTransferTitle = "Transfer Claims to QuickBooks";
constexpr const char* kHcfaTitle = "Transfer HCFA Claims to QuickBooks";

std::string TrimmedBlanks(const std::string& text) {
    const auto from = text.find_first_not_of(" \t");
    // Text of blanks only has no first character to cut from, so it ends here as empty.
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

bool Flag(const char* key) { return OptionFlag(modUtilities::GetProgramOption(key)); }

// Looks the name up; a found entry is let go of again so the master collection stays empty.
template <class Collection>
bool Exists(Collection& collection, const std::string& name) {
    const bool found = collection.GetByFullName(name, "") != nullptr;
    if (found) collection.Clear();
    return found;
}

void Refuse(const std::string& text, const char* title) {
    qv::messages().inform(text, title, qv::MessageIcon::Error);
}

bool AccountExists(const std::string& name) { return Exists(*::ConnectedCompany()->Accounts(), name); }
bool ItemExists(const std::string& name) { return Exists(*::ConnectedCompany()->Items(), name); }

// A payment item code of the payments-on-the-invoice mode: its own texts for a missing and an empty code.
bool PaymentItemChecked(const std::string& code, const std::string& kind, const std::string& article) {
    // Both refusals end with this advice: an empty code shows it alone, a code that is not found
    // shows it after the sentence naming the code.
    const std::string tail = "Please click Options and select " + article + " " + kind +
                             " item code before transferring invoices.";
    // Tested ahead of the look-up, so the company is not asked for an item without a name.
    if (code.empty()) {
        Refuse(tail, kHcfaTitle);
        return false;
    }
    if (!ItemExists(code)) {
        Refuse("Could not find the " + kind + " item code '" + code + "'.  " + tail, kHcfaTitle);
        return false;
    }
    return true;
}

}  // namespace

bool OptionFlag(const std::string& text) {
    const std::string value = TrimmedBlanks(text);
    if (qv::textscan::equalsIgnoringCase(value, "true")) return true;
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be one number. Empty text fails to parse, "1x" stops before its end and
    // "0.0" parses to zero, so all three are false; "-1" is true.
    return error == std::errc{} && end == value.data() + value.size() && number != 0;
}

TransferOptions ReadTransferOptions() {
    TransferOptions options;
    // This flag comes from the settings store with a default of "0"; the other flags come through
    // GetProgramOption.
    options.closeEveryInvoice = OptionFlag(gQBSettings().ReadEntry("CloseEveryInvoice", "0"));
    options.usePrimaryPayer = Flag("UsePrimaryPayer");
    options.addCustomerAuto = Flag("AddCustomerAuto");
    options.usePatIfNoPayer = Flag("UsePatIfNoPayer");
    options.useProcedureCodeAsLineItem = Flag("UseProcedureCodeAsLineItem");
    options.useProductCodeAsLineItem = Flag("UseProductCodeAsLineItem");
    // Product codes switch procedure codes on as well, so ConfirmTransferOptions skips the fixed
    // service item and leaves the item prefix empty.
    if (options.useProductCodeAsLineItem) options.useProcedureCodeAsLineItem = true;
    options.useAmountPaidAsCharge = Flag("UseAmountPaidAsCharge");
    options.paymentsAsSeparateTrans = Flag("PaymentsAsSeparateTrans");
    options.transferPaymentInformation = Flag("TransferPaymentInformation");
    options.lineItemUniqueInvoices = Flag("LineItemUniqueInvoices");
    options.useBillDate = Flag("UseBillDate");
    options.useServiceDateForInvoiceNum = Flag("UseServiceDateForInvoiceNum");
    options.addPatientAsPayerJob = Flag("AddPatientAsPayerJob");
    const std::string doctor = TrimmedBlanks(modUtilities::GetProgramOption("DoctorAsClass"));
    auto [end, error] = std::from_chars(doctor.data(), doctor.data() + doctor.size(), options.doctorAsClass);
    // The target is a 16-bit integer, so "40000" is refused as out of range, and so are empty text
    // and "3a". Unlike a flag, a bad value ends the reading here.
    if (error != std::errc{} || end != doctor.data() + doctor.size()) {
        throw std::invalid_argument("The option DoctorAsClass '" + doctor + "' is not a whole number");
    }
    options.useClaimIDAsInvoice = Flag("UseClaimIDAsInvoice");
    // Relies on lineItemUniqueInvoices having been read above; moved ahead of it, this would see
    // the default false and switch the service id off.
    options.useServiceIDAsInvoice = Flag("UseServiceIDAsInvoice") && options.lineItemUniqueInvoices;
    options.isToBePrinted = Flag("IsToBePrinted");
    options.noMemoField = Flag("NoMemoField");
    options.invoiceTerms = modUtilities::GetProgramOption("InvoiceTerms");
    options.lineItemFormat = modUtilities::GetProgramOption("LineItemFormat");
    return options;
}

bool ConfirmTransferOptions(TransferOptions& options, std::string& step) {
    using modUtilities::GetProgramOption;
    step = "Get and confirm accounts for transfer";
    // This branch and the PaymentsOnInvoice one below exclude each other. With
    // TransferPaymentInformation off neither runs, and no payment account or item is checked.
    if (options.SeparateTransactions()) {
        options.contractAdjAccount = GetProgramOption("ContractAdjAccount");
        // The contract adjustment account is required: even an empty name goes through the
        // look-up, while the two accounts below may be left empty.
        if (!AccountExists(options.contractAdjAccount)) {
            Refuse("Could not find the Contract Adjustment discount account '" + options.contractAdjAccount +
                       "'.  Please click Options and select a contract adjustment account on the Payments tab.",
                   kTransferTitle);
            return false;
        }
        options.otherAdjAccount = GetProgramOption("OtherAdjAccount");
        options.genericOtherAdjAccount = GetProgramOption("GenericOtherAdjAccount");
        // Pointers to the option fields let one loop check both without copying. Empty names pass
        // because PaymentTransfer::OtherAdjustmentAccount has a fallback for each of them.
        for (const std::string* account : {&options.otherAdjAccount, &options.genericOtherAdjAccount}) {
            if (!account->empty() && !AccountExists(*account)) {
                Refuse("Could not find the Other Adjustment discount account '" + *account +
                           "'.  Please click Options and select an other adjustment account on the Payments tab.",
                       kTransferTitle);
                return false;
            }
        }
    }
    options.receivablesAccount = GetProgramOption("ReceivablesAccount");
    if (!AccountExists(options.receivablesAccount)) {
        Refuse("Could not find the AR account '" + options.receivablesAccount +
                   "'.  Please click Options and select an AR and Income account for transfer.",
               kTransferTitle);
        return false;
    }
    options.incomeAccount = GetProgramOption("IncomeAccount");
    if (!AccountExists(options.incomeAccount)) {
        Refuse("Could not find the income account '" + options.incomeAccount +
                   "'.  Please click Options and select an AR and Income account for transfer.",
               kHcfaTitle);
        return false;
    }
    step = "If the user defined the item codes, make sure they exist";
    // With procedure codes as line items there is no single service item to check, and
    // serviceItemCode stays empty.
    if (!options.useProcedureCodeAsLineItem) {
        options.serviceItemCode = GetProgramOption("ServiceItemCode");
        if (!ItemExists(options.serviceItemCode)) {
            Refuse("Could not find the item code '" + options.serviceItemCode +
                       "'.  Please click Options and select a service item code.",
                   kHcfaTitle);
            return false;
        }
    }
    if (options.PaymentsOnInvoice()) {
        step = "Load Payment Item Code";
        options.writeOffItemCode = GetProgramOption("WriteOffItemCode");
        // The adjustment item is needed in this mode even when PaymentsWithInvoice is off; the
        // co-pay and insurance payment items are needed only when it is on.
        if (!PaymentItemChecked(options.writeOffItemCode, "Adjustment", "an")) return false;
        options.paymentsWithInvoice = OptionFlag(GetProgramOption("PaymentsWithInvoice"));
        if (options.paymentsWithInvoice) {
            options.coPayItemCode = GetProgramOption("CoPayItemCode");
            if (!PaymentItemChecked(options.coPayItemCode, "Co-Pay", "an")) return false;
            options.paymentItemCode = GetProgramOption("PaymentItemCode");
            if (!PaymentItemChecked(options.paymentItemCode, "Insurance Payment", "an")) return false;
        }
    }
    // Read after the last check, so it is filled only when the result is true.
    options.itemCodePrefix = options.useProductCodeAsLineItem ? std::string() : GetProgramOption("ItemCodePrefix");
    return true;
}

// Compares the exact text rather than using OptionFlag: a missing entry reads as "1", and even
// "false" or "0.0" gives true.
bool UseSameCodesAllGroups() { return gDefaultsSettings().ReadEntry("UseSameCodesAllGroups", "1") != "0"; }

}  // namespace qvlink
