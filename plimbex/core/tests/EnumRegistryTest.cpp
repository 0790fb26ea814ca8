// The enumeration registry: every table's size, samples of code, display text and tag, the
// quirks callers rely on, and the report catalogue.
#include "plimbex/core/modQBObjLib.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr int kTableSizes[56] = {3, 69, 25, 6,  4, 12, 16, 3, 0, 12, 5, 0, 0,  8, 3, 4, 2, 4, 9,
                                 3, 3,  2,  3,  2, 2, 2,  3, 7, 23, 89, 93, 25, 23, 4, 3, 13, 3, 3,
                                 28, 8, 3,  3,  7, 36, 3, 3, 3, 3, 3, 5, 17, 5, 64, 14, 6, 34};

TEST(EnumRegistry, HoldsFiftySixTablesOfTheirExactSizes) {
    const Enumerations& registry = modQBObjLib::QBEnumerations();
    ASSERT_EQ(registry.Count(), 56);
    for (int position = 1; position <= 56; ++position) {
        EXPECT_EQ(registry.Item(position)->Count(), kTableSizes[position - 1]) << "table " << position;
    }
    EXPECT_EQ(modQBObjLib::DoneStatusTable()->Count(), 3);
}

TEST(EnumRegistry, NoTableHoldsACodeOrAKeyTwice) {
    for (const auto& table : modQBObjLib::QBEnumerations()) {
        std::set<int> codes;
        std::set<std::string> keys;
        for (const auto& value : *table) {
            EXPECT_TRUE(codes.insert(value->Code()).second) << value->Description();
            EXPECT_TRUE(keys.insert(plimbex::foldKey(value->CollectionKey())).second) << value->Description();
        }
    }
}

TEST(EnumRegistry, IsBuiltOncePerProcess) {
    const Enumerations* fromOtherThread = nullptr;
    std::thread other([&fromOtherThread] { fromOtherThread = &modQBObjLib::QBEnumerations(); });
    other.join();
    EXPECT_EQ(fromOtherThread, &modQBObjLib::QBEnumerations());
    EXPECT_EQ(modQBObjLib::EnumTable(pwePaidStatus), modQBObjLib::QBEnumerations().Item(pwePaidStatus));
}

struct EntryCase {
    pwEnumerationType table;
    int position;  // within the table, from 1
    int code;
    const char* description;
    const char* tag;  // what EnumXMLTag gives
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << "table " << c.table << " entry " << c.position << " \"" << c.description << "\"";
}

class RegistryEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(RegistryEntry, HasItsCodeTextAndTag) {
    const EntryCase& c = GetParam();
    auto value = modQBObjLib::EnumTable(c.table)->Item(c.position);
    EXPECT_EQ(value->Code(), c.code);
    EXPECT_EQ(value->Description(), c.description);
    EXPECT_EQ(modQBObjLib::EnumXMLTag(c.code, c.table), c.tag);
    EXPECT_EQ(modQBObjLib::EnumDescription(c.code, c.table), c.description);
}

