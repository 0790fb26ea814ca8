// What the wizard holds and decides without its window: the saved choices, the options of its
// hidden controls, the pages of its four steps, the Ready page and what Finish runs. The window
// (qvimpexp/ui) shows it; a silent command line runs it with no window at all.
#pragma once

#include "qvimpexp/core/CommandLine.h"
#include "qvimpexp/core/ImportFields.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The options the runs read: the wizard's hidden controls.
struct WizardOptions {
    std::string DBLocation;
    std::string ContractID = "0";
    bool SearchAllGroups = false;
    bool RenameImportFile = true;
    bool ShowFieldHeadings = false;
};

// The three lines of the Ready page.
struct ReadyPage {
    std::string Function;
    std::string Format;
    std::string FileName;
};

// Exit statuses of the program. Done: the import committed every row, or the export wrote its
// file. NotDone: nothing was committed or written. PartlyDone: the import committed, less the
// rows it named, which a scheduled run must not take for a failure and import again.
enum class ImpExpExit { Done = 0, NotDone = 1, Usage = 2, PartlyDone = 3 };

class WizardState {
public:
    explicit WizardState(std::filesystem::path programFolder);

    // The window's load: the saved choices, the database location of the main program and the
    // format lists. False when a list is empty and the user says No to going on.
    bool Load();

    // optFunction: 0 import, 1 export; fills the pages of steps 1 and 2.
    void SetFunction(int function);
    int Function() const { return function_; }
    int PageOfStep(int step) const { return stepPage_[static_cast<std::size_t>(step)]; }

    // Shows page `page` as step `step` (the Ready page fills its lines first).
    void SetStep(int page, int step);
    int CurrentPage() const { return currentPage_; }
    int CurrentStep() const { return currentStep_; }
    bool FinishEnabled() const { return finishEnabledShown_; }
    bool BackEnabled() const { return currentStep_ > 0; }
    bool NextEnabled() const { return currentStep_ < 3; }
    const ReadyPage& Ready() const { return ready_; }

    // Next from the current step: false (with the message shown) when the import file of step 2
    // is missing or no file.
    bool Next();
    void Back();

    // Saves the choices when asked, then runs the import or the export. True when the wizard
    // closes; `exit` is what the program then returns.
    bool Finish(bool saveSettings, ImpExpExit& exit);

    // Fills the Ready page's lines and decides whether Finish may be pressed; the button itself
    // follows at the next SetStep.
    void SetStatus();

    // Walks a command line to the Ready page, as the program does before showing the window.
    void WalkToReady();

    // The title of a page: its text, " - " and the wizard's name.
    static std::string PageTitle(int page);

    std::vector<std::string> ImportFormats;
    std::vector<std::string> ExportFormats;
    std::string ImportFormat;   // the import list's text
    std::string ExportFormat;   // the export list's text
    std::string ImportFile;
    std::string ExportFile;
    WizardOptions Options;
    bool Silent = false;

private:

    std::filesystem::path programFolder_;
    int function_ = 0;
    std::array<int, 4> stepPage_{0, 1, 3, 5};
    int currentPage_ = 0;
    int currentStep_ = 0;
    bool finishOk_ = false;
    bool finishEnabledShown_ = false;
    ReadyPage ready_;
    ImportKeptState kept_;
    // The import and export format names the saved choices (or the command line) asked for.
    std::array<std::string, 2> requestedFormats_;
};

// The string table of the wizard by number (100 to 30001); empty for a number it lacks.
std::string WizardText(int number);
