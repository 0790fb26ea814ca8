// The print-image claim writer: each claim as one or more text pages of the paper claim form,
// 68 lines of 84 columns, every value at the place layout.txt gives its field number. Reads the
// rows through the 837 writer's row reader, so texts are the Windows-1252 bytes of the file.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/edi/printimage/PrintImageLayout.h"
#include "quorvia/edi/x837/X837Data.h"
#include "quorvia/edi/x837/X837Output.h"

#include <string>
#include <vector>

class CExportPRN {
public:
    static constexpr int PageLines = 68;
    static constexpr int LineColumns = 84;
    static constexpr int LinesPerPage = 6;   // service lines

    CExportPRN(X837Data& data, const PrintImageLayout& layout);

    void SetExportDate(const qv::DateValue& when) { exportDate_ = when; }
    void SetExportFormat(const std::string& format) { format_ = format; }
    // The date pages show as today's.
    void SetToday(const qv::DateValue& today) { today_ = today; }
    // A page length outside 1 to 68 writes the whole page; a form feed of 0 writes no separator.
    void SetPageSettings(int pageLength, int formFeed);
    int PageLength() const { return pageLength_; }
    bool FormFeed() const { return formFeed_; }

    // Writes the claim's pages; the number written, 0 when the claim was skipped (told why).
    int ExportToFile(long claimId, X837Output& out);

    // The page grid: 68 lines of 84 columns, each line ending in a line feed.
    const std::string& Page() const { return page_; }
    // Upper-cases a-z and copies at most width characters from (line, column); characters that
    // would fall outside the grid are dropped, so the line ends stay in place.
    // Positions are wide so that the sums of any layout's numbers cannot overflow.
    void PlaceText(long long line, long long column, long long width, const std::string& text);
    void PlaceField(const PrintImageEntry& entry, const std::string& text) {
        PlaceText(entry.line, entry.column, entry.width, text);
    }

private:
    struct Provider {
        std::string name, telephone, address, city1, city2, npi, taxId, qualifier, secondaryId;
        int taxIdKind = 0;
    };
    struct PayerBlock {
        std::string text, recordCode;
        bool ignoreRendering = false;
    };

    void BlankPage();
    void BuildPage(int page);
    // The claim's fields above the service lines, block by block of the form.
    void FillClaimFields();
    // The patient row's column for the insurance billed: the first column on a primary claim,
    // the second on a secondary one.
    std::string InsuranceText(const char* primaryColumn, const char* secondaryColumn) const;
    void PlacePayerAddress(const std::string& payerText);
    // The insurance type marked; a secondary claim's comes from its payer's record code.
    int PlaceInsuranceType(const std::string& code);
    void PlacePatientAndInsured(int insuranceType);
    void PlaceOtherInsured();
    void PlaceConditionAndInsuredPlan();
    void PlaceSignaturesAndDates();
    void PlaceReferralAndDiagnoses();
    void PlaceAccountAndProviders();
    PayerBlock GetPayerBlock(long payerKey);
    void LookUpProviders(long payerKey, bool ignoreRendering);
    bool LookUpProvider(long id, long payerKey, bool identifierWhenMissing, Provider& provider);
    // At a place derived from a field's (lines below, columns right of it); nothing when
    // layout.txt does not place the field.
    void PlaceNear(int field, int lines, int columns, long long width, const std::string& text);
    void PlaceMoney(int dollarsField, int centsField, int lineOffset, qv::Currency amount, bool blankZero);
    std::string ClaimDate(std::string_view column, const X837Row& row) const;
    const PrintImageEntry& F(int field) const { return layout_[field]; }
    void Mark(bool when, int field);
    bool Secondary() const;
    bool InClearinghouseGroup() const;

    X837Data& data_;
    PrintImageLayout layout_;
    std::string format_;
    qv::DateValue exportDate_ = qv::DateValue::now();
    qv::DateValue today_ = qv::DateValue::today();
    int pageLength_ = PageLines;
    bool formFeed_ = true;

    std::string page_;
    X837Row claim_;
    X837Row patient_;
    std::vector<X837Row> lines_;
    std::string claimPattern_;
    std::string servicePattern_;
    Provider billing_, rendering_, referring_, facility_;
};

// The date pattern of a date format name ("MM DD YY", "MMDDYYYY", ...) in strftime's letters.
std::string DatePattern(const std::string& formatName);
// The provider name of a library row: a person's first, middle and last name, otherwise the
// last name; the full name when there is no last name.
std::string FormatProviderName(const std::string& entityType, const std::string& fullName, const std::string& first,
                               const std::string& last, const std::string& middle);

// Records the export on claim rows (the caller holds the transaction): the primary or the
// secondary export date and bill date, the follow-up date, the lock when autoPerm, the batch,
// the first 50 characters of the file's path and the status. Database errors throw qv::DbError.
class PrintImageMarker {
public:
    PrintImageMarker(qv::Database& db, const qv::DateValue& exportDate, const std::string& path, bool autoPerm);
    void MarkClaimExported(long claimId);

private:
    qv::Database& db_;
    qv::DateValue exportDate_;
    std::string path_;
    std::string batch_;
    bool autoPerm_;
    qv::Statement read_;
    qv::Statement primary_;
    qv::Statement secondary_;
};
