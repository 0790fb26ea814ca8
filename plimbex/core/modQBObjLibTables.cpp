// The contents of the enumeration registry and of the report catalogue: every table with its
// entries in table order, and the 89 reports the library can request.
#include "plimbex/core/modQBObjLib.h"

#include "plimbex/core/PXEnum.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <iterator>
#include <string>
#include <string_view>

namespace modQBObjLib {

namespace {

// One row of an enumeration table, which tableOf turns into one PXEnum entry. The code is written
// out in each row and need not equal the row's place: the 13th row of kObjectType carries code 14
// and the 14th carries code 13. A table may therefore have gaps, start at 0 or stand out of
// numeric order, and a lookup by code and a walk by position can give different entries.
struct EntrySpec {
    // Sixteen bits wide. Brace initialisation rejects a constant that does not fit, so a code
    // above 32767 stops the build instead of wrapping to a negative number.
    std::int16_t code;
    const char* description;
    // An empty string means the row sets no tag of its own. Three rows in the EntrySpec tables
    // fill it: "BillPaymentCheck" for code 42 of kObjectType, "DataExtDef" for code 64 of
    // kDataBaseTableName and "SalesDesc" for code 3 of kFieldNames. In these rows the tag differs
    // from the description, so an edit to one has to consider the other.
    const char* xmlTag;
};

// Places one entry table in the registry. buildRegistry takes these rows in order, and a table's
// number in the registry comes from that order alone; position is there to be checked against it.
struct TableSpec {
    pwEnumerationType position;
    // The name the table is stored under beside its number. It is not derived from the enumerator,
    // so it has to be read from the row: pweDayOfWeek is stored as "FirstDayOfWeek",
    // pweLinkedTxnType as "TxnType" and pweTxnType as "Txn Types".
    const char* key;
    // Null for a table that has no rows of its own in kTables; count is then 0, so tableOf does
    // not read through the pointer.
    const EntrySpec* entries;
    // Taken with std::size, so a new row needs no second edit. The array and its size are named
    // separately in each kTables row and must refer to the same table, since the size of a longer
    // one would send tableOf past the end.
    std::size_t count;
};

// The codes start at 1, so a state of 0 matches no row.
constexpr EntrySpec kObjectState[] = {
    {1, "New", ""},
    {2, "Clean", ""},
    {3, "Dirty", ""},
};

constexpr EntrySpec kObjectType[] = {
    {1, "Account", ""},
    {2, "SalesTaxCode", ""},
    {3, "Item Service", ""},
    {4, "ItemInventory", ""},
    {5, "ItemNonInventory", ""},
    {6, "ItemOtherCharge", ""},
    {7, "ItemSubtotal", ""},
    {8, "ItemGroup", ""},
    {9, "ItemDiscount", ""},
    {10, "ItemPayment", ""},
    {11, "ItemSalesTax", ""},
    {12, "ItemSalesTaxGroup", ""},
    {14, "Customer", ""},
    {13, "Class", ""},
    {15, "PaymentMethod", ""},
    {16, "CustomerType", ""},
    {17, "JobType", ""},
    {18, "VendorType", ""},
    {19, "ShipMethod", ""},
    {20, "Vendor", ""},
    {21, "OtherName", ""},
    {22, "JournalEntry", ""},
    {23, "Bill", ""},
    {24, "StandardTerms", ""},
    {25, "DateDrivenTerms", ""},
    {26, "Employee", ""},
    {27, "Check", ""},
    {28, "SalesRep", ""},
    {29, "PurchaseOrder", ""},
    {30, "CustomerMsg", ""},
    {31, "ToDo", ""},
    {32, "VendorCredit", ""},
    {33, "CreditCardCharge", ""},
    {34, "CreditCardCredit", ""},
    {35, "TimeTracking", ""},
    {36, "Invoice", ""},
    {37, "PayrollItemWage", ""},
    {38, "SalesReceipt", ""},
    {39, "CreditMemo", ""},
    {40, "Estimate", ""},
    {41, "ReceivePayment", ""},
    {42, "BillPayment", "BillPaymentCheck"},
    {43, "ReceivePaymentToDeposit", ""},
    {44, "Deposit", ""},
    {45, "Item", ""},
    {46, "DataExtDef", ""},
    {47, "DataExt", ""},
    {48, "Charge", ""},
    {49, "ItemInventoryAssembly", ""},
    {50, "InventoryAdjustment", ""},
    {51, "SalesTaxPaymentCheck", ""},
    {52, "SalesOrder", ""},
    {53, "Currency", ""},
    {54, "TaxCodes", ""},
    {55, "Template", ""},
    {56, "Company", ""},
    {57, "Entity", ""},
    {58, "Term", ""},
    {59, "ItemReceipt", ""},
    {60, "PayrollItemNonWage", ""},
    {61, "ItemFixedAsset", ""},
    {62, "UIExtensionSubscription", ""},
    {63, "UIEventSubscription", ""},
    {64, "PriceLevel", ""},
    {65, "DataEventSubscription", ""},
    {66, "ARRefundCreditCard", ""},
    {67, "Vehicle", ""},
    {68, "VehicleMileage", ""},
    {69, "BuildAssembly", ""},
};

// CompanyList turns its ListType argument into a collection key through this table, so a list type
// needs a row here before its company list can be found. The 25 rows skip codes 12 and 25, and 54
// stands between 24 and 26. From Entity on, code and position differ: Entity has code 13 but is
// the 12th row, which is why the lookup there goes by code.
constexpr EntrySpec kListType[] = {
    {1, "Account", ""},
    {2, "Sales Tax Code", ""},
    {3, "Vendor", ""},
    {4, "Item", ""},
    {5, "Customer", ""},
    {6, "Customer Type", ""},
    {7, "Job Type", ""},
    {8, "Vendor Type", ""},
    {9, "Ship Method", ""},
    {10, "Class", ""},
    {11, "Payment Method", ""},
    {13, "Entity", ""},
    {14, "Journal Entry", ""},
    {15, "Terms", ""},
    {16, "Sales Rep", ""},
    {17, "Other Name", ""},
    {18, "Bill", ""},
    {19, "Employee", ""},
    {20, "Customer Message", ""},
    {21, "ToDo", ""},
    {22, "Payroll Item Wage", ""},
    {23, "Template", ""},
    {24, "Payroll Item Non Wage", ""},
    {54, "Tax Codes", ""},
    {26, "Currencies", ""},
};

// Starts at 0, with None as a real entry, so a row's position is one more than its code: Awarded
// has code 2 and is the third row.
constexpr EntrySpec kJobStatus[] = {
    {0, "None", ""},
    {1, "Pending", ""},
    {2, "Awarded", ""},
    {3, "In Progress", ""},
    {4, "Closed", ""},
    {5, "Not Awarded", ""},
};

// Code 0 has a row of its own with blank text, so a value of 0 finds an entry instead of missing
// the table.
constexpr EntrySpec kDeliveryMethod[] = {
    {0, "", ""},
    {1, "Print", ""},
    {2, "Fax", ""},
    {3, "Email", ""},
};

// For codes 1 to 10 the matching kObjectType code is two higher: Service is 1 here and 3 there,
// Sales Tax Group is 10 here and 12 there. The pattern stops after that, with Inventory Assembly
// 11 against 49 and Fixed Asset 12 against 61, so adding 2 is no general conversion.
constexpr EntrySpec kItemType[] = {
    {1, "Service", ""},
    {2, "Inventory", ""},
    {3, "Non Inventory", ""},
    {4, "Other Charge", ""},
    {5, "Subtotal", ""},
    {6, "Group", ""},
    {7, "Discount", ""},
    {8, "Payment", ""},
    {9, "Sales Tax Item", ""},
    {10, "Sales Tax Group", ""},
    {11, "Inventory Assembly", ""},
    {12, "Fixed Asset", ""},
};

// The names run alphabetically up to code 15, and Non Posting follows at 16. Sorting it into place
// would renumber Other Asset and the rows after it. The account filters for reports have their own
// numbers: Bank is 3 here and 9 in kReportAccountFilters.
constexpr EntrySpec kAccountType[] = {
    {1, "Accounts Payable", ""},
    {2, "Accounts Receivable", ""},
    {3, "Bank", ""},
    {4, "Cost Of Goods Sold", ""},
    {5, "Credit Card", ""},
    {6, "Equity", ""},
    {7, "Expense", ""},
    {8, "Fixed Asset", ""},
    {9, "Income", ""},
    {10, "Long Term Liability", ""},
    {11, "Other Asset", ""},
    {12, "Other Current Asset", ""},
    {13, "Other Current Liability", ""},
    {14, "Other Expense", ""},
    {15, "Other Income", ""},
    {16, "Non Posting", ""},
};

// All is the last code here, 3, but the first in kPaidStatus and kDoneStatus. No single code
// stands for the unfiltered choice across the tables.
constexpr EntrySpec kActiveStatus[] = {
    {1, "ActiveOnly", ""},
    {2, "InactiveOnly", ""},
    {3, "All", ""},
};

// Codes are calendar month numbers from 1. The C library's tm_mon counts from 0, so it needs one
// added before a lookup: tm_mon 11 becomes 12, December.
constexpr EntrySpec kMonth[] = {
    {1, "January", ""},
    {2, "February", ""},
    {3, "March", ""},
    {4, "April", ""},
    {5, "May", ""},
    {6, "June", ""},
    {7, "July", ""},
    {8, "August", ""},
    {9, "September", ""},
    {10, "October", ""},
    {11, "November", ""},
    {12, "December", ""},
};

// The strict and inclusive forms have separate codes, so "at most" is 2 and "less than" is 1.
// There is no row for "not equal".
constexpr EntrySpec kOperator[] = {
    {1, "LessThan", ""},
    {2, "LessThanEqual", ""},
    {3, "Equal", ""},
    {4, "GreaterThan", ""},
    {5, "GreaterThanEqual", ""},
};

// A shorter list than kReportDateMacro, with its own numbers: This Week To Date is 1 here and 4
// there, Last Month is 6 here and 14 there. Quarters and years are called fiscal in this table but
// not in the report one, so the two cannot be matched by text either.
constexpr EntrySpec kDateMacro[] = {
    {1, "This Week To Date", ""},
    {2, "This Month To Date", ""},
    {3, "This Fiscal Quarter To Date", ""},
    {4, "This Fiscal Year To Date", ""},
    {5, "Last Week", ""},
    {6, "Last Month", ""},
    {7, "Last Fiscal Quarter", ""},
    {8, "Last Fiscal Year", ""},
};

// The same three transactions have other codes elsewhere: JournalEntry is 3 here, 6 in
// kLinkedTxnType and 15 in kTxnType, where it is also written with a space.
constexpr EntrySpec kTxnPaymentType[] = {
    {1, "Invoice", ""},
    {2, "CreditMemo", ""},
    {3, "JournalEntry", ""},
};

// Item and ItemGroup are separate rows, so a test for code 2 does not take in group lines, which
// carry code 3.
constexpr EntrySpec kTxnLineType[] = {
    {1, "Expense", ""},
    {2, "Item", ""},
    {3, "ItemGroup", ""},
    {4, "Payment", ""},
};

constexpr EntrySpec kGenderType[] = {
    {1, "Male", ""},
    {2, "Female", ""},
};

constexpr EntrySpec kEmployeeType[] = {
    {1, "Regular", ""},
    {2, "Officer", ""},
    {3, "Statutory", ""},
    {4, "Owner", ""},
};

// Hourly Overtime has code 9, behind Bonus and Commission. The hourly wages are therefore 1, 2, 3
// and 9, and a range test of 1 to 3 would leave overtime out.
constexpr EntrySpec kWageType[] = {
    {1, "Hourly Regular", ""},
    {2, "Hourly Sick", ""},
    {3, "Hourly Vacation", ""},
    {4, "Salary Regular", ""},
    {5, "Salary Sick", ""},
    {6, "Salary Vacation", ""},
    {7, "Bonus", ""},
    {8, "Commission", ""},
    {9, "Hourly Overtime", ""},
};

// The descriptions carry spaces, while qbXML writes these values as StartsWith, Contains and
// EndsWith. For codes 1 and 3 the text held here is therefore not the request value as it stands.
constexpr EntrySpec kMatchType[] = {
    {1, "Starts With", ""},
    {2, "Contains", ""},
    {3, "Ends With", ""},
};

constexpr EntrySpec kPaidStatus[] = {
    {1, "All", ""},
    {2, "Paid Only", ""},
    {3, "Not Paid Only", ""},
};

// The descriptions are whole messages instead of names. Code that has to tell one warning from
// another should compare the number, because rewording a message changes the text but leaves the
// code alone.
constexpr EntrySpec kWarnings[] = {
    {1, "This item is associated with an expense account", ""},
    {2, "This JournalEntryLine is out of order. All DebitLines must come first, followed by all CreditLines.", ""},
};

constexpr EntrySpec kTxnState[] = {
    {1, "Active", ""},
    {2, "Voided", ""},
    {3, "Deleted", ""},
};

constexpr EntrySpec kCalculateChargesFrom[] = {
    {1, "DueDate", ""},
    {2, "InvoiceOrBilledDate", ""},
};

constexpr EntrySpec kAgingReportBasis[] = {
    {1, "AgeFromDueDate", ""},
    {2, "AgeFromTransactionDate", ""},
};

constexpr EntrySpec kSummaryReportBasis[] = {
    {1, "Accrual", ""},
    {2, "Cash", ""},
};

// Not interchangeable with kPayrollPayFrequency, though both name periods: Monthly is 1 here and 5
// there, Quarterly is 2 here and 6 there, and the yearly choice is called Annually here and Yearly
// there.
constexpr EntrySpec kPaySalesTax[] = {
    {1, "Monthly", ""},
    {2, "Quarterly", ""},
    {3, "Annually", ""},
};

// The week runs from Monday, 1, to Sunday, 7. The C library's tm_wday has Sunday as 0 and Saturday
// as 6, so Monday to Saturday agree with these codes and Sunday has to be turned from 0 into 7.
constexpr EntrySpec kDayOfWeek[] = {
    {1, "Monday", ""},
    {2, "Tuesday", ""},
    {3, "Wednesday", ""},
    {4, "Thursday", ""},
    {5, "Friday", ""},
    {6, "Saturday", ""},
    {7, "Sunday", ""},
};

// Names transactions without spaces and has no All row, unlike kTxnType, which numbers nearly the
// same kinds differently: Invoice is 1 here and 13 there. TimeTracking, code 19, has no
// counterpart in kTxnType. The registry keys of the two tables are also close, "TxnType" for this
// one and "Txn Types" for the other, so a slip in the key fetches the wrong numbering.
constexpr EntrySpec kLinkedTxnType[] = {
    {1, "Invoice", ""},
    {2, "Charge", ""},
    {3, "Check", ""},
    {4, "CreditMemo", ""},
    {5, "Deposit", ""},
    {6, "JournalEntry", ""},
    {7, "ReceivePayment", ""},
    {8, "Estimate", ""},
    {9, "Bill", ""},
    {10, "BillPaymentCheck", ""},
    {11, "BillPaymentCreditCard", ""},
    {12, "CreditCardCharge", ""},
    {13, "CreditCardCredit", ""},
    {14, "InventoryAdjustment", ""},
    {15, "LiabilityAdjustment", ""},
    {16, "PurchaseOrder", ""},
    {17, "SalesReceipt", ""},
    {18, "SalesTaxPaymentCheck", ""},
    {19, "TimeTracking", ""},
    {20, "Transfer", ""},
    {21, "VendorCredit", ""},
    {22, "ItemReceipt", ""},
    {23, "SalesOrder", ""},
};

// Codes run from 1 to 93 without a gap, so code and position agree. Putting a new field in the
// middle would break that or shift the codes behind it; adding it as 94 keeps both. Similar names
// are separate fields: Label1 is 23 and Label is 74.
constexpr EntrySpec kReportField[] = {
    {1, "Account", ""},
    {2, "Addr1", ""},
    {3, "Addr2", ""},
    {4, "Addr3", ""},
    {5, "Addr4", ""},
    {6, "Addr5", ""},
    {7, "Aging", ""},
    {8, "Amount", ""},
    {9, "Billed Date", ""},
    {10, "Billing Status", ""},
    {11, "Blank", ""},
    {12, "Class", ""},
    {13, "Clear", ""},
    {14, "Credit", ""},
    {15, "Custom Field", ""},
    {16, "Date", ""},
    {17, "Debit", ""},
    {18, "Due Date", ""},
    {19, "FOB", ""},
    {20, "Income Subject To Tax", ""},
    {21, "Item", ""},
    {22, "Item Desc", ""},
    {23, "Label1", ""},
    {24, "Memo", ""},
    {25, "Modified Time", ""},
    {26, "Last Modified By", ""},
    {27, "Name", ""},
    {28, "Open Balance", ""},
    {29, "Original Amount", ""},
    {30, "Paid Amount", ""},
    {31, "Paid Status", ""},
    {32, "Payroll Item", ""},
    {33, "Payment Method", ""},
    {34, "Percent", ""},
    {35, "Percent Change", ""},
    {36, "Print Status", ""},
    {37, "Quantity", ""},
    {38, "Receive Date", ""},
    {39, "Ref Doc", ""},
    {40, "Ref Number", ""},
    {41, "Running Balance", ""},
    {42, "Sales Rep", ""},
    {43, "Delivery Date", ""},
    {44, "Ship Method", ""},
    {45, "Ship To Addr1", ""},
    {46, "Ship To Addr2", ""},
    {47, "Ship To Addr3", ""},
    {48, "Ship To Addr4", ""},
    {49, "Ship To Addr5", ""},
    {50, "Source Name", ""},
    {51, "Split Account", ""},
    {52, "SSN Or Tax ID", ""},
    {53, "Terms", ""},
    {54, "Thru Date", ""},
    {55, "Total", ""},
    {56, "Fld Txn Line", ""},
    {57, "Txn Number", ""},
    {58, "Txn Type", ""},
    {59, "Unit Price", ""},
    {60, "Wage Base", ""},
    {61, "Wage Base Tips", ""},
    {62, "Cleared Status", ""},
    {63, "Estimate Active", ""},
    {64, "Cost Price", ""},
    {65, "Quantity On Hand", ""},
    {66, "Average Cost", ""},
    {67, "Value On Hand", ""},
    {68, "Progress Amount", ""},
    {69, "Progress Percent", ""},
    {70, "PO Number", ""},
    {71, "Received Quantity", ""},
    {72, "ItemVendor", ""},
    {73, "ReorderPoint", ""},
    {74, "Label", ""},
    {75, "Quantity On Sales Order", ""},
    {76, "Quantity Available", ""},
    {77, "Quantity On Order", ""},
    {78, "Suggested Reorder", ""},
    {79, "Earliest Receipt Date", ""},
    {80, "Sales Per Week", ""},
    {81, "Amount Difference", ""},
    {82, "Duration", ""},
    {83, "Percent Of Total Value", ""},
    {84, "Retail Value On Hand", ""},
    {85, "Percent Of Total Retail", ""},
    {86, "Physical Count", ""},
    {87, "Txn ID", ""},
    {88, "Tax Table Version", ""},
    {89, "User Edit", ""},
    {90, "Calculated Amount", ""},
    {91, "Is Adjustment", ""},
    {92, "Quantity On Pending Build", ""},
    {93, "Invoiced", ""},
};

// Each This or Last period is followed by its To Date form, so the partner of This Month, 5, is
// This Month To Date, 6, and that of Last Year, 18, is 19. The Next periods have no such partner:
// the code after Next Week, 20, is Next Four Weeks, 21.
constexpr EntrySpec kReportDateMacro[] = {
    {1, "All", ""},
    {2, "Today", ""},
    {3, "This Week", ""},
    {4, "This Week To Date", ""},
    {5, "This Month", ""},
    {6, "This Month To Date", ""},
    {7, "This Quarter", ""},
    {8, "This Quarter To Date", ""},
    {9, "This Year", ""},
    {10, "This Year To Date", ""},
    {11, "Yesterday", ""},
    {12, "Last Week", ""},
    {13, "Last Week To Date", ""},
    {14, "Last Month", ""},
    {15, "Last Month To Date", ""},
    {16, "Last Quarter", ""},
    {17, "Last Quarter To Date", ""},
    {18, "Last Year", ""},
    {19, "Last Year To Date", ""},
    {20, "Next Week", ""},
    {21, "Next Four Weeks", ""},
    {22, "Next Month", ""},
    {23, "Next Quarter", ""},
    {24, "Next Year", ""},
    {25, "Custom", ""},
};

// All takes code 1 and pushes the 22 transaction kinds to 2 through 23, in alphabetical order.
// Code that walks the table for real kinds has to pass over the first row.
constexpr EntrySpec kTxnType[] = {
    {1, "All", ""},
    {2, "Bill", ""},
    {3, "Bill Payment Check", ""},
    {4, "Bill Payment Credit Card", ""},
    {5, "Charge", ""},
    {6, "Check", ""},
    {7, "Credit Card Charge", ""},
    {8, "Credit Card Credit", ""},
    {9, "Credit Memo", ""},
    {10, "Deposit", ""},
    {11, "Estimate", ""},
    {12, "Inventory Adjustment", ""},
    {13, "Invoice", ""},
    {14, "Item Receipt", ""},
    {15, "Journal Entry", ""},
    {16, "Liability Adjustment", ""},
    {17, "Purchase Order", ""},
    {18, "Receive Payment", ""},
    {19, "Sales Order", ""},
    {20, "Sales Receipt", ""},
    {21, "Sales Tax Payment Check", ""},
    {22, "Transfer", ""},
    {23, "Vendor Credit", ""},
};

// These are not list types, though the names also appear in kListType. Vendor is 4 here, but 4 in
// kListType is Item, so passing an entity code to CompanyList would select another list without an
// error from the table lookup.
constexpr EntrySpec kEntityType[] = {
    {1, "Customer", ""},
    {2, "Employee", ""},
    {3, "Other Name", ""},
    {4, "Vendor", ""},
};

constexpr EntrySpec kBillableStatus[] = {
    {1, "Billable", ""},
    {2, "NotBillable", ""},
    {3, "HasBeenBilled", ""},
};

// A report's group is stored in its descriptor as a qbEnumReportGroups value and is not looked up
// here, so editing a row changes the heading text but moves no report. Lists has a row although no
// entry of kReports is filed under it.
constexpr EntrySpec kReportGroup[] = {
    {1, "Company & Financial", ""},
    {2, "Customers & Recievables", ""},
    {3, "Sales", ""},
    {4, "Jobs & Time", ""},
    {5, "Vendors & Payables", ""},
    {6, "Purchases", ""},
    {7, "Inventory", ""},
    {8, "Employees & Payroll", ""},
    {9, "Banking", ""},
    {10, "Accountant & Taxes", ""},
    {11, "Budgets & Forecasts", ""},
    {12, "Lists", ""},
    {13, "Custom", ""},
};

constexpr EntrySpec kReportCalendar[] = {
    {1, "Fiscal Year", ""},
    {2, "Calendar Year", ""},
    {3, "Tax Year", ""},
};

// Close to kActiveStatus but not the same: Active Only is written with a space here and without
// one there, and code 2 means Non Zero here and InactiveOnly there.
constexpr EntrySpec kReportRowColReturn[] = {
    {1, "Active Only", ""},
    {2, "Non Zero", ""},
    {3, "All", ""},
};

// Time periods and subjects such as Customer or Vendor share one alphabetical list. The codes
// therefore say nothing about the length of a period: Two Week is 24, Week is 27 and Four Week is
// 8. Code that needs the periods alone has to name them.
constexpr EntrySpec kReportColSortFields[] = {
    {1, "Account", ""},
    {2, "Balance Sheet", ""},
    {3, "Class", ""},
    {4, "Customer", ""},
    {5, "Customer Type", ""},
    {6, "Day", ""},
    {7, "Employee", ""},
    {8, "Four Week", ""},
    {9, "Half Month", ""},
    {10, "Income Statement", ""},
    {11, "Item Detail", ""},
    {12, "Item Type", ""},
    {13, "Month", ""},
    {14, "Payee", ""},
    {15, "Payment Method", ""},
    {16, "Payroll Item Detail", ""},
    {17, "Payroll Ytd Detail", ""},
    {18, "Quarter", ""},
    {19, "Sales Rep", ""},
    {20, "Sales Tax Code", ""},
    {21, "Ship Method", ""},
    {22, "Terms", ""},
    {23, "Total Only", ""},
    {24, "Two Week", ""},
    {25, "Vendor", ""},
    {26, "Vendor Type", ""},
    {27, "Week", ""},
    {28, "Year", ""},
};

// The descriptions are the type names as qbXML spells them, in capitals and without spaces, so
// tidying the text would take it away from the protocol's spelling.
constexpr EntrySpec kDataExtDataTypes[] = {
    {1, "INTTYPE", ""},
    {2, "AMTTYPE", ""},
    {3, "PRICETYPE", ""},
    {4, "QUANTYPE", ""},
    {5, "PERCENTTYPE", ""},
    {6, "DATETIMETYPE", ""},
    {7, "STR255TYPE", ""},
    {8, "STR1024TYPE", ""},
};

constexpr EntrySpec kClearedStatus[] = {
    {1, "Cleared", ""},
    {2, "NotCleared", ""},
    {3, "Pending", ""},
};

constexpr EntrySpec kPayrollAccrualPeriod[] = {
    {1, "Beginning Of Year", ""},
    {2, "Every Paycheck", ""},
    {3, "Every Hour On Paycheck", ""},
};

// Ordered from the shortest period to the longest, so a larger code means less frequent pay. A new
// frequency placed at the end would break that order unless it is longer than a year.
constexpr EntrySpec kPayrollPayFrequency[] = {
    {1, "Daily", ""},
    {2, "Weekly", ""},
    {3, "Biweekly", ""},
    {4, "Semimonthly", ""},
    {5, "Monthly", ""},
    {6, "Quarterly", ""},
    {7, "Yearly", ""},
};

// Mixes single account types with combinations, so one type can turn up in several rows: Bank is
// named in 9, 10 and 11. A filter code is therefore not an account type code, and translating 9
// through kAccountType would give Income instead of Bank.
constexpr EntrySpec kReportAccountFilters[] = {
    {1, "Accounts Payable", ""},
    {2, "Accounts Receivable", ""},
    {3, "Allowed For 1099", ""},
    {4, "AP And Sales Tax", ""},
    {5, "AP Or Credit Card", ""},
    {6, "AR And AP", ""},
    {7, "Asset", ""},
    {8, "Balance Sheet", ""},
    {9, "Bank", ""},
    {10, "Bank And AR And AP And UF", ""},
    {11, "Bank And UF", ""},
    {12, "Cost Of Sales", ""},
    {13, "Credit Card", ""},
    {14, "Current Asset", ""},
    {15, "Current Asset And Expense", ""},
    {16, "Current Liability", ""},
    {17, "Equity", ""},
    {18, "Equity And Income And Expense", ""},
    {19, "Expense And Other Expense", ""},
    {20, "Fixed Asset", ""},
    {21, "Income And Expense", ""},
    {22, "Income And Other Income", ""},
    {23, "Liability", ""},
    {24, "Liability And Equity", ""},
    {25, "Long Term Liability", ""},
    {26, "Non Posting", ""},
    {27, "Ordinary Expense", ""},
    {28, "Ordinary Income", ""},
    {29, "Ordinary Income And COGS", ""},
    {30, "Ordinary Income And Expense", ""},
    {31, "Other Asset", ""},
    {32, "Other Current Asset", ""},
    {33, "Other Current Liability", ""},
    {34, "Other Expense", ""},
    {35, "Other Income", ""},
    {36, "Other Income Or Expense", ""},
};

constexpr EntrySpec kReportBudgetCriterion[] = {
    {1, "Accounts", ""},
    {2, "AccountsAndClasses", ""},
    {3, "AccountsAndCustomers", ""},
};

// Differs from kReportBudgetSumRowsByEnum in code 1 alone, which is Date for columns and Account
// for rows. Using the wrong one of the two tables goes unnoticed for codes 2 and 3.
constexpr EntrySpec kReportBudgetSumColsByEnum[] = {
    {1, "Date", ""},
    {2, "Class", ""},
    {3, "Customer", ""},
};

constexpr EntrySpec kReportBudgetSumRowsByEnum[] = {
    {1, "Account", ""},
    {2, "Class", ""},
    {3, "Customer", ""},
};

constexpr EntrySpec kReportDetailLevelFilterEnum[] = {
    {1, "All", ""},
    {2, "SummaryOnly", ""},
    {3, "AllExceptSummary", ""},
};

// Either is the choice that does not restrict by posting, and it comes first, so 2 and 3 are the
// two real filters.
constexpr EntrySpec kReportPostingStatusFilter[] = {
    {1, "Either", ""},
    {2, "NonPosting", ""},
    {3, "Posting", ""},
};

// None, 1, and Not Applicable, 5, are two separate answers. A check for code 1 alone does not
// catch accounts marked with 5.
constexpr EntrySpec kCashFlowClassification[] = {
    {1, "None", ""},
    {2, "Operating", ""},
    {3, "Investing", ""},
    {4, "Financing", ""},
    {5, "Not Applicable", ""},
};

// Codes 1, 2 and 4 name the same things as in kAccountType, which can hide a mix-up of the two
// tables. Code 3 shows the difference: it is CondenseItemAdjustmentExpenses here and Bank there.
constexpr EntrySpec kSpecialAcountType[] = {
    {1, "AccountsPayable", ""},
    {2, "AccountsReceivable", ""},
    {3, "CondenseItemAdjustmentExpenses", ""},
    {4, "CostOfGoodsSold", ""},
    {5, "DirectDepositLiabilities", ""},
    {6, "Estimates", ""},
    {7, "InventoryAssets", ""},
    {8, "OpeningBalanceEquity", ""},
    {9, "PayrollExpenses", ""},
    {10, "PayrollLiabilities", ""},
    {11, "PurchaseOrders", ""},
    {12, "RetainedEarnings", ""},
    {13, "SalesOrders", ""},
    {14, "SalesTaxPayable", ""},
    {15, "UncategorizedExpenses", ""},
    {16, "UncategorizedIncome", ""},
    {17, "UndepositedFunds", ""},
};

constexpr EntrySpec kPayrollItemNonWage[] = {
    {1, "Addition", ""},
    {2, "Deduction", ""},
    {3, "Contribution", ""},
    {4, "Tax", ""},
    {5, "Direct Deposit", ""},
};

// Follows kObjectType up to code 42, including the 14, 13 order, with small changes of text such
// as CustomerMessage for CustomerMsg at 30. After that the numbers part: Deposit is 43 here and 44
// there, Charge is 47 here and 48 there. Codes 51 and 52 agree again, so a few matching values do
// not show that the right table is in use.
constexpr EntrySpec kDataBaseTableName[] = {
    {1, "Account", ""},
    {2, "SalesTaxCode", ""},
    {3, "ItemService", ""},
    {4, "ItemInventory", ""},
    {5, "ItemNonInventory", ""},
    {6, "ItemOtherCharge", ""},
    {7, "ItemSubtotal", ""},
    {8, "ItemGroup", ""},
    {9, "ItemDiscount", ""},
    {10, "ItemPayment", ""},
    {11, "ItemSalesTax", ""},
    {12, "ItemSalesTaxGroup", ""},
    {14, "Customer", ""},
    {13, "Class", ""},
    {15, "PaymentMethod", ""},
    {16, "CustomerType", ""},
    {17, "JobType", ""},
    {18, "VendorType", ""},
    {19, "ShipMethod", ""},
    {20, "Vendor", ""},
    {21, "OtherName", ""},
    {22, "JournalEntry", ""},
    {23, "Bill", ""},
    {24, "StandardTerms", ""},
    {25, "DateDrivenTerms", ""},
    {26, "Employee", ""},
    {27, "Check", ""},
    {28, "SalesRep", ""},
    {29, "PurchaseOrder", ""},
    {30, "CustomerMessage", ""},
    {31, "ToDo", ""},
    {32, "VendorCredit", ""},
    {33, "CreditCardCharge", ""},
    {34, "CreditCardCredit", ""},
    {35, "TimeTracking", ""},
    {36, "Invoice", ""},
    {37, "PayrollItemWage", ""},
    {38, "SalesReceipt", ""},
    {39, "CreditMemo", ""},
    {40, "Estimate", ""},
    {41, "ReceivePayment", ""},
    {42, "BillPayment", ""},
    {43, "Deposit", ""},
    {44, "Item", ""},
    {45, "Entity", ""},
    {46, "Terms", ""},
    {47, "Charge", ""},
    {48, "ItemAssembly", ""},
    {49, "InventoryAdjustment", ""},
    {50, "ReceivePaymentToDeposit", ""},
    {51, "SalesTaxPaymentCheck", ""},
    {52, "SalesOrder", ""},
    {53, "PayrollItemNonWage", ""},
    {54, "ItemFixedAsset", ""},
    {55, "ItemReceipt", ""},
    {56, "Template", ""},
    {57, "PriceLevel", ""},
    {58, "BillPaymentCheck", ""},
    {59, "BillPaymentCreditCard", ""},
    {60, "ARRefundCreditCard", ""},
    {61, "BuildAssembly", ""},
    {62, "Vehicle", ""},
    {63, "VehicleMileage", ""},
    {64, "CustomFieldDefinitions", "DataExtDef"},
};

constexpr EntrySpec kMenuConditions[] = {
    {1, "MultiUserMode", ""},
    {2, "HasCustomers", ""},
    {3, "HasVendors", ""},
    {4, "InventoryEnabled", ""},
    {5, "ClassesEnabled", ""},
    {6, "PayrollEnabled", ""},
    {7, "TimeTrackingEnabled", ""},
    {8, "PriceLevelsEnabled", ""},
    {9, "AssemblyItemsEnabled", ""},
    {10, "SalesOrdersEnabled", ""},
    {11, "EstimatesEnabled", ""},
    {12, "SalesTaxEnabled", ""},
    {13, "IsAccountantCopy", ""},
    {14, "AccountantCopyExists", ""},
};

constexpr EntrySpec kMenuNames[] = {
    {1, "File", ""},
    {2, "Company", ""},
    {3, "Customers", ""},
    {4, "Vendors", ""},
    {5, "Employees", ""},
    {6, "Banking", ""},
};

// Codes come in three blocks, from 1, from 100 and from 200, with gaps such as 101 and 112 in the
// second. The 34 rows are packed without those gaps, so Company Name, code 100, is the 15th row
// and On Hand, code 200, is the 31st. Use the code for lookups and the position only for walking
// the table.
constexpr EntrySpec kFieldNames[] = {
    {1, "Full Name", ""},
    {2, "List ID", ""},
    {3, "Sales Description", "SalesDesc"},
    {4, "Item Type", ""},
    {5, "Txn ID", ""},
    {6, "Is Active", ""},
    {7, "Custom Field 1", ""},
    {8, "Custom Field 2", ""},
    {9, "Custom Field 3", ""},
    {10, "Custom Field 4", ""},
    {11, "Custom Field 5", ""},
    {12, "Custom Field 6", ""},
    {13, "Custom Field 7", ""},
    {14, "Name", ""},
    {100, "Company Name", ""},
    {102, "Salutation", ""},
    {103, "First Name", ""},
    {104, "Last Name", ""},
    {105, "Phone", ""},
    {106, "Alt Phone", ""},
    {107, "Fax", ""},
    {108, "Email", ""},
    {109, "Contact", ""},
    {110, "Alt Contact", ""},
    {111, "Customer Type", ""},
    {113, "Sales Rep", ""},
    {114, "Balance", ""},
    {115, "Total Balance", ""},
    {118, "Resale Number", ""},
    {119, "Account Number", ""},
    {200, "On Hand", ""},
    {201, "On Sales Order", ""},
    {202, "On Order", ""},
    {203, "Price", ""},
};

// Has no row in kTables and so no number or key in the registry. buildRegistry makes its table
// separately, and DoneStatusTable is the way to reach it.
constexpr EntrySpec kDoneStatus[] = {
    {1, "All", ""},
    {2, "DoneOnly", ""},
    {3, "NotDoneOnly", ""},
};

// Positions 9, 12 and 13 stay empty; position 30 is filled by the report catalogue.
constexpr TableSpec kTables[] = {
    {pweObjectState, "ObjectState", kObjectState, std::size(kObjectState)},
    {pweObjectType, "ObjectType", kObjectType, std::size(kObjectType)},
    {pweListType, "ListType", kListType, std::size(kListType)},
    {pweJobStatus, "JobStatus", kJobStatus, std::size(kJobStatus)},
    {pweDeliveryMethod, "DeliveryMethod", kDeliveryMethod, std::size(kDeliveryMethod)},
    {pweItemType, "ItemType", kItemType, std::size(kItemType)},
    {pweAccountType, "AccountType", kAccountType, std::size(kAccountType)},
    {pweActiveStatus, "ActiveStatus", kActiveStatus, std::size(kActiveStatus)},
    {pweTaxForm, "TaxForm", nullptr, 0},
    {pweMonth, "Month", kMonth, std::size(kMonth)},
    {pweOperator, "Operator", kOperator, std::size(kOperator)},
    {pweField, "Field", nullptr, 0},
    {pweFileOpenMode, "FileOpenMode", nullptr, 0},
    {pweDateMacro, "DateMacro", kDateMacro, std::size(kDateMacro)},
    {pweTxnPaymentType, "TxnPaymentType", kTxnPaymentType, std::size(kTxnPaymentType)},
    {pweTxnLineType, "TxnLineType", kTxnLineType, std::size(kTxnLineType)},
    {pweGenderType, "GenderType", kGenderType, std::size(kGenderType)},
    {pweEmployeeType, "EmployeeType", kEmployeeType, std::size(kEmployeeType)},
    {pweWageType, "WageType", kWageType, std::size(kWageType)},
    {pweMatchType, "MatchType", kMatchType, std::size(kMatchType)},
    {pwePaidStatus, "PaidStatus", kPaidStatus, std::size(kPaidStatus)},
    {pweWarnings, "Warnings", kWarnings, std::size(kWarnings)},
    {pweTxnState, "TxnState", kTxnState, std::size(kTxnState)},
    {pweCalculateChargesFrom, "CalculateChargesFrom", kCalculateChargesFrom, std::size(kCalculateChargesFrom)},
    {pweAgingReportBasis, "AgingReportBasis", kAgingReportBasis, std::size(kAgingReportBasis)},
    {pweSummaryReportBasis, "SummaryReportBasis", kSummaryReportBasis, std::size(kSummaryReportBasis)},
    {pwePaySalesTax, "PaySalesTax", kPaySalesTax, std::size(kPaySalesTax)},
    {pweDayOfWeek, "FirstDayOfWeek", kDayOfWeek, std::size(kDayOfWeek)},
    {pweLinkedTxnType, "TxnType", kLinkedTxnType, std::size(kLinkedTxnType)},
    {pweReport, "ReportTypes", nullptr, 0},
    {pweReportField, "ReportFields", kReportField, std::size(kReportField)},
    {pweReportDateMacro, "Report Date Macros", kReportDateMacro, std::size(kReportDateMacro)},
    {pweTxnType, "Txn Types", kTxnType, std::size(kTxnType)},
    {pweEntityType, "Entity Types", kEntityType, std::size(kEntityType)},
    {pweBillableStatus, "Billable Status", kBillableStatus, std::size(kBillableStatus)},
    {pweReportGroup, "Report Groups", kReportGroup, std::size(kReportGroup)},
    {pweReportCalendar, "Report Calendar", kReportCalendar, std::size(kReportCalendar)},
    {pweReportRowColReturn, "Report Row/Col Returns", kReportRowColReturn, std::size(kReportRowColReturn)},
    {pweReportColSortFields, "Report Column Sort Fields", kReportColSortFields, std::size(kReportColSortFields)},
    {pweDataExtDataTypes, "Data Extensions Data Types", kDataExtDataTypes, std::size(kDataExtDataTypes)},
    {pweClearedStatus, "Cleared Status", kClearedStatus, std::size(kClearedStatus)},
    {pwePayrollAccrualPeriod, "Payroll Accrual Period", kPayrollAccrualPeriod, std::size(kPayrollAccrualPeriod)},
    {pwePayrollPayFrequency, "Pay Periods", kPayrollPayFrequency, std::size(kPayrollPayFrequency)},
    {pweReportAccountFilters, "Report Account Filters", kReportAccountFilters, std::size(kReportAccountFilters)},
    {pweReportBudgetCriterion, "Budget Criterion", kReportBudgetCriterion, std::size(kReportBudgetCriterion)},
    {pweReportBudgetSumColsByEnum, "Budget Summarize Cols By", kReportBudgetSumColsByEnum, std::size(kReportBudgetSumColsByEnum)},
    {pweReportBudgetSumRowsByEnum, "Budget Summarize Rows By", kReportBudgetSumRowsByEnum, std::size(kReportBudgetSumRowsByEnum)},
    {pweReportDetailLevelFilterEnum, "Report Detail Level Filter", kReportDetailLevelFilterEnum, std::size(kReportDetailLevelFilterEnum)},
    {pweReportPostingStatusFilter, "Report Posting Status Filter", kReportPostingStatusFilter, std::size(kReportPostingStatusFilter)},
    {pweCashFlowClassification, "Cash Flow Classification", kCashFlowClassification, std::size(kCashFlowClassification)},
    {pweSpecialAcountType, "Special Account Type", kSpecialAcountType, std::size(kSpecialAcountType)},
    {pwePayrollItemNonWage, "Payroll Items Non-Wage", kPayrollItemNonWage, std::size(kPayrollItemNonWage)},
    {pweDataBaseTableName, "Database Table Name", kDataBaseTableName, std::size(kDataBaseTableName)},
    {pweMenuConditions, "Menu Conditions", kMenuConditions, std::size(kMenuConditions)},
    {pweMenuNames, "Menu Names", kMenuNames, std::size(kMenuNames)},
    {pweFieldNames, "Field Names", kFieldNames, std::size(kFieldNames)},
};

// One report as BuildReportCatalog reads it. The text members must not be null, because a
// std::string or std::string_view is built from them; a value that does not apply is written as an
// empty string.
struct ReportSpec {
    qbEnumReports code;
    const char* description;
    qbEnumReportType type;
    qbEnumReportGroups group;
    // The letters may stand in any order, and an empty string leaves all five properties false.
    // "CD", used for the Physical Inventory Worksheet, sets NoCalendarAllowed and NoDateAllowed
    // and nothing else. A letter outside the five is ignored without an error, so a typing slip
    // shows up only as a missing property.
    const char* flags;  // A NeedAccount, E NeedEntity, C NoCalendarAllowed, D NoDateAllowed, T HasTxns
    // Filled where a tag is given explicitly. It may be far from the description, as with
    // "Transaction Detail" and "CustomTxnDetail", or just the description without its spaces, as
    // with "AP Aging Detail" and "APAgingDetail". Rewording a description does not alter a tag
    // given here.
    const char* xmlTag;
};

// The row order is the order in which reports enter the catalogue. The T flag has to be set row by
// row and does not follow from a name: Time By Job Detail and the payroll detail reports lack it,
// while Collections Report has it. A is set for Missing Checks alone, and E for the two job detail
// reports that also carry T.
constexpr ReportSpec kReports[] = {
    {qbRpt1099Detail, "1099 Detail", ReportTypeGeneralDetail, qbRptGrpVendorsAndPayables, "T", ""},
    {qbRptAuditTrail, "Audit Trail", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", ""},
    {qbRptBalanceSheetDetail, "Balance Sheet Detail", ReportTypeGeneralDetail, qbRptGrpCompanyAndFinancial, "T", ""},
    {qbRptCheckDetail, "Check Detail", ReportTypeGeneralDetail, qbRptGrpBanking, "T", ""},
    {qbRptCustomerBalanceDetail, "Customer Balance Detail", ReportTypeGeneralDetail, qbRptGrpCustomersAndReceivables, "T", ""},
    {qbRptDepositDetail, "Deposit Detail", ReportTypeGeneralDetail, qbRptGrpBanking, "T", ""},
    {qbRptEstimatesByJob, "Estimates By Job", ReportTypeGeneralDetail, qbRptGrpJobsAndTime, "T", ""},
    {qbRptExpenseByVendorDetail, "Expense By Vendor Detail", ReportTypeGeneralDetail, qbRptGrpCompanyAndFinancial, "T", ""},
    {qbRptGeneralLedger, "General Ledger", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", ""},
    {qbRptIncomeByCustomerDetail, "Income By Customer Detail", ReportTypeGeneralDetail, qbRptGrpCompanyAndFinancial, "T", ""},
    {qbRptIncomeTaxDetail, "Income Tax Detail", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", ""},
    {qbRptInventoryValuationDetail, "Inventory Valuation Detail", ReportTypeGeneralDetail, qbRptGrpInventory, "T", ""},
    {qbRptJobProgressInvoicesVsEstimates, "Job Progress Invoices Vs Estimates", ReportTypeGeneralDetail, qbRptGrpJobsAndTime, "T", ""},
    {qbRptJournal, "Journal", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", ""},
    {qbRptMissingChecks, "Missing Checks", ReportTypeGeneralDetail, qbRptGrpBanking, "AT", ""},
    {qbRptOpenInvoices, "Open Invoices", ReportTypeGeneralDetail, qbRptGrpCustomersAndReceivables, "T", ""},
    {qbRptOpenPOs, "Open Purchase Orders", ReportTypeGeneralDetail, qbRptGrpPurchases, "T", "OpenPOs"},
    {qbRptOpenPOsByJob, "Open Purchase Orders By Job", ReportTypeGeneralDetail, qbRptGrpPurchases, "T", "OpenPOsByJob"},
    {qbRptPendingSales, "Pending Sales", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptProfitAndLossDetail, "Profit And Loss Detail", ReportTypeGeneralDetail, qbRptGrpCompanyAndFinancial, "T", ""},
    {qbRptPurchaseByItemDetail, "Purchase By Item Detail", ReportTypeGeneralDetail, qbRptGrpPurchases, "T", ""},
    {qbRptPurchaseByVendorDetail, "Purchase By Vendor Detail", ReportTypeGeneralDetail, qbRptGrpPurchases, "T", ""},
    {qbRptSalesByCustomerDetail, "Sales By Customer Detail", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptSalesByItemDetail, "Sales By Item Detail", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptSalesByRepDetail, "Sales By Rep Detail", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptTxnDetailByAccount, "Transaction Detail By Account", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", "TxnDetailByAccount"},
    {qbRptTxnListByCustomer, "Transaction List By Customer", ReportTypeGeneralDetail, qbRptGrpCustomersAndReceivables, "T", "TxnListByCustomer"},
    {qbRptTxnListByDate, "Transaction List By Date", ReportTypeGeneralDetail, qbRptGrpAccountantAndTaxes, "T", "TxnListByDate"},
    {qbRptTxnListByVendor, "Transaction List By Vendor", ReportTypeGeneralDetail, qbRptGrpVendorsAndPayables, "T", "TxnListByVendor"},
    {qbRptUnpaidBillsDetail, "Unpaid Bills Detail", ReportTypeGeneralDetail, qbRptGrpVendorsAndPayables, "T", ""},
    {qbRptUnbilledCostsByJob, "Unbilled Costs By Job", ReportTypeGeneralDetail, qbRptGrpJobsAndTime, "T", ""},
    {qbRptVendorBalanceDetail, "Vendor Balance Detail", ReportTypeGeneralDetail, qbRptGrpVendorsAndPayables, "T", ""},
    {qbRptAPAgingDetail, "AP Aging Detail", ReportTypeAging, qbRptGrpVendorsAndPayables, "T", "APAgingDetail"},
    {qbRptAPAgingSummary, "AP Aging Summary", ReportTypeAging, qbRptGrpVendorsAndPayables, "", "APAgingSummary"},
    {qbRptARAgingDetail, "AR Aging Detail", ReportTypeAging, qbRptGrpCustomersAndReceivables, "T", "ARAgingDetail"},
    {qbRptARAgingSummary, "AR Aging Summary", ReportTypeAging, qbRptGrpCustomersAndReceivables, "", "ARAgingSummary"},
    {qbRptCollectionsReport, "Collections Report", ReportTypeAging, qbRptGrpCustomersAndReceivables, "T", ""},
    {qbRptBalanceSheetPrevYearComp, "Balance Sheet Prev Year Comp", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptBalanceSheetStandard, "Balance Sheet Standard", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptBalanceSheetSummary, "Balance Sheet Summary", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptCustomerBalanceSummary, "Customer Balance Summary", ReportTypeGeneralSummary, qbRptGrpCustomersAndReceivables, "", ""},
    {qbRptExpenseByVendorSummary, "Expense By Vendor Summary", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptIncomeByCustomerSummary, "Income By Customer Summary", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptInventoryStockStatusByItem, "Inventory Stock Status By Item", ReportTypeGeneralSummary, qbRptGrpInventory, "C", ""},
    {qbRptInventoryStockStatusByVendor, "Inventory Stock Status By Vendor", ReportTypeGeneralSummary, qbRptGrpInventory, "C", ""},
    {qbRptIncomeTaxSummary, "Income Tax Summary", ReportTypeGeneralSummary, qbRptGrpAccountantAndTaxes, "", ""},
    {qbRptInventoryValuationSummary, "Inventory Valuation Summary", ReportTypeGeneralSummary, qbRptGrpInventory, "C", ""},
    {qbRptPhysicalInventoryWorksheet, "Physical Inventory Worksheet", ReportTypeGeneralSummary, qbRptGrpInventory, "CD", ""},
    {qbRptProfitAndLossByClass, "Profit And Loss By Class", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptProfitAndLossByJob, "Profit And Loss By Job", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptProfitAndLossPrevYearComp, "Profit And Loss Prev Year Comp", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptProfitAndLossStandard, "Profit And Loss Standard", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptProfitAndLossYTDComp, "Profit And Loss YTD Comp", ReportTypeGeneralSummary, qbRptGrpCompanyAndFinancial, "", ""},
    {qbRptPurchaseByItemSummary, "Purchase By Item Summary", ReportTypeGeneralSummary, qbRptGrpPurchases, "", ""},
    {qbRptPurchaseByVendorSummary, "Purchase By Vendor Summary", ReportTypeGeneralSummary, qbRptGrpPurchases, "", ""},
    {qbRptSalesByCustomerSummary, "Sales By Customer Summary", ReportTypeGeneralSummary, qbRptGrpSales, "", ""},
    {qbRptSalesByItemSummary, "Sales By Item Summary", ReportTypeGeneralSummary, qbRptGrpSales, "", ""},
    {qbRptSalesByRepSummary, "Sales By Rep Summary", ReportTypeGeneralSummary, qbRptGrpSales, "", ""},
    {qbRptSalesTaxLiability, "Sales Tax Liability", ReportTypeGeneralSummary, qbRptGrpVendorsAndPayables, "", ""},
    {qbRptSalesTaxRevenueSummary, "Sales Tax Revenue Summary", ReportTypeGeneralSummary, qbRptGrpVendorsAndPayables, "", ""},
    {qbRptTrialBalance, "Trial Balance", ReportTypeGeneralSummary, qbRptGrpAccountantAndTaxes, "", ""},
    {qbRptVendorBalanceSummary, "Vendor Balance Summary", ReportTypeGeneralSummary, qbRptGrpVendorsAndPayables, "", ""},
    {qbRptJobEstimatesVsActualsDetail, "Job Estimates Vs Actuals Detail", ReportTypeJob, qbRptGrpJobsAndTime, "ET", ""},
    {qbRptJobEstimatesVsActualsSummary, "Job Estimates Vs Actuals Summary", ReportTypeJob, qbRptGrpJobsAndTime, "", ""},
    {qbRptJobProfitabilityDetail, "Job Profitability Detail", ReportTypeJob, qbRptGrpJobsAndTime, "ET", ""},
    {qbRptJobProfitabilitySummary, "Job Profitability Summary", ReportTypeJob, qbRptGrpJobsAndTime, "", ""},
    {qbRptItemEstimatesVsActuals, "Item Estimates Vs Actuals", ReportTypeJob, qbRptGrpJobsAndTime, "", ""},
    {qbRptItemProfitability, "Item Profitability", ReportTypeJob, qbRptGrpJobsAndTime, "", ""},
    {qbRptTimeByItem, "Time By Item", ReportTypeTime, qbRptGrpJobsAndTime, "", ""},
    {qbRptTimeByJobDetail, "Time By Job Detail", ReportTypeTime, qbRptGrpJobsAndTime, "", ""},
    {qbRptTimeByJobSummary, "Time By Job Summary", ReportTypeTime, qbRptGrpJobsAndTime, "", ""},
    {qbRptTimeByName, "Time By Name", ReportTypeTime, qbRptGrpJobsAndTime, "", ""},
    {qbRptBalanceSheetBudgetOverview, "Balance Sheet Budget Overview", ReportTypeBudget, qbRptGrpBudgetsAndForecasts, "", ""},
    {qbRptBalanceSheetBudgetVsActual, "Balance Sheet Budget Vs Actual", ReportTypeBudget, qbRptGrpBudgetsAndForecasts, "", ""},
    {qbRptProfitAndLossBudgetOverview, "Profit And Loss Budget Overview", ReportTypeBudget, qbRptGrpBudgetsAndForecasts, "", ""},
    {qbRptProfitAndLossBudgetPerformance, "Profit And Loss Budget Performance", ReportTypeBudget, qbRptGrpBudgetsAndForecasts, "", ""},
    {qbRptProfitAndLossBudgetVsActual, "Profit And Loss Budget Vs Actual", ReportTypeBudget, qbRptGrpBudgetsAndForecasts, "", ""},
    {qbRptEmployeeStateTaxesDetail, "Employee State Taxes Detail", ReportTypePayrollDetail, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollItemDetail, "Payroll Item Detail", ReportTypePayrollDetail, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollReviewDetail, "Payroll Review Detail", ReportTypePayrollDetail, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollTransactionDetail, "Payroll Transaction Detail", ReportTypePayrollDetail, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollTransactionsByPayee, "Payroll Transactions By Payee", ReportTypePayrollDetail, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptEmployeeEarningsSummary, "Employee Earnings Summary", ReportTypePayrollSummary, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollLiabilityBalances, "Payroll Liability Balances", ReportTypePayrollSummary, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptPayrollSummary, "Payroll Summary", ReportTypePayrollSummary, qbRptGrpEmployeesAndPayroll, "", ""},
    {qbRptOpenSalesOrderByCustomer, "Open Sales Order By Customer", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptOpenSalesOrderByItem, "Open Sales Order By Item", ReportTypeGeneralDetail, qbRptGrpSales, "T", ""},
    {qbRptCustomDetail, "Transaction Detail", ReportTypeCustomDetail, qbRptGrpCustom, "T", "CustomTxnDetail"},
    {qbRptCustomSummary, "Transaction Summary", ReportTypeCustomSummary, qbRptGrpCustom, "", "CustomSummary"},
};
// Builds a new table from count rows, adding them in array order, so an entry's position follows
// the array while its code comes from the row. A count of 0 gives an empty table, and
// buildRegistry depends on that for the tables with null entries.
std::shared_ptr<PXEnum> tableOf(const EntrySpec* entries, std::size_t count) {
    auto table = std::make_shared<PXEnum>();
    for (std::size_t i = 0; i < count; ++i) table->Add(entries[i].code, entries[i].description, entries[i].xmlTag);
    return table;
}

// Holds what one run of buildRegistry produces, so that the numbered tables and the separate
// done-status table are built together and share one lifetime.
struct Registry {
    Enumerations enumerations;
    // Points to const, so callers who receive it from DoneStatusTable can read the shared table
    // but cannot add to it through this pointer.
    std::shared_ptr<const PXEnum> doneStatus;
};

// Runs inside the initialiser of the static in registry(), so nothing called from here may use
// EnumTable, QBEnumerations or DoneStatusTable: entering that initialiser again on the same thread
// is undefined behaviour. BuildReportCatalog keeps to this by working on the table it is handed.
Registry buildRegistry() {
    Registry registry;
    for (const TableSpec& spec : kTables) {
        // The positions are the public pwEnumerationType values; a table out of place would
        // silently translate with the wrong codes.
        if (spec.position != registry.enumerations.Count() + 1) {
            // Count plus one is the number the next table will get. With eight tables stored, the
            // next row must have position 9; if pweTaxForm and pweMonth were swapped, position 10
            // would arrive and raise here. A row left out in the middle is caught at the row after
            // it, but one left off the end is not, because no later row is there to compare.
            throw plimbex::ComError(plimbex::kInvalidProcedureCall, "Plimbex", "Enumeration table out of order");
        }
        auto table = tableOf(spec.entries, spec.count);
        // The pweReport row brings no entries, so the catalogue starts from an empty table. It is
        // filled before AddObject stores it, while this function still holds a pointer through
        // which it can be changed.
        if (spec.position == pweReport) BuildReportCatalog(*table);
        registry.enumerations.AddObject(table, spec.key);
    }
    registry.doneStatus = tableOf(kDoneStatus, std::size(kDoneStatus));
    return registry;
}

// If buildRegistry throws, C++ leaves the static uninitialised and the next call tries again. A
// misplaced table therefore raises on each lookup, instead of leaving a half-filled registry
// behind. The first caller also bears the cost of building the tables.
const Registry& registry() {
    // Built once per process; a function-local static is initialised thread-safely and the
    // tables are never changed afterwards.
    static const Registry built = buildRegistry();
    return built;
}

}  // namespace

// Hands out a reference to the shared registry, not a copy. It stays valid until static objects
// are destroyed at program exit, so it should not be used from destructors that may run after
// that.
const Enumerations& QBEnumerations() { return registry().enumerations; }

// The enumerator itself serves as the position, counted from 1. This holds because buildRegistry
// refuses a table whose position does not match its place. The number is passed on unchecked, so a
// value cast from an integer has to be a real pwEnumerationType.
std::shared_ptr<const PXEnum> EnumTable(pwEnumerationType position) { return QBEnumerations().Item(position); }

std::shared_ptr<const PXEnum> DoneStatusTable() { return registry().doneStatus; }

// Fills a new descriptor with one setter per argument. The five bool parameters stand side by
// side, so two of them swapped at a call still compile; the order is account, entity, calendar,
// date, transactions. The calendar and date arguments are prohibitions, so true there takes an
// option away, while true for the other three states a need or a property.
std::shared_ptr<rptDescriptor> NewReportDescriptor(qbEnumReports Code, const std::string& Description,
                                                   qbEnumReportType ReportType, qbEnumReportGroups ReportGroup,
                                                   bool NeedAccount, bool NeedEntity, bool NoCalendarAllowed,
                                                   bool NoDateAllowed, bool HasTxns, const std::string& XMLTag) {
    auto descriptor = std::make_shared<rptDescriptor>();
    // The entry code is 16 bits wide, so each qbEnumReports value has to fit into that range; the
    // cast would otherwise change it without a warning.
    descriptor->SetCode(static_cast<std::int16_t>(Code));
    descriptor->SetDescription(Description);
    descriptor->SetReportType(ReportType);
    descriptor->SetReportGroup(ReportGroup);
    descriptor->SetNeedAccount(NeedAccount);
    descriptor->SetNeedEntity(NeedEntity);
    descriptor->SetNoCalendarAllowed(NoCalendarAllowed);
    descriptor->SetNoDateAllowed(NoDateAllowed);
    descriptor->SetHasTxns(HasTxns);
    descriptor->SetXMLTag(XMLTag);
    return descriptor;
}

// Adds one descriptor for each row of kReports and removes nothing first, so it expects an empty
// table. Running it on a table that is already filled would offer the same 89 reports a second
// time.
void BuildReportCatalog(PXEnum& reportTypes) {
    for (const ReportSpec& report : kReports) {
        const std::string_view flags = report.flags;
        // Tests for a letter anywhere in the string. The lambda captures flags by reference, which
        // is sound because it is used only within the same pass of the loop.
        auto has = [&flags](char flag) { return flags.find(flag) != std::string_view::npos; };
        // The order of the has calls must follow the bool parameters of NewReportDescriptor, not
        // the order of letters in a row. For "ET" the five results are false, true, false, false,
        // true, which sets NeedEntity and HasTxns.
        reportTypes.AddObject(NewReportDescriptor(report.code, report.description, report.type, report.group,
                                                  has('A'), has('E'), has('C'), has('D'), has('T'), report.xmlTag));
    }
}

}  // namespace modQBObjLib
