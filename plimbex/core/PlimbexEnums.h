// The public enumerations of the accounting-link library, with the values callers and the
// accounting program rely on. Every enumeration is a 32-bit signed integer, as in the type library.
#pragma once

#include <cstdint>

// Fixes the numeric codes the library passes around as integers. Where a note names a registry
// table, PXEnum::ItemByCode finds the entry by comparing numbers alone, so a changed value reaches
// the wrong entry or raises Unknown Code. The values are written out, so a line can be moved
// without shifting its neighbours. Apart from the two scoped event-operation types, the
// enumerations are unscoped at global scope: their members share one set of names and convert to
// integers silently, so a new member name has to be unique across the header.
enum pwEnumEventTypes : std::int32_t {
    pwEventAmountChange = 1,
    pwEventItemTaxCodeQuery = 2,
    pwEventWarning = 3,
    pwEventNoQuantity = 4,
};

// The positions of the tables in the enumeration registry.
enum pwEnumerationType : std::int32_t {
    // The numbers run from 1 to 56 without a gap. A new table belongs at the end: inserting one
    // would renumber those after it, and the notes on the enumerations below quote these
    // positions.
    pweObjectState = 1,
    pweObjectType = 2,
    pweListType = 3,
    pweJobStatus = 4,
    pweDeliveryMethod = 5,
    pweItemType = 6,
    pweAccountType = 7,
    pweActiveStatus = 8,
    pweTaxForm = 9,
    pweMonth = 10,
    pweOperator = 11,
    // No enumeration below names table 12 as its translator; pwFields, despite the similar name,
    // goes through table 56, pweFieldNames.
    pweField = 12,
    pweFileOpenMode = 13,
    pweDateMacro = 14,
    pweTxnPaymentType = 15,
    pweTxnLineType = 16,
    pweGenderType = 17,
    pweEmployeeType = 18,
    pweWageType = 19,
    pweMatchType = 20,
    pwePaidStatus = 21,
    pweWarnings = 22,
    pweTxnState = 23,
    pweCalculateChargesFrom = 24,
    pweAgingReportBasis = 25,
    pweSummaryReportBasis = 26,
    pwePaySalesTax = 27,
    pweDayOfWeek = 28,
    pweLinkedTxnType = 29,
    pweReport = 30,
    pweReportField = 31,
    pweReportDateMacro = 32,
    pweTxnType = 33,
    pweEntityType = 34,
    pweBillableStatus = 35,
    pweReportGroup = 36,
    pweReportCalendar = 37,
    pweReportRowColReturn = 38,
    pweReportColSortFields = 39,
    pweDataExtDataTypes = 40,
    pweClearedStatus = 41,
    pwePayrollAccrualPeriod = 42,
    pwePayrollPayFrequency = 43,
    pweReportAccountFilters = 44,
    pweReportBudgetCriterion = 45,
    pweReportBudgetSumColsByEnum = 46,
    pweReportBudgetSumRowsByEnum = 47,
    pweReportDetailLevelFilterEnum = 48,
    pweReportPostingStatusFilter = 49,
    pweCashFlowClassification = 50,
    pweSpecialAcountType = 51,
    pwePayrollItemNonWage = 52,
    pweDataBaseTableName = 53,
    pweMenuConditions = 54,
    pweMenuNames = 55,
    pweFieldNames = 56,
};

// The values run 3, 2, 1 from loosest to strictest. None is 0, so the 0 that
// OfflineRequestProcessor returns as its personal data preference matches no member here.
enum qbPrivateDataAccess : std::int32_t {
    pdpNotNeeded = 3,
    pdpOptional = 2,
    pdpRequired = 1,
};

enum qbUnattendedMode : std::int32_t {
    umpOptional = 2,
    umpRequired = 1,
};

// The member unknown stands last in the text yet holds 0, so a value-initialised qbConnectionType
// is unknown and not a real connection.
enum qbConnectionType : std::int32_t {
    localQBD = 1,
    remoteQBD = 2,
    localQBDLaunchUI = 3,
    remoteQBOE = 4,
    unknown = 0,
};

// Bit flags, unlike the plain codes around them: the four editions each have a bit of their own,
// so Pro and Premier together are 2 | 4 = 6. The | operator yields an integer, which needs a cast
// to go back into qbAuthFlags.
enum qbAuthFlags : std::int32_t {
    SupportQBSimpleStart = 1,
    SupportQBPro = 2,
    SupportQBPremier = 4,
    SupportQBEnterprise = 8,
    // This is the sign bit. The unsigned literal does not fit the signed underlying type, so
    // without the cast the enumerator would be a narrowing conversion and would not compile. The
    // result is -2147483648; test it with &, since a check for > 0 fails.
    ForceAuthDialog = static_cast<std::int32_t>(0x80000000u),
};

// Translated by table 56 of the enumeration registry.
enum pwFields : std::int32_t {
    // The codes form three blocks: 1 to 15, 100 to 120 with holes, and 200 to 203. They are labels
    // and not positions, so they cannot be walked by adding one.
    pwFldFullName = 1,
    pwFldListId = 2,
    pwFldItemSalesDesc = 3,
    pwFldItemType = 4,
    pwFldTxnId = 5,
    pwFldIsActive = 6,
    // The seven custom fields are consecutive, so field n has code n + 6: the third is 9 and the
    // seventh 13.
    pwFldCustom1 = 7,
    pwFldCustom2 = 8,
    pwFldCustom3 = 9,
    pwFldCustom4 = 10,
    pwFldCustom5 = 11,
    pwFldCustom6 = 12,
    pwFldCustom7 = 13,
    pwFldName = 14,
    pwFldEntityType = 15,
    // Within this block 101, 112, 116 and 117 have no member; a cast from one of them compiles but
    // gives a value without a name.
    pwFldCustCompanyName = 100,
    pwFldCustSalutation = 102,
    pwFldCustFirstName = 103,
    pwFldCustLastName = 104,
    pwFldCustPhone = 105,
    pwFldCustAltPhone = 106,
    pwFldCustFax = 107,
    pwFldCustEmail = 108,
    pwFldCustContact = 109,
    pwFldCustAltContact = 110,
    pwFldCustType = 111,
    pwFldCustSalesRep = 113,
    pwFldCustBalance = 114,
    pwFldCustTotalBalance = 115,
    pwFldCustResaleNumber = 118,
    pwFldCustAccountNumber = 119,
    pwFldCustBillToAddress = 120,
    pwFldItemOnHand = 200,
    pwFldItemOnSalesOrder = 201,
    pwFldItemOnOrder = 202,
    pwFldItemPrice = 203,
};

enum qbEventTypes : std::int32_t {
    qbEventData = 1,
    qbEventUI = 2,
    qbEventUIExtension = 3,
};

