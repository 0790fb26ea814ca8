// The company file's preferences as the accounting program reports them, and the access rights
// it grants the application. Read-only for callers; the connection fills it once per company.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <any>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

// Holds a copy of the preferences in plain fields, so the getters answer from memory without
// asking the accounting program again. The connection fills the fields through LoadFromDom;
// callers can change nothing but the user data. Flags, counts and enumerations start at false or
// 0, so an object that has not been loaded answers just like one whose record left those elements
// out. References to list entries are kept as objects but handed out as full names only.
class PLIMBEX_API Preferences {
public:
    Preferences();

    // Need qbXML 2.0 (0x800403ED below it).
    bool IsAutomaticLoginAllowed() const;
    std::string AutomaticLoginUserName() const;
    bool IsSensitiveDataAccessAllowed() const;

    // A fixed answer that does not depend on whether a record has been loaded.
    pwEnumObjectState ObjectState() const { return pwObjectStateNew; }
    // Returns a reference into this object, so it must not be used after the object is gone, and
    // it shows the new content once the setter has run.
    const std::any& UserData() const { return userData_; }
    // Replaces whatever was stored before. The parameter is taken by value and moved in, so a
    // caller passing a temporary avoids a copy.
    void UserData(std::any value) { userData_ = std::move(value); }

    bool IsUsingAccountNumbers() const { return isUsingAccountNumbers_; }
    bool IsRequiringAccounts() const { return isRequiringAccounts_; }
    bool IsUsingClassTracking() const { return isUsingClassTracking_; }
    bool IsUsingAuditTrail() const { return isUsingAuditTrail_; }
    // Filled from the element IsAssigningJournalEntryNumbers, whose name is longer than the
    // getter's.
    bool IsAssigningJournalNumbers() const { return isAssigningJournalNumbers_; }
    // Holds the null date when the record gave no closing date, so compare with that before
    // treating it as a real day.
    const qv::DateValue& ClosingDate() const { return closingDate_; }
    qv::Currency AnnualInterestRate() const { return annualInterestRate_; }
    // Filled from the element MinFinanceCharge.
    qv::Currency MinimumFinanceCharge() const { return minimumFinanceCharge_; }
    // A result of 0 can mean a period of zero or an element that was not in the record.
    std::int16_t GracePeriod() const { return gracePeriod_; }
    // Gives the name only; the reference object itself stays private. The other account, ship
    // method and tax getters work the same way.
    std::string FinanceChargeAccount() const { return financeChargeAccount_.FullName(); }
    bool IsAssessingForOverdueCharges() const { return isAssessingForOverdueCharges_; }
    // Gives the value 0 until a record supplies the element, so a switch over the result needs to
    // cope with 0.
    pwEnumCalculateChargesFrom CalculateChargesFrom() const { return calculateChargesFrom_; }
    bool IsMarkedToBePrinted() const { return isMarkedToBePrinted_; }
    bool IsUsingEstimates() const { return isUsingEstimates_; }
    bool IsUsingProgressInvoicing() const { return isUsingProgressInvoicing_; }
    bool IsPrintingItemsWithZeroAmounts() const { return isPrintingItemsWithZeroAmounts_; }
    bool IsUsingInventory() const { return isUsingInventory_; }
    std::int16_t DaysBillsAreDue() const { return daysBillsAreDue_; }
    bool IsAutomaticallyUsingDiscounts() const { return isAutomaticallyUsingDiscounts_; }
    std::string DefaultDiscountAccount() const { return defaultDiscountAccount_.FullName(); }
    pwEnumAgingReportBasis AgingReportBasis() const { return agingReportBasis_; }
    pwEnumSummaryReportBasis SummaryReportBasis() const { return summaryReportBasis_; }
    std::string DefaultShipMethod() const { return defaultShipMethod_.FullName(); }
    const std::string& DefaultFOB() const { return defaultFOB_; }
    qv::Currency DefaultMarkup() const { return defaultMarkup_; }
    bool IsTrackingReimbursedExpensesAsIncome() const { return isTrackingReimbursedExpensesAsIncome_; }
    bool IsAutoApplyingPayments() const { return isAutoApplyingPayments_; }
    std::string DefaultItemSalesTax() const { return defaultItemSalesTax_.FullName(); }
    pwEnumPaySalesTax PaySalesTax() const { return paySalesTax_; }
    std::string DefaultTaxableSalesTaxCode() const { return defaultTaxableSalesTaxCode_.FullName(); }
    std::string DefaultNonTaxableSalesTaxCode() const { return defaultNonTaxableSalesTaxCode_.FullName(); }
    // Meaningful only when TimeTrackingEnabled is true; otherwise it is still the starting 0.
    pwEnumDayOfWeek FirstDayOfWeek() const { return firstDayOfWeek_; }
    // Derived from the presence of the FirstDayOfWeek element, not from a yes or no value in the
    // record.
    bool TimeTrackingEnabled() const { return timeTrackingEnabled_; }

