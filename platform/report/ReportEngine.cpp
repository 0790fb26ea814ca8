// The suite's report engine: open report jobs, each a report file with its selection and values.
#include "platform/report/ReportEngine.h"

#include "platform/report/ReportFormula.h"

#include <algorithm>

namespace qv::report {

namespace {
// Keeps the open report jobs and runs each one on request, with a pointer through which other code
// reaches the living engine. OpenJob reads a definition into a new job; the job then takes its
// selection, formula values, summary and section visibility, and Start passes them with the
// definition to RunReport and keeps the document that comes back. A data source must be set before
// Start. The engine owns its jobs, so a job pointer is dead after CloseJob, Close or the engine's
// own end.
CReportEngine* currentEngine = nullptr;
}

CReportJob::CReportJob(CReportEngine& engine, std::filesystem::path file, ReportDefinition definition)
    : engine_(engine), file_(std::move(file)), definition_(std::move(definition)), selection_(definition_.selection) {}

CReportJob::~CReportJob() = default;

bool CReportJob::GetSelectionFormula(std::string& text) const {
    text = selection_;
    return true;
}

bool CReportJob::SetSelectionFormula(const std::string& text) {
    try {
        // Parsed only to check the grammar, the result dropped: fields and named formulas are not
        // looked up here. Blank text parses without an error and is stored too. On an error the
        // former selection stays in force.
        ParseFormula(text);
    } catch (const FormulaError& error) {
        error_ = "The selection formula of " + file_.filename().string() + " is wrong: " + error.what() + ".";
        return false;
    }
    selection_ = text;
    return true;
}

bool CReportJob::SetFormula(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    values_[name] = value;
    return true;
}

int CReportJob::GetNFormulas() const { return static_cast<int>(definition_.formulas.size()); }

bool CReportJob::GetNthFormula(int n, std::string& name, std::string& text) const {
    name.clear();
    text.clear();
    if (n < 0 || n >= GetNFormulas()) return false;
    name = definition_.formulas[static_cast<std::size_t>(n)].name;
    const auto value = values_.find(name);
    // A value given through SetFormula hides the text of the definition, so callers see what the
    // next run will use.
    text = value != values_.end() ? value->second : definition_.formulas[static_cast<std::size_t>(n)].text;
    return true;
}

bool CReportJob::GetReportSummaryInfo(ReportSummary& summary) const {
    summary = definition_.summary;
    return true;
}

bool CReportJob::SetReportSummaryInfo(const ReportSummary& summary) {
    definition_.summary = summary;
    return true;
}

bool CReportJob::GetSectionFormat(int sectionCode, bool& visible) const {
    for (const ReportSection& section : definition_.sections) {
        // Code 0 is what a section holds when none was set, so asking for 0 finds nothing.
        if (section.code == sectionCode && sectionCode != 0) {
            visible = section.visible;
            return true;
        }
    }
    return false;
}

bool CReportJob::SetSectionFormat(int sectionCode, bool visible) {
    bool found = false;
    for (ReportSection& section : definition_.sections) {
        // Goes on after a match: sections sharing a code change together, while GetSectionFormat
        // reports the first of them.
        if (section.code == sectionCode && sectionCode != 0) {
            section.visible = visible;
            found = true;
        }
    }
    return found;
}

bool CReportJob::Start() {
    error_.clear();
    // Emptied before anything can fail, so a failed run leaves an empty document and not the pages
    // of the run before.
    document_ = ReportDocument{};
    if (!peer_) {
        error_ = "The report " + file_.filename().string() + " has no database to read.";
        return false;
    }
    try {
        Database database = peer_->open();
        RunOptions options;
        options.selection = selection_;
        options.values = values_;
        options.comments = definition_.summary.comments;
        options.today = today_;
        document_ = RunReport(database, definition_, options);
        return true;
    } catch (const FormulaError& error) {
        error_ = "The report " + file_.filename().string() + " has a formula error: " + error.what() + ".";
    } catch (const DefinitionError& error) {
        error_ = error.what();
    } catch (const DbError& error) {
        error_ = "The report " + file_.filename().string() + " could not read the database: " + error.what();
    }
    return false;
}

CReportEngine::CReportEngine(bool openNow) {
    currentEngine = this;
    if (openNow) Open();
}

CReportEngine::~CReportEngine() {
    // Jobs end while GetEngine still finds this engine.
    Close();
    currentEngine = nullptr;
}

bool CReportEngine::Open() {
    error_.clear();
    open_ = true;
    return true;
}

void CReportEngine::Close() {
    error_.clear();
    if (!open_) return;
    while (!jobs_.empty()) jobs_.erase(jobs_.begin());
    open_ = false;
}

CReportJob* CReportEngine::OpenJob(const std::filesystem::path& reportPath) {
    error_.clear();
    if (!open_) {
        error_ = "The report engine is not open.";
        return nullptr;
    }
    try {
        ReportDefinition definition = ReadReportDefinition(reportPath);
        // The job's constructor is private and open to this class as a friend, which
        // std::make_unique is not. Held by pointer, a job keeps its address when the vector grows.
        jobs_.push_back(std::unique_ptr<CReportJob>(new CReportJob(*this, reportPath, std::move(definition))));
        return jobs_.back().get();
    } catch (const DefinitionError& error) {
        error_ = error.what();
        return nullptr;
    }
}

void CReportEngine::CloseJob(CReportJob* job) {
    const auto found = std::find_if(jobs_.rbegin(), jobs_.rend(), [job](const auto& held) { return held.get() == job; });
    // A reverse iterator's base is one element further on, hence the step before base(). A null or
    // foreign pointer matches no job and changes nothing.
    if (found != jobs_.rend()) jobs_.erase(std::next(found).base());
}

CReportEngine* CReportEngine::GetEngine() { return currentEngine; }

}  // namespace qv::report
