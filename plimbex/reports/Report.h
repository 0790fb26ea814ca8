// One report query: the report chosen from the catalogue, its period, filters, summaries and
// columns; the request it writes (also its saved form), its run, and the answer read into
// headers and rows with their levels and group paths.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/reports/ReportFilters.h"
#include "plimbex/reports/ReportResults.h"

#include <pugixml.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class xmlBldr;

class PLIMBEX_API Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The clock the date macros read; an empty function restores the system clock.
    using Clock = std::function<qv::DateValue()>;
    static void SetClock(Clock clock);

    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }
    const std::string& Subtitle() const { return subtitle_; }
    void SetSubtitle(std::string value) { subtitle_ = std::move(value); }
    std::int32_t MaxRows() const { return maxRows_; }
    void SetMaxRows(std::int32_t value) { maxRows_ = value; }
    std::int32_t MaxColumns() const { return maxColumns_; }
    void SetMaxColumns(std::int32_t value) { maxColumns_ = value; }
    std::int32_t ColumnTitleRows() const { return columnTitleRows_; }
    void SetColumnTitleRows(std::int32_t value) { columnTitleRows_ = value; }
    rptColumnHeaders& ColumnHeaders();
    void SetColumnHeaders(std::shared_ptr<rptColumnHeaders> value) { columnHeaders_ = std::move(value); }
    rptRows& ReportRows();
    void SetReportRows(std::shared_ptr<rptRows> value) { reportRows_ = std::move(value); }
    bool DisplayReport() const { return displayReport_; }
    void SetDisplayReport(bool value) { displayReport_ = value; }
    std::int16_t BudgetFiscalYear() const { return budgetFiscalYear_; }
    void SetBudgetFiscalYear(std::int16_t value) { budgetFiscalYear_ = value; }
    qbEnumReportBudgetCriterion BudgetCriterion() const { return budgetCriterion_; }
    void SetBudgetCriterion(qbEnumReportBudgetCriterion value) { budgetCriterion_ = value; }
    qbEnumReportBudgetSummarizeColsBy BudgetSummarizeColumnsBy() const { return budgetColumnsBy_; }
    void SetBudgetSummarizeColumnsBy(qbEnumReportBudgetSummarizeColsBy value) { budgetColumnsBy_ = value; }
    qbEnumReportBudgetSummarizeRowsBy BudgetSummarizeRowsBy() const { return budgetRowsBy_; }
    void SetBudgetSummarizeRowsBy(qbEnumReportBudgetSummarizeRowsBy value) { budgetRowsBy_ = value; }
    qbEnumReports BaseReport() const { return baseReport_; }
    void SetBaseReport(qbEnumReports value) { baseReport_ = value; }
    const qv::DateValue& StartDate() const { return startDate_; }
    void SetStartDate(const qv::DateValue& value) { startDate_ = value; }
    const qv::DateValue& EndDate() const { return endDate_; }
    void SetEndDate(const qv::DateValue& value) { endDate_ = value; }
    rptFilters& Filters();
    void SetFilters(std::shared_ptr<rptFilters> value) { filters_ = std::move(value); }
    qbEnumReportColSortFields SummarizeRowsBy() const { return summarizeRowsBy_; }
    void SetSummarizeRowsBy(qbEnumReportColSortFields value) { summarizeRowsBy_ = value; }
    bool InUseAccountsOnly() const { return inUseAccountsOnly_; }
    void SetInUseAccountsOnly(bool value) { inUseAccountsOnly_ = value; }
    bool BalanceAsOfReportEndDate() const { return balanceAsOfEndDate_; }
    void SetBalanceAsOfReportEndDate(bool value) { balanceAsOfEndDate_ = value; }
    qbEnumReportColSortFields SummarizeColumnsBy() const { return summarizeColumnsBy_; }
    void SetSummarizeColumnsBy(qbEnumReportColSortFields value) { summarizeColumnsBy_ = value; }
    bool IncludeSubColumns() const { return includeSubColumns_; }
    void SetIncludeSubColumns(bool value) { includeSubColumns_ = value; }
    qbEnumReportCalendar ReportCalendar() const { return reportCalendar_; }
    void SetReportCalendar(qbEnumReportCalendar value) { reportCalendar_ = value; }
    qbEnumReportReturnRowCol ReturnRows() const { return returnRows_; }
    void SetReturnRows(qbEnumReportReturnRowCol value) { returnRows_ = value; }
    qbEnumReportReturnRowCol ReturnColumns() const { return returnColumns_; }
    void SetReturnColumns(qbEnumReportReturnRowCol value) { returnColumns_ = value; }
    const std::any& UserData() const { return userData_; }
    void SetUserData(std::any value) { userData_ = std::move(value); }
    qbEnumReportDetailLevelFilter DetailLevelFilter() const { return detailLevelFilter_; }
    // Needs a qbXML 3.0 session (0x800403ED, nothing stored).
    void SetDetailLevelFilter(qbEnumReportDetailLevelFilter value);
    qbEnumReportPostingStatusFilter PostingStatusFilter() const { return postingStatusFilter_; }
    void SetPostingStatusFilter(qbEnumReportPostingStatusFilter value);
    const std::string& Basis() const { return basis_; }
    // "Cash" or "Accrual" in any case, the empty text or "None"; else 0x80040A2A, unchanged.
    void SetBasis(std::string_view value);
    // Stores the code and, for the macros 2 to 24, sets StartDate and EndDate from the clock.
    void SetDateMacro(qbEnumReportDateMacro value);
    qbEnumReportDateMacro DateMacro() const { return dateMacro_; }

    // The report's request element, with nothing around it; also its saved form.
    std::string SaveToXml();
    std::int32_t Refresh2(std::string& sXmlRet);
    std::int32_t Refresh();
    // Reads a report response element (the element that holds ReportRet).
    void FromDom(const pugi::xml_node& obj);
    // Restores the fields a saved request element names.
    void FromDomString(const pugi::xml_node& obj);
    // Restores from the saved text; leading declarations and comments are passed over.
    void LoadFromXml(std::string_view XMLString);

