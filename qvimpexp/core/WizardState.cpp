// The wizard's choices, hidden options, pages and Finish, decided without its window.
#include "qvimpexp/core/WizardState.h"

#include "qvimpexp/core/Export.h"
#include "qvimpexp/core/FormatList.h"
#include "qvimpexp/core/ImportRun.h"
#include "qvimpexp/core/modUtilities.h"

#include "platform/messages/MessageService.h"

#include <map>

// Runs the wizard's decisions, from the saved choices to the import or export itself, with no
// window needed. Load fills the choices and format lists and shows page 0. SetFunction then fixes
// which pages steps 1 and 2 use, and Next, Back and WalkToReady all move through SetStep, which
// works out the Ready page when page 5 comes up. Finish copies the choices into a request and
// turns the outcome of the run into an exit status. Load has to come before Finish, because Finish
// compares the chosen format with the name that Load recorded.
std::string WizardText(int number) {
    // Built once, on the first call, and kept for later ones. A number without an entry gives an
    // empty string instead of an error, so a mistyped number shows up as blank text.
    static const std::map<int, std::string> texts = {
        {10, "Wizard Template"},
        {100, "Help"},
        {101, "Cancel"},
        {102, "< &Back"},
        {103, "&Next >"},
        {104, "&Finish"},
        {1000, "Step 1. Select Function"},
        {1001, "Welcome to the Qv Import-Export Wizard.  This wizard will take you step by step through the "
               "process.\r\n\r\nIt is highly recommended that you have a backup of your database before importing or "
               "exporting data."},
        {2000, "Step 2. Select Import Format"},
        {2001, "Step 2. The drop down box below lists the available import formats.  Please select a format and "
               "click Next to continue"},
        {2002, "Step 2. Select Export Format"},
        {2003, "Step 2. The drop down box below lists the available export formats.  Please select a format and "
               "click Next to continue"},
        {2004, "Step 3. Select the Filename for Import"},
        {2005, "Step 3. Please enter the file to import or click the Browse button to locate the file.  Click Next "
               "to continue"},
        {2006, "Step 3. Name the Export file"},
        {2007, "Step 3. Please enter a file name to export the data to.  Click Next to continue"},
        {3000, "Ready!"},
        {3001, "The wizard has collected the data it needs.  Please review the selections and click Finish when "
               "ready."},
        {3003, "&Save current settings"},
        {30000, "Incomplete Data."},
        {30001, "You must ... before you can continue."},
    };
    const auto found = texts.find(number);
    return found == texts.end() ? std::string() : found->second;
}

std::string WizardState::PageTitle(int page) {
    // Indexed by page, not by step: pages 1 and 2 are both step 1, for import and export, and
    // pages 3 and 4 are both step 2. The index is not checked, so page must be 0 to 5. Page 3
    // gives text 2004, "Step 3. Select the Filename for Import", followed by the wizard's name.
    static constexpr int titles[] = {1000, 2000, 2002, 2004, 2006, 3000};
    return WizardText(titles[page]) + " - Qv Import/Export Wizard";
}

