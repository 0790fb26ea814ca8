// Makes or links the accounting customer of a patient or payer row.
#include "qvlink/core/modQBUtilities.h"

#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Classes.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Customers.h"
#include "plimbex/lists/OtherNames.h"
#include "plimbex/lists/SalesReps.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "shared/TextRoutines.h"

#include <stdexcept>

namespace modQBUtilities {

namespace {

// Counted in characters, not bytes, as FirstChars does the cutting. It bounds customer names and
// also the person and street lines of a patient's address.
constexpr std::size_t kNameLength = 41;
// The shorter bound, for account names and for each single level of a class path, not for the
// whole path.
constexpr std::size_t kListNameLength = 31;

// The question before a missing entry is added; silent logging answers Yes.
bool AskToAdd(const std::string& firstSentence) {
    // Without a question the caller goes straight on to add the entry, so an unattended run never
    // waits for an answer.
    if (gQuietLog()) return true;
    qv::Message question;
    question.text = firstSentence + "\r\n\r\nWould you like to add it?";
    question.caption = qvlink::ProgramTitle;
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Question;
    return qv::messages().show(question) == qv::MessageAnswer::Yes;
}

void LogAdded(const std::string& sentence) {
    modUtilities::WriteTransferLog(sentence, qv::MessageIcon::Information, qvlink::ProgramTitle);
}

// Commits what the collection holds; an entry is told as added only when the company took it.
// A commit that raises is a refusal too: the invoice or payment naming the entry reports it.
// A refused entry is dropped from the collection, or the next addition would send it again and
// be refused with it.
template <class Collection>
bool CommittedCleanly(Collection& collection) {
    bool clean = false;
    try {
        // Any result other than 0 counts as a refusal.
        clean = collection.Commit() == 0;
    } catch (const std::exception&) {
    }
    if (!clean) collection.Clear();
    return clean;
}

// Blanks at both ends removed, as the names are typed with them now and then.
std::string TrimBlanks(const std::string& text) {
    // Only the blank character is removed, not tabs or line breaks. For "  Main " the first kept
    // position is 2 and the last is 5, which gives the 4 characters "Main". A text of blanks alone
    // has no first position and must return before substr, which would throw on npos.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// All three version numbers, unlike the main window's caption; used as the title of failure
// messages from the sales rep and account routines.
std::string VersionTitle() {
    return std::string(qvlink::ProgramTitle) + " - Version " + std::to_string(qvlink::VersionMajor) + "." +
           std::to_string(qvlink::VersionMinor) + "." + std::to_string(qvlink::VersionRevision);
}

std::shared_ptr<Customers> CompanyCustomers() { return ::ConnectedCompany()->Customers(); }

// Null when the name is not found, and also when the object found is not a Customer, since the
// cast then gives null.
std::shared_ptr<Customer> FindCustomer(Customers& customers, const std::string& fullName) {
    return std::dynamic_pointer_cast<Customer>(customers.GetByFullName(fullName));
}

// Yes is assumed when the caller wants no question or logging is quiet. After a No, AddPatientToQB
// and AddPayerToQB return an empty id: the row stays unlinked and no second customer of that name
// is made.
bool AskToLink(const std::string& name, const std::string& found, const char* title, bool withoutAsking) {
    if (withoutAsking || gQuietLog()) return true;
    qv::Message question;
    question.text = "'" + name + "' is already in QuickBooks but not linked.\r\n\r\nWould you like to link '" + name +
                    "' in Quorvia to '" + found + "' in QuickBooks?";
    question.caption = title;
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Question;
    return qv::messages().show(question) == qv::MessageAnswer::Yes;
}

// Table and column names cannot be bound as parameters, so they are joined into the statement and
// must be fixed names from the code. The list id and the key, which are data, are bound.
void WriteLink(qv::Database& database, const char* table, const char* linkColumn, const char* keyColumn,
               std::int64_t key, const std::string& listId) {
    qv::Statement update = database.prepare(std::string("UPDATE \"") + table + "\" SET \"" + linkColumn +
                                            "\" = ?1 WHERE \"" + keyColumn + "\" = ?2");
    update.bind(1, listId).bind(2, key);
    update.exec();
}

// Commits the one new customer; the errors' text (the collection's, the customer's own refusals
// and the raised description), empty when none.
std::string CommitErrors(Customers& customers, Customer& added, const std::string& firstLine) {
    std::string text;
    std::string raised;
    std::int32_t errors = 0;
    try {
        errors = customers.Commit();
    } catch (const std::exception& error) {
        raised = error.what();
        // Makes a raised commit differ from a clean one, so it gets past the return for 0 below.
        errors = -1;
    }
    if (errors == 0) return {};
    // Both lists are read because an error may sit with the collection or with the customer
    // itself. Either list may be null, and items count from 1. Each error gets its own copy of the
    // first line.
    for (const auto& list : {customers.Errors(), added.Errors()}) {
        for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
            auto error = list->Item(i);
            text += firstLine + "\r\n" + error->Description() + " Field: " + error->Field() + "\r\n";
        }
    }
    // A commit that failed outright says why, instead of an empty list of errors.
    if (!raised.empty()) text += firstLine + "\r\n" + raised + "\r\n";
    // Error texts can carry the escaped form of a quotation mark, which is turned back for the
    // reader.
    return qvtext::ReplaceString(text, "&quot;", "\"", true);
}

// Any other failure: told under the module's name, the collection emptied, no link.
std::string Failed(const char* procedure, const std::shared_ptr<Customers>& customers, const std::exception& error) {
    // Still null when the failure came before the collection was fetched, for example while the
    // row was being read.
    if (customers) customers->Clear();
    qv::messages().inform(std::string("modQBUtilities: ") + procedure + ": " + error.what(), qvlink::ProgramTitle,
                          qv::MessageIcon::None);
    return {};
}

}  // namespace

// The text is converted to whole code points before it is cut, so an accented letter is never
// split in the middle of its bytes. A text that fits is returned unchanged.
std::string FirstChars(const std::string& text, std::size_t count) {
    const std::u32string chars = qvtext::ToChars(text);
    return chars.size() <= count ? text : qvtext::ToText(std::u32string_view(chars).substr(0, count));
}

// The cut comes after the parts are joined, so the end is lost first: a last name of 30
// characters, the comma and blank, and a first name of 12 make 44, which drops the last 3 letters
// of the first name and the whole middle initial. A middle initial that is empty but not null
// still adds its blank. Changing any of this changes which customers are found.
std::string PatientCustomerName(const std::string& last, const std::string& first, const std::optional<std::string>& mi) {
    // The accounting program matches customers by this name: kept as existing ones carry it, lest each get a second.
    std::string name = last + ", " + first;
    if (mi) name += " " + *mi;
    return FirstChars(name, kNameLength);
}

// The id follows the fixed text without a blank, so a nameless payer with id 123 becomes "Un-named
// Payer123". It keeps nameless payers with different ids apart.
std::string PayerCustomerName(const std::string& payerName, const std::string& payerId) {
    const std::string name = FirstChars(payerName, kNameLength);
    return name.empty() ? "Un-named Payer" + payerId : name;
}

// Returns the customer's list id, or an empty string when the patient was not linked. A customer
// already carrying the name is linked after AskToLink; otherwise one is added, committed alone,
// and its id written to the patient row. With sParentName the patient becomes a job under that
// customer, which must exist already. Exceptions end in Failed and do not reach the caller.
std::string AddPatientToQB(qv::Database& database, std::int64_t sPatientID, bool bLinkWithoutAsking,
                           const std::string& sParentName) {
    std::string result;
    std::shared_ptr<Customers> customers;
    try {
        qv::Statement row = database.prepare(
            "SELECT \"PatientLastName\", \"PatientFirstName\", \"PatientMI\", \"PatientAccountNo\", \"PatientPhoneNo\", "
            "\"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\" FROM \"Patient Table\" "
            "WHERE \"PatientID\" = ?1");
        row.bind(1, sPatientID);
        if (!row.step()) {
            modUtilities::WriteTransferLog("Could not find the Patient record.  Please try again.",
                                           qv::MessageIcon::Warning, "Copy Patient To Quickbooks");
            return {};
        }
        const std::string last = row.getText(0);
        const std::string first = row.getText(1);
        const std::optional<std::string> mi = row.getOptionalText(2);
        const std::string name = PatientCustomerName(last, first, mi);
        customers = CompanyCustomers();
        customers->Clear();
        // A job is looked up by its full path: parent "Acme" and patient "Smith, John" give
        // "Acme:Smith, John". The same patient as a customer at the top level is therefore not a
        // match.
        auto found = FindCustomer(*customers, sParentName.empty() ? name : sParentName + ":" + name);
        if (found) {
            if (!AskToLink(name, found->FullName(), "Copy Patient To QuickBooks", bLinkWithoutAsking)) return {};
            WriteLink(database, "Patient Table", "PatientQBListID", "PatientID", sPatientID, found->ListID());
            return found->ListID();
        }
        const std::string personLine = FirstChars(first + " " + last, kNameLength);
        const std::string street = FirstChars(row.getText(5), kNameLength);
        std::shared_ptr<Customer> added;
        if (!sParentName.empty()) {
            auto parent = FindCustomer(*customers, sParentName);
            if (!parent) {
                modUtilities::WriteTransferLog("Could not find the customer '" + sParentName +
                                                   "' to add the new patient as a job.  Please try again.",
                                               qv::MessageIcon::Warning, "Add Patient To QuickBooks as a Customer Job");
                customers->Clear();
                return {};
            }
            // The bill-to address is fetched before the collection is emptied for the new
            // customer.
            auto billTo = parent->BillTo();
            customers->Clear();
            // Add takes its arguments by position, so the empty ones must stay. For a job the
            // first address block is the parent's bill-to address and the second is the patient's
            // own.
            added = customers->Add(name, sParentName, {}, {}, {}, {}, {}, {}, {}, {}, ModConvertDtypes::NullDate(), {},
                                   ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(),
                                   {}, {}, row.getText(3), {}, {}, {}, {}, {}, {}, first, mi.value_or(""), last, true,
                                   row.getText(4), {}, billTo->Line1(), billTo->Line2(), billTo->Line3(), billTo->City(),
                                   billTo->State(), billTo->PostalCode(), {}, personLine, street, {}, row.getText(6),
                                   row.getText(7), row.getText(8));
        } else {
            customers->Clear();
            // Without a parent the patient's own address goes into the first block, the one that
            // holds the parent's address in the call above, and no second block is given.
            added = customers->Add(name, {}, {}, {}, {}, {}, {}, {}, {}, {}, ModConvertDtypes::NullDate(), {},
                                   ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(),
                                   {}, {}, row.getText(3), {}, {}, {}, {}, {}, {}, first, mi.value_or(""), last, true,
                                   row.getText(4), {}, personLine, street, {}, row.getText(6), row.getText(7),
                                   row.getText(8));
        }
        added->CreditLimitEnabled(false);
        // The accounting program assigns the list id when it accepts the customer, so the link can
        // be written only after this commit.
        const std::string errors = CommitErrors(*customers, *added, "The patient '" + name + "' had errors during transfer.");
        if (errors.empty()) {
            // The customer exists now: a failed write-back is told, so that the row is not added twice.
            WriteLink(database, "Patient Table", "PatientQBListID", "PatientID", sPatientID, added->ListID());
            result = added->ListID();
        } else {
            modUtilities::WriteTransferLog(errors, qv::MessageIcon::None, "Save Error.  Patient has not been transferred.");
        }
        // Reached after success and after refusal alike, so the new customer does not stay in the
        // collection for a later commit to send again.
        customers->Clear();
        return result;
    } catch (const std::exception& error) {
        return Failed("AddPatientToQB", customers, error);
    }
}

// Follows AddPatientToQB without the parent: find by name, link or add, then write the id to the
// payer row. An empty result means that no link was made, be it a missing row, a declined
// question, a refused commit or an exception.
std::string AddPayerToQB(qv::Database& database, std::int64_t sPayerKey, bool bLinkWithoutAsking) {
    std::string result;
    std::shared_ptr<Customers> customers;
    try {
        qv::Statement row = database.prepare(
            "SELECT \"PayerName\", \"PayerID\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", \"PayerState\", "
            "\"PayerZip\" FROM \"Payer Table\" WHERE \"PayerKey\" = ?1");
        row.bind(1, sPayerKey);
        if (!row.step()) {
            modUtilities::WriteTransferLog("Could not find the Payer record.  Please try again.",
                                           qv::MessageIcon::Warning, "Copy Payer To Quickbooks");
            return {};
        }
        const std::string name = PayerCustomerName(row.getText(0), row.getText(1));
        customers = CompanyCustomers();
        auto found = FindCustomer(*customers, name);
        if (found) {
            if (!AskToLink(name, found->FullName(), "Copy Payer To QuickBooks", bLinkWithoutAsking)) return {};
            WriteLink(database, "Payer Table", "PayerQBListID", "PayerKey", sPayerKey, found->ListID());
            return found->ListID();
        }
        customers->Clear();
        // Arguments go by position as in AddPatientToQB. The payer id takes the place the
        // patient's account number has there, and the payer's name is repeated as the first
        // address line.
        auto added = customers->Add(name, {}, {}, {}, {}, {}, {}, {}, {}, {}, ModConvertDtypes::NullDate(), {},
                                    ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(),
                                    {}, {}, row.getText(1), {}, {}, name, {}, {}, {}, {}, {}, {}, true, {}, {}, name,
                                    row.getText(2), row.getText(3), row.getText(4), row.getText(5), row.getText(6));
        added->CreditLimitEnabled(false);
        auto committing = PlimbexGlobals().Customers();
        const std::string errors = CommitErrors(*committing, *added, "The Payer '" + name + "' had errors during transfer.");
        if (errors.empty()) {
            WriteLink(database, "Payer Table", "PayerQBListID", "PayerKey", sPayerKey, added->ListID());
            result = added->ListID();
        } else {
            modUtilities::WriteTransferLog(errors, qv::MessageIcon::None, "Save Error.  Payer has not been transferred.");
        }
        customers->Clear();
        return result;
    } catch (const std::exception& error) {
        return Failed("AddPayerToQB", customers, error);
    }
}

// The name comes back when the rep exists, and also after an attempt to add it. An empty result
// means no name was given, the user declined, or an exception was reported here.
std::string AddQBSalesRep(const std::optional<std::string>& name) {
    const std::string rep = name.value_or("");
    if (rep.empty()) return {};
    try {
        auto company = ::ConnectedCompany();
        auto reps = company->SalesReps();
        reps->Clear();
        if (reps->GetByFullName(rep, {})) return rep;
        const std::string sentence = "The sales rep '" + rep + "' does not exist in the QuickBooks sales rep list.";
        if (!AskToAdd(sentence)) return {};
        // A sales rep is an entity of the company: a name of the other-names list unless it is one already.
        auto others = company->OtherNames();
        if (!others->GetByFullName(rep, {})) {
            others->Clear();
            others->Add(rep, {}, {}, {}, {}, {}, {}, {}, {}, {}, rep, {}, {}, {}, {}, {}, {}, {}, {}, {}, true);
            CommittedCleanly(*others);
        }
        reps->Clear();
        reps->Add(rep, true, rep);
        // The outcome decides only whether the addition is logged; the name is returned either
        // way.
        if (CommittedCleanly(*reps)) LogAdded("The sales rep '" + rep + "' has been added.");
        return rep;
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modQBUtilities: AddQBSalesRep: ") + error.what(), VersionTitle(),
                              qv::MessageIcon::None);
        return {};
    }
}

