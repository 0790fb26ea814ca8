// The account record of the core.
#include "plimbex/core/Account.h"

#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxList.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

namespace {

// Raised where a needed object is null. [[noreturn]] tells the compiler that the code after a null
// test runs only with the object present.
[[noreturn]] void raiseObjectNotSet() {
    throw plimbex::ComError(91, "Plimbex", "Object variable or With block variable not set");
}

}  // namespace

// The account's own elements of a reply; the common list fields are the list record's.
struct AccountFields {
    using E = Account;
    using R = plimbex::fields::ReadRow<E>;
    using Conv = plimbex::fields::Conv;

    // The table is built on the first call and shared by all accounts. AccountType and
    // TaxLineInfoRet are not in it, since Account::ReadField handles them before it asks the
    // table. DetailAccountType is listed without a member, so its value is stored nowhere.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"AccountNumber", Conv::Text, &E::number_},
            R{"Balance", Conv::PlainCur, &E::balance_},
            R{"BankNumber", Conv::Text, &E::bankNumber_},
            R{"Desc", Conv::Text, &E::description_},
            R{"DetailAccountType", Conv::Ignore},
            R{"LastCheckNumber", Conv::Text, &E::lastCheckNumber_},
            R{"OpenBalance", Conv::Amount, &E::openingBalance_},
            R{"OpenBalanceDate", Conv::Date, &E::openingBalanceDate_},
            R{"TimeCreated", Conv::Date, &E::timeCreated_},
            R{"TimeModified", Conv::Date, &E::timeModified_},
            R{"TotalBalance", Conv::Amount, &E::totalBalance_},
            R{"TaxCodeRef", Conv::Ref, &E::cdnTaxCode_},
            R{"CurrencyRef", Conv::Ref, &E::currency_},
            R{"CashFlowClassification", Conv::Text, &E::cashFlowClassification_},
            R{"SpecialAccountType", Conv::Text, &E::specialAccountType_},
        };
        return reader;
    }
};

// The opening date starts as the null date, which the getter shows as empty text and
// DateOpeningBalance() later replaces with today.
Account::Account()
    : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true),
      openingBalanceDate_(ModConvertDtypes::NullDate()) {}

// The parent's full name already holds all levels above, so one join is enough: parent
// "Assets:Bank" and name "Checking" give "Assets:Bank:Checking".
std::string Account::FullName() const {
    if (parent_.FullName().empty()) return name_;
    return parent_.FullName() + ":" + name_;
}

// The bytes C2 B7 are a middle dot in UTF-8: number 1010 and name Bank give "1010 · Bank".
std::string Account::NameWithNumber() const {
    if (number_.empty()) return name_;
    return number_ + " \xC2\xB7 " + name_;
}

