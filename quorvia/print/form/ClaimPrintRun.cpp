// Prints saved claims on the claim form, one or a batch, and marks them printed only after they printed.
#include "quorvia/print/form/ClaimPrintRun.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "quorvia/base/ClaimDescription.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/print/form/ClaimFormGeometry.h"

namespace {

// The billing provider's primary ID, which names the signature bitmap; empty when there is none.
std::string signatureName(ClaimFormLookups& lookups, const ClaimFormData& data, const char* errorPrefix) {
    // A provider ID of 0 means no lookup is made. A lookup that fails shows its message and also
    // ends in the empty name, so the failure doesn't stop the print.
    const long billing = data.patient.integer("BillingProviderFID");
    if (billing == 0) return {};
    try {
        if (std::optional<RecordValues> provider = lookups.physician(billing)) {
            return provider->text("PhyPrimaryIDCode");
        }
    } catch (const qv::DbError& error) {
        ProgramBox(errorPrefix + error.description());
    }
    return {};
}

// Cut to whole dots: at 203 dpi the image is 1737 dots wide (8.56 * 203 = 1737.68) and, in
// formHeight, 2247 high (11.07 * 203 = 2247.21).
int formWidth(int dpiX) { return static_cast<int>(8.56 * dpiX); }
int formHeight(int dpiY) { return static_cast<int>(11.07 * dpiY); }

// The signature bitmap's top left corner, in form units: the top of box 31.
constexpr int kSignatureX = 0;
constexpr int kSignatureY = 2445;

// What lies under a page's data, and the data's origin. With our form image the image and the data
// move together, so the user's adjustments (for pre-printed forms a printer may feed off true) do
// not apply; without it the data move by them. False when the image could not be drawn.
bool drawPageBase(ClaimCanvas& canvas, const ClaimFormSettings& settings, const std::optional<std::filesystem::path>& image,
                  const std::optional<std::filesystem::path>& signature) {
    const int dpiX = canvas.dpiX();
    const int dpiY = canvas.dpiY();
    const float sx = scaleX(dpiX);
    const float sy = scaleY(dpiY, settings.verticalShiftAdj);
    // The user's offsets are the starting choice; they stay in force without an image and also
    // when the image fails to draw.
    int offX = horizontalOffset(settings.horizontalAdj, dpiX);
    int offY = verticalOffset(settings.verticalAdj, dpiY);
    bool imageDrawn = true;
    if (image) {
        // The image is not stretched by the vertical shift: it is the paper.
        const DevicePoint corner = FormToDevice(kFormImageX, kFormImageY, sx, scaleX(dpiY));
        // The origin sits at the image's corner for this one drawing; the data's origin replaces
        // it below, so the order of the two setOrigin calls matters.
        canvas.setOrigin(corner.x, corner.y);
        imageDrawn = canvas.drawFormImage(*image, formWidth(dpiX), formHeight(dpiY));
        // After a success the image's corner takes the place of the user's offsets, so the data
        // start from the same corner as the boxes.
        if (imageDrawn) offX = corner.x, offY = corner.y;
    }
    const DevicePoint origin = PageOrigin(offX, offY, sx, sy);
    canvas.setOrigin(origin.x, origin.y);
    if (signature) {
        const DevicePoint at = FormToDevice(kSignatureX, kSignatureY, sx, sy);
        canvas.drawBitmap(*signature, at.x, at.y);
    }
    canvas.setFont({settings.fontName, settings.fontSize});
    return imageDrawn;
}

// The page set-up of the Print command; false when the page must stay empty.
bool setUpSingleClaimPage(ClaimCanvas& canvas, qv::Database& db, ClaimFormData& data, const ClaimFormSettings& settings,
                          const ClaimFormFolders& folders) {
    ClaimFormLookups lookups(db);
    const std::optional<std::filesystem::path> signature = SignatureBitmapPath(
        folders.database, signatureName(lookups, data, "PrintPatientData: Print Billing Provider Name: "));
    // A null flag is settled as 0 in the table and in the record in memory; the second keeps later
    // pages of the same job from repeating the update. 0 means no form image.
    if (data.patient.isNull("PrintHCFAForm")) {
        try {
            qv::Statement store = db.prepare("UPDATE \"Patient Table\" SET \"PrintHCFAForm\" = 0 WHERE \"PatientID\" = ?1");
            store.bind(1, data.patient.integer("PatientID"));
            store.exec();
            data.patient.set("PrintHCFAForm", std::int64_t{0});
        } catch (const qv::DbError& error) {
            ProgramBox("PrintHCFAForm IsNull Check: " + error.description());
            return false;
        }
    }
    std::optional<std::filesystem::path> image;
    if (data.patient.integer("PrintHCFAForm") != 0) {
        image = FindClaimFormImage(folders);
        // With no image found, drawPageBase gets an empty path, skips the drawing and returns
        // true, so the message isn't shown twice for the page.
        if (!image) ProgramBox(MissingClaimFormImageMessage());
    }
    if (!drawPageBase(canvas, settings, image, signature)) ProgramBox(MissingClaimFormImageMessage());
    return true;
}

// The printed claims of a batch in one transaction (one disk sync for the run), each claim in a
// savepoint of its own: a locked or failing claim undoes only its own changes, and a failing one
// ends the marking as it did claim by claim. Nothing is marked when the transaction cannot begin
// or commit.
std::vector<long> markPrintedBatch(qv::Database& db, const std::vector<long>& printed, const qv::DateValue& now,
                                   bool autoPerm) {
    constexpr const char* prefix = "OnFileSelectClaimsToPrint2: ";
    std::vector<long> marked;
    try {
        qv::Transaction batch(db, qv::TransactionMode::Immediate);
        // For claims 5, 6 and 7, a locked 6 gives 5 and 7 as marked, while a failed 6 gives only
        // 5: the loop ends, but the commit still keeps what was marked before.
        for (long id : printed) {
            const ClaimMark mark = MarkClaimPrinted(db, id, now, autoPerm, prefix);
            if (mark == ClaimMark::Marked) marked.push_back(id);
            if (mark == ClaimMark::Failed) break;
        }
        batch.commit();
        return marked;
    } catch (const qv::DbError& error) {
        ProgramBox(error.code() == qv::DbError::RecordLocked ? std::string(kClaimLockedWarning)
                                                            : prefix + error.description());
        return {};
    }
}

}  // namespace