// Returns the full path of the account, such as "Parent:Name", with the name cut to 31 characters
// and the parent taken as given. accountType is read and written: when the parent exists and the
// account does not, it is set to the parent's type, and the caller's variable keeps that value. An
// empty result means an empty name, a declined question or an exception.
std::string AddQBAccount(const std::string& name, std::int32_t& accountType, const std::string& parentAccount) {
    const std::string shortName = FirstChars(name, kListNameLength);
    if (shortName.empty()) return {};
    try {
        auto accounts = ::ConnectedCompany()->Accounts();
        std::shared_ptr<Account> parent;
        if (!parentAccount.empty()) {
            parent = std::dynamic_pointer_cast<Account>(accounts->GetByFullName(parentAccount, {}));
            if (!parent) {
                // Without its parent the account cannot be made where the options book it: asked once, no further question.
                if (!AskToAdd("The Account '" + parentAccount + "' does not exist in the QuickBooks Account list."))
                    return {};
                // The new parent takes the type the caller passed. The variable parent stays null,
                // so the account below it is made with that same type.
                accounts->Add(static_cast<qbEnumAccountType>(accountType), parentAccount, {}, {}, {}, true, {}, {});
                if (CommittedCleanly(*accounts))
                    LogAdded("The Account '" + parentAccount + "' has been added.");
            }
        }
        const std::string fullName = parentAccount.empty() ? shortName : parentAccount + ":" + shortName;
        if (accounts->GetByFullName(fullName, {})) return fullName;
        // Done before the question and the addition, so that the account is created with the type
        // of the parent it goes under.
        if (parent) accountType = static_cast<std::int32_t>(parent->AccountType());
        if (!AskToAdd("The Account '" + fullName + "' does not exist in the QuickBooks Account list.")) return {};
        accounts->Add(static_cast<qbEnumAccountType>(accountType), shortName, parentAccount, {}, {}, true, {}, {});
        std::int32_t errors = 0;
        std::string raised;
        // CommittedCleanly is not used here because it would drop the collection before its errors
        // could be read, and this routine reports them in full.
        try {
            errors = accounts->Commit();
        } catch (const std::exception& error) {
            raised = error.what();
        }
        if (errors == 0 && raised.empty()) {
            LogAdded("The Account '" + fullName + "' has been added.");
            return fullName;
        }
        const std::string firstLine = "The account '" + shortName + "' could not be added.\r\n";
        std::string text;
        auto list = accounts->Errors();
        for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
            auto error = list->Item(i);
            text += firstLine + error->Description() + " Field: " + error->Field() + "\r\n";
        }
        // The raise only says that errors were collected; without any it is the one reason there is.
        if (text.empty()) text = firstLine + raised + "\r\n";
        // Emptied only after the errors were copied into the text, so that the refused account is
        // not sent again with the next one.
        accounts->Clear();
        modUtilities::WriteTransferLog(qvtext::ReplaceString(text, "&quot;", "\"", false), qv::MessageIcon::None,
                                       "Save Error.  Account has not been added.");
        // The path is returned although the account was refused, so the caller cannot take a name
        // that is not empty as proof that the account exists.
        return fullName;
    } catch (const std::exception& error) {
        qv::messages().inform(std::string("modQBUtilities: AddQBAccount: ") + error.what(), VersionTitle(),
                              qv::MessageIcon::None);
        return {};
    }
}

