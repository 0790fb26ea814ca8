// Reading the preferences record. Sections are read wherever an element stands: the accounting
// program has moved elements between sections over its versions.
#include "plimbex/core/Preferences.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

#include <array>
#include <string_view>

namespace {

// Turns the preferences record into the fields of a Preferences object. LoadFromDom walks the
// record and hands each element named in this list to ReadSection, which matches the children by
// name, converts their text and stores the result. An element that is absent leaves its field as
// it was. One value, the personal-data right, is also copied into the shared session. The getters
// for the access rights check the protocol version before they answer.
constexpr std::array<std::string_view, 9> kSections = {
    "AccountingPreferences", "FinanceChargePreferences", "JobsAndEstimatesPreferences",
    "PurchasesAndVendorsPreferences", "ReportsPreferences", "SalesAndCustomersPreferences",
    "SalesTaxPreferences", "TimeTrackingPreferences", "CurrentAppAccessRights"};

}  // namespace

// Each reference is tied at construction to the list its entry belongs to, and loading does not
// change that choice. The closing date starts as the null date, so it reads as unset until a
// record supplies one.
Preferences::Preferences()
    : closingDate_(ModConvertDtypes::NullDate()),
      financeChargeAccount_(pwListAccounts),
      defaultDiscountAccount_(pwListAccounts),
      defaultShipMethod_(pwListShipMethods),
      defaultItemSalesTax_(pwListItems),
      defaultTaxableSalesTaxCode_(pwListSalesTaxCodes),
      defaultNonTaxableSalesTaxCode_(pwListSalesTaxCodes) {}

bool Preferences::IsAutomaticLoginAllowed() const {
    // Checked before the field is read, so an older version raises an error instead of returning
    // the default false, which would look like a refusal by the user.
    modQBObjLib::RequireVersion(2);
    return isAutomaticLoginAllowed_;
}

std::string Preferences::AutomaticLoginUserName() const {
    modQBObjLib::RequireVersion(2);
    return automaticLoginUserName_;
}

bool Preferences::IsSensitiveDataAccessAllowed() const {
    modQBObjLib::RequireVersion(2);
    // The field behind this getter is filled from the element IsPersonalDataAccessAllowed; the
    // public name differs from the element name.
    return isPersonalDataAccessAllowed_;
}

// Nothing is reset before reading, so loading a second record into the same object keeps the old
// value of whatever that record leaves out. An empty node has no children and changes nothing.
void Preferences::LoadFromDom(pugi::xml_node record) {
    for (pugi::xml_node child : record.children()) {
        // pugixml also lists text and comment nodes among the children, and those carry no
        // section.
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        for (std::string_view section : kSections) {
            // The comparison is exact and case-sensitive. A section missing from the list is
            // skipped with everything in it, so a new section must be added there before
            // ReadSection can see its elements.
            if (name == section) {
                ReadSection(child);
                break;
            }
        }
    }
}

