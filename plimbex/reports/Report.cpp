// One report query: its request written and saved, its run, its answer read into rows.
#include "plimbex/reports/Report.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/rptDescriptor.h"
#include "plimbex/core/xmlBldr.h"

#include <mutex>
#include <sstream>
#include <vector>

using plimbex::ComError;
using plimbex::comNumber;
using plimbex::reports::BaseName;

namespace {

// The one status code that RunRequest answers with a second try. Every other code except "0" is
// raised at once.
constexpr std::int32_t kStatusRetried = 3151;

// A function-local static is built on first use, so the lock is ready even if a clock is set while
// other statics are still being built.
std::mutex& clockMutex() {
    static std::mutex mutex;
    return mutex;
}

// Shared by all reports in the process. Callers hold clockMutex while they touch it; an empty slot
// means the system time.
Report::Clock& clockSlot() {
    static Report::Clock clock;
    return clock;
}

// The clock runs while the lock is held, and the mutex is not recursive, so a clock function must
// not call SetClock.
qv::DateValue Now() {
    std::lock_guard<std::mutex> lock(clockMutex());
    return clockSlot() ? clockSlot()() : qv::DateValue::now();
}

// The result of fromParts is dereferenced unchecked, so pass only days that exist. The callers
// here use the first of a month or 31 December.
qv::DateValue Midnight(int year, int month, int day) { return *qv::DateValue::fromParts(year, month, day); }

// Sunday 1 to Saturday 7.
int Weekday(const qv::DateValue& d) { return d.weekday() + 1; }

// Goes back 0 days from a Sunday and 6 from a Saturday; a Wednesday is weekday 4 and goes back 3.
qv::DateValue SundayOf(const qv::DateValue& d) { return d.addDays(-(Weekday(d) - 1)); }

// The integer division drops the place within the quarter: August gives (7 / 3) * 3 + 1 = 7, and
// December gives 10.
int QuarterMonth(int month) { return ((month - 1) / 3) * 3 + 1; }

// The word starts both the request name and its type element, so code 7 leads to JobReportQueryRq
// and JobReportType.
const char* KindWord(qbEnumReportType type) {
    switch (type) {
        case 1: return "Aging";
        case 2: return "BudgetSummary";
        case 3: return "CustomSummary";
        case 4: return "CustomDetail";
        case 5: return "GeneralSummary";
        case 6: return "GeneralDetail";
        case 7: return "Job";
        case 8: return "Time";
        case 9: return "PayrollDetail";
        case 10: return "PayrollSummary";
        default: return "";
    }
}

// Null stands for "not set" and makes WriteSummaryOptions leave the element out. RunRequest relies
// on this when it sets returnRows_ to zero before its retry.
const char* RowColText(std::int32_t code) {
    switch (code) {
        case 1: return "ActiveOnly";
        case 2: return "NonZero";
        case 3: return "All";
        default: return nullptr;
    }
}

// substr clips to the text's length, so a text shorter than head compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// Either gives a descriptor or throws, so SaveToXml can use the result without a null check.
std::shared_ptr<const rptDescriptor> CatalogEntry(std::int32_t code) {
    auto entry = std::dynamic_pointer_cast<const rptDescriptor>(modQBObjLib::EnumTable(pweReport)->Item(code));
    if (!entry) throw ComError(plimbex::kObjectNotSet, "Plimbex", "Object variable or With block variable not set");
    return entry;
}

[[noreturn]] void RaiseMissingNode() {
    throw ComError(plimbex::kObjectNotSet, "Plimbex:Reports", "The answer holds no report response.");
}

// Skips comments and text between elements. With no element it gives a null node, which pugixml
// lets callers search further, so calls can be nested and the result tested once at the end.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// Tries the type element of all ten kinds, because a saved request is recognised by this element
// and not by the name of its root.
bool IsReportTypeElement(std::string_view name) {
    for (int type = 1; type <= 10; ++type)
        if (name == std::string(KindWord(static_cast<qbEnumReportType>(type))) + "ReportType") return true;
    return false;
}

// Stops the row-level computation where it fails.
struct LevelsStop {};

}  // namespace

Report::Report() = default;
Report::~Report() = default;

// Takes effect for every report. An empty clock brings back the system time.
void Report::SetClock(Clock clock) {
    std::lock_guard<std::mutex> lock(clockMutex());
    clockSlot() = std::move(clock);
}