// Walks the path from the top level down and adds what is missing, because a class can be created
// only under a parent that is there. For "Clinic:North" it looks up "Clinic" first, then
// "Clinic:North". An empty or blank name returns before the company is asked for. Unlike the other
// routines here it has no handler of its own, so an error from a lookup passes to the caller.
std::string AddQBClass(const std::string& fullName) {
    const std::string trimmed = TrimBlanks(fullName);
    if (trimmed.empty()) return trimmed;
    auto classes = ::ConnectedCompany()->Classes();
    // Each level is named as created (cut to 31 characters), so the deeper levels are looked up
    // and the invoice is given the path that exists.
    std::string path;
    const std::int32_t levels = modUtilities::CountDelimitedWords(trimmed, ":");
    for (std::int32_t i = 1; i <= levels; ++i) {
        const std::string level = FirstChars(modUtilities::GetDelimitedWord(trimmed, i, ":"), kListNameLength);
        // An empty level adds nothing to the path, so no doubled or trailing colon is built.
        if (level.empty()) continue;
        // Kept before the path grows, since Add needs the level and its parent separately; for the
        // top level the parent is empty.
        const std::string parent = path;
        path = parent.empty() ? level : parent + ":" + level;
        if (classes->GetByFullName(path, {})) continue;
        if (!AskToAdd("The class '" + path + "' does not exist in the QuickBooks class list.")) continue;
        classes->Add(level, true, parent);
        if (CommittedCleanly(*classes)) LogAdded("The class '" + path + "' has been added.");
    }
    return path;
}

}  // namespace modQBUtilities