// First and last entry of every table, and the entries whose code, order or tag is unusual.
INSTANTIATE_TEST_SUITE_P(
    Tables, RegistryEntry,
    ::testing::Values(
        EntryCase{pweObjectState, 1, 1, "New", "New"}, EntryCase{pweObjectState, 3, 3, "Dirty", "Dirty"},
        EntryCase{pweObjectType, 1, 1, "Account", "Account"},
        EntryCase{pweObjectType, 3, 3, "Item Service", "ItemService"},
        EntryCase{pweObjectType, 13, 14, "Customer", "Customer"}, EntryCase{pweObjectType, 14, 13, "Class", "Class"},
        EntryCase{pweObjectType, 42, 42, "BillPayment", "BillPaymentCheck"},
        EntryCase{pweObjectType, 69, 69, "BuildAssembly", "BuildAssembly"},
        EntryCase{pweListType, 2, 2, "Sales Tax Code", "SalesTaxCode"},
        EntryCase{pweListType, 12, 13, "Entity", "Entity"}, EntryCase{pweListType, 24, 54, "Tax Codes", "TaxCodes"},
        EntryCase{pweListType, 25, 26, "Currencies", "Currencies"},
        EntryCase{pweJobStatus, 1, 0, "None", "None"}, EntryCase{pweJobStatus, 6, 5, "Not Awarded", "NotAwarded"},
        EntryCase{pweDeliveryMethod, 1, 0, "", ""}, EntryCase{pweDeliveryMethod, 4, 3, "Email", "Email"},
        EntryCase{pweItemType, 3, 3, "Non Inventory", "NonInventory"},
        EntryCase{pweItemType, 12, 12, "Fixed Asset", "FixedAsset"},
        EntryCase{pweAccountType, 1, 1, "Accounts Payable", "AccountsPayable"},
        EntryCase{pweAccountType, 16, 16, "Non Posting", "NonPosting"},
        EntryCase{pweActiveStatus, 3, 3, "All", "All"}, EntryCase{pweMonth, 12, 12, "December", "December"},
        EntryCase{pweOperator, 5, 5, "GreaterThanEqual", "GreaterThanEqual"},
        EntryCase{pweDateMacro, 8, 8, "Last Fiscal Year", "LastFiscalYear"},
        EntryCase{pweTxnPaymentType, 3, 3, "JournalEntry", "JournalEntry"},
        EntryCase{pweTxnLineType, 4, 4, "Payment", "Payment"}, EntryCase{pweGenderType, 2, 2, "Female", "Female"},
        EntryCase{pweEmployeeType, 4, 4, "Owner", "Owner"},
        EntryCase{pweWageType, 9, 9, "Hourly Overtime", "HourlyOvertime"},
        EntryCase{pweMatchType, 1, 1, "Starts With", "StartsWith"},
        EntryCase{pwePaidStatus, 3, 3, "Not Paid Only", "NotPaidOnly"},
        EntryCase{pweWarnings, 2, 2,
                  "This JournalEntryLine is out of order. All DebitLines must come first, followed by all CreditLines.",
                  "ThisJournalEntryLineisoutoforder.AllDebitLinesmustcomefirst,followedbyallCreditLines."},
        EntryCase{pweTxnState, 3, 3, "Deleted", "Deleted"},
        EntryCase{pweCalculateChargesFrom, 2, 2, "InvoiceOrBilledDate", "InvoiceOrBilledDate"},
        EntryCase{pweAgingReportBasis, 2, 2, "AgeFromTransactionDate", "AgeFromTransactionDate"},
        EntryCase{pweSummaryReportBasis, 2, 2, "Cash", "Cash"}, EntryCase{pwePaySalesTax, 3, 3, "Annually", "Annually"},
        EntryCase{pweDayOfWeek, 7, 7, "Sunday", "Sunday"},
        EntryCase{pweLinkedTxnType, 1, 1, "Invoice", "Invoice"},
        EntryCase{pweLinkedTxnType, 23, 23, "SalesOrder", "SalesOrder"},
        EntryCase{pweReport, 1, 1, "1099 Detail", "1099Detail"},
        EntryCase{pweReport, 17, 17, "Open Purchase Orders", "OpenPOs"},
        EntryCase{pweReport, 89, 89, "Transaction Summary", "CustomSummary"},
        EntryCase{pweReportField, 1, 1, "Account", "Account"},
        EntryCase{pweReportField, 26, 26, "Last Modified By", "LastModifiedBy"},
        EntryCase{pweReportField, 93, 93, "Invoiced", "Invoiced"},
        EntryCase{pweReportDateMacro, 25, 25, "Custom", "Custom"},
        EntryCase{pweTxnType, 1, 1, "All", "All"},
        EntryCase{pweTxnType, 21, 21, "Sales Tax Payment Check", "SalesTaxPaymentCheck"},
        EntryCase{pweEntityType, 3, 3, "Other Name", "OtherName"},
        EntryCase{pweBillableStatus, 3, 3, "HasBeenBilled", "HasBeenBilled"},
        EntryCase{pweReportGroup, 1, 1, "Company & Financial", "Company&Financial"},
        EntryCase{pweReportGroup, 2, 2, "Customers & Recievables", "Customers&Recievables"},
        EntryCase{pweReportCalendar, 3, 3, "Tax Year", "TaxYear"},
        EntryCase{pweReportRowColReturn, 2, 2, "Non Zero", "NonZero"},
        EntryCase{pweReportColSortFields, 28, 28, "Year", "Year"},
        EntryCase{pweDataExtDataTypes, 8, 8, "STR1024TYPE", "STR1024TYPE"},
        EntryCase{pweClearedStatus, 3, 3, "Pending", "Pending"},
        EntryCase{pwePayrollAccrualPeriod, 3, 3, "Every Hour On Paycheck", "EveryHourOnPaycheck"},
        EntryCase{pwePayrollPayFrequency, 7, 7, "Yearly", "Yearly"},
        EntryCase{pweReportAccountFilters, 29, 29, "Ordinary Income And COGS", "OrdinaryIncomeAndCOGS"},
        EntryCase{pweReportAccountFilters, 36, 36, "Other Income Or Expense", "OtherIncomeOrExpense"},
        EntryCase{pweReportBudgetCriterion, 3, 3, "AccountsAndCustomers", "AccountsAndCustomers"},
        EntryCase{pweReportBudgetSumColsByEnum, 1, 1, "Date", "Date"},
        EntryCase{pweReportBudgetSumRowsByEnum, 3, 3, "Customer", "Customer"},
        EntryCase{pweReportDetailLevelFilterEnum, 3, 3, "AllExceptSummary", "AllExceptSummary"},
        EntryCase{pweReportPostingStatusFilter, 1, 1, "Either", "Either"},
        EntryCase{pweCashFlowClassification, 5, 5, "Not Applicable", "NotApplicable"},
        EntryCase{pweSpecialAcountType, 17, 17, "UndepositedFunds", "UndepositedFunds"},
        EntryCase{pwePayrollItemNonWage, 5, 5, "Direct Deposit", "DirectDeposit"},
        EntryCase{pweDataBaseTableName, 13, 14, "Customer", "Customer"},
        EntryCase{pweDataBaseTableName, 51, 51, "SalesTaxPaymentCheck", "SalesTaxPaymentCheck"},
        EntryCase{pweDataBaseTableName, 64, 64, "CustomFieldDefinitions", "DataExtDef"},
        EntryCase{pweMenuConditions, 14, 14, "AccountantCopyExists", "AccountantCopyExists"},
        EntryCase{pweMenuNames, 6, 6, "Banking", "Banking"},
        EntryCase{pweFieldNames, 3, 3, "Sales Description", "SalesDesc"},
        EntryCase{pweFieldNames, 15, 100, "Company Name", "CompanyName"},
        EntryCase{pweFieldNames, 34, 203, "Price", "Price"}));

