// The account record of the core.
#include "plimbex/core/Account.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

Account::Account()
    : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true),
      openingBalanceDate_(ModConvertDtypes::NullDate()) {}

std::string Account::NameWithNumber() const {
    if (number_.empty()) return name_;
    return number_ + " \xC2\xB7 " + name_;
}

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

void Account::Number(const std::string& value) {
    MarkDirtyNewOnly(true);
    number_ = value;
}

void Account::OpeningBalance(qv::Currency value) {
    MarkDirtyNewOnly(true);
    openingBalance_ = value;
}

void Account::OpeningBalanceDate(const std::string& value) {
    MarkDirtyNewOnly(true);
    openingBalanceDate_ = value.empty() ? ModConvertDtypes::NullDate() : ModConvertDtypes::StrToDate(value);
}

void Account::WriteAddXml(xmlBldr& builder) {
    builder.CreateElement("Name", name_);
    builder.CreateElement("IsActive", ModConvertDtypes::BoolToStr(isActive_));
    modQBObjLib::WriteListRef(parent_, builder, "ParentRef", false, {});
    builder.CreateElement("AccountType", modQBObjLib::EnumXMLTag(accountType_, pweAccountType));
    builder.CreateElement("AccountNumber", number_);
    builder.CreateElement("BankNumber", bankNumber_);
    builder.CreateElement("Desc", description_);
    // A zero or negative opening balance is not sent; a balance without a date is dated today.
    if (openingBalance_ > qv::Currency{}) {
        if (ModConvertDtypes::IsNullDate(openingBalanceDate_)) openingBalanceDate_ = qv::DateValue::today();
        builder.CreateElement("OpenBalance", ModConvertDtypes::CurToAmount(openingBalance_));
        builder.CreateElement("OpenBalanceDate", ModConvertDtypes::DateToStr(openingBalanceDate_));
    }
}

void Account::Checks() {
    CheckRequiredName(31, 0x800403F5, "Name cannot exceed 31 characters");
    if (!parent_.FullName().empty()) {
        auto parent = std::dynamic_pointer_cast<Account>(modQBObjLib::GetParentObject(*this, pwListAccounts));
        if (parent && parent->AccountType() != accountType_)
            AddError(0x80040517, "Parent", "Parent account type must be the same as childs");
    }
    CheckLength(number_, 7, 0x80040514, "Number", "Account number cannot exceed 7 characters");
    CheckLength(bankNumber_, 25, 0x80040515, "BankNumber", "Bank number cannot exceed 25 characters");
    CheckLength(description_, 29, 0x80040516, "Description", "Account description cannot exceed 29 characters");
}

void Account::ResetOnLoad() {
    accountType_ = static_cast<qbEnumAccountType>(0);
    number_.clear();
    bankNumber_.clear();
    description_.clear();
}

bool Account::ReadField(pugi::xml_node field) {
    std::string_view name = field.name();
    if (name == "CurrencyRef") {
        currency_.LoadFromDom(field);
    } else if (name == "AccountNumber") {
        number_ = field.child_value();
    } else if (name == "BankNumber") {
        bankNumber_ = field.child_value();
    } else if (name == "Desc") {
        description_ = field.child_value();
    } else if (name == "AccountType") {
        try {
            // "OtherExpense" finds the entry "Other Expense": keys compare without blanks and case.
            accountType_ =
                static_cast<qbEnumAccountType>(modQBObjLib::EnumCodeByKey(field.child_value(), pweAccountType));
        } catch (const plimbex::ComError&) {
            // A type a newer accounting program added: the account still reads, with no known type.
            accountType_ = static_cast<qbEnumAccountType>(0);
        }
    } else {
        return false;
    }
    return true;
}