    // Internal (the connection): reads the PreferencesRet element. Also sets the library-wide
    // personal-data flag. A text that does not convert ends the reading with its error.
    void LoadFromDom(pugi::xml_node record);

private:
    // Works on any section element, because it looks only at the names of the children and not at
    // the section's own name.
    void ReadSection(pugi::xml_node section);

    std::any userData_;
    bool isUsingAccountNumbers_ = false;
    bool isRequiringAccounts_ = false;
    bool isUsingClassTracking_ = false;
    bool isUsingAuditTrail_ = false;
    bool isAssigningJournalNumbers_ = false;
    // Has no initialiser here because the constructor sets it to the null date.
    qv::DateValue closingDate_;
    qv::Currency annualInterestRate_;
    qv::Currency minimumFinanceCharge_;
    std::int16_t gracePeriod_ = 0;
    // Like the other references below, it gets its list kind in the constructor, so a new
    // reference field needs an entry there too.
    pxListObjectRef financeChargeAccount_;
    bool isAssessingForOverdueCharges_ = false;
    // The cast gives a defined starting value without picking a named enumerator.
    pwEnumCalculateChargesFrom calculateChargesFrom_ = static_cast<pwEnumCalculateChargesFrom>(0);
    bool isMarkedToBePrinted_ = false;
    bool isUsingEstimates_ = false;
    bool isUsingProgressInvoicing_ = false;
    bool isPrintingItemsWithZeroAmounts_ = false;
    bool isUsingInventory_ = false;
    std::int16_t daysBillsAreDue_ = 0;
    bool isAutomaticallyUsingDiscounts_ = false;
    pxListObjectRef defaultDiscountAccount_;
    pwEnumAgingReportBasis agingReportBasis_ = static_cast<pwEnumAgingReportBasis>(0);
    pwEnumSummaryReportBasis summaryReportBasis_ = static_cast<pwEnumSummaryReportBasis>(0);
    pxListObjectRef defaultShipMethod_;
    std::string defaultFOB_;
    qv::Currency defaultMarkup_;
    bool isTrackingReimbursedExpensesAsIncome_ = false;
    bool isAutoApplyingPayments_ = false;
    pxListObjectRef defaultItemSalesTax_;
    pwEnumPaySalesTax paySalesTax_ = static_cast<pwEnumPaySalesTax>(0);
    pxListObjectRef defaultTaxableSalesTaxCode_;
    pxListObjectRef defaultNonTaxableSalesTaxCode_;
    // Goes from false to true during loading and is not cleared by a later load.
    bool timeTrackingEnabled_ = false;
    pwEnumDayOfWeek firstDayOfWeek_ = static_cast<pwEnumDayOfWeek>(0);
    // This flag and the two fields after it are read through getters that check the version first,
    // so new code inside the class that uses them directly bypasses that check.
    bool isAutomaticLoginAllowed_ = false;
    std::string automaticLoginUserName_;
    // The session holds a second copy, written in the same step as this one.
    bool isPersonalDataAccessAllowed_ = false;
};