// Created on first use, so callers get a valid reference and never need to test the pointer.
// ReportRows and Filters work the same way.
rptColumnHeaders& Report::ColumnHeaders() {
    if (!columnHeaders_) columnHeaders_ = std::make_shared<rptColumnHeaders>();
    return *columnHeaders_;
}

rptRows& Report::ReportRows() {
    if (!reportRows_) reportRows_ = std::make_shared<rptRows>();
    return *reportRows_;
}

rptFilters& Report::Filters() {
    if (!filters_) filters_ = std::make_shared<rptFilters>();
    return *filters_;
}

// The version is checked before the assignment, so an exception from the check leaves the former
// value in place.
void Report::SetDetailLevelFilter(qbEnumReportDetailLevelFilter value) {
    modQBObjLib::RequireVersion(3);
    detailLevelFilter_ = value;
}

void Report::SetPostingStatusFilter(qbEnumReportPostingStatusFilter value) {
    modQBObjLib::RequireVersion(3);
    postingStatusFilter_ = value;
}

// "cash" and "ACCRUAL" are accepted in any case and stored in the one spelling the request uses.
// An empty text or exactly "None" clears the basis, which drops ReportBasis from the request;
// anything else is raised and changes nothing.
void Report::SetBasis(std::string_view value) {
    const std::string upper = qv::textscan::asciiUppered(value);
    if (upper == "CASH") basis_ = "Cash";
    else if (upper == "ACCRUAL") basis_ = "Accrual";
    else if (value.empty() || value == "None") basis_.clear();
    else throw ComError(comNumber(0x80040A2A), "plimbex", "Basis must be Cash or Accural");
}

// Stores the macro and works out the dates it stands for today. Codes outside 2 to 24 leave both
// dates as they are.
void Report::SetDateMacro(qbEnumReportDateMacro value) {
    dateMacro_ = value;
    if (value < 2 || value > 24) return;
    // The clock is read once, so both ends of the range are reckoned from the same moment, even
    // around midnight.
    const qv::DateValue now = Now();
    const int Y = now.year();
    const int M = now.month();
    const int D = now.day();
    // Both ends start as now, so the cases that set only start give a range that runs up to today.
    qv::DateValue start = now;
    qv::DateValue end = now;
    switch (value) {
        case 2: break;
        case 3: start = SundayOf(now); end = start.addDays(6); break;
        case 4: start = SundayOf(now); break;
        // Stepping to the first of the next month and back one day finds the month's last day
        // whatever its length: 1 February 2024 becomes 1 March, then 29 February.
        case 5: start = Midnight(Y, M, 1); end = start.addMonths(1).addDays(-1); break;
        case 6: start = Midnight(Y, M, 1); break;
        // The same step over three months: in August start is 1 July, and 1 October less one day
        // makes end 30 September.
        case 7: start = Midnight(Y, QuarterMonth(M), 1); end = start.addMonths(3).addDays(-1); break;
        case 8: start = Midnight(Y, QuarterMonth(M), 1); break;
        case 9: start = Midnight(Y, 1, 1); end = Midnight(Y, 12, 31); break;
        case 10: start = Midnight(Y, 1, 1); break;
        case 11: start = now.addDays(-1); end = start; break;
        case 12: start = SundayOf(now.addDays(-7)); end = start.addDays(6); break;
        case 13: start = SundayOf(now.addDays(-7)); break;
        // Goes to the first of this month before stepping back a month, so a day such as the 31st
        // never has to fit a shorter month. On 15 March, start is 1 February and end, 15 days
        // back, is the last day of February.
        case 14: start = now.addDays(-(D - 1)).addMonths(-1); end = now.addDays(-D); break;
        case 15: start = now.addDays(-(D - 1)).addMonths(-1); break;
        case 16:
        case 17:
            // Both codes start with the previous quarter, across the year's end if need be:
            // February gives 1 January, then 1 October of the year before. Code 16 ends with that
            // quarter, while 17 keeps today as its end.
            start = Midnight(Y, QuarterMonth(M), 1).addMonths(-3);
            if (value == 16) end = start.addMonths(3).addDays(-1);
            break;
        case 18: start = Midnight(Y - 1, 1, 1); end = Midnight(Y - 1, 12, 31); break;
        case 19: start = Midnight(Y - 1, 1, 1); break;
        case 20: start = SundayOf(now.addDays(7)); end = start.addDays(6); break;
        case 21: start = now.addDays(1); end = start.addDays(28); break;
        case 22: {
            // The year is taken from the shifted date as well, so December leads to January of the
            // following year.
            const qv::DateValue next = now.addMonths(1);
            start = Midnight(next.year(), next.month(), 1);
            end = start.addMonths(1).addDays(-1);
            break;
        }
        case 23: start = Midnight(Y, QuarterMonth(M), 1).addMonths(3); end = start.addMonths(3).addDays(-1); break;
        case 24: start = Midnight(Y + 1, 1, 1); end = Midnight(Y + 1, 12, 31); break;
        default: return;
    }
    startDate_ = start;
    endDate_ = end;
}