// Builds the full name with a number at each level. The parent reference holds only names, so each
// ancestor is looked up in the company's account list by its path. Needs a session with a company,
// else error 91; when the company does not use account numbers, the result is the plain
// FullName().
std::string Account::FullNameWithNumber() const {
    const auto& company = plimbex::session().company;
    if (!company) raiseObjectNotSet();
    if (!company->Preferences()->IsUsingAccountNumbers()) return FullName();
    const std::string& parent = parent_.FullName();
    if (parent.empty()) return NameWithNumber();
    std::shared_ptr<pxList> accounts = modQBObjLib::CompanyList(pwListAccounts);
    std::string result, path;
    // For parent "Assets:Bank" the first round looks up "Assets" and the second "Assets:Bank".
    // With numbers 1000 and 1010 the result grows to "1000 · Assets:1010 · Bank", and this
    // account's own part is added after the loop.
    for (std::size_t start = 0;;) {
        const std::size_t end = parent.find(':', start);
        const std::string part = parent.substr(start, end == std::string::npos ? std::string::npos : end - start);
        path += (path.empty() ? "" : ":") + part;
        std::shared_ptr<Account> ancestor;
        if (accounts->ItemExists(std::string_view(path)))
            ancestor = std::dynamic_pointer_cast<Account>(accounts->Item(std::string_view(path)));
        // An ancestor that is not in the list, or is no Account, keeps its plain name, so the path
        // never loses a level.
        result += (result.empty() ? "" : ":") + (ancestor ? ancestor->NameWithNumber() : part);
        // Must come before start moves on: npos + 1 wraps to 0 and the walk would begin again at
        // the first level.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result + ":" + NameWithNumber();
}

// Adds this account's own balance and, by recursion, those of all accounts below it. An account
// with 100 over children with 50 and 25 gives 175. Nothing is stored: totalBalance_ keeps the
// value read from a reply.
qv::Currency Account::RollUpBalances() {
    qv::Currency total = balance_;
    // The child list counts from 1, so the loop includes Count() itself.
    for (std::int32_t i = 1; i <= children_->Count(); ++i) {
        auto child = std::dynamic_pointer_cast<Account>(children_->Object(i));
        if (!child) raiseObjectNotSet();
        total = total + child->RollUpBalances();
    }
    return total;
}

// Turns Commit's number into a bool: zero is false, anything else true.
bool Account::SaveDataExtensions(const std::string& ListOrTxnId) {
    return ApplicationFieldsOf()->Commit(ListOrTxnId, "") != 0;
}

// A null date gives empty text, which the setter turns back into the null date.
std::string Account::OpeningBalanceDate() const {
    if (ModConvertDtypes::IsNullDate(openingBalanceDate_)) return {};
    return qv::locale::formatShortDate(openingBalanceDate_);
}

// Like the other setters here, marks the record before it assigns, so that if the marking raises
// an error the field keeps its old value.
void Account::AccountType(qbEnumAccountType value) {
    MarkDirtyNewOnly(true);
    accountType_ = value;
}

void Account::BankNumber(const std::string& value) {
    MarkDirtyNewOnly(true);
    bankNumber_ = value;
}

void Account::Description(const std::string& value) {
    MarkDirtyNewOnly(true);
    description_ = value;
}

// The length is not tested here; a number that is too long is reported by Checks().
void Account::Number(const std::string& value) {
    MarkDirtyNewOnly(true);
    number_ = value;
}

void Account::LastCheckNumber(const std::string& value) {
    MarkDirtyNewOnly(true);
    lastCheckNumber_ = value;
}

// Takes zero and negative amounts as well; WriteAddXml leaves those out of the request.
void Account::OpeningBalance(qv::Currency value) {
    MarkDirtyNewOnly(true);
    openingBalance_ = value;
}

// Empty text clears the date. Other text is converted after the record is marked, so if the
// conversion raises an error the old date stays but the mark has been made.
void Account::OpeningBalanceDate(const std::string& value) {
    MarkDirtyNewOnly(true);
    openingBalanceDate_ = value.empty() ? ModConvertDtypes::NullDate() : ModConvertDtypes::StrToDate(value);
}

// The elements that WriteAddXml and WriteRetXml both begin with; a change here alters both
// outputs.
void Account::WriteHead(xmlBldr& builder) const {
    builder.CreateElement("Name", name_);
    builder.CreateElement("IsActive", ModConvertDtypes::BoolToStr(isActive_));
    modQBObjLib::WriteListRef(parent_, builder, "ParentRef", false, {});
    builder.CreateElement("AccountType", modQBObjLib::EnumXMLTag(accountType_, pweAccountType));
    builder.CreateElement("AccountNumber", number_);
    builder.CreateElement("BankNumber", bankNumber_);
    builder.CreateElement("Desc", description_);
}

// Fills in a null date only, so a date given by the caller stays. It changes the record itself,
// which is why the two writers that call it are not const.
void Account::DateOpeningBalance() {
    if (ModConvertDtypes::IsNullDate(openingBalanceDate_)) openingBalanceDate_ = qv::DateValue::today();
}

void Account::WriteAddXml(xmlBldr& builder) {
    WriteHead(builder);
    // A zero or negative opening balance is not sent; a balance without a date is dated today.
    if (openingBalance_ > qv::Currency{}) {
        // Has to run before the date is written, or a null date would go into OpenBalanceDate.
        DateOpeningBalance();
        builder.CreateElement("OpenBalance", ModConvertDtypes::CurToAmount(openingBalance_));
        builder.CreateElement("OpenBalanceDate", ModConvertDtypes::DateToStr(openingBalanceDate_));
    }
}

// Unlike the add request, writes the opening balance whatever its sign, so even an account with a
// zero balance gets today's date if it had none.
void Account::WriteRetXml(xmlBldr& builder) {
    WriteHead(builder);
    DateOpeningBalance();
    builder.CreateElement("OpenBalance", ModConvertDtypes::CurToAmount(openingBalance_));
    builder.CreateElement("OpenBalanceDate", ModConvertDtypes::DateToStr(openingBalanceDate_));
    builder.CreateElement("IsActive", ModConvertDtypes::BoolToStr(isActive_));
    builder.CreateElement("Sublevel", std::to_string(sublevel_));
    builder.CreateElement("LastCheckNumber", lastCheckNumber_);
    builder.CreateElement("Balance", ModConvertDtypes::CurToAmount(balance_));
    builder.CreateElement("TotalBalance", ModConvertDtypes::CurToAmount(totalBalance_));
    WriteUserData(builder);
}

// Gathers the problems of the record's fields: the required name, the parent's type and the length
// limits. A limit is the longest length allowed, so an account number of 7 characters passes and
// one of 8 does not.
void Account::Checks() {
    CheckRequiredName(31, 0x800403F5, "Name cannot exceed 31 characters");
    if (!parent_.FullName().empty()) {
        auto parent = std::dynamic_pointer_cast<Account>(modQBObjLib::GetParentObject(*this, pwListAccounts));
        // The types are compared only when the parent was found as an Account; a parent that
        // cannot be resolved adds no error here.
        if (parent && parent->AccountType() != accountType_)
            AddError(0x80040517, "Parent", "Parent account type must be the same as childs");
    }
    CheckLength(number_, 7, 0x80040514, "Number", "Account number cannot exceed 7 characters");
    CheckLength(bankNumber_, 25, 0x80040515, "BankNumber", "Bank number cannot exceed 25 characters");
    CheckLength(description_, 29, 0x80040516, "Description", "Account description cannot exceed 29 characters");
}

// Handles the two elements that need more than a plain conversion and leaves the others to the
// table. True means the element was dealt with here.
bool Account::ReadField(pugi::xml_node field) {
    const std::string_view name = modQBObjLib::detail::BaseName(field);
    if (name == "AccountType") {
        const std::string text = modQBObjLib::detail::NodeText(field);
        // The accounting program reports some bank accounts with an unnamed type.
        if (text == "???") {
            accountType_ = qbBank;
            return true;
        }
        // Both ways out set accountType_, so a type held from an earlier read does not survive an
        // unknown one. Errors other than ComError pass through to the caller.
        try {
            // "OtherExpense" finds the entry "Other Expense": keys compare without blanks and case.
            accountType_ = static_cast<qbEnumAccountType>(modQBObjLib::EnumCodeByKey(text, pweAccountType));
        } catch (const plimbex::ComError&) {
            // A type a newer accounting program added: the account still reads, with no known type.
            accountType_ = static_cast<qbEnumAccountType>(0);
        }
        return true;
    }
    if (name == "TaxLineInfoRet") {
        // By name: a reply that orders or leaves out the children must not swap them.
        for (pugi::xml_node child : field.children()) {
            const std::string_view part = modQBObjLib::detail::BaseName(child);
            // Children with other names are skipped, and a child that is left out leaves its field
            // as it was.
            if (part == "TaxLineID") taxLineId_ = ModConvertDtypes::StrToInt16(modQBObjLib::detail::NodeText(child));
            else if (part == "TaxLineName") taxLineName_ = modQBObjLib::detail::NodeText(child);
        }
        return true;
    }
    return AccountFields::Reader().Read(*this, name, field);
}

void Account::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }
