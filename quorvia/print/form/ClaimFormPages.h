// The claim form's data on a page: the boxes (PrintPatientData), the service lines and totals
// (PrintClaim), and the page set-up that places them (origin, adjustments, form image,
// signature). Draws onto any ClaimCanvas; reads the saved claim, writes nothing.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"
#include "quorvia/print/form/ClaimCanvas.h"
#include "quorvia/print/form/ClaimFormLayout.h"
#include "quorvia/print/form/ClaimFormRecords.h"
#include "quorvia/print/form/ClaimFormSettings.h"

#include <filesystem>
#include <optional>
#include <string>

// The five sums of a claim's pages, started afresh by page 1.
struct ClaimPrintTotals {
    qv::Currency totalCharge;
    qv::Currency amountPaid;
    qv::Currency balanceDue;
    qv::Currency insurancePaid;
    qv::Currency chargeLessInsurance;
};

// Where the form image and the signature bitmaps are looked for.
struct ClaimFormFolders {
    std::filesystem::path program;
    std::filesystem::path database;
};

inline constexpr const char* kClaimFormImageName = "1500-05.svg";

// The form image from the program folder, else the database folder; nullopt when neither has it.
std::optional<std::filesystem::path> FindClaimFormImage(const ClaimFormFolders& folders);
// "Could not find the 1500-05.svg file to print the 1500 form.  Only the data will print." and
// where to put it.
std::string MissingClaimFormImageMessage();

// The signature bitmap of a billing provider's primary ID ("Signature" when empty), in the
// database folder. A name with characters other than letters, digits, '_' and '-' names no file.
std::optional<std::filesystem::path> SignatureBitmapPath(const std::filesystem::path& databaseFolder,
                                                         const std::string& name);

class ClaimFormPrinter {
public:
    ClaimFormPrinter(qv::Database& db, ClaimFormSettings settings, const ClaimFormLayout& layout);

    // The boxes other than 24 and 28 to 30. Returns the selected payer's ignore-rendering flag.
    // A database error in the provider look-ups is shown and the boxes print with what was found.
    int PrintPatientData(ClaimCanvas& canvas, const ClaimFormData& data, bool patientMode);

    // One page (from 1) of the claim: the boxes, the page's service lines, and the totals or the
    // continuation note "PG n/m CONT ON NEXT PAGE". Lines are paged by linesPerPage().
    void PrintClaim(ClaimCanvas& canvas, const ClaimFormData& data, int page, int pageCount);

    // The patient sheet printed from the patient or physician page: the boxes in patient mode,
    // the patient's default line values and the notice.
    void PrintPatientPage(ClaimCanvas& canvas, const ClaimFormData& data);

    // Units printed multiplied by the units factor (Ctrl and Shift held at the Print command).
    bool multiplyUnitsOnPrint = false;
    const ClaimPrintTotals& totals() const { return totals_; }
    const ClaimFormSettings& settings() const { return settings_; }

private:
    class PageBoxes;
    class ServiceLines;

    // Boxes 28 to 30 from the page's sums, or the continuation note where the last page totals.
    void printTotals(ClaimCanvas& canvas, const ClaimFormData& data, int page, int pageCount, bool lastPage,
                     ClaimPrintTotals pageSums);
    void printMoney(ClaimCanvas& canvas, const ClaimFormData& data, qv::Currency amount, int dollarsEntry,
                    float sx, float sy, std::optional<int> rowY);
    void text(ClaimCanvas& canvas, int x, int y, std::string_view value, TextAlign align = TextAlign::Left);

    qv::Database& db_;
    ClaimFormLookups lookups_{db_};
    ClaimFormSettings settings_;
    const ClaimFormLayout& layout_;
    ClaimPrintTotals totals_;
    float sx_ = 1;
    float sy_ = 1;
};