private:
    void RunRequest(std::string* replyText);
    void SetIndentLevels();
    void IndentFromRowData();
    void IndentFromTotals();
    void WriteNameFilter(xmlBldr& builder, rptNameFilter& filter, const char* aggregate, const rptTypedFilter* typed);
    // Each writes its own part of the report query, called in the order the accounting program reads them.
    void WriteBudgetOptions(xmlBldr& builder);
    void WriteReportPeriod(xmlBldr& builder);
    // v30: the accounting program reads version 3.0 requests.
    void WriteFilters(xmlBldr& builder, bool v30);
    // A detail report's; those a report of type 3 or 4 leaves unset get the type's defaults.
    void WriteDetailOptions(xmlBldr& builder, qbEnumReportType type, bool v30);
    void WriteSummaryOptions(xmlBldr& builder);

    std::string title_;
    std::string subtitle_;
    std::int32_t maxRows_ = 0;
    std::int32_t maxColumns_ = 0;
    std::int32_t columnTitleRows_ = 0;
    std::shared_ptr<rptColumnHeaders> columnHeaders_;
    std::shared_ptr<rptRows> reportRows_;
    bool displayReport_ = false;
    std::int16_t budgetFiscalYear_ = 0;
    qbEnumReportBudgetCriterion budgetCriterion_{};
    qbEnumReportBudgetSummarizeColsBy budgetColumnsBy_{};
    qbEnumReportBudgetSummarizeRowsBy budgetRowsBy_{};
    qbEnumReports baseReport_{};
    qv::DateValue startDate_ = ModConvertDtypes::NullDate();
    qv::DateValue endDate_ = ModConvertDtypes::NullDate();
    std::shared_ptr<rptFilters> filters_;
    qbEnumReportColSortFields summarizeRowsBy_{};
    bool inUseAccountsOnly_ = false;
    bool balanceAsOfEndDate_ = false;
    qbEnumReportColSortFields summarizeColumnsBy_{};
    bool includeSubColumns_ = false;
    qbEnumReportCalendar reportCalendar_{};
    qbEnumReportReturnRowCol returnRows_{};
    qbEnumReportReturnRowCol returnColumns_{};
    std::any userData_;
    qbEnumReportDetailLevelFilter detailLevelFilter_{};
    qbEnumReportPostingStatusFilter postingStatusFilter_{};
    std::string basis_;
    qbEnumReportDateMacro dateMacro_{};
    std::unique_ptr<xmlBldr> builder_;
};