// Scoped: its members share their names with the other event-operation enumeration.
enum class qbListEventOperations : std::int32_t {
    qbEventAdd = 1,
    qbEventModify = 2,
    qbEventDelete = 3,
    // Merging exists for lists only: 4 has no counterpart in qbTxnEventOperations. The first three
    // values agree, so a stored number from 1 to 3 does not tell which of the two enumerations it
    // came from.
    qbEventMerge = 4,
};

// Scoped: its members share their names with the other event-operation enumeration.
enum class qbTxnEventOperations : std::int32_t {
    // Scoped members do not convert to integers by themselves, so passing one to a std::int32_t
    // parameter needs a static_cast.
    qbEventAdd = 1,
    qbEventModify = 2,
    qbEventDelete = 3,
};

// Translated by table 55 of the enumeration registry.
enum qbMnuNames : std::int32_t {
    qbMnuFile = 1,
    qbMnuCompany = 2,
    qbMnuCustomers = 3,
    qbMnuVendors = 4,
    qbMnuEmployees = 5,
    qbMnuBanking = 6,
};

// Translated by table 54 of the enumeration registry.
enum qbMnuConditions : std::int32_t {
    // Conditions are single codes and cannot be packed into one value: 1 | 2 gives 3, which is
    // qbMnuHasVendors. Several conditions have to be kept as separate entries of a list.
    qbMnuMultiUserMode = 1,
    qbMnuHasCustomers = 2,
    qbMnuHasVendors = 3,
    qbMnuInventoryEnabled = 4,
    qbMnuClassesEnabled = 5,
    qbMnuPayrollEnabled = 6,
    qbMnuTimeTrackingEnabled = 7,
    qbMnuPriceLevelsEnabled = 8,
    qbMnuAssemblyItemsEnabled = 9,
    qbMnuSalesOrdersEnabled = 10,
    qbMnuEstimatesEnabled = 11,
    qbMnuSalesTaxEnabled = 12,
    qbMnuIsAccountantCopy = 13,
    qbMnuAccountantCopyExists = 14,
};

// Translated by table 51 of the enumeration registry.
enum qbEnumSpecialAccountType : std::int32_t {
    // The numbers follow the names alphabetically. An added account type should still take 18,
    // whatever its name, because callers rely on the existing values.
    qbSpecialAccountTypeAccountsPayable = 1,
    qbSpecialAccountTypeAccountsReceivable = 2,
    qbSpecialAccountTypeCondenseItemAdjustmentExpenses = 3,
    qbSpecialAccountTypeCostOfGoodsSold = 4,
    qbSpecialAccountTypeDirectDepositLiabilities = 5,
    qbSpecialAccountTypeEstimates = 6,
    qbSpecialAccountTypeInventoryAssets = 7,
    qbSpecialAccountTypeOpeningBalanceEquity = 8,
    qbSpecialAccountTypePayrollExpenses = 9,
    qbSpecialAccountTypePayrollLiabilities = 10,
    qbSpecialAccountTypePurchaseOrders = 11,
    qbSpecialAccountTypeRetainedEarnings = 12,
    qbSpecialAccountTypeSalesOrders = 13,
    qbSpecialAccountTypeSalesTaxPayable = 14,
    qbSpecialAccountTypeUncategorizedExpenses = 15,
    qbSpecialAccountTypeUncategorizedIncome = 16,
    qbSpecialAccountTypeUndepositedFunds = 17,
};

// Translated by table 43 of the enumeration registry.
enum qbPayFrequencyType : std::int32_t {
    // Ordered from the most to the least frequent, so a smaller value means more pay periods.
    // Biweekly and semimonthly are easy to confuse: 26 periods a year against 24.
    qbPayFrequencyDaily = 1,
    qbPayFrequencyWeekly = 2,
    qbPayFrequencyBiweekly = 3,
    qbPayFrequencySemimonthly = 4,
    qbPayFrequencyMonthly = 5,
    qbPayFrequencyQuarterly = 6,
    qbPayFrequencyYearly = 7,
};

// Translated by table 42 of the enumeration registry.
enum qbPayrollAccrualPeriodType : std::int32_t {
    qbPayrollAccrualPeriodBeginningOfYear = 1,
    qbPayrollAccrualPeriodEveryPaycheck = 2,
    qbPayrollAccrualPeriodEveryHourOnPaycheck = 3,
};

// Translated by table 41 of the enumeration registry.
enum qbClearedStatusType : std::int32_t {
    qbClearedStatusCleared = 1,
    qbClearedStatusNotCleared = 2,
    qbClearedStatusPending = 3,
};

// Translated by table 40 of the enumeration registry.
enum qbEnumDataExtDataType : std::int32_t {
    qbDataExtTypeINTTYPE = 1,
    qbDataExtTypeAMTTYPE = 2,
    qbDataExtTypePRICETYPE = 3,
    qbDataExtTypeQUANTYPE = 4,
    qbDataExtTypePERCENTTYPE = 5,
    qbDataExtTypeDATETIMETYPE = 6,
    qbDataExtTypeSTR255TYPE = 7,
    qbDataExtTypeSTR1024TYPE = 8,
};

// Other enumerations number the same payments differently: a check payment is 1 here, 3 in
// qbEnumTxnType and 10 in qbEnumLinkedTxnType. Convert by member, not by value.
enum qbEnumBillPaymentMethod : std::int32_t {
    qbBillPaymentMethodCheck = 1,
    qbBillPaymentMethodCreditCard = 2,
};

// Translated by table 35 of the enumeration registry.
enum qbEnumBillableStatus : std::int32_t {
    qbBillStatusBillable = 1,
    qbBillStatusNotBillable = 2,
    qbBillStatusHasBeenBilled = 3,
};

// Translated by table 33 of the enumeration registry.
enum qbEnumTxnType : std::int32_t {
    // The catch-all takes 1, so the real transaction types start at 2. A loop over the types has
    // to skip it, and an invoice is 13, not the 12 that counting the types alone would give.
    qbTxnAll = 1,
    qbTxnBill = 2,
    qbTxnBillPaymentCheck = 3,
    qbTxnBillPaymentCreditCard = 4,
    qbTxnCharge = 5,
    qbTxnCheck = 6,
    qbTxnCreditCardCharge = 7,
    qbTxnCreditCardCredit = 8,
    qbTxnCreditMemo = 9,
    qbTxnDeposit = 10,
    qbTxnEstimate = 11,
    qbTxnInventoryAdjustment = 12,
    qbTxnInvoice = 13,
    qbTxnItemReceipt = 14,
    qbTxnJournalEntry = 15,
    qbTxnLiabilityAdjustment = 16,
    qbTxnPurchaseOrder = 17,
    qbTxnReceivePayment = 18,
    qbTxnSalesOrder = 19,
    qbTxnSalesReceipt = 20,
    qbTxnSalesTaxPaymentCheck = 21,
    qbTxnTransfer = 22,
    qbTxnVendorCredit = 23,
};