// Writes one filter aggregate, or nothing if the filter is empty. WriteFilters passes the same
// filter as both arguments where it can also select by type; typed is null where it can't.
void Report::WriteNameFilter(xmlBldr& builder, rptNameFilter& filter, const char* aggregate,
                             const rptTypedFilter* typed) {
    // A type choice wins over names and IDs: those are then not written, even if they are filled.
    if (typed && typed->TypeFilter() != 0) {
        const std::string text = modQBObjLib::EnumXMLTag(typed->TypeFilter(), typed->TypeTable());
        builder.OpenAggregateOnly(aggregate);
        builder.CreateElement(typed->TypeElement(), text);
        builder.EndAggregate(aggregate);
        return;
    }
    pxIdList& names = filter.FullNames();
    pxIdList& ids = filter.ListIds();
    if (names.Count() == 0 && ids.Count() == 0) return;
    const bool children = filter.WithChildren();
    // Checked before the aggregate is opened, so a refused filter leaves no half-written element
    // in the builder.
    if (children && (names.Count() > 1 || ids.Count() > 1))
        throw ComError(comNumber(0x80040640), "Plimbex", "If WithChildren is specified only one name is allowed");
    builder.OpenAggregateOnly(aggregate);
    for (std::int32_t i = 1; i <= names.Count(); ++i)
        builder.CreateElement(children ? "FullNameWithChildren" : "FullName", names.Item(i));
    for (std::int32_t i = 1; i <= ids.Count(); ++i)
        builder.CreateElement(children ? "ListIDWithChildren" : "ListID", ids.Item(i));
    builder.EndAggregate(aggregate);
}

// Building the request also changes the report: the previous answer is dropped here, and
// WriteDetailOptions may fill in defaults. qbXML is strict about the order of elements, so the
// writing calls must keep their sequence.
std::string Report::SaveToXml() {
    maxRows_ = 0;
    maxColumns_ = 0;
    columnTitleRows_ = 0;
    // FromDom only appends rows, so without this a second run would add its rows to those of the
    // first. It comes before the check of the base report, so an invalid one leaves the report
    // emptied too.
    ReportRows().Clear();
    if (baseReport_ == 0) throw ComError(comNumber(0x80040A29), "plimbex:Report", "Invalid BaseReport property.");
    const auto entry = CatalogEntry(baseReport_);
    const qbEnumReportType type = entry->ReportType();
    const std::string kind = KindWord(type);
    const std::string request = kind + "ReportQueryRq";
    const auto& state = plimbex::session();
    const bool v30 = state.qbXMLVersionNumber >= plimbex::qbVersion(3);

    xmlBldr builder;
    builder.OpenAggregateOnly(request);
    // For type 5 the request is GeneralSummaryReportQueryRq and this element
    // GeneralSummaryReportType; its text names the single report within that kind.
    builder.CreateElement(kind + "ReportType", entry->ReportTypeTag());
    if (displayReport_) builder.CreateElement("DisplayReport", "1");
    // Budget reports have options of their own and return early, so period, filters and basis are
    // not sent for them, even if set.
    if (type == ReportTypeBudget) {
        WriteBudgetOptions(builder);
        builder.EndAggregate(request);
        return builder.GetXML();
    }

    if (!entry->NoDateAllowed()) WriteReportPeriod(builder);
    WriteFilters(builder, v30);
    // Aging (1) and CustomSummary (3) take the detail options along with the three detail kinds;
    // the rest take the summary options.
    const bool detailKind = type == 1 || type == 3 || type == 4 || type == 6 || type == 9;
    if (detailKind) WriteDetailOptions(builder, type, v30);
    else WriteSummaryOptions(builder);

    // Aging, Job and both payroll kinds are sent without a basis, as is any request below version
    // 2.1. The stored basis is kept but has no effect there.
    const bool basisKind = type != 1 && type != 7 && type != 9 && type != 10;
    if (state.qbXMLVersionNumber >= plimbex::qbVersion(2, 1) && !basis_.empty() && basisKind)
        builder.CreateElement("ReportBasis", basis_);
    builder.EndAggregate(request);
    return builder.GetXML();
}