ClaimMark MarkClaimPrinted(qv::Database& db, long claimId, const qv::DateValue& now, bool autoPerm,
                           std::string_view errorPrefix) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::Statement read = db.prepare(
            "SELECT \"bBillSecondary\", \"dtmBillDate\", \"dtmSecBillDate\", \"ClaimStatus\", \"dtmFollowUp\" "
            "FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
        read.bind(1, claimId);
        if (!read.step()) throw qv::DbError::fromCode(qv::DbError::NoCurrentRecord, {}, "claim " + std::to_string(claimId));
        const bool secondary = read.getOptionalInt64(0).value_or(0) != 0;
        // Column 2 is dtmSecBillDate and column 1 dtmBillDate, so the indexes depend on the order
        // in the SELECT. A null bBillSecondary counts as primary.
        const bool billDateEmpty = read.isNull(secondary ? 2 : 1);
        const std::string status = read.getText(3);
        std::optional<qv::DateValue> followUp = read.getOptionalDate(4);
        // The needed values are copied out by now; the reset ends the read before the same row is
        // written.
        read.reset();

        // Comes before the update because followUp is handed over here and then bound as ?4, so
        // the row gets the value it holds after this call.
        SetFollowupDate(db, claimId, followUp, secondary);
        const std::string printedColumn = secondary ? "dtmSecPrinted" : "dtmPrinted";
        const std::string billColumn = secondary ? "dtmSecBillDate" : "dtmBillDate";
        std::string sql = "UPDATE \"Claim Form Table\" SET \"Printed\" = 'Printed', " + qv::quoteIdentifier(printedColumn) +
                          " = ?2, \"ClaimStatus\" = ?3, \"dtmFollowUp\" = ?4";
        // ?5 is in the text only when the bill date was empty, and the bind below tests the same
        // flag; the two must stay in step. A bill date already there is kept, so a reprint doesn't
        // move it.
        if (billDateEmpty) sql += ", " + qv::quoteIdentifier(billColumn) + " = ?5";
        if (autoPerm) sql += ", \"ChargesLocked\" = 1";
        qv::Statement update = db.prepare(sql + " WHERE \"ClaimID\" = ?1");
        update.bind(1, claimId).bind(2, now).bind(3, status == "Unbilled" ? "Submitted" : "Resubmitted").bind(4, followUp);
        if (billDateEmpty) update.bind(5, now.dateOnly());
        update.exec();
        transaction.commit();
        return ClaimMark::Marked;
    } catch (const qv::DbError& error) {
        // Locked is told apart from Failed because markPrintedBatch goes on after the first and
        // stops after the second.
        if (error.code() == qv::DbError::RecordLocked) {
            ProgramBox(kClaimLockedWarning);
            return ClaimMark::Locked;
        }
        ProgramBox(std::string(errorPrefix) + error.description());
        return ClaimMark::Failed;
    }
}

