// The claim page without its window: the claim-level fields by control id, the service lines of
// both grids, the calendars' date list, the deleted-line list and the payment queue, and every
// rule that works on them (line entry, charge lookup, totals, validation, load and save).
// The window shows this state and hands user actions to it; tests drive it headless.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/claims/engine/Authorizations.h"
#include "quorvia/claims/engine/ChargeLookup.h"
#include "quorvia/claims/engine/ClaimLines.h"
#include "quorvia/claims/engine/ClaimTemplates.h"
#include "quorvia/claims/engine/PaymentQueue.h"

#include <functional>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace qv {
class Database;
}

namespace claims {

// The claim-level fields as the page's controls hold them.
struct ClaimFields {
    std::map<int, std::string> text;   // edits and combos; for the provider pickers, the name shown
    std::map<int, bool> checked;       // check boxes
    // Provider pickers: the selected entry's PhyRecID, 0 for the blank entry; absent when none is selected.
    std::map<int, long> provider;
    std::string claimNote;

    const std::string& get(int id) const;
    bool isChecked(int id) const;
    bool operator==(const ClaimFields&) const = default;
};

// What the page uses of the patient row.
struct ClaimPatient {
    long patientId = 0;
    long contractId = 0;
    std::string codeLibrary;
    std::string displayName;
    long primaryPayer = 0;
    long secondaryPayer = 0;
    std::optional<double> coPayPercent;
    qv::Currency coPayAmount;
    std::map<std::string, std::string> columns;   // the other columns read, as the page shows them
};

// Keys held with a calendar click.
struct ClickKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// The answer of the line grid's cell check: accepted or refused, and the editor's text after it.
struct CellEditResult {
    bool accepted = true;
    std::string text;
};

// What a save did, for the main view's tabs.
struct SaveOutcome {
    bool saved = false;
    bool claimAdded = false;     // a new claim row was written; claimId is its id
    bool claimDeleted = false;   // the claim lost its last line and was deleted
};

// The claim label: "Claim ID: " and the claim's number, eighteen blanks and its recurring schedule;
// "Claim ID: <New>" for a claim not stored yet (id -1).
std::string ClaimIdLineText(long claimId, const std::string& schedule);

// The two edit states of the page.
struct EditStates {
    bool claimEditable = false;
    bool amountsEditable = false;
    bool permanentEnabled = false;
    bool paidEnabled = false;
    bool reportsEnabled = false;
    bool printEnabled = false;
};

class ClaimEntry {
public:
    static constexpr const char* UseDefaultValues = "<Use Default Values>";

    explicit ClaimEntry(qv::Database& db);

    // ---- state the window shows -----------------------------------------------------------
    ClaimFields fields;
    ClaimLines lines;
    std::vector<std::string> serviceDates;   // one "M/D/YYYY" text per line, for the calendars
    std::vector<std::string> deletedLineIds;
    PaymentQueue payments;
    ClaimPatient patient;
    long claimId = -1;
    bool newClaim = false;
    bool paymentsChanged = false;
    bool paymentsOpened = false;
    bool providerIdColumns = true;           // columns 12 and 13 show the rendering provider's IDs
    std::string lineIdQualifier, lineProviderId;
    std::string templateName = UseDefaultValues;
    qv::Currency balance;
    qv::DateValue shownMonth;                // day 1 of the right calendar's month
    EditStates states;
    bool otherFieldsShown = false;

    // ---- hooks the window installs ----------------------------------------------------------
    // The main view's save of the page (SaveCurrentView); the pay-off runs only after it succeeded.
    std::function<bool()> saveView;
    // Offered a previous certificate: the window refreshes the certificate button.
    std::function<void()> certificateChanged;

    // ---- set-up and load ------------------------------------------------------------------
    void ResetForNewClaim();
    void ClearClaimFields();
    // Reads the patient; false (message shown) when it cannot.
    bool LoadPatient(long patientId);
    // Shows a saved claim, or with claimId -1 a new claim of the patient.
    bool LoadClaim(long patientId, long claimId, bool isNew);
    void LoadGrid(long claimId);
    std::string CertificateCaption() const;
    // Whether the page shows the secondary billing's status, bill date and authorization: while
    // Bill Secondary is ticked in the normal view, or unticked in the other-fields view of a
    // patient who has a secondary payer (one without has only the primary's to show).
    bool ShowsSecondaryBilling() const;
    // The print and export status text of the billing shown (ShowsSecondaryBilling).
    void ShowPrintExportStatus();
    // Bill Secondary changed: the status text and, with SetReadyForEDIOnSecondary, Ready For EDI.
    void OnBillSecondary();
    // Whether any claim has a follow-up date due ("Quorvia: Check for followups: " on a database error).
    bool HasFollowUps();

    // ---- lines -----------------------------------------------------------------------------
    void AddServiceLine(const std::string& dateText, bool emptyTo);
    void CalendarDateAdded(const std::string& dateText, int calendarIndex, ClickKeys keys);
    void CalendarDateRemoved(const std::string& dateText, int calendarIndex, ClickKeys keys);
    void ShowMonth(const qv::DateValue& date);
    void PreviousMonth();
    void NextMonth();
    void DeleteLine(int row);
    bool CanEditLineCell(int row, int column) const;
    CellEditResult AcceptLineEdit(int row, int column, const std::string& text);
    CellEditResult AcceptOtherEdit(int line, int column, const std::string& text);
    // Fills the reserved columns 12 and 13 of every line from the rendering provider: its
    // qualifier and ID for the payer (hidden fields 1975 and 1976), else its name (the text of
    // field Rendering, which the page keeps as the picker shows it).
    void FillReservedColumns();