// Translated by table 36 of the enumeration registry.
enum qbEnumReportGroups : std::int32_t {
    qbRptGrpCompanyAndFinancial = 1,
    qbRptGrpCustomersAndReceivables = 2,
    qbRptGrpSales = 3,
    qbRptGrpJobsAndTime = 4,
    qbRptGrpVendorsAndPayables = 5,
    qbRptGrpPurchases = 6,
    qbRptGrpInventory = 7,
    qbRptGrpEmployeesAndPayroll = 8,
    qbRptGrpBanking = 9,
    qbRptGrpAccountantAndTaxes = 10,
    qbRptGrpBudgetsAndForecasts = 11,
    qbRptGrpList = 12,
    qbRptGrpCustom = 13,
};

// Translated by table 30 of the enumeration registry.
enum qbEnumReports : std::int32_t {
    // The 89 codes are an unbroken run, but detail and summary reports are not in separate ranges:
    // qbRpt1099Detail is 1, qbRptAPAgingDetail 33 and qbRptJobEstimatesVsActualsDetail 63. Decide
    // the kind of report by listing members, not by testing a range.
    qbRpt1099Detail = 1,
    qbRptAuditTrail = 2,
    qbRptBalanceSheetDetail = 3,
    qbRptCheckDetail = 4,
    qbRptCustomerBalanceDetail = 5,
    qbRptDepositDetail = 6,
    qbRptEstimatesByJob = 7,
    qbRptExpenseByVendorDetail = 8,
    qbRptGeneralLedger = 9,
    qbRptIncomeByCustomerDetail = 10,
    qbRptIncomeTaxDetail = 11,
    qbRptInventoryValuationDetail = 12,
    qbRptJobProgressInvoicesVsEstimates = 13,
    qbRptJournal = 14,
    qbRptMissingChecks = 15,
    qbRptOpenInvoices = 16,
    qbRptOpenPOs = 17,
    qbRptOpenPOsByJob = 18,
    qbRptPendingSales = 19,
    qbRptProfitAndLossDetail = 20,
    qbRptPurchaseByItemDetail = 21,
    qbRptPurchaseByVendorDetail = 22,
    qbRptSalesByCustomerDetail = 23,
    qbRptSalesByItemDetail = 24,
    qbRptSalesByRepDetail = 25,
    qbRptTxnDetailByAccount = 26,
    qbRptTxnListByCustomer = 27,
    qbRptTxnListByDate = 28,
    qbRptTxnListByVendor = 29,
    qbRptUnpaidBillsDetail = 30,
    qbRptUnbilledCostsByJob = 31,
    qbRptVendorBalanceDetail = 32,
    qbRptAPAgingDetail = 33,
    qbRptAPAgingSummary = 34,
    qbRptARAgingDetail = 35,
    qbRptARAgingSummary = 36,
    qbRptCollectionsReport = 37,
    qbRptBalanceSheetPrevYearComp = 38,
    qbRptBalanceSheetStandard = 39,
    qbRptBalanceSheetSummary = 40,
    qbRptCustomerBalanceSummary = 41,
    qbRptExpenseByVendorSummary = 42,
    qbRptIncomeByCustomerSummary = 43,
    qbRptInventoryStockStatusByItem = 44,
    qbRptInventoryStockStatusByVendor = 45,
    qbRptIncomeTaxSummary = 46,
    qbRptInventoryValuationSummary = 47,
    qbRptPhysicalInventoryWorksheet = 48,
    qbRptProfitAndLossByClass = 49,
    qbRptProfitAndLossByJob = 50,
    qbRptProfitAndLossPrevYearComp = 51,
    qbRptProfitAndLossStandard = 52,
    qbRptProfitAndLossYTDComp = 53,
    qbRptPurchaseByItemSummary = 54,
    qbRptPurchaseByVendorSummary = 55,
    qbRptSalesByCustomerSummary = 56,
    qbRptSalesByItemSummary = 57,
    qbRptSalesByRepSummary = 58,
    qbRptSalesTaxLiability = 59,
    qbRptSalesTaxRevenueSummary = 60,
    qbRptTrialBalance = 61,
    qbRptVendorBalanceSummary = 62,
    qbRptJobEstimatesVsActualsDetail = 63,
    qbRptJobEstimatesVsActualsSummary = 64,
    qbRptJobProfitabilityDetail = 65,
    qbRptJobProfitabilitySummary = 66,
    qbRptItemEstimatesVsActuals = 67,
    qbRptItemProfitability = 68,
    qbRptTimeByItem = 69,
    qbRptTimeByJobDetail = 70,
    qbRptTimeByJobSummary = 71,
    qbRptTimeByName = 72,
    // Here related members do sit together: 73 to 77 are the budget reports, 78 to 85 the employee
    // and payroll ones. A further report of either kind would be numbered past 89 and fall outside
    // a range test built on that.
    qbRptBalanceSheetBudgetOverview = 73,
    qbRptBalanceSheetBudgetVsActual = 74,
    qbRptProfitAndLossBudgetOverview = 75,
    qbRptProfitAndLossBudgetPerformance = 76,
    qbRptProfitAndLossBudgetVsActual = 77,
    qbRptEmployeeStateTaxesDetail = 78,
    qbRptPayrollItemDetail = 79,
    qbRptPayrollReviewDetail = 80,
    qbRptPayrollTransactionDetail = 81,
    qbRptPayrollTransactionsByPayee = 82,
    qbRptEmployeeEarningsSummary = 83,
    qbRptPayrollLiabilityBalances = 84,
    qbRptPayrollSummary = 85,
    qbRptOpenSalesOrderByCustomer = 86,
    qbRptOpenSalesOrderByItem = 87,
    qbRptCustomDetail = 88,
    qbRptCustomSummary = 89,
};