// The fiscal year is always written, with 2003 standing in for an unset year. The other options
// are left out while they are zero.
void Report::WriteBudgetOptions(xmlBldr& builder) {
    builder.CreateElement("FiscalYear", budgetFiscalYear_ == 0 ? "2003" : std::to_string(budgetFiscalYear_));
    if (budgetCriterion_ != 0)
        builder.CreateElement("BudgetCriterion", modQBObjLib::EnumDescription(budgetCriterion_, pweReportBudgetCriterion));
    if (budgetColumnsBy_ != 0)
        builder.CreateElement("SummarizeBudgetColumnsBy",
                              modQBObjLib::EnumDescription(budgetColumnsBy_, pweReportBudgetSumColsByEnum));
    if (budgetRowsBy_ != 0)
        builder.CreateElement("SummarizeBudgetRowsBy",
                              modQBObjLib::EnumDescription(budgetRowsBy_, pweReportBudgetSumRowsByEnum));
}

// A macro of zero or less sends no period at all. Only the custom macro sends the stored dates;
// any other is sent by its tag, and the dates that SetDateMacro worked out stay on this side.
void Report::WriteReportPeriod(xmlBldr& builder) {
    if (dateMacro_ <= 0) return;
    if (dateMacro_ == DateMacroCustom) {
        builder.OpenAggregateOnly("ReportPeriod");
        builder.CreateElement("FromReportDate", ModConvertDtypes::DateToStr(startDate_));
        builder.CreateElement("ToReportDate", ModConvertDtypes::DateToStr(endDate_));
        builder.EndAggregate("ReportPeriod");
    } else {
        builder.CreateElement("ReportDateMacro", modQBObjLib::EnumXMLTag(dateMacro_, pweReportDateMacro));
    }
}

void Report::WriteFilters(xmlBldr& builder, bool v30) {
    rptFilters& filters = Filters();
    WriteNameFilter(builder, filters.AccountFilter(), "ReportAccountFilter", &filters.AccountFilter());
    WriteNameFilter(builder, filters.EntityFilter(), "ReportEntityFilter", &filters.EntityFilter());
    WriteNameFilter(builder, filters.ItemFilter(), "ReportItemFilter", &filters.ItemFilter());
    // The class filter selects by name or ID only, so it has no typed side.
    WriteNameFilter(builder, filters.ClassFilter(), "ReportClassFilter", nullptr);
    rptTxnTypeFilter& txnTypes = filters.TxnTypes();
    if (txnTypes.Count() > 0) {
        builder.OpenAggregateOnly("ReportTxnTypeFilter");
        for (std::int32_t i = 1; i <= txnTypes.Count(); ++i)
            builder.CreateElement("TxnTypeFilter", modQBObjLib::EnumXMLTag(txnTypes.Item(i), pweTxnType));
        builder.EndAggregate("ReportTxnTypeFilter");
    }

    // Below version 3 the filter is silently left out, even if a value is stored.
    if (v30 && detailLevelFilter_ != 0)
        builder.CreateElement("ReportDetailLevelFilter",
                              modQBObjLib::EnumXMLTag(detailLevelFilter_, pweReportDetailLevelFilterEnum));
}