WizardState::WizardState(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

namespace {

bool GoOnWithout(const std::string& kind) {
    return qv::messages().show({"There were no " + kind + " formats found!\r\n\r\nDo you want to continue?", "Warning",
                                qv::MessageButtons::YesNo, qv::MessageIcon::Warning}) == qv::MessageAnswer::Yes;
}

// The entry equal to the saved name (letter case counts), else the first entry.
std::string Selected(const std::vector<std::string>& list, const std::string& saved) {
    for (const std::string& entry : list) {
        if (entry == saved) return entry;
    }
    // An empty list gives an empty name, which SetStatus later shows as "Missing!".
    return list.empty() ? std::string() : list.front();
}

}  // namespace

// Saying No to either question returns at once, so the settings read further down keep their
// earlier values and the step is not reset. A caller that gets false should not go on to show the
// pages.
bool WizardState::Load() {
    finishOk_ = false;
    Options.DBLocation = MainProgramDefaults().ReadEntry("Database", "");
    // Only a saved "1" means export; any other text falls back to import.
    SetFunction(GetImpExpSetting("Function", "0") == "1" ? 1 : 0);
    ImportFile = GetImpExpSetting("ImportFile", "");
    ImportFormats = ListFormats(programFolder_, ".qvi");
    // The name is kept as it was asked for, apart from the format chosen in its place, because
    // Finish needs both to notice a substitution. With formats A and B and a saved name C,
    // ImportFormat becomes A while requestedFormats_[0] stays C.
    requestedFormats_[0] = GetImpExpSetting("ImportFormat", "");
    ImportFormat = Selected(ImportFormats, requestedFormats_[0]);
    if (ImportFormats.empty() && !GoOnWithout("import")) return false;
    ExportFile = GetImpExpSetting("ExportFile", "");
    ExportFormats = ListFormats(programFolder_, ".qve");
    requestedFormats_[1] = GetImpExpSetting("ExportFormat", "");
    ExportFormat = Selected(ExportFormats, requestedFormats_[1]);
    if (ExportFormats.empty() && !GoOnWithout("Export")) return false;
    Options.ShowFieldHeadings = GetImpExpSetting("ExportFieldHeadings", "0") == "1";
    // The one switch here that is on when nothing was saved, matching its default in
    // WizardOptions.
    Options.RenameImportFile = GetImpExpSetting("RenameImportFile", "1") == "1";
    Options.SearchAllGroups = GetImpExpSetting("SearchAllGroups", "0") == "1";
    Options.ContractID = GetImpExpSetting("ContractID", "0");
    // Last, since SetStep copies finishOk_ to the button state, and finishOk_ was cleared at the
    // top.
    SetStep(0, 0);
    return true;
}

void WizardState::SetFunction(int function) {
    // Any value but 1 becomes 0, so the tests of function_ elsewhere need to tell only two cases
    // apart.
    function_ = function == 1 ? 1 : 0;
    // Steps 0 and 3 keep pages 0 and 5 for both functions. Import therefore walks pages 0, 1, 3, 5
    // and export 0, 2, 4, 5.
    stepPage_[1] = function_ == 0 ? 1 : 2;
    stepPage_[2] = function_ == 0 ? 3 : 4;
}

void WizardState::SetStep(int page, int step) {
    // Both file name pages withdraw Finish, so going back from the Ready page disables it until
    // SetStatus has judged the choices again.
    if (page == 3 || page == 4) finishOk_ = false;
    if (page == 5) SetStatus();
    currentPage_ = page;
    currentStep_ = step;
    // Copied after the page rules above have run, so the button shows the result for the page now
    // being entered. A separate call of SetStatus changes finishOk_ but leaves this copy alone.
    finishEnabledShown_ = finishOk_;
}

void WizardState::SetStatus() {
    ready_.Function = function_ == 0 ? "Import" : "Export";
    const std::string& format = function_ == 0 ? ImportFormat : ExportFormat;
    const std::string& file = function_ == 0 ? ImportFile : ExportFile;
    ready_.Format = format.empty() ? "Missing!" : format;
    if (file.empty()) {
        ready_.FileName = "Missing!";
    } else if (file.size() <= 30) {
        ready_.FileName = file;
    } else {
        // Only the displayed line is shortened; the run still gets the full path. A path of 45
        // bytes shows its last 30 followed by the dots, while one of exactly 30 is shown whole.
        ready_.FileName = file.substr(file.size() - 30) + "...";
    }
    finishOk_ = !format.empty() && !file.empty();
    // Checked on each entry to the Ready page, so the message comes back until the location names
    // an existing file.
    if (Options.DBLocation.empty() || !qv::modUtilities::FileExists(Options.DBLocation)) {
        qv::messages().show({"Please use the Advanced Options button to set the database location before clicking "
                             "Finish",
                             "", qv::MessageButtons::Ok, qv::MessageIcon::None});
        // Finish stays possible: the location can be set in Advanced Options on this page.
        finishOk_ = true;
    }
}

bool WizardState::Next() {
    // Only an import needs its file to exist already. An export names the file to be written, so
    // an empty name is left for SetStatus to show as "Missing!".
    if (currentStep_ == 2 && function_ == 0) {
        if (ImportFile.empty()) {
            qv::messages().inform("You must select a file to import before continuing", "", qv::MessageIcon::Warning);
            return false;
        }
        if (!qv::modUtilities::FileExists(ImportFile)) {
            qv::messages().inform("The file selected for import:\r\n\r\n" + ImportFile +
                                      "\r\n\r\nDoes not exist, please select another filename.",
                                  "", qv::MessageIcon::Warning);
            return false;
        }
    }
    // Step 3 is the last; without this test the next line would read past the four entries of
    // stepPage_.
    if (currentStep_ >= 3) return false;
    SetStep(stepPage_[static_cast<std::size_t>(currentStep_ + 1)], currentStep_ + 1);
    return true;
}

void WizardState::Back() {
    if (currentStep_ <= 0) return;
    // Going back checks nothing, so a wrong file name never traps the user on its page.
    SetStep(stepPage_[static_cast<std::size_t>(currentStep_ - 1)], currentStep_ - 1);
}

// Uses SetStep directly instead of Next, so a missing import file raises no message here and does
// not stop the walk. Step 2 clears finishOk_ and the Ready page then sets it from the choices.
// SetFunction must already have chosen the pages.
void WizardState::WalkToReady() {
    SetStep(0, 0);
    SetStep(stepPage_[1], 1);
    SetStep(stepPage_[2], 2);
    SetStep(5, 3);
}

bool WizardState::Finish(bool saveSettings, ImpExpExit& exit) {
    // A person sees the format the wizard chose in its place; a silent run has nobody to see it,
    // so a format name that no file has must not quietly become another format.
    const std::string& requested = requestedFormats_[function_ == 0 ? 0 : 1];
    // An empty request passes: no format was asked for by name, so the first in the list is
    // accepted. The test stands before the saving below, so a refused run leaves the saved format
    // name as it was.
    if (Silent && !requested.empty() && requested != (function_ == 0 ? ImportFormat : ExportFormat)) {
        const bool import = function_ == 0;
        qv::messages().show({"There is no " + std::string(import ? "import" : "export") + " format named '" +
                                 requested + "' (no file " + requested + (import ? ".qvi" : ".qve") + " in the folder " +
                                 programFolder_.string() + ").\r\n\r\nNothing was " +
                                 (import ? "imported." : "exported."),
                             import ? "QvImport Error" : "", qv::MessageButtons::Ok,
                             qv::MessageIcon::Error});
        exit = ImpExpExit::NotDone;
        return true;
    }
    if (saveSettings) {
        SaveImpExpSetting("DBLocation", Options.DBLocation);
        SaveImpExpSetting("Function", function_ == 0 ? "0" : "1");
        SaveImpExpSetting("ImportFile", ImportFile);
        SaveImpExpSetting("ImportFormat", ImportFormat);
        SaveImpExpSetting("ExportFile", ExportFile);
        SaveImpExpSetting("ExportFormat", ExportFormat);
        SaveImpExpSetting("ExportFieldHeadings", Options.ShowFieldHeadings ? "1" : "0");
        SaveImpExpSetting("RenameImportFile", Options.RenameImportFile ? "1" : "0");
        SaveImpExpSetting("SearchAllGroups", Options.SearchAllGroups ? "1" : "0");
        SaveImpExpSetting("ContractID", Options.ContractID);
    }
    if (function_ == 1) {
        ExportRequest request;
        request.DatabasePath = Options.DBLocation;
        request.FormatFolder = programFolder_;
        request.FormatName = ExportFormat;
        request.FileName = ExportFile;
        request.ContractIdText = Options.ContractID;
        request.ShowFieldHeadings = Options.ShowFieldHeadings;
        request.Silent = Silent;
        // An export closes the wizard whether or not it succeeded; only the exit status tells the
        // two apart.
        exit = Export::RunExport(request) ? ImpExpExit::Done : ImpExpExit::NotDone;
        return true;
    }
    ImportRequest request;
    request.DatabasePath = Options.DBLocation;
    request.FormatFolder = programFolder_;
    request.FormatName = ImportFormat;
    request.ImportFileName = ImportFile;
    request.RenameImportFile = Options.RenameImportFile;
    request.Silent = Silent;
    ImportOptions options;
    // A pointer into this object, not a copy, so the WizardState must stay alive and in place
    // while the import runs.
    options.ContractIdText = &Options.ContractID;
    options.SearchAllGroups = Options.SearchAllGroups;
    options.Defaults = MainProgramDefaults();
    // kept_ belongs to the wizard and not to one run, so when an import was not committed and the
    // window stays open, the next Finish hands over the same state.
    const ImportResult result = RunImport(request, MakeImportFieldHandler(kept_, options));
    // A run that passed rows over is committed, so the wizard closes, but its status says that
    // not everything was imported.
    exit = result == ImportResult::Committed               ? ImpExpExit::Done
           : result == ImportResult::CommittedSkippingRows ? ImpExpExit::PartlyDone
                                                           : ImpExpExit::NotDone;
    // A record the run could not take ends the program, as does any failure of a silent run,
    // which has no window to go back to.
    return result != ImportResult::NotCommitted || Silent;
}