TEST(EnumRegistry, ObjectTypeTableSeparatesPositionFromCode) {
    auto objectTypes = modQBObjLib::EnumTable(pweObjectType);
    EXPECT_EQ(objectTypes->Item(13)->Description(), "Customer");
    EXPECT_EQ(objectTypes->ItemByCode(13)->Description(), "Class");
    EXPECT_EQ(modQBObjLib::EnumDescription(pwObjectTypeCustomer, pweObjectType), "Customer");
}

TEST(EnumRegistry, DatabaseTableNamesAreFoundInLowerCase) {
    EXPECT_EQ(modQBObjLib::EnumCodeByKey("customfielddefinitions", pweDataBaseTableName), 64);
    EXPECT_EQ(modQBObjLib::EnumCodeByKey("customer", pweDataBaseTableName), pwTableNameCustomer);
}

TEST(EnumRegistry, ReportRowReturnsAreReadBackInAnyCase) {
    EXPECT_EQ(modQBObjLib::EnumCodeByKey("ActiveOnly", pweReportRowColReturn), 1);
    EXPECT_EQ(modQBObjLib::EnumCodeByKey("aCTIVEoNLY", pweReportRowColReturn), 1);
}

TEST(EnumRegistry, EmptyTablesAndValuesWithoutEntriesAreUnknownCodes) {
    struct Missing {
        int code;
        pwEnumerationType table;
    };
    for (Missing m : {Missing{qbTaxForm_1120, pweTaxForm}, Missing{1, pweField},
                      Missing{qbOpenModeSingleUser, pweFileOpenMode}, Missing{qbItemEmpty, pweItemType},
                      Missing{pwListPriceLevels, pweListType}, Missing{12, pweListType}, Missing{25, pweListType},
                      Missing{pwFldEntityType, pweFieldNames}, Missing{pwFldCustBillToAddress, pweFieldNames},
                      Missing{0, pweReportDateMacro}, Missing{26, pweReportDateMacro}, Missing{94, pweReportField}}) {
        try {
            modQBObjLib::EnumXMLTag(m.code, m.table);
            ADD_FAILURE() << "code " << m.code << " of table " << m.table;
        } catch (const plimbex::ComError& e) {
            EXPECT_EQ(e.number(), plimbex::comNumber(0x800403EF));
        }
    }
}