// The defaults chosen here are stored in the report itself, not just in the request, so they can
// be read afterwards and are used again by the next run.
void Report::WriteDetailOptions(xmlBldr& builder, qbEnumReportType type, bool v30) {
    if (v30 && postingStatusFilter_ != 0)
        builder.CreateElement("ReportPostingStatusFilter",
                              modQBObjLib::EnumXMLTag(postingStatusFilter_, pweReportPostingStatusFilter));
    if (summarizeColumnsBy_ == 0 && type == 3) summarizeColumnsBy_ = static_cast<qbEnumReportColSortFields>(23);
    if (summarizeColumnsBy_ != 0)
        builder.CreateElement("SummarizeColumnsBy", modQBObjLib::EnumXMLTag(summarizeColumnsBy_, pweReportColSortFields));
    // CustomDetail (4) needs only a row default here, while CustomSummary (3) gets one for rows
    // and, above, one for columns. A value set by the caller is never replaced.
    if (summarizeRowsBy_ == 0) {
        if (type == 4) summarizeRowsBy_ = static_cast<qbEnumReportColSortFields>(23);
        else if (type == 3) summarizeRowsBy_ = static_cast<qbEnumReportColSortFields>(10);
    }
    if (summarizeRowsBy_ != 0)
        builder.CreateElement("SummarizeRowsBy", modQBObjLib::EnumXMLTag(summarizeRowsBy_, pweReportColSortFields));
    rptColumnHeaders& headers = ColumnHeaders();
    // The default columns are used only if the caller chose none. They go into the shared header
    // list, and UserSet is asked again below once they are in.
    if (!headers.UserSet() && type == 4) {
        static constexpr std::int32_t kDefaultColumns[] = {58, 16, 57, 27, 24, 1, 12, 62, 51, 17, 14, 28};
        for (std::int32_t field : kDefaultColumns) headers.Add(field);
    }
    if (headers.UserSet()) {
        constexpr std::int32_t kBlank = 11;
        for (std::int32_t i = 1; i <= headers.Count(); ++i) {
            const std::int32_t field = headers.Item(i)->Field();
            // A blank column stays in the header list but is not asked for in the request.
            if (field != kBlank) builder.CreateElement("IncludeColumn", modQBObjLib::EnumXMLTag(field, pweReportField));
        }
    }
    if (inUseAccountsOnly_) builder.CreateElement("IncludeAccounts", "InUse");
    if (balanceAsOfEndDate_) builder.CreateElement("ReportOpenBalanceAsOf", "ReportEndDate");
}

void Report::WriteSummaryOptions(xmlBldr& builder) {
    if (summarizeColumnsBy_ != 0)
        builder.CreateElement("SummarizeColumnsBy", modQBObjLib::EnumXMLTag(summarizeColumnsBy_, pweReportColSortFields));
    if (includeSubColumns_) builder.CreateElement("IncludeSubcolumns", "true");
    if (reportCalendar_ != 0)
        builder.CreateElement("ReportCalendar", modQBObjLib::EnumXMLTag(reportCalendar_, pweReportCalendar));
    if (const char* rows = RowColText(returnRows_)) builder.CreateElement("ReturnRows", rows);
    if (const char* columns = RowColText(returnColumns_)) builder.CreateElement("ReturnCols", columns);
}

// Sends the request and reads the answer, in at most two passes. SaveToXml runs again in each
// pass, so an option dropped for the retry is really missing from the second request.
void Report::RunRequest(std::string* replyText) {
    bool retried = false;
    for (;;) {
        if (!builder_) builder_ = std::make_unique<xmlBldr>();
        builder_->NewClear();
        builder_->InsertRawXML(SaveToXml());
        ReplyDocument reply = builder_->NewSendRequest();
        // Filled before the reply is checked, so the caller of Refresh2 has the text even if an
        // error is raised below. Without a reply it becomes empty; after a retry it holds the
        // second reply.
        if (replyText) {
            std::ostringstream out;
            if (reply) reply->save(out, "", pugi::format_raw | pugi::format_no_declaration);
            *replyText = out.str();
        }
        // A displayed report is not read back, not even its status. Its rows stay empty, since
        // SaveToXml has just cleared them.
        if (displayReport_) return;
        if (!reply) RaiseMissingNode();
        // Steps from QBXML to its first element, the message set, and on to the first element in
        // that, the response.
        const pugi::xml_node response = FirstElement(FirstElement(reply->child("QBXML")));
        if (!response) RaiseMissingNode();
        const std::string code = response.attribute("statusCode").value();
        // Compared as text, so a response without a status code counts as failed and not as code
        // 0.
        if (code == "0") {
            FromDom(response);
            // Must follow FromDom, because the levels are worked out from the rows it has read.
            SetIndentLevels();
            return;
        }
        const std::int32_t number = plimbex::reports::TextToLong(code);
        const std::string message = response.attribute("statusMessage").value();
        if (number == kStatusRetried && !retried) {
            // The message decides what is dropped: ReturnRows if it is named there, otherwise the
            // basis. The option stays cleared after the run, and a second refusal is raised.
            if (message.find("ReturnRows") != std::string::npos) returnRows_ = static_cast<qbEnumReportReturnRowCol>(0);
            else basis_.clear();
            retried = true;
            continue;
        }
        throw ComError(number, "Plimbex:Reports", message);
    }
}