bool ConfirmEmptyBox22(qv::Database& db, const std::vector<long>& claimIds) {
    // Limits the length of the message: with 12 such claims, 10 are named and the list ends with
    // "and 2 more claims like them".
    constexpr std::size_t MostNamed = 10;
    std::vector<std::string> named;
    std::size_t more = 0;
    try {
        // Only a claim that prints: one with a printable line.
        qv::Statement read = db.prepare(
            R"(SELECT c."dtmFirstClaimDate", c."MedicaidResubmissionCode", c."OriginalRefNo", p."PatientLastName",
                      p."PatientFirstName", p."PatientMI"
               FROM "Claim Form Table" AS c JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID"
               WHERE c."ClaimID" = ?1 AND EXISTS (SELECT 1 FROM "Billing Items Summary" AS s WHERE s."ClaimID" = c."ClaimID"))");
        for (long id : claimIds) {
            // One prepared statement serves the whole list, which is why it is reset at the end of
            // each round, before the next ID is bound.
            read.bind(1, id);
            // No row means the claim or its patient is gone, or no line is printable; the claim
            // then counts as missing nothing and isn't named.
            const std::string missing =
                read.step() ? MissingOriginalReference(read.getText(1), read.getText(2)) : std::string();
            if (!missing.empty() && named.size() < MostNamed)
                named.push_back(
                    DescribeClaim(read.getOptionalDate(0), id, read.getText(3), read.getText(4), read.getText(5)) + missing);
            else if (!missing.empty())
                ++more;
            read.reset();
        }
    } catch (const qv::DbError& error) {
        ProgramBox("ConfirmEmptyBox22: " + error.description());
        return false;
    }
    if (named.empty()) return true;
    std::string text;
    for (const std::string& claim : named) text += claim + "\n";
    if (more > 0) text += "and " + std::to_string(more) + " more claims like them\n";
    const bool one = named.size() == 1 && more == 0;
    text += one ? "\nIts box 22 would print without the payer's claim number. Print it anyway?"
                : "\nTheir box 22 would print without the payer's claim number. Print them anyway?";
    qv::Message question{text, ProgramCaption, qv::MessageButtons::YesNo, qv::MessageIcon::Warning};
    question.defaultButton = 1;
    return qv::messages().show(question) == qv::MessageAnswer::Yes;
}

std::optional<int> PrepareClaimPrint(qv::Database& db, long claimId, const ClaimFormSettings& settings) {
    try {
        std::optional<ClaimFormData> data = ReadClaimFormData(db, claimId);
        if (!data) {
            ProgramBox("Could not find the claim.\n\nOnPreparePrinting 1\n\nClose and reopen Quorvia and try again.");
            return std::nullopt;
        }
        // The claim was found, but a null key in the patient part is taken as no patient row. The
        // test must follow the one for data, which has to hold a value before it is read.
        if (data->patient.isNull("PatientID")) {
            ProgramBox("Could not find the patient.\n\nOnPreparePrinting 2\n\nClose and reopen Quorvia and try again.");
            return std::nullopt;
        }
        if (data->lines.empty()) {
            ProgramBox("There are no line items to print!  Make sure there are line items to print and at least one of "
                       "the line items has a check in the Print/Export check box.");
            return std::nullopt;
        }
        // PrintSavedClaim counts the pages the same way, so the count given here and the pages
        // printed agree as long as the lines don't change.
        return settings.pageCount(data->lines.size());
    } catch (const qv::DbError& error) {
        ProgramBox("OnPreparePrinting1: " + error.description());
        return std::nullopt;
    }
}