// Translated by table 53 of the enumeration registry.
enum pwEnumTableName : std::int32_t {
    // Agrees with pwEnumListObjectType up to 42 and then parts from it: a deposit is 43 here and
    // 44 there, an item 44 and 45. Sales orders are 52 in both, so a spot check can mislead;
    // convert member by member, not with a cast.
    pwTableNameAccount = 1,
    pwTableNameSalesTaxCode = 2,
    pwTableNameItemService = 3,
    pwTableNameItemInventory = 4,
    pwTableNameItemNonInventory = 5,
    pwTableNameItemOtherCharge = 6,
    pwTableNameItemSubtotal = 7,
    pwTableNameItemGroup = 8,
    pwTableNameItemDiscount = 9,
    pwTableNameItemPayment = 10,
    pwTableNameItemSalesTax = 11,
    pwTableNameItemSalesTaxGroup = 12,
    // 14 is written ahead of 13, as in pwEnumListObjectType. Renumbering the lines to follow the
    // text would swap customers and classes.
    pwTableNameCustomer = 14,
    pwTableNameClass = 13,
    pwTableNamePaymentMethod = 15,
    pwTableNameCustomerType = 16,
    pwTableNameJobType = 17,
    pwTableNameVendorType = 18,
    pwTableNameShipMethod = 19,
    pwTableNameVendor = 20,
    pwTableNameOtherName = 21,
    pwTableNameJournalEntry = 22,
    pwTableNameBill = 23,
    pwTableNameStandardTerms = 24,
    pwTableNameDateDrivenTerms = 25,
    pwTableNameEmployee = 26,
    pwTableNameCheck = 27,
    pwTableNameSalesRep = 28,
    pwTableNamePurchaseOrder = 29,
    pwTableNameCustomerMessage = 30,
    pwTableNameToDo = 31,
    pwTableNameVendorCredit = 32,
    pwTableNameCreditCardCharge = 33,
    pwTableNameCreditCardCredit = 34,
    pwTableNameTimeTracking = 35,
    pwTableNameInvoice = 36,
    pwTableNamePayrollItemWage = 37,
    pwTableNameSalesReceipt = 38,
    pwTableNameCreditMemo = 39,
    pwTableNameEstimate = 40,
    pwTableNameReceivePayment = 41,
    pwTableNameBillPayment = 42,
    pwTableNameDeposit = 43,
    pwTableNameItem = 44,
    pwTableNameEntity = 45,
    pwTableNameTerms = 46,
    pwTableNameCharge = 47,
    // An item kind outside the block 3 to 12; pwTableNameItemFixedAsset at 54 is another, so a
    // range test on that block misses both.
    pwTableNameItemAssembly = 48,
    pwTableNameInventoryAdjustment = 49,
    pwTableNameReceivePaymentToDeposit = 50,
    pwTableNameSalesTaxPaymentChecks = 51,
    pwTableNameSalesOrder = 52,
    pwTableNamePayrollItemNonWage = 53,
    pwTableNameItemFixedAsset = 54,
    pwTableNameItemReceipt = 55,
    pwTableNameTemplate = 56,
    pwTableNamePriceLevel = 57,
    pwTableNameBillPaymentCheck = 58,
    pwTableNameBillPaymentCreditCard = 59,
    pwTableNameARRefundCreditCard = 60,
    pwTableNameBuildAssembly = 61,
    pwTableNameVehicle = 62,
    pwTableNameVehicleMileage = 63,
    pwTableNameCustomFieldDefinitions = 64,
};

// Translated by table 45 of the enumeration registry.
enum qbEnumReportBudgetCriterion : std::int32_t {
    // Values 2 and 3 bring in classes and customers, as they do in the two summarize enumerations
    // below. Value 1 is not shared by all three: it means accounts here and for rows, but dates
    // for columns.
    qbRptBudgetCriterionAccounts = 1,
    qbRptBudgetCriterionAccountsAndClasses = 2,
    qbRptBudgetCriterionAccountsAndCustomers = 3,
};

// Translated by table 46 of the enumeration registry.
enum qbEnumReportBudgetSummarizeColsBy : std::int32_t {
    qbRptBudgetColsByDate = 1,
    qbRptBudgetColsByClass = 2,
    qbRptBudgetColsByCustomer = 3,
};

// Translated by table 47 of the enumeration registry.
enum qbEnumReportBudgetSummarizeRowsBy : std::int32_t {
    qbRptBudgetRowsByAccount = 1,
    qbRptBudgetRowsByClass = 2,
    qbRptBudgetRowsByCustomer = 3,
};

// Translated by table 39 of the enumeration registry.
enum qbEnumReportColSortFields : std::int32_t {
    // Numbered by name and not by length of time: day, week, two weeks and four weeks are 6, 27,
    // 24 and 8. Comparing two values with < says nothing about which period is longer.
    qbRptColSortAccount = 1,
    qbRptColSortBalanceSheet = 2,
    qbRptColSortClass = 3,
    qbRptColSortCustomer = 4,
    qbRptColSortCustomerType = 5,
    qbRptColSortday = 6,
    qbRptColSortEmployee = 7,
    qbRptColSortFourWeek = 8,
    qbRptColSortHalfMonth = 9,
    qbRptColSortIncomeStatement = 10,
    qbRptColSortItemDetail = 11,
    qbRptColSortItemType = 12,
    qbRptColSortmonth = 13,
    qbRptColSortPayee = 14,
    qbRptColSortPaymentMethod = 15,
    qbRptColSortPayrollItemDetail = 16,
    qbRptColSortPayrollYtdDetail = 17,
    qbRptColSortQuarter = 18,
    qbRptColSortSalesRep = 19,
    qbRptColSortSalesTaxCode = 20,
    qbRptColSortShipMethod = 21,
    qbRptColSortTerms = 22,
    qbRptColSortTotalOnly = 23,
    qbRptColSortTwoWeek = 24,
    qbRptColSortVendor = 25,
    qbRptColSortVendorType = 26,
    qbRptColSortWeek = 27,
    qbRptColSortyear = 28,
};