// Returns 0 in every case that returns; failures arrive as exceptions.
std::int32_t Report::Refresh2(std::string& sXmlRet) {
    RunRequest(&sXmlRet);
    return 0;
}

std::int32_t Report::Refresh() {
    RunRequest(nullptr);
    return 0;
}

// Reads the first element of the response into the report. Values missing from the answer keep
// what they had, and rows are added to those present, so SaveToXml has to run first, as it does in
// RunRequest.
void Report::FromDom(const pugi::xml_node& obj) {
    rptColumnHeaders& headers = ColumnHeaders();
    headers.Reset();
    const pugi::xml_node report = FirstElement(obj);
    if (!report) return;
    for (pugi::xml_node child : report.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        // pugixml gives an empty text here, never null, when the element has none.
        const char* text = child.text().get();
        if (name == "ReportTitle") {
            title_ = text;
        } else if (name == "ReportSubtitle") {
            subtitle_ = text;
        } else if (name == "ReportBasis") {
            SetBasis(text);
        } else if (name == "NumRows") {
            maxRows_ = plimbex::reports::TextToLong(text);
        } else if (name == "NumColumns") {
            maxColumns_ = plimbex::reports::TextToLong(text);
        } else if (name == "NumColTitleRows") {
            columnTitleRows_ = plimbex::reports::TextToLong(text);
        } else if (name == "ColDesc") {
            headers.AddForRead(0)->ReadColDesc(child);
        } else if (name == "ReportData") {
            rptRows& rows = ReportRows();
            for (pugi::xml_node rowElement : child.children()) {
                if (rowElement.type() != pugi::node_element) continue;
                auto row = rows.Add();
                row->ReadRow(rowElement);
                // Taken after the row was added, so the numbers start at 1.
                row->SetCollectionIndex(rows.Count());
            }
        }
    }
}

// Takes the settings of a saved request over into this report. The chosen columns are replaced as
// a whole; other settings without an element keep their present value. A request without child
// elements changes nothing.
void Report::FromDomString(const pugi::xml_node& obj) {
    if (!FirstElement(obj)) return;
    ColumnHeaders().Clear();
    rptFilters& filters = Filters();
    for (pugi::xml_node child : obj.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        const char* text = child.text().get();
        if (name == "ReportDateMacro") {
            // The dates are worked out again from the current clock, so a report saved with "last
            // month" covers the month before loading, not the month before saving.
            SetDateMacro(static_cast<qbEnumReportDateMacro>(modQBObjLib::EnumCodeByKey(text, pweReportDateMacro)));
        } else if (IsReportTypeElement(name)) {
            baseReport_ = static_cast<qbEnumReports>(modQBObjLib::EnumCodeByXMLTag(text, pweReport));
        } else if (name == "ReportPeriod") {
            // The two dates are told apart by position, not by name: the first element is the
            // start, the next element the end.
            const pugi::xml_node from = FirstElement(child);
            pugi::xml_node to = from ? from.next_sibling() : pugi::xml_node();
            while (to && to.type() != pugi::node_element) to = to.next_sibling();
            startDate_ = ModConvertDtypes::StrToDate(from.text().get());
            endDate_ = ModConvertDtypes::StrToDate(to.text().get());
            SetDateMacro(DateMacroCustom);
        } else if (name == "ReportAccountFilter") {
            filters.AccountFilter().FromDom(child);
        } else if (name == "ReportEntityFilter") {
            filters.EntityFilter().FromDom(child);
        } else if (name == "ReportItemFilter") {
            filters.ItemFilter().FromDom(child);
        } else if (name == "ReportClassFilter") {
            filters.ClassFilter().FromDom(child);
        } else if (name == "ReportTxnTypeFilter") {
            filters.TxnTypes().FromDom(child);
        } else if (name == "SummarizeRowsBy") {
            summarizeRowsBy_ = static_cast<qbEnumReportColSortFields>(modQBObjLib::EnumCodeByKey(text, pweReportColSortFields));
        } else if (name == "SummarizeColumnsBy") {
            summarizeColumnsBy_ =
                static_cast<qbEnumReportColSortFields>(modQBObjLib::EnumCodeByKey(text, pweReportColSortFields));
        } else if (name == "IncludeColumn") {
            ColumnHeaders().Add(modQBObjLib::EnumCodeByKey(text, pweReportField));
        } else if (name == "IncludeAccounts") {
            // Anything but "All" counts as in use, just as anything but "Today" below counts as
            // the end date.
            inUseAccountsOnly_ = std::string_view(text) != "All";
        } else if (name == "ReportOpenBalanceAsOf") {
            balanceAsOfEndDate_ = std::string_view(text) != "Today";
        } else if (name == "ReturnRows") {
            returnRows_ = static_cast<qbEnumReportReturnRowCol>(modQBObjLib::EnumCodeByKey(text, pweReportRowColReturn));
        } else if (name == "ReportBasis") {
            basis_ = text;
        } else if (name == "ReportPostingStatusFilter") {
            postingStatusFilter_ =
                static_cast<qbEnumReportPostingStatusFilter>(modQBObjLib::EnumCodeByKey(text, pweReportPostingStatusFilter));
        }
    }
}

