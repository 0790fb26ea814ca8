// The accounting customer and class of a claim's invoice: the patient, the payer, or the patient as a job
// under it.
#include "qvlink/core/ClaimCustomer.h"

#include "platform/db/Statement.h"
#include "platform/types/PersonDisplayName.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Customers.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/modUtilities.h"

#include <stdexcept>

namespace qvlink {

namespace {

// The customer's full name, empty when the company has no customer or job with that ListID.
std::string CustomerFullName(const std::string& listId) {
    // Without this check the next line would call through a null connection; the throw leaves
    // GetQBCustomerID before anything more is added or linked.
    if (!gQBConnection()) throw std::runtime_error("Not connected to the QuickBooks company file");
    auto found = gQBConnection()->Company()->Customers()->GetByListID(listId, "");
    return found ? found->FullName() : std::string();
}

// std::stoll stops quietly at the first character that is no digit, so the count of characters
// used is compared with the whole length: "12ab" parses as 12 with 2 of 4 used and is refused.
// Empty text, text without leading digits and numbers too large for the type throw from stoll
// itself.
std::int64_t Key(const std::string& text, const char* what) {
    std::size_t used = 0;
    const std::int64_t key = std::stoll(text, &used);
    if (used != text.size()) throw std::invalid_argument(std::string("The ") + what + " '" + text + "' is not a number");
    return key;
}

// An empty result has two causes, a missing row and a row whose name is null; the found flag tells
// them apart, and GetQBCustomerID treats only the missing row as a failure.
std::optional<std::string> PayerName(qv::Database& database, std::int64_t payerKey, bool& found) {
    qv::Statement query = database.prepare("SELECT \"PayerName\" FROM \"Payer Table\" WHERE \"PayerKey\" = ?1");
    query.bind(1, payerKey);
    found = query.step();
    return found ? query.getOptionalText(0) : std::nullopt;
}

std::string PatientNameForReport(qv::Database& database, std::int64_t patientId) {
    qv::Statement query = database.prepare(
        "SELECT \"PatientLastName\", \"PatientFirstName\", \"PatientMI\" FROM \"Patient Table\" WHERE \"PatientID\" = ?1");
    query.bind(1, patientId);
    if (!query.step()) return {};
    return qv::DisplayPersonName(query.getText(0), query.getText(1), query.getText(2));
}

std::optional<std::string> PhysicianName(qv::Database& database, std::int64_t phyRecId) {
    qv::Statement query =
        database.prepare("SELECT \"PhyName\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1");
    query.bind(1, phyRecId);
    if (!query.step()) return std::nullopt;
    return query.getText(0);
}

}  // namespace

std::string GetQBCustomerID(const CustomerChoice& choice, std::string& payerListId, const std::string& payerKey,
                            std::string& patientListId, qv::Database& database, std::int64_t patientId,
                            TransferView& view) {
    // The payer plays no part on this path. An existing patient link is returned as it stands,
    // without a look-up in QuickBooks; a new customer's ListID also goes into patientListId, so
    // the caller's row carries it.
    if (!choice.usePrimaryPayer) {
        if (patientListId.empty() && choice.addCustomerAuto) {
            view.SetStatus("Add patient to QB as customer Job");
            patientListId = modQBUtilities::AddPatientToQB(database, patientId, true, {});
        }
        return patientListId;
    }
    std::string payerFullName;
    if (!payerListId.empty()) {
        view.SetStatus("Find if payer exists in QuickBooks");
        payerFullName = CustomerFullName(payerListId);
        // A link that QuickBooks no longer knows is cleared, so the step below treats the payer
        // like one never linked. With addCustomerAuto off, the result then stays empty.
        if (payerFullName.empty()) payerListId.clear();
    }
    std::string result = payerListId;
    if (payerListId.empty() && choice.addCustomerAuto) {
        if (!payerKey.empty()) {
            view.SetStatus("Add payer to QuickBooks");
            payerListId = modQBUtilities::AddPayerToQB(database, Key(payerKey, "payer key"), true);
            result = payerListId;
        } else if (choice.usePatIfNoPayer) {
            // The patient stands in for the absent payer as a customer of its own: the last
            // argument, the parent's name, is empty here.
            if (!patientListId.empty()) {
                result = patientListId;
            } else {
                view.SetStatus("Add patient to QuickBooks");
                result = modQBUtilities::AddPatientToQB(database, patientId, true, {});
            }
        }
    }
    // From here on the patient becomes a job, which needs a payer record as parent. The payer's
    // ListID in result now serves only as the fallback when that record is missing.
    if (payerKey.empty() || !choice.addPatientAsPayerJob) return result;
    if (!patientListId.empty()) {
        view.SetStatus("Find if patient exists in QuickBooks (Searching for List ID " + patientListId + ")");
        const std::string patientFullName = CustomerFullName(patientListId);
        // A patient link that QuickBooks does not know ends in an empty ListID; no second job is
        // made for the patient and the payer is not used instead.
        if (patientFullName.empty()) {
            view.SetStatus("Could not find patient with List ID " + patientListId + " in QuickBooks");
            return {};
        }
        view.SetStatus("Found patient '" + patientFullName + "' with List ID " + patientListId);
        return patientListId;
    }
    bool payerFound = false;
    const std::optional<std::string> payerName = PayerName(database, Key(payerKey, "payer key"), payerFound);
    if (!payerFound) {
        modUtilities::WriteTransferLog("Could not find the Payer record for " + PatientNameForReport(database, patientId) +
                                           ".  Please try again.",
                                       qv::MessageIcon::Warning, "Add Patient to Quickbooks");
        return result;
    }
    view.SetStatus("Add patient to QB as customer Job");
    // The parent is named by its full name in QuickBooks when the look-up above found one. For a
    // payer added just now no look-up was made, so its billing name, cut to 41 characters, is
    // used.
    const std::string parent =
        !payerFullName.empty() ? payerFullName : modQBUtilities::FirstChars(payerName.value_or(""), 41);
    return modQBUtilities::AddPatientToQB(database, patientId, true, parent);
}

std::string GetClass(std::int16_t doctorAsClass, const PatientRecord& patient, const ClaimRecord& claim,
                     qv::Database& database, TransferView& view) {
    std::string name;
    if (doctorAsClass == 0 || doctorAsClass == 2) {
        // A null provider becomes 0, so the test below turns away unset and zero keys alike before
        // any query runs.
        const std::int64_t provider =
            (doctorAsClass == 0 ? patient.billingProviderFID : claim.renderingPhyFID).value_or(0);
        if (provider <= 0) return {};
        const std::optional<std::string> found = PhysicianName(database, provider);
        if (!found) return {};
        name = *found;
    } else if (doctorAsClass == 1) {
        name = patient.qbClass.value_or("");
    } else {
        return {};
    }
    view.SetStatus("Add class '" + name + "' to QuickBooks");
    return modQBUtilities::AddQBClass(name);
}

}  // namespace qvlink