// Translated by table 31 of the enumeration registry.
enum qbEnumReportFields : std::int32_t {
    // A separate set from pwFields in spite of near-equal names: a transaction ID is qbFldTxnId,
    // 87, here and pwFldTxnId, 5, there. Both convert to integers, so the compiler does not catch
    // a mix-up in an integer argument.
    qbFldAccount = 1,
    qbFldAddr1 = 2,
    qbFldAddr2 = 3,
    qbFldAddr3 = 4,
    qbFldAddr4 = 5,
    qbFldAddr5 = 6,
    qbFldAging = 7,
    qbFldAmount = 8,
    qbFldBilledDate = 9,
    qbFldBillingStatus = 10,
    qbFldBlank = 11,
    qbFldClass = 12,
    qbFldClear = 13,
    qbFldCredit = 14,
    qbFldCustomField = 15,
    qbFldDate = 16,
    qbFldDebit = 17,
    qbFldDueDate = 18,
    qbFldFOB = 19,
    qbFldIncomeSubjectToTax = 20,
    qbFldItemCode = 21,
    qbFldItemDesc = 22,
    qbFldLabel1 = 23,
    qbFldMemo = 24,
    qbFldModifiedTime = 25,
    qbFldModByUser = 26,
    qbFldName = 27,
    qbFldOpenBalance = 28,
    qbFldOriginalAmount = 29,
    qbFldPaidAmount = 30,
    qbFldPaidStatus = 31,
    qbFldPayItem = 32,
    qbFldPaymentMethod = 33,
    qbFldPercent = 34,
    qbFldPercentChange = 35,
    qbFldPrintStatus = 36,
    qbFldQuantity = 37,
    qbFldReceiveDate = 38,
    qbFldRefDoc = 39,
    qbFldRefNumber = 40,
    qbFldRunningBalance = 41,
    qbFldSalesRep = 42,
    qbFldShipDate = 43,
    qbFldShipMethod = 44,
    qbFldShipToAddr1 = 45,
    qbFldShipToAddr2 = 46,
    qbFldShipToAddr3 = 47,
    qbFldShipToAddr4 = 48,
    qbFldShipToAddr5 = 49,
    qbFldSourceName = 50,
    qbFldSplitAccount = 51,
    qbFldSSNOrTaxID = 52,
    qbFldTerms = 53,
    qbFldThruDate = 54,
    qbFldTotal = 55,
    qbFldtxnLine = 56,
    qbFldTxnNumber = 57,
    qbFldTxnType = 58,
    qbFldUnitPrice = 59,
    qbFldWageBase = 60,
    qbFldWageBaseTips = 61,
    qbFldClearedStatus = 62,
    qbFldEstimateActive = 63,
    qbFldCostPrice = 64,
    qbFldQuantityOnHand = 65,
    qbFldAverageCost = 66,
    qbFldValueOnHand = 67,
    qbFldProgressAmount = 68,
    qbFldProgressPercent = 69,
    qbFldPONumber = 70,
    qbFldReceivedQuantity = 71,
    qbFldItemVendor = 72,
    qbFldReorderPoint = 73,
    // Distinct from qbFldLabel1, which is 23; leaving out the digit still compiles and selects
    // another column.
    qbFldLabel = 74,
    qbFldQuantityOnSalesOrder = 75,
    qbFldQuantityAvailable = 76,
    qbFldQuantityOnOrder = 77,
    qbFldSuggestedReorder = 78,
    qbFldEarliestReceiptDate = 79,
    qbFldSalesPerWeek = 80,
    qbFldAmountDifference = 81,
    qbFldDuration = 82,
    qbFldPercentOfTotalValue = 83,
    qbFldRetailValueOnHand = 84,
    qbFldPercentOfTotalRetail = 85,
    qpFldPhysicalCount = 86,
    qbFldTxnId = 87,
    qbFldTaxTableVersion = 88,
    qbFldUserEdit = 89,
    qbFldCalculatedAmount = 90,
    qbFldIsAdjustment = 91,
    qbFldQuantityOnPendingBuild = 92,
    qbFldInvoiced = 93,
};

// These are error numbers, not table codes. With the top bit set they are failure HRESULTs and
// negative once signed: 0x800403F3 becomes -2147220493. The casts are required because the
// unsigned literals do not fit std::int32_t.
enum pwEnumErrors : std::int32_t {
    pErrorValidateFailed = static_cast<std::int32_t>(0x800403F3u),
    pErrorBadAccount = static_cast<std::int32_t>(0x800403F6u),
    pErrorNeedCustomer = static_cast<std::int32_t>(0x8004070Du),
    pErrorNeedVendor = static_cast<std::int32_t>(0x8004070Eu),
    pErrorAccountRequired = static_cast<std::int32_t>(0x8004070Cu),
};

// Translated by table 22 of the enumeration registry.
enum pwEnumWarning : std::int32_t {
    pwWarningItemHasExpenseAccount = 1,
    pwWarningJournalEntryDebitCreditError = 2,
};

// Translated by the done-status table, which is kept outside the registry.
enum qbEnumDoneStatus : std::int32_t {
    // Laid out like qbEnumPaidStatus: 1 takes everything, 2 the done or paid entries, 3 the rest.
    // A filter left at 0 is none of these and so is not the same as All.
    qbDoneStatusAll = 1,
    qbDoneStatusDoneOnly = 2,
    qbDoneStatusNotDoneOnly = 3,
};

// Translated by table 11 of the enumeration registry.
enum qbEnumOperator : std::int32_t {
    // The combined comparisons have codes of their own and are not built with |: qbLessThan |
    // qbEqual is 1 | 3 = 3, plain qbEqual, whereas less-than-or-equal is 2.
    qbLessThan = 1,
    qbLessThanOrEqual = 2,
    qbEqual = 3,
    qbGreaterThan = 4,
    qbGreaterThanOrEqual = 5,
};

// Translated by table 20 of the enumeration registry.
enum qbEnumMatchType : std::int32_t {
    // None of the three asks for equality, so an exact match has no code here.
    qbMatchStartsWith = 1,
    qbMatchContains = 2,
    qbMatchEndsWith = 3,
};

// Translated by table 21 of the enumeration registry.
enum qbEnumPaidStatus : std::int32_t {
    qbPaidStatusAll = 1,
    qbPaidStatusPaidOnly = 2,
    qbPaidStatusNotPaidOnly = 3,
};

// pwFldTxnId shares the pwFldTxn prefix but belongs to pwFields, where 5 is the transaction ID;
// here 5 is the service date.
enum pwEnumFldTxn : std::int32_t {
    pwFldTxnItem = 1,
    pwFldTxnQuantity = 2,
    pwFldTxnDescription = 3,
    pwFldTxnCost = 4,
    pwFldTxnServiceDate = 5,
    pwFldTxnClass = 6,
    pwFldTxnAmount = 7,
    pwFldTxnTax = 8,
    pwFldTxnMarkup = 9,
    pwFldTxnCustomer = 10,
};

// Translated by table 16 of the enumeration registry.
enum pwEnumTxnLineType : std::int32_t {
    pwTxnLineExpense = 1,
    pwTxnLineItem = 2,
    pwTxnLineItemGroup = 3,
    pwTxnLinePayment = 4,
};

// Translated by table 15 of the enumeration registry.
enum qbEnumTxnPaymentType : std::int32_t {
    // Numbered for payments alone: invoice, credit memo and journal entry are 1, 2 and 3 here but
    // 13, 9 and 15 in qbEnumTxnType.
    qbTxnPaymentInvoice = 1,
    qbTxnPaymentCreditMemo = 2,
    qbTxnPaymentJournalEntry = 3,
};

// Translated by table 1 of the enumeration registry.
enum pwEnumObjectState : std::int32_t {
    // OrderedList starts as New and turns Dirty only from another state: an append leaves a New
    // list at 1 but takes a Clean one from 2 to 3. Dirty therefore does not cover a new list that
    // has been edited, and a check for unsaved changes has to accept New as well.
    pwObjectStateNew = 1,
    pwObjectStateClean = 2,
    pwObjectStateDirty = 3,
};

// Translated by table 23 of the enumeration registry.
enum pwEnumTxnState : std::int32_t {
    // Independent of pwEnumObjectState: 3 is Deleted here and Dirty there, and once both are
    // stored as integers nothing keeps them apart.
    pwTxnStateActive = 1,
    pwTxnStateVoided = 2,
    pwTxnStateDeleted = 3,
};