TEST(EnumRegistry, DoneStatusTableIsOutsideTheRegistry) {
    auto done = modQBObjLib::DoneStatusTable();
    EXPECT_EQ(done->ItemByCode(qbDoneStatusAll)->Description(), "All");
    EXPECT_EQ(done->ItemByCode(qbDoneStatusDoneOnly)->Description(), "DoneOnly");
    EXPECT_EQ(done->ItemByCode(qbDoneStatusNotDoneOnly)->Description(), "NotDoneOnly");
    for (const auto& table : modQBObjLib::QBEnumerations()) {
        EXPECT_NE(table, done);
    }
}

struct ReportCase {
    qbEnumReports code;
    const char* description;
    qbEnumReportType type;
    qbEnumReportGroups group;
    const char* flags;
    const char* sent;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << "report " << c.code << " \"" << c.description << "\""; }

class ReportCatalogEntry : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportCatalogEntry, DescribesTheReport) {
    const ReportCase& c = GetParam();
    auto value = modQBObjLib::EnumTable(pweReport)->Item(static_cast<std::int32_t>(c.code));
    auto report = std::dynamic_pointer_cast<const rptDescriptor>(value);
    ASSERT_TRUE(report);
    const std::string flags = c.flags;
    EXPECT_EQ(report->Code(), c.code);
    EXPECT_EQ(report->Description(), c.description);
    EXPECT_EQ(report->ReportType(), c.type);
    EXPECT_EQ(report->ReportGroup(), c.group);
    EXPECT_EQ(report->NeedAccount(), flags.find('A') != std::string::npos);
    EXPECT_EQ(report->NeedEntity(), flags.find('E') != std::string::npos);
    EXPECT_EQ(report->NoCalendarAllowed(), flags.find('C') != std::string::npos);
    EXPECT_EQ(report->NoDateAllowed(), flags.find('D') != std::string::npos);
    EXPECT_EQ(report->HasTxns(), flags.find('T') != std::string::npos);
    EXPECT_EQ(modQBObjLib::EnumXMLTag(c.code, pweReport), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Catalog, ReportCatalogEntry,
    ::testing::Values(
        ReportCase{qbRpt1099Detail, "1099 Detail", ReportTypeGeneralDetail, qbRptGrpVendorsAndPayables, "T", "1099Detail"},
        ReportCase{qbRptMissingChecks, "Missing Checks", ReportTypeGeneralDetail, qbRptGrpBanking, "AT", "MissingChecks"},
        ReportCase{qbRptTxnDetailByAccount, "Transaction Detail By Account", ReportTypeGeneralDetail,
                   qbRptGrpAccountantAndTaxes, "T", "TxnDetailByAccount"},
        ReportCase{qbRptAPAgingSummary, "AP Aging Summary", ReportTypeAging, qbRptGrpVendorsAndPayables, "",
                   "APAgingSummary"},
        ReportCase{qbRptPhysicalInventoryWorksheet, "Physical Inventory Worksheet", ReportTypeGeneralSummary,
                   qbRptGrpInventory, "CD", "PhysicalInventoryWorksheet"},
        ReportCase{qbRptJobEstimatesVsActualsDetail, "Job Estimates Vs Actuals Detail", ReportTypeJob,
                   qbRptGrpJobsAndTime, "ET", "JobEstimatesVsActualsDetail"},
        ReportCase{qbRptPayrollSummary, "Payroll Summary", ReportTypePayrollSummary, qbRptGrpEmployeesAndPayroll, "",
                   "PayrollSummary"},
        ReportCase{qbRptCustomDetail, "Transaction Detail", ReportTypeCustomDetail, qbRptGrpCustom, "T",
                   "CustomTxnDetail"},
        ReportCase{qbRptCustomSummary, "Transaction Summary", ReportTypeCustomSummary, qbRptGrpCustom, "",
                   "CustomSummary"}));

TEST(ReportCatalog, PositionEqualsCodeForEveryReport) {
    auto reports = modQBObjLib::EnumTable(pweReport);
    for (int code = 1; code <= 89; ++code) {
        EXPECT_EQ(reports->Item(code)->Code(), code);
    }
}

TEST(ReportCatalog, BaseReportIsReadBackByItsTag) {
    EXPECT_EQ(modQBObjLib::EnumCodeByXMLTag("OpenPOs", pweReport), 17);
    EXPECT_EQ(modQBObjLib::EnumCodeByXMLTag("CustomSummary", pweReport), 89);
    EXPECT_THROW(modQBObjLib::EnumCodeByXMLTag("openpos", pweReport), plimbex::ComError);
}

// The public values the registry's codes must agree with.
TEST(PublicEnumerations, KeepTheirSpecifiedValues) {
    EXPECT_EQ(pwObjectTypeCustomer, 14);
    EXPECT_EQ(pwObjectTypeClass, 13);
    EXPECT_EQ(pwTableNameCustomer, 14);
    EXPECT_EQ(pwTableNameClass, 13);
    EXPECT_EQ(pwObjectTypeBuildAssembly, 69);
    EXPECT_EQ(pwTableNameCustomFieldDefinitions, 64);
    EXPECT_EQ(pwListTaxCodes, 54);
    EXPECT_EQ(pwListPriceLevels, 55);
    EXPECT_EQ(qbItemEmpty, 99);
    EXPECT_EQ(static_cast<std::uint32_t>(ForceAuthDialog), 0x80000000u);
    EXPECT_EQ(SupportQBEnterprise, 8);
    EXPECT_EQ(pErrorValidateFailed, plimbex::comNumber(0x800403F3));
    EXPECT_EQ(pErrorAccountRequired, plimbex::comNumber(0x8004070C));
    EXPECT_EQ(pdpNotNeeded, 3);
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(qbOpenModeDontCare, 2);
    EXPECT_EQ(pweFieldNames, 56);
    EXPECT_EQ(qbRptCustomSummary, 89);
    EXPECT_EQ(qbFldInvoiced, 93);
    EXPECT_EQ(qpFldPhysicalCount, 86);
    EXPECT_EQ(pwFldItemPrice, 203);
    EXPECT_EQ(static_cast<int>(qbTxnEventOperations::qbEventDelete), 3);
    EXPECT_EQ(static_cast<int>(qbListEventOperations::qbEventMerge), 4);
}

TEST(PublicEnumerations, CodesOfTheRegistryTablesMatchTheirEnumerations) {
    EXPECT_EQ(modQBObjLib::EnumDescription(pwObjectTypeBillPayment, pweObjectType), "BillPayment");
    EXPECT_EQ(modQBObjLib::EnumDescription(pwObjectTypeItemFixedAssset, pweObjectType), "ItemFixedAsset");
    EXPECT_EQ(modQBObjLib::EnumDescription(pwTableNameSalesTaxPaymentChecks, pweDataBaseTableName),
              "SalesTaxPaymentCheck");
    EXPECT_EQ(modQBObjLib::EnumDescription(pwListCurrencies, pweListType), "Currencies");
    EXPECT_EQ(modQBObjLib::EnumDescription(qbFldModByUser, pweReportField), "Last Modified By");
    EXPECT_EQ(modQBObjLib::EnumDescription(qbFldShipDate, pweReportField), "Delivery Date");
    EXPECT_EQ(modQBObjLib::EnumDescription(qbRptColSortyear, pweReportColSortFields), "Year");
    EXPECT_EQ(modQBObjLib::EnumDescription(DateMacroNextFourWeeks, pweReportDateMacro), "Next Four Weeks");
    EXPECT_EQ(modQBObjLib::EnumDescription(qbMnuAccountantCopyExists, pweMenuConditions), "AccountantCopyExists");
    EXPECT_EQ(modQBObjLib::EnumDescription(pwFldCustAccountNumber, pweFieldNames), "Account Number");
    EXPECT_EQ(modQBObjLib::EnumDescription(qbNonWageCompanyContribution, pwePayrollItemNonWage), "Contribution");
}

}  // namespace