// Fields are stored one at a time as elements are met. If a conversion throws, those already
// stored keep their new values and the rest keep their old ones. When an element occurs twice, the
// later one wins.
void Preferences::ReadSection(pugi::xml_node section) {
    using namespace ModConvertDtypes;
    for (pugi::xml_node element : section.children()) {
        if (element.type() != pugi::node_element) continue;
        std::string_view name = element.name();
        // This is the element's own text, empty when it has none. The Ref elements pass the whole
        // node on instead, because their data sits in child elements. For example, DaysBillsAreDue
        // with the text 10 goes through StrToInt16 and sets daysBillsAreDue_ to 10.
        std::string text = element.child_value();
        // Enumerated settings arrive as words. EnumCodeByKey looks the word up in the enumeration
        // given as its second argument, so that argument and the cast must name the same
        // enumeration.
        if (name == "AgingReportBasis")
            agingReportBasis_ = static_cast<pwEnumAgingReportBasis>(modQBObjLib::EnumCodeByKey(text, pweAgingReportBasis));
        else if (name == "AnnualInterestRate")
            annualInterestRate_ = StrToCur(text);
        else if (name == "CalculateChargesFrom")
            calculateChargesFrom_ =
                static_cast<pwEnumCalculateChargesFrom>(modQBObjLib::EnumCodeByKey(text, pweCalculateChargesFrom));
        else if (name == "ClosingDate")
            closingDate_ = StrToDate(text);
        else if (name == "DaysBillsAreDue")
            daysBillsAreDue_ = StrToInt16(text);
        else if (name == "DefaultDiscountAccountRef")
            defaultDiscountAccount_.LoadFromDom(element);
        else if (name == "DefaultFOB")
            defaultFOB_ = text;
        else if (name == "DefaultItemSalesTaxRef")
            defaultItemSalesTax_.LoadFromDom(element);
        else if (name == "DefaultMarkup")
            defaultMarkup_ = StrToCur(text);
        else if (name == "DefaultNonTaxableSalesTaxCodeRef")
            defaultNonTaxableSalesTaxCode_.LoadFromDom(element);
        else if (name == "DefaultShipMethodRef")
            defaultShipMethod_.LoadFromDom(element);
        else if (name == "DefaultTaxableSalesTaxCodeRef")
            defaultTaxableSalesTaxCode_.LoadFromDom(element);
        else if (name == "FinanceChargeAccountRef")
            financeChargeAccount_.LoadFromDom(element);
        else if (name == "FirstDayOfWeek") {
            // No element states directly that time tracking is on; the presence of FirstDayOfWeek
            // is taken as the sign. The flag is set before the day is converted and nothing here
            // sets it back to false.
            timeTrackingEnabled_ = true;
            firstDayOfWeek_ = static_cast<pwEnumDayOfWeek>(modQBObjLib::EnumCodeByKey(text, pweDayOfWeek));
        } else if (name == "GracePeriod")
            gracePeriod_ = StrToInt16(text);
        else if (name == "IsAssessingForOverdueCharges")
            isAssessingForOverdueCharges_ = StrToBool(text);
        else if (name == "IsAssigningJournalEntryNumbers")
            isAssigningJournalNumbers_ = StrToBool(text);
        else if (name == "IsAutoApplyingPayments")
            isAutoApplyingPayments_ = StrToBool(text);
        else if (name == "IsAutomaticallyUsingDiscounts")
            isAutomaticallyUsingDiscounts_ = StrToBool(text);
        else if (name == "IsMarkedToBePrinted")
            isMarkedToBePrinted_ = StrToBool(text);
        else if (name == "IsPrintingItemsWithZeroAmounts")
            isPrintingItemsWithZeroAmounts_ = StrToBool(text);
        else if (name == "IsRequiringAccounts")
            isRequiringAccounts_ = StrToBool(text);
        else if (name == "IsTrackingReimbursedExpensesAsIncome")
            isTrackingReimbursedExpensesAsIncome_ = StrToBool(text);
        else if (name == "IsUsingAccountNumbers")
            isUsingAccountNumbers_ = StrToBool(text);
        else if (name == "IsUsingAuditTrail")
            isUsingAuditTrail_ = StrToBool(text);
        else if (name == "IsUsingClassTracking")
            isUsingClassTracking_ = StrToBool(text);
        else if (name == "IsUsingEstimates")
            isUsingEstimates_ = StrToBool(text);
        else if (name == "IsUsingInventory")
            isUsingInventory_ = StrToBool(text);
        else if (name == "IsUsingProgressInvoicing")
            isUsingProgressInvoicing_ = StrToBool(text);
        else if (name == "MinFinanceCharge")
            minimumFinanceCharge_ = StrToCur(text);
        else if (name == "PaySalesTax")
            paySalesTax_ = static_cast<pwEnumPaySalesTax>(modQBObjLib::EnumCodeByKey(text, pwePaySalesTax));
        else if (name == "SummaryReportBasis")
            summaryReportBasis_ =
                static_cast<pwEnumSummaryReportBasis>(modQBObjLib::EnumCodeByKey(text, pweSummaryReportBasis));
        else if (name == "IsAutomaticLoginAllowed")
            isAutomaticLoginAllowed_ = StrToBool(text);
        else if (name == "AutomaticLoginUserName")
            automaticLoginUserName_ = text;
        else if (name == "IsPersonalDataAccessAllowed") {
            isPersonalDataAccessAllowed_ = StrToBool(text);
            // Keeps the session's flag equal to the field just read. When the record has no such
            // element this line does not run, and the session keeps the value it had.
            plimbex::session().personalDataAccessAllowed = isPersonalDataAccessAllowed_;
        }
        // IsUsingMulticurrency, IsUsingUnitsOfMeasure, HomeCurrencyRef, IsUsingForeignPricesOnItems,
        // ForeignCurrencyRef and every other name are passed over.
    }
}