// Translated by table 2 of the enumeration registry.
enum pwEnumListObjectType : std::int32_t {
    // A ListKind record carries one of these beside a pwEnumListType member, and the two numbers
    // are unrelated: payment methods are object type 15 in list 11, other names object type 21 in
    // list 17.
    pwObjectTypeAccount = 1,
    pwObjectTypeSalesTaxCode = 2,
    pwObjectTypeItemService = 3,
    pwObjectTypeItemInventory = 4,
    pwObjectTypeItemNonInventory = 5,
    pwObjectTypeItemOtherCharge = 6,
    pwObjectTypeItemSubtotal = 7,
    pwObjectTypeItemGroup = 8,
    pwObjectTypeItemDiscount = 9,
    pwObjectTypeItemPayment = 10,
    pwObjectTypeItemSalesTax = 11,
    pwObjectTypeItemSalesTaxGroup = 12,
    pwObjectTypeCustomer = 14,
    pwObjectTypeClass = 13,
    pwObjectTypePaymentMethod = 15,
    pwObjectTypeCustomerType = 16,
    pwObjectTypeJobType = 17,
    pwObjectTypeVendorType = 18,
    pwObjectTypeShipMethod = 19,
    pwObjectTypeVendor = 20,
    pwObjectTypeOtherName = 21,
    pwObjectTypeJournalEntry = 22,
    pwObjectTypeBill = 23,
    pwObjectTypeStandardTerms = 24,
    pwObjectTypeDateDrivenTerms = 25,
    pwObjectTypeEmployee = 26,
    pwObjectTypeCheck = 27,
    pwObjectTypeSalesRep = 28,
    pwObjectTypePurchaseOrder = 29,
    pwObjectTypeCustomerMessage = 30,
    pwObjectTypeToDo = 31,
    pwObjectTypeVendorCredit = 32,
    pwObjectTypeCreditCardCharge = 33,
    pwObjectTypeCreditCardCredit = 34,
    pwObjectTypeTimeTracking = 35,
    pwObjectTypeInvoice = 36,
    pwObjectTypePayrollItemWage = 37,
    pwObjectTypeSalesReceipt = 38,
    pwObjectTypeCreditMemo = 39,
    pwObjectTypeEstimate = 40,
    pwObjectTypeReceivePayment = 41,
    pwObjectTypeBillPayment = 42,
    pwObjectTypeUndepositedFund = 43,
    pwObjectTypeDeposit = 44,
    pwObjectTypeItem = 45,
    pwObjectTypeDataExtensionDefinition = 46,
    pwObjectTypeDataExtension = 47,
    pwObjectTypeStatementCharge = 48,
    pwObjectTypeItemAssembly = 49,
    pwObjectTypeInventoryAdjustment = 50,
    pwObjectTypeSalesTaxPaymentCheck = 51,
    pwObjectTypeSalesOrder = 52,
    pwObjectTypeCurrency = 53,
    pwObjectTypeTaxCode = 54,
    pwObjectTypeTemplate = 55,
    pwObjectTypeCompany = 56,
    pwObjectTypeEntity = 57,
    pwObjectTypeTerm = 58,
    pwObjectTypeItemReceipt = 59,
    pwObjectTypePayrollItemNonWage = 60,
    pwObjectTypeItemFixedAssset = 61,
    // Subscriptions count as object types too, at 62, 63 and 65 with price levels between them.
    // They have no counterpart in pwEnumTableName.
    pwObjectTypeUIExtensionSubscription = 62,
    pwObjectTypeUISubscription = 63,
    pwObjectTypePriceLevel = 64,
    pwObjectTypeDataEventSubscription = 65,
    pwObjectTypeArRefundCreditCard = 66,
    pwObjectTypeVehicle = 67,
    pwObjectTypeVehicleMileage = 68,
    pwObjectTypeBuildAssembly = 69,
};

// Translated by table 3 of the enumeration registry.
enum pwEnumListType : std::int32_t {
    // 12, 25 and 27 to 53 have no member. A loop from 1 to 26 therefore meets two codes without a
    // list and still misses tax codes and price levels.
    pwListAccounts = 1,
    pwListSalesTaxCodes = 2,
    pwListVendors = 3,
    pwListItems = 4,
    pwListCustomers = 5,
    pwListCustomerTypes = 6,
    pwListJobTypes = 7,
    pwListVendorTypes = 8,
    pwListShipMethods = 9,
    pwListClasses = 10,
    pwListPaymentMethods = 11,
    pwListEntity = 13,
    pwListJournalEntries = 14,
    pwListTerms = 15,
    pwListSalesRep = 16,
    pwListOtherNames = 17,
    pwListBills = 18,
    pwListEmployees = 19,
    pwListCustomerMessages = 20,
    pwListToDo = 21,
    pwListPayrollItemWages = 22,
    pwListTemplates = 23,
    pwListPayrollItemNonWage = 24,
    // 54, where the run would suggest 25. pwObjectTypeTaxCode is also 54, but the match does not
    // carry over to price levels, which are list 55 and object type 64.
    pwListTaxCodes = 54,
    pwListCurrencies = 26,
    pwListPriceLevels = 55,
};

enum pwEnumDatabaseMode : std::int32_t {
    pwDBOverwrite = 1,
    pwDBappend = 2,
    pwDBUpdate = 3,
    pwDBReSynch = 4,
};

// Translated by table 4 of the enumeration registry.
enum qbEnumJobStatus : std::int32_t {
    // None is 0, so a zero-initialised status reads as no job status. Zero is a proper code here,
    // as it is for the delivery methods below, and must not be handled as a missing value.
    qbJobStatusNone = 0,
    qbJobStatusPending = 1,
    qbJobStatusAwarded = 2,
    qbJobStatusInProgress = 3,
    qbJobStatusClosed = 4,
    qbJobStatusNotAwarded = 5,
};

// Translated by table 5 of the enumeration registry.
enum qbEnumDeliveryMethod : std::int32_t {
    qbDeliveryMethodNone = 0,
    qbDeliveryMethodPrint = 1,
    qbDeliveryMethodFax = 2,
    qbDeliveryMethodEmail = 3,
};

// Translated by table 6 of the enumeration registry.
enum qbEnumItemType : std::int32_t {
    // Up to 10 the matching pwEnumListObjectType value is two higher: a service is 1 here and 3
    // there, a sales tax group 10 and 12. After that the rule ends, with an assembly at 11 here
    // and 49 there.
    qbItemService = 1,
    qbItemInventory = 2,
    qbItemNonInventory = 3,
    qbItemOtherCharge = 4,
    qbItemSubtotal = 5,
    qbItemGroup = 6,
    qbItemDiscount = 7,
    qbItemPayment = 8,
    qbItemSalesTax = 9,
    qbItemSalesTaxGroup = 10,
    qbItemAssembly = 11,
    qbItemFixedAsset = 12,
    // 99 keeps clear of the real kinds, so new ones can follow 12 without reaching it. Test for it
    // by name, since the empty value is not 0 as it is for job status.
    qbItemEmpty = 99,
};

// For 1 and 2 the object type is the value plus 23, giving 24 for standard and 25 for date-driven
// terms. The sum must not be used for 0, where it gives 23, a bill.
enum qbEnumTermsType : std::int32_t {
    qbTerms = 0,
    qbStandardTerms = 1,
    qbDateDrivenTerms = 2,
};

