// The one report engine of the suite: an engine holds the open report jobs, a job is one
// report file with its selection, named formula values and summary, run against the billing
// database through a read-only peer connection. Output (preview, printer, PDF, CSV) is drawn
// from the job's laid-out document by the windows' side.
#pragma once

#include "platform/db/Database.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportRun.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::report {

class CReportEngine;

class CReportJob {
public:
    ~CReportJob();
    CReportJob(const CReportJob&) = delete;
    CReportJob& operator=(const CReportJob&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const ReportDefinition& definition() const { return definition_; }

    bool GetSelectionFormula(std::string& text) const;
    // The whole selection: callers adding to the report's own join the two with JoinSelection.
    bool SetSelectionFormula(const std::string& text);
    // Sets a named formula (a parameter among them) to a value: the value is shown and compared
    // as a text, never read as formula text.
    bool SetFormula(const std::string& name, const std::string& value);
    int GetNFormulas() const;
    bool GetNthFormula(int n, std::string& name, std::string& text) const;
    bool GetReportSummaryInfo(ReportSummary& summary) const;
    bool SetReportSummaryInfo(const ReportSummary& summary);
    // Visibility of the section with this code (4000: the detail); false for an unknown code.
    bool GetSectionFormat(int sectionCode, bool& visible) const;
    bool SetSectionFormat(int sectionCode, bool visible);

    // The database the report reads; a job without one fails at Start.
    void SetDataSource(const ReadOnlyPeer& peer) { peer_ = peer; }
    // Runs the report; false with the reason in GetErrorText. The document stays until the next Start.
    bool Start();
    const ReportDocument& document() const { return document_; }
    std::string GetErrorText() const { return error_; }

    // Today's date for CurrentDate ("YYYY-MM-DD"); the local date when empty.
    void setToday(std::string today) { today_ = std::move(today); }

private:
    friend class CReportEngine;
    CReportJob(CReportEngine& engine, std::filesystem::path file, ReportDefinition definition);

    CReportEngine& engine_;
    std::filesystem::path file_;
    ReportDefinition definition_;
    std::string selection_;
    std::map<std::string, std::string> values_;
    std::optional<ReadOnlyPeer> peer_;
    ReportDocument document_;
    std::string error_;
    std::string today_;
};

class CReportEngine {
public:
    explicit CReportEngine(bool openNow = false);
    ~CReportEngine();
    CReportEngine(const CReportEngine&) = delete;
    CReportEngine& operator=(const CReportEngine&) = delete;

    bool Open();
    // Ends every job, in the order they were opened.
    void Close();
    bool isOpen() const { return open_; }
    // The job of a report file, owned by the engine; null with the reason in GetErrorText.
    CReportJob* OpenJob(const std::filesystem::path& reportPath);
    // Ends one job before the engine closes.
    void CloseJob(CReportJob* job);
    std::string GetErrorText() const { return error_; }
    std::size_t jobCount() const { return jobs_.size(); }

    // The engine alive now: there is one at a time.
    static CReportEngine* GetEngine();

private:
    bool open_ = false;
    std::vector<std::unique_ptr<CReportJob>> jobs_;
    std::string error_;
};

}  // namespace qv::report