bool PrintSavedClaim(ClaimPrintJob& job, qv::Database& db, const SingleClaimPrint& request,
                     const ClaimFormSettings& settings, const ClaimFormLayout& layout, const ClaimFormFolders& folders) {
    std::optional<ClaimFormData> data;
    try {
        data = ReadClaimFormData(db, request.claimId);
    } catch (const qv::DbError& error) {
        ProgramBox("OnPreparePrinting1: " + error.description());
        return false;
    }
    if (!data || data->lines.empty()) return false;
    const int pageCount = settings.pageCount(data->lines.size());
    // For a claim of 3 pages, toPage 0 gives 3 and toPage 9 is cut to 3; below, a fromPage of 0 or
    // less becomes 1.
    const int last = request.toPage <= 0 ? pageCount : std::min(request.toPage, pageCount);
    const int first = std::max(request.fromPage, 1);

    // One printer serves all the pages, because the running totals carry over from one PrintClaim
    // call to the next; a new one for each page would lose them.
    ClaimFormPrinter printer(db, settings, layout);
    printer.multiplyUnitsOnPrint = request.multiplyUnits;
    if (!job.startDoc("Quorvia")) return false;
    // Pages before the first chosen one still run through the totals, so a later page's sums
    // are those of the whole claim so far; they are drawn on nothing.
    for (int page = 1; page <= last; ++page) {
        // Of 4 pages with fromPage 3, pages 1 and 2 go to the empty canvas and start no page in
        // the job; 3 and 4 are drawn.
        if (page < first) {
            // Passes on the real resolution, so sums based on it come out as on paper, while the
            // drawing calls do nothing and the image calls report success. It keeps a reference,
            // so it mustn't outlive the job's canvas.
            class NoCanvas : public ClaimCanvas {
            public:
                explicit NoCanvas(ClaimCanvas& like) : like_(like) {}
                int dpiX() const override { return like_.dpiX(); }
                int dpiY() const override { return like_.dpiY(); }
                void setOrigin(int, int) override {}
                void setFont(const ClaimFont&) override {}
                ClaimFont font() const override { return {}; }
                int fontAscent() const override { return 0; }
                void drawText(int, int, TextAlign, std::string_view) override {}
                bool drawFormImage(const std::filesystem::path&, int, int) override { return true; }
                bool drawBitmap(const std::filesystem::path&, int, int) override { return true; }
            private:
                ClaimCanvas& like_;
            } nothing(job.canvas());
            printer.PrintClaim(nothing, *data, page, pageCount);
            continue;
        }
        if (!job.startPage()) {
            ProgramBox("Could not start page");
            job.abortDoc();
            return false;
        }
        ClaimCanvas& canvas = job.canvas();
        if (setUpSingleClaimPage(canvas, db, *data, settings, folders)) printer.PrintClaim(canvas, *data, page, pageCount);
        job.endPage();
    }
    if (!job.endDoc()) return false;
    if (!request.preview) {
        // The result isn't used: a claim that printed but couldn't be marked has already shown its
        // message, and the print still counts as done.
        MarkClaimPrinted(db, request.claimId, qv::DateValue::now(), settings.autoPerm, "OnEndPrinting1: ");
    }
    return true;
}

bool PrintPatientSheet(ClaimPrintJob& job, qv::Database& db, long patientId, const ClaimFormSettings& settings,
                       const ClaimFormLayout& layout, const ClaimFormFolders& folders) {
    // The patient's record is read into the same ClaimFormData a claim uses, so the page set-up is
    // shared with the single print. No claim is marked here, however the job ends.
    std::optional<ClaimFormData> data;
    try {
        data = ReadPatientFormData(db, patientId);
    } catch (const qv::DbError& error) {
        ProgramBox("OnPreparePrinting: " + error.description());
        return false;
    }
    if (!data) return false;
    if (!job.startDoc("Quorvia")) return false;
    if (!job.startPage()) {
        ProgramBox("Could not start page");
        job.abortDoc();
        return false;
    }
    ClaimFormPrinter printer(db, settings, layout);
    if (setUpSingleClaimPage(job.canvas(), db, *data, settings, folders)) printer.PrintPatientPage(job.canvas(), *data);
    job.endPage();
    return job.endDoc();
}