// Translated by table 7 of the enumeration registry.
enum qbEnumAccountType : std::int32_t {
    // Payable, receivable and cost of goods sold have the same numbers, 1, 2 and 4, in
    // qbEnumSpecialAccountType, but the sets differ elsewhere: 3 is a bank here and the condensed
    // item adjustment account there.
    qbAccountsPayable = 1,
    qbAccountsReceivable = 2,
    qbBank = 3,
    qbCostOfGoodsSold = 4,
    qbCreditCard = 5,
    qbEquity = 6,
    qbExpense = 7,
    qbFixedAsset = 8,
    qbIncome = 9,
    qbLongTermLiability = 10,
    qbOtherAsset = 11,
    qbOtherCurrentAsset = 12,
    qbOtherCurrentLiability = 13,
    qbOtherExpense = 14,
    qbOtherIncome = 15,
    qbNonPosting = 16,
};

// Translated by table 44 of the enumeration registry.
enum qbEnumReportAccountFilters : std::int32_t {
    // Some filters name one kind of account and others a group, so they overlap: a bank account
    // fits both qbRptBank, 9, and qbRptBankAndUF, 11. The numbers are not those of
    // qbEnumAccountType, where a bank is 3.
    qbRptAccountsPayable = 1,
    qbRptAccountsReceivable = 2,
    qbRptAllowedFor1099 = 3,
    qbRptAPAndSalesTax = 4,
    qbRptAPOrCreditCard = 5,
    qbRptARAndAP = 6,
    qbRptAsset = 7,
    qbRptBalanceSheet = 8,
    qbRptBank = 9,
    qbRptBankAndARAndAPAndUF = 10,
    qbRptBankAndUF = 11,
    qbRptCostOfSales = 12,
    qbRptCreditCard = 13,
    qbRptCurrentAsset = 14,
    qbRptCurrentAssetAndExpense = 15,
    qbRptCurrentLiability = 16,
    qbRptEquity = 17,
    qbRptEquityAndIncomeAndExpense = 18,
    qbRptExpenseAndOtherExpense = 19,
    qbRptFixedAsset = 20,
    qbRptIncomeAndExpense = 21,
    qbRptIncomeAndOtherIncome = 22,
    qbRptLiability = 23,
    qbRptLiabilityAndEquity = 24,
    qbRptLongTermLiability = 25,
    qbRptNonPosting = 26,
    qbRptOrdinaryExpense = 27,
    qbRptOrdinaryIncome = 28,
    qbRptOrdinaryIncomeAndCOGS = 29,
    qbRptOrdinaryIncomeAndExpense = 30,
    qbRptOtherAsset = 31,
    qbRptOtherCurrentAsset = 32,
    qbRptOtherCurrentLiability = 33,
    qbRptOtherExpense = 34,
    qbRptOtherIncome = 35,
    qbRptOtherIncomeOrExpense = 36,
};

// Translated by table 18 of the enumeration registry.
enum qbEnumEmployeeType : std::int32_t {
    qbRegular = 1,
    qbOfficer = 2,
    qbStatutory = 3,
    qbOwner = 4,
};

// Translated by table 29 of the enumeration registry.
enum qbEnumLinkedTxnType : std::int32_t {
    // Cannot be mapped one to one to qbEnumTxnType: an invoice is 1 here and 13 there, and time
    // tracking, 19 here, has no member there at all.
    qbLinkedInvoice = 1,
    qbLinkedCharge = 2,
    qbLinkedCheck = 3,
    qbLinkedCreditMemo = 4,
    qbLinkedDeposit = 5,
    qbLinkedJournalEntry = 6,
    qbLinkedPayment = 7,
    qbLinkedEstimate = 8,
    qbLinkedBill = 9,
    qbLinkedBillPaymentCheck = 10,
    qbLinkedBillPaymentCreditCard = 11,
    qbLinkedCreditCardCharge = 12,
    qbLinkedCreditCardCredit = 13,
    qbLinkedInventoryAdjustment = 14,
    qbLinkedLiabilityAdjustment = 15,
    qbLinkedPurchaseOrder = 16,
    qbLinkedSalesReceipt = 17,
    qbLinkedSalesTaxPaymentCheck = 18,
    qbLinkedTimeTracking = 19,
    qbLinkedTransfer = 20,
    qbLinkedVendorCredit = 21,
    qbLinkedItemReceipt = 22,
    qbLinkedSalesOrder = 23,
};

// Translated by table 17 of the enumeration registry.
enum qbEnumGenderType : std::int32_t {
    // These names have no prefix and are plain global names, like the months and weekdays further
    // down, so an including file cannot declare a global variable called Male or May.
    Male = 1,
    Female = 2,
};

// Translated by table 19 of the enumeration registry.
enum qbEnumWageType : std::int32_t {
    qbWageTypeHourlyRegular = 1,
    qbWageTypeHourlySick = 2,
    qbWageTypeHourlyVacation = 3,
    qbWageTypeSalaryRegular = 4,
    qbWageTypeSalarySick = 5,
    qbWageTypeSalaryVacation = 6,
    qbWageTypeBonus = 7,
    qbWageTypeCommission = 8,
    // Overtime stands at 9, away from the other hourly types at 1 to 3, so a test for hourly pay
    // written as value <= 3 would miss it.
    qbWageTypeHourlyOverTime = 9,
};

// Translated by table 52 of the enumeration registry.
enum qbEnumNonWageType : std::int32_t {
    qbNonWageAddition = 1,
    qbNonWageDeduction = 2,
    qbNonWageCompanyContribution = 3,
    qbNonWageTax = 4,
    qbNonWageDirectDeposit = 5,
};

// Translated by table 34 of the enumeration registry.
enum qbEnumEntityType : std::int32_t {
    // Yet another numbering of familiar records: a vendor is 4 here, 20 as an object type and 3 as
    // a list.
    qbCustomer = 1,
    qbEmployee = 2,
    qbOtherName = 3,
    qbVendor = 4,
};

// Translated by table 8 of the enumeration registry.
enum qbEnumActiveStatus : std::int32_t {
    // The catch-all comes last, at 3, while the paid and done filters have theirs first, at 1.
    // Passing 1 by habit narrows the choice to active entries.
    qbStatusActive = 1,
    qbStatusInactive = 2,
    qbStatusAny = 3,
};

// Translated by table 9 of the enumeration registry.
enum qbEnumTaxForm : std::int32_t {
    qbTaxForm_1120 = 1,
    qbTaxForm_1120S = 2,
    qbTaxForm_1065 = 3,
    qbTaxForm_990 = 4,
    qbTaxForm_990PF = 5,
    qbTaxForm_990T = 6,
    qbTaxForm_1040 = 7,
    // Without the qbTaxForm_ prefix, so a search for that prefix finds seven of the eight members.
    // The value is 8, which keeps it apart from an unset 0.
    qbOther_None = 8,
};