    // ---- charge lookup -----------------------------------------------------------------------
    std::optional<ProcedureLookup> LookupProcedureCode(const std::string& code);
    void ApplyProcedureCode(const std::string& units, const std::string& code, int row, bool takeModifier);
    // The code lookup's procedure code for a line: the code (also the other-fields "Proc Code"),
    // its charge (times the units with MultiplyUnits, an empty Units cell becoming 1), its
    // modifier and product-code description, then the charge lookup and the totals.
    void ApplyCodeLookup(int row, const CodeLookupResult& chosen);
    // The code lookup's procedure code for the default-values row: code, charge, modifier and
    // the description new lines take.
    void ApplyDefaultCodeLookup(const CodeLookupResult& chosen);
    void OfferPreviousCMN();

    // ---- templates ----------------------------------------------------------------------------
    // The stored template of that name, or for "<Use Previous Claim>" the patient's claim with the
    // highest id; nullopt when there is none.
    std::optional<ClaimTemplate> BuildTemplate(const std::string& name);
    // Puts the template's diagnoses and providers (asking before it overwrites others) and its
    // lines, dated dateText, on the page.
    void AddTemplate(const ClaimTemplate& source, const std::string& dateText, bool emptyTo);
    // Save As Claim Template: the page's diagnoses, providers and lines under that name, an
    // existing template replaced after the question, in one transaction. False when the user
    // declined to overwrite (nothing written, the lists stay as they are).
    bool SaveAsTemplate(const std::string& name, bool saveDiagnoses, bool saveProviders);
    // Deletes the chosen template after asking; true when the template lists are to be refilled.
    bool DeleteTemplate();
    // The default-values row is used (and enabled) only with "<Use Default Values>".
    bool DefaultValuesChosen() const { return templateName == UseDefaultValues; }

    // ---- authorizations -----------------------------------------------------------------------
    // The authorization picked beside the prior authorization number: its number, and its code,
    // charge, units and rendering provider for the default-values row. Gives the provider's name
    // when the picker is to select it by its text (the authorization has no provider id).
    std::string ApplyAuthorization(const AuthorizationChoice& chosen);

    // ---- totals, paid, states ------------------------------------------------------------
    void RecalcTotals();
    void UpdateInsuranceTotal();
    void OnPaid();
    // Payments entered by hand that bring the claim to exactly nothing due settle it as posting a
    // remittance does: Paid, with its paid date (today where it has none), so that it leaves the
    // aging. A claim paid beyond its charge keeps its balance and the clerk decides.
    void MarkPaidWhenSettled();
    bool OnMultiplyUnits(bool checked);
    void EnableStatusControls();
    static std::string CleanDefaultUnits(const std::string& text);

    // ---- validation and save -----------------------------------------------------------
    bool ValidateClaim();
    // The certificate part of ValidateClaim, with `selected` telling whether the claim has a
    // certificate: asks (ConfirmCMNs set, the claim has lines) about a certificate no line is
    // marked for, or marked lines without a certificate; false when the answer was No.
    bool ConfirmCertificateMarks(bool selected);
    // Set while the certificate button saves the page: it asks about the marks itself once the
    // certificate is chosen, so the save does not.
    bool attachingCertificate = false;
    // The claim page's part of SaveCurrentView: a new claim with lines gets its row, an existing
    // claim is written, or deleted when it has no line left. All of it in one transaction.
    SaveOutcome Save();

    qv::Database& database() { return db_; }

private:
    ServiceLine newLine(const qv::DateValue& date, bool emptyTo) const;
    // The entry row, typed into at row, becomes a line and a new entry row follows.
    void promoteTypedLine(int row);
    // A typed line cell in the form its column keeps: the text the editor shows and the value
    // stored. A refusal is told and changes nothing; a date that is none is told and stored as
    // an emptied cell.
    struct LineCellForm {
        enum Verdict { Kept, NotADate, Refused };
        std::string text, value;
        Verdict verdict = Kept;
        static LineCellForm kept(const std::string& text) { return {text, text, Kept}; }
    };
    LineCellForm formLineCell(int row, int column, const std::string& typed) const;
    LineCellForm formLineDate(int row, int column, const std::string& typed) const;
    // A code typed, or a count of units changed, sets the line's price from its code; the text kept.
    std::string acceptCodeEdit(int row, const std::string& typed);
    std::string acceptUnitsEdit(int row, const std::string& typed);
    // Stores a formed cell: a line it makes empty goes, and the totals follow the charges.
    void storeLineCell(int row, int column, const LineCellForm& form);
    std::optional<ClaimTemplate> readTemplate(const std::string& name);
    std::string ensureGuid(int line);
    void markDate(const std::string& dateText);
    void removeFirstDate(const std::string& dateText);
    void writeClaimColumns(long id);
    void writeLines(long id, std::optional<qv::DateValue>& firstDate, std::vector<std::pair<int, std::string>>& newIds);
    void payOff();
    void restoreAfterFailure(const std::vector<std::pair<int, std::string>>& newIds);

    qv::Database& db_;
    std::vector<std::pair<int, std::string>> guidChanges_;
};

}  // namespace claims
