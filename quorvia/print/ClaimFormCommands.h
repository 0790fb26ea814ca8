// The main view's Print and Print Preview commands: the claim on the claim page on the claim
// form, or the patient sheet from the patient and physician pages, on the program's printer.
#pragma once

#include <QPrinter>
#include <QWidget>

#include <functional>

struct ClaimFormCommand {
    int page = 0;                // the main view's page: 141 claim, 142 patient, 143 physician
    long claimId = 0;            // the claim on the claim page
    bool claimHasLines = false;  // the claim page's line grid holds a line (an empty one has nothing to print)
    long patientId = 0;          // the patient on screen
    bool preview = false;
    bool multiplyUnits = false;  // Ctrl and Shift held as the command was chosen
};

// Checks the print right, tells a claim page without lines that there is nothing to print, loads
// the layout and the profile's values, asks whether to print a replacement or void whose box 22
// would lack the payer's claim number (not for a preview), asks the print dialog (its page range
// up to the claim's page count) or shows the preview, prints, and marks a printed claim after its
// job ended well. True when something was printed or previewed.
bool RunClaimFormCommand(QWidget* parent, QPrinter& printer, const ClaimFormCommand& command);

// What the batch print needs of the main view: saving what is on screen (false stops), and the
// New Patient action that leaves no printed patient open on screen.
struct BatchPrintSteps {
    std::function<bool()> saveCurrentView;
    std::function<void()> addPatient;
};

// "Select Claims to Print": with no workstation holding a patient of the group, the claim list,
// the question for replacements and voids whose box 22 would lack the payer's claim number, the
// print dialog, then one job "Claim Forms" of the chosen claims, each marked after the job ended
// well. True when a job was printed.
bool RunSelectClaimsToPrint(QWidget* parent, QPrinter& printer, const BatchPrintSteps& steps);

// "Printer Adjustment": the page alone with OK and Cancel; OK stores its values.
void RunPrinterAdjustment(QWidget* parent, QPrinter& printer);