// Translated by table 10 of the enumeration registry.
enum qbEnumMonth : std::int32_t {
    // Counted from 1, unlike tm_mon in the C library, which counts from 0: March is 3 here and 2
    // there, so add one when converting.
    January = 1,
    February = 2,
    March = 3,
    April = 4,
    May = 5,
    June = 6,
    July = 7,
    August = 8,
    September = 9,
    October = 10,
    November = 11,
    December = 12,
};

// Translated by table 14 of the enumeration registry.
enum qbEnumDateMacro : std::int32_t {
    // Not interchangeable with the report macros below: this week to date is 1 here and 4 there.
    // The quarters and years are named as fiscal here, while the report set does not say so.
    ThisWeekToDate = 1,
    ThisMonthToDate = 2,
    ThisFiscalQuarterToDate = 3,
    ThisFiscalYearToDate = 4,
    LastWeek = 5,
    LastMonth = 6,
    LastFiscalQuarter = 7,
    LastFiscalYear = 8,
};

// Translated by table 32 of the enumeration registry.
enum qbEnumReportDateMacro : std::int32_t {
    // All at 1 and Custom at 25 frame the named periods. Custom names no period of its own, so it
    // says nothing about dates by itself.
    DateMacroAll = 1,
    DateMacroToday = 2,
    DateMacroThisWeek = 3,
    DateMacroThisWeekToDate = 4,
    DateMacroThisMonth = 5,
    DateMacroThisMonthToDate = 6,
    DateMacroThisQuarter = 7,
    DateMacroThisQuarterToDate = 8,
    DateMacroThisYear = 9,
    DateMacroThisYearToDate = 10,
    DateMacroYesterday = 11,
    DateMacroLastWeek = 12,
    DateMacroLastWeekToDate = 13,
    DateMacroLastMonth = 14,
    DateMacroLastMonthToDate = 15,
    DateMacroLastQuarter = 16,
    DateMacroLastQuarterToDate = 17,
    DateMacroLastYear = 18,
    DateMacroLastYearToDate = 19,
    DateMacroNextWeek = 20,
    DateMacroNextFourWeeks = 21,
    DateMacroNextMonth = 22,
    DateMacroNextQuarter = 23,
    DateMacroNextYear = 24,
    DateMacroCustom = 25,
};

// A coarser code than qbEnumReports: 1 is the whole aging family here but the single report
// qbRpt1099Detail there.
enum qbEnumReportType : std::int32_t {
    ReportTypeAging = 1,
    ReportTypeBudget = 2,
    ReportTypeCustomSummary = 3,
    ReportTypeCustomDetail = 4,
    ReportTypeGeneralSummary = 5,
    ReportTypeGeneralDetail = 6,
    ReportTypeJob = 7,
    ReportTypeTime = 8,
    ReportTypePayrollDetail = 9,
    ReportTypePayrollSummary = 10,
};

// Holds the same values as qbEnumReportReturnRowCol further down, whose members start with qb and
// end in NonZero instead of NonZeroOnly. Only that one is tied to a registry table by its note.
enum qbEnumReportReturnRowsCols : std::int32_t {
    ReportReturnActiveOnly = 1,
    ReportReturnNonZeroOnly = 2,
    ReportReturnAll = 3,
};

// Translated by table 24 of the enumeration registry.
enum pwEnumCalculateChargesFrom : std::int32_t {
    // In this pair and the next, 1 is the due date and 2 the date of the document itself.
    qbDueDate = 1,
    qbInvoiceOrBilledDate = 2,
};

// Translated by table 25 of the enumeration registry.
enum pwEnumAgingReportBasis : std::int32_t {
    qbAgeFromDueDate = 1,
    qbAgeFromTxnDate = 2,
};

// Translated by table 26 of the enumeration registry.
enum pwEnumSummaryReportBasis : std::int32_t {
    qbAccrual = 1,
    qbCash = 2,
};

// Translated by table 27 of the enumeration registry.
enum pwEnumPaySalesTax : std::int32_t {
    qbPayMonthly = 1,
    qbPayQuarterly = 2,
    qbPayAnnually = 3,
};

// Translated by table 28 of the enumeration registry.
enum pwEnumDayOfWeek : std::int32_t {
    // Monday is 1 and Sunday 7. The C library's tm_wday agrees from Monday to Saturday but has
    // Sunday as 0, so only that value needs changing when converting.
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
    Sunday = 7,
};

// Translated by table 13 of the enumeration registry.
enum qbEnumFileOpenMode : std::int32_t {
    // Counted from 0, so zero is a real mode, single user, and not an unset value. A caller
    // without a preference has to give 2.
    qbOpenModeSingleUser = 0,
    qbOpenModeMultiUser = 1,
    qbOpenModeDontCare = 2,
};

// Translated by table 37 of the enumeration registry.
enum qbEnumReportCalendar : std::int32_t {
    qbReportCalendarFiscalYear = 1,
    qbReportCalendarCalendarYear = 2,
    qbReportCalendarTaxYear = 3,
};

// Translated by table 38 of the enumeration registry.
enum qbEnumReportReturnRowCol : std::int32_t {
    qbReportReturnActiveOnly = 1,
    qbReportReturnNonZero = 2,
    qbReportReturnAll = 3,
};

// Translated by table 48 of the enumeration registry.
enum qbEnumReportDetailLevelFilter : std::int32_t {
    // 2 and 3 are complements: one keeps only the summary level, the other leaves it out, and 1
    // keeps both.
    qbReportDetailAll = 1,
    qbReportDetailSummaryOnly = 2,
    qbReportDetailAllExceptSummary = 3,
};

// Translated by table 49 of the enumeration registry.
enum qbEnumReportPostingStatusFilter : std::int32_t {
    // Non-posting comes before posting, so a posting flag of 0 or 1 maps to 2 + flag.
    qbReportPostingStatusEither = 1,
    qbReportPostingStatusNonPosting = 2,
    qbReportPostingStatusPosting = 3,
};

// Translated by table 50 of the enumeration registry.
enum qbEnumCashFlowClassification : std::int32_t {
    // None, 1, and NotApplicable, 5, are separate codes, so a test for one does not find the
    // other.
    qbCashFlowNone = 1,
    qbCashFlowOperating = 2,
    qbCashFlowInvesting = 3,
    qbCashFlowFinancing = 4,
    qbCashFlowNotApplicable = 5,
};

// Total, 3, comes before SubTotal, 4, so the values do not give the order of rows in a report. The
// data member begins with qbrpt in lower case and has to be written that way.
enum qbEnumRptRowType : std::int32_t {
    qbRptRowTypeText = 1,
    qbrptRowTypeData = 2,
    qbRptRowTypeTotal = 3,
    qbRptRowTypeSubTotal = 4,
};