// Whether the form image is drawn depends here on printForm, not on the patient's PrintHCFAForm
// flag as in the single print. Claims are read one at a time inside the running job, so a problem
// with one shows up when earlier ones are already in it.
ClaimBatchResult PrintClaimBatch(ClaimPrintJob& job, qv::Database& db, const std::vector<std::uint32_t>& claimIds,
                                 bool printForm, const ClaimFormSettings& settings, const ClaimFormLayout& layout,
                                 const ClaimFormFolders& folders) {
    ClaimBatchResult result;
    // Taken before the job starts, so the printed date is the moment the batch began, not the
    // moment each claim came out.
    const qv::DateValue now = qv::DateValue::now();
    if (!job.startDoc("Claim Forms")) {
        ProgramBox("Printer would not initalize");
        return result;
    }
    ClaimFormPrinter printer(db, settings, layout);
    ClaimFormReader reader(db);
    ClaimFormLookups lookups(db);
    // The form image is looked for once a job; one that is missing or cannot be drawn is said
    // once, and the pages print the data alone.
    std::optional<std::filesystem::path> image;
    if (printForm) {
        image = FindClaimFormImage(folders);
        if (!image) ProgramBox(MissingClaimFormImageMessage());
    }

    for (const std::uint32_t id : claimIds) {
        std::optional<ClaimFormData> data;
        try {
            data = reader.claim(static_cast<long>(id));
        } catch (const qv::DbError& error) {
            ProgramBox("OnFileSelectClaimsToPrint1: " + error.description());
            // Leaves the loop, not the function: endDoc and the marking below still run for the
            // claims already in the job.
            break;
        }
        if (!data) {
            ProgramBox("Could not find the claim.\n\nOnSelectclaimstoprint 1\n\nClose and reopen Quorvia and try again.");
            break;
        }
        // Checked before the patient, so a claim without lines is only counted and passed over,
        // even when its patient is gone.
        if (data->lines.empty()) {
            ++result.skipped;
            continue;
        }
        if (data->patient.isNull("PatientID")) {
            ProgramBox("Could not find the patient.\n\nOnSelectclaimstoprint 2\n\nClose and reopen Quorvia and try again.");
            break;
        }
        const int pageCount = settings.pageCount(data->lines.size());
        const std::optional<std::filesystem::path> signature =
            SignatureBitmapPath(folders.database, signatureName(lookups, *data, "OnSelectclaimstoprint: Print Billing Provider Name: "));
        for (int page = 1; page <= pageCount; ++page) {
            if (!job.startPage()) {
                ProgramBox("Could not start page");
                job.abortDoc();
                // The abort takes the earlier claims with it, so the list is emptied and jobEnded
                // stays false; nothing gets marked.
                result.printed.clear();
                return result;
            }
            ClaimCanvas& canvas = job.canvas();
            if (!drawPageBase(canvas, settings, image, signature)) {
                // Emptied after the first failure, so later pages don't try the image again and
                // the message comes once. drawPageBase has already set the data's origin and font,
                // so this page still gets its data.
                image.reset();
                ProgramBox(MissingClaimFormImageMessage());
            }
            printer.PrintClaim(canvas, *data, page, pageCount);
            job.endPage();
        }
        // Reached only when the page loop has run to its end, so a claim is never listed half
        // printed.
        result.printed.push_back(static_cast<long>(id));
    }

    result.jobEnded = job.endDoc();
    if (result.jobEnded && !result.printed.empty()) result.marked = markPrintedBatch(db, result.printed, now, settings.autoPerm);
    if (result.skipped > 0) {
        ProgramBox(std::to_string(result.skipped) + (result.skipped == 1 ? " Claim was" : " Claims were") +
                   " skipped because there were no line items to print.");
    }
    return result;
}