void Report::LoadFromXml(std::string_view XMLString) {
    pugi::xml_document document;
    // Default parsing: no DTD is read and no entity beyond the predefined ones is expanded.
    const pugi::xml_parse_result parsed = document.load_buffer(XMLString.data(), XMLString.size());
    // Cleared before the parse result is looked at, so malformed text raises an error and still
    // leaves the filters empty. The other settings are untouched in that case.
    Filters().Clear();
    if (!parsed) throw ComError(plimbex::kObjectNotSet, "Plimbex:Report", "The saved report is not well-formed XML.");
    // A declaration or comment ahead of the request element is passed over, not taken for it.
    const pugi::xml_node request = document.document_element();
    if (request && FirstElement(request)) FromDomString(request);
}

// For the listed reports the data rows carry their full path, which gives the level directly. For
// the others the nesting has to be inferred from the headings and totals.
void Report::SetIndentLevels() {
    switch (baseReport_) {
        case 4: case 14: case 27: case 28: case 29: case 81:
            IndentFromRowData();
            break;
        default:
            IndentFromTotals();
            break;
    }
}

// Walks from the last row up, because a heading is placed by the path of the data row beneath it.
// With data "A:B:C" that row gets level 3, a heading "B" above it level 1 and a heading "A" level
// 0.
void Report::IndentFromRowData() {
    rptRows& rows = ReportRows();
    std::vector<std::string> path;
    bool havePath = false;
    // Lives outside the loop on purpose: rows that are neither text nor data take the level of the
    // row below them.
    std::int16_t level = 0;
    for (std::int32_t at = rows.Count(); at >= 1; --at) {
        rptRow& row = *rows.Item(at);
        if (row.RowType() == qbRptRowTypeText) {
            // With no data row further down there is no path to place the heading by, so the walk
            // ends and the remaining rows keep their levels.
            if (!havePath) return;
            // A heading that is not part of the path gets level 0.
            level = 0;
            for (std::size_t k = 0; k < path.size(); ++k) {
                if (path[k] == row.Text()) {
                    level = static_cast<std::int16_t>(k);
                    break;
                }
            }
        } else if (row.RowType() == qbrptRowTypeData) {
            path.clear();
            havePath = true;
            const std::string& value = row.RowDataValue();
            // An empty value leaves the path empty, which puts the row at level 0.
            if (!value.empty()) {
                std::size_t from = 0;
                for (;;) {
                    const std::size_t colon = value.find(':', from);
                    path.push_back(value.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
                    if (colon == std::string::npos) break;
                    from = colon + 1;
                }
            }
            level = static_cast<std::int16_t>(path.size());
        }
        row.SetIndentLevel(level);
    }
}

// Works in two passes. Going up, a total opens a section and its heading closes it, which gives
// the levels; going down, headings open and totals close, which gives the full names. "Income",
// "Sales", "Total Income" get levels 0, 1, 0 and the names INCOME, INCOME:SALES, INCOME.
void Report::IndentFromTotals() {
    rptRows& rows = ReportRows();
    const std::int32_t count = rows.Count();
    // Upper-cased so that headings and totals match whatever their case; the full names are
    // therefore upper case too. Rows other than text need a first column, so counted must be asked
    // before.
    auto caption = [](rptRow& row) {
        return qv::textscan::asciiUppered(row.RowType() == qbRptRowTypeText ? row.Text()
                                                                            : row.Columns().Item(1)->Text());
    };
    // Both passes skip the same rows, and a skipped row keeps its level and name.
    auto counted = [](rptRow& row) {
        const auto type = row.RowType();
        if (type == qbRptRowTypeText) return true;
        if (type == qbrptRowTypeData || type == qbRptRowTypeTotal || type == qbRptRowTypeSubTotal) return row.HasColumns();
        return false;
    };

    constexpr int kStackSlots = 31;
    std::string stack[kStackSlots];
    int L = 0;
    // Levels and names are an extra to the report: a stop or a standard exception ends the work
    // quietly, rows already handled keep their values, and the query still succeeds.
    try {
        for (std::int32_t at = count; at >= 1; --at) {
            rptRow& row = *rows.Item(at);
            if (!counted(row)) continue;
            const std::string t = caption(row);
            // The total gets the depth from before the push, the same its heading will get, and
            // the rows between them stand one deeper. Nesting beyond the 31 slots stops the work
            // before the array is overrun.
            auto push = [&](std::string name) {
                if (L >= kStackSlots) throw LevelsStop{};
                stack[L] = std::move(name);
                row.SetIndentLevel(static_cast<std::int16_t>(L));
                ++L;
            };
            switch (row.RowType()) {
                case qbRptRowTypeText: {
                    if (L == 0) {
                        row.SetIndentLevel(0);
                    } else if (StartsWith(t, stack[L - 1])) {
                        --L;
                        row.SetIndentLevel(static_cast<std::int16_t>(L));
                    } else if (t == "COST OF GOODS SOLD") {
                        if (stack[L - 1] == "COGS") {
                            --L;
                            row.SetIndentLevel(static_cast<std::int16_t>(L));
                        }
                    } else {
                        row.SetIndentLevel(static_cast<std::int16_t>(L));
                    }
                    break;
                }
                case qbrptRowTypeData:
                    // A data row may stand in for the heading of a section. Here the whole caption
                    // must match, or an item that merely begins with the section's name would
                    // close it.
                    if (L > 0 && stack[L - 1] == t) --L;
                    row.SetIndentLevel(static_cast<std::int16_t>(L));
                    break;
                case qbRptRowTypeTotal:
                    // 6 is the length of "TOTAL ", so "TOTAL INCOME" pushes "INCOME". A total
                    // without that word is pushed by its full caption.
                    push(StartsWith(t, "TOTAL ") ? t.substr(6) : t);
                    break;
                case qbRptRowTypeSubTotal:
                    if (StartsWith(t, "TOTAL ")) push(t.substr(6));
                    else if (StartsWith(t, "NET ")) push(t.substr(4));
                    else if (StartsWith(t, "GROSS PROFIT")) row.SetIndentLevel(static_cast<std::int16_t>(L - 1));
                    else push(t);
                    break;
                default:
                    break;
            }
        }

        // Holds one name per open heading plus one for the current row, so its size is i + 1 after
        // every step below.
        std::vector<std::string> slots(1);
        std::size_t i = 0;
        auto join = [&slots] {
            std::string joined;
            for (std::size_t k = 0; k < slots.size(); ++k) {
                if (k > 0) joined += ':';
                joined += slots[k];
            }
            return joined;
        };
        for (std::int32_t at = 1; at <= count; ++at) {
            rptRow& row = *rows.Item(at);
            if (!counted(row)) continue;
            switch (row.RowType()) {
                case qbRptRowTypeText:
                    slots[i] = caption(row);
                    row.SetFullName(join());
                    ++i;
                    slots.emplace_back();
                    break;
                case qbrptRowTypeData:
                    slots[i] = caption(row);
                    row.SetFullName(join());
                    break;
                default:
                    // A total without an open heading would take i below zero, so the naming stops
                    // here.
                    if (i == 0) throw LevelsStop{};
                    --i;
                    slots.pop_back();
                    // With the inner slot gone, the last one left is the heading of the section
                    // just closed, so a total shares the full name of its heading.
                    row.SetFullName(join());
                    break;
            }
        }
    } catch (const LevelsStop&) {
    } catch (const std::exception&) {
    }
}
