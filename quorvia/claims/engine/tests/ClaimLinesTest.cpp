// Lines from the calendars and typed into the grids, the charge lookup and the totals.
#include "ClaimEntryFixture.h"

#include "platform/types/UserLocale.h"

namespace claimstest {
namespace {

using namespace claims;
using qv::MessageAnswer;

// These tests play the clerk: calendar clicks go to CalendarDateAdded and CalendarDateRemoved,
// typed cells to AcceptLineEdit and AcceptOtherEdit, and the results are read from the grid, the
// fields, the recorded messages and, after Save(), the database. The accept methods check and
// clean the text and then update charges and totals, while setCell and setOther write a value as
// it stands. Tests use the direct setters to prepare a line without starting the lookup they are
// about to check. Lines and the calendar's marks in serviceDates are kept in step.
std::vector<std::string> fromDates(const ClaimEntry& entry) {
    std::vector<std::string> dates;
    for (int row = 0; row < entry.lines.lineCount(); ++row) dates.push_back(entry.lines.cell(row, ColFrom));
    return dates;
}

// The line of 3/1 is the start, so the click on 3/5 adds the four days after it, the clicked one
// included. The click on 2/27 lies before the lines and adds nothing, not even a line for itself.
TEST_F(ClaimEntryTest, ShiftFillsEveryDayUpToTheClickAndOnlyForward) {
    entry->CalendarDateAdded("3/1/2024", 3, {});
    entry->CalendarDateAdded("3/5/2024", 3, {.shift = true});
    EXPECT_EQ(fromDates(*entry), (std::vector<std::string>{"3/1/2024", "3/2/2024", "3/3/2024", "3/4/2024", "3/5/2024"}));
    EXPECT_EQ(entry->serviceDates, fromDates(*entry));
    entry->CalendarDateAdded("2/27/2024", 2, {.shift = true});
    EXPECT_EQ(entry->lines.lineCount(), 5);
}

// Ctrl moves the last line's To date and adds no line. With Shift as well the units become the
// days from 3/1 to 3/10, both ends counted, which is 10, and the charge 10 x $10.00 = $100.00.
TEST_F(ClaimEntryTest, CtrlStretchesTheLastLineAndWithShiftSetsItsUnitsAndCharge) {
    libraryCode("97110", "97110", "10.00");
    // The defaults must be in place before the first click, because the new line takes its code
    // from them and the charge depends on the code.
    entry->fields.text[ids::DefaultCode] = "97110";
    entry->fields.text[ids::DefaultUnits] = "1";
    entry->CalendarDateAdded("3/1/2024", 3, {});
    entry->CalendarDateAdded("3/10/2024", 3, {.ctrl = true});
    EXPECT_EQ(entry->lines.lineCount(), 1);
    EXPECT_EQ(cell(0, ColTo), "3/10/2024");
    EXPECT_EQ(entry->serviceDates, std::vector<std::string>{"3/1/2024"}) << "the clicked date stays unmarked";
    entry->CalendarDateAdded("3/10/2024", 3, {.ctrl = true, .shift = true});
    EXPECT_EQ(cell(0, ColUnits), "10");
    EXPECT_EQ(cell(0, ColCharge), "$100.00");
    EXPECT_EQ(entry->fields.get(ids::TotalCharge), "$100.00");
}

// Alt affects the To date alone; the From date is still taken from the click.
TEST_F(ClaimEntryTest, AltLeavesTheToDateEmpty) {
    entry->CalendarDateAdded("3/1/2024", 2, {.alt = true});
    EXPECT_EQ(cell(0, ColFrom), "3/1/2024");
    EXPECT_EQ(cell(0, ColTo), "");
}

TEST_F(ClaimEntryTest, ClearingADateRemovesAllItsLinesAndListsTheSavedOnes) {
    // With AddingDates on, clearing a date adds a line instead of removing one, as the next test
    // shows.
    options([](DataEntryOptionValues& o) { o.AddingDates = false; });
    // 3/1 is clicked twice on purpose: both of its lines must go when the date is cleared.
    for (const char* date : {"3/1/2024", "3/2/2024", "3/1/2024"}) entry->CalendarDateAdded(date, 3, {});
    ASSERT_TRUE(entry->Save().saved);
    // The ids exist only after the save and are copied now, because removing lines moves the
    // remaining rows up.
    const std::string first = cell(0, ColLineId), third = cell(2, ColLineId);
    entry->CalendarDateAdded("3/1/2024", 3, {});   // a new, unsaved line on the same date
    entry->CalendarDateRemoved("3/1/2024", 3, {});
    EXPECT_EQ(fromDates(*entry), std::vector<std::string>{"3/2/2024"});
    EXPECT_EQ(entry->serviceDates, std::vector<std::string>{"3/2/2024"}) << "no mark stays without a line";
    // Deleted lines are listed by id so that their stored rows can be found. The line added after
    // the save has no id yet and so leaves no entry.
    EXPECT_EQ(entry->deletedLineIds, (std::vector<std::string>{first, third}));
}

// Relies on AddingDates being on by default. The calendar reports a second click on a marked date
// as a removal, and the engine turns it into another line for the same day.
TEST_F(ClaimEntryTest, WithAddingDatesAClearedDateAddsAnotherLine) {
    entry->CalendarDateAdded("3/1/2024", 3, {});
    entry->CalendarDateRemoved("3/1/2024", 3, {});
    EXPECT_EQ(fromDates(*entry), (std::vector<std::string>{"3/1/2024", "3/1/2024"}));
}

TEST_F(ClaimEntryTest, TheNinetyNinthLineAsksOnceAndNoAddsNothing) {
    for (int day = 0; day < 99; ++day) {
        entry->AddServiceLine(qv::locale::formatShortDate(qv::DateValue::fromParts(2024, 1, 1)->addDays(day)), false);
    }
    EXPECT_TRUE(texts().empty());
    answer(MessageAnswer::No);
    entry->CalendarDateAdded("6/1/2024", 3, {});
    EXPECT_EQ(entry->lines.lineCount(), 99);
    // No must hold back the calendar's mark as well as the line, or the date would show as chosen
    // with nothing behind it.
    EXPECT_EQ(entry->serviceDates.size(), 99u);
    answer(MessageAnswer::Yes);
    entry->CalendarDateAdded("6/1/2024", 3, {});
    entry->CalendarDateAdded("6/2/2024", 3, {});
    EXPECT_EQ(entry->lines.lineCount(), 101);
    // Two questions in all: one answered No, one answered Yes. After the Yes the line for 6/2 is
    // added without asking again.
    EXPECT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts().front(), "If you are billing electronically, you can not have more than 99 service lines on one "
                               "claim.\n\nDo you still want to add services?");
}

// The cases compare whole texts, so a change of wording in the engine has to be made here too.
constexpr const char* ModifiersMessage =
    "Modifiers takes up to four modifiers of two letters or digits each, such as 25 or GP KX; a numeric modifier must "
    "be 20 to 99.";
constexpr const char* PointerMessage =
    "Diag Code Line # takes up to four numbers of the claim's diagnoses (1 to 4), such as 1 or 12; each must have its "
    "diagnosis code entered.";

// A cell typed on a claim with two diagnoses.
struct CellCase {
    int column;
    const char* typed;
    bool accepted;
    // The cleaned text if the cell was accepted; what was typed, unchanged, if it was refused, so
    // the clerk can correct it.
    const char* editor;     // the editor's text afterwards
    const char* message;    // nullptr: none
};

// The refusal of every date field: the forms a date is typed in.
constexpr const char* NotADate = "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY.";

// GoogleTest builds a new fixture for each case, so no line, message or option carries over from
// one cell to the next.
class TypedCells : public ClaimEntryTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TypedCells, AreCleanedOrRefusedWithTheirMessage) {
    const CellCase& c = GetParam();
    // A warning about dates would add a text of its own and upset the comparison of messages.
    options([](DataEntryOptionValues& o) { o.WarnForFutureDates = false; });
    // Two diagnoses make the pointers 1 and 2 valid and 3 invalid.
    entry->fields.text[ids::Diagnosis1] = "J45.909";
    entry->fields.text[ids::Diagnosis2] = "E11.9";
    // The line's From date is what the To cases are measured against: 3/6 is accepted, 3/4 is
    // refused.
    entry->AddServiceLine("3/5/2024", true);
    const CellEditResult result = entry->AcceptLineEdit(0, c.column, c.typed);
    EXPECT_EQ(result.accepted, c.accepted) << c.typed;
    EXPECT_EQ(result.text, c.editor) << c.typed;
    if (c.message) {
        EXPECT_EQ(texts(), std::vector<std::string>{c.message});
    } else {
        // The streamed text is read only if the expectation fails, and then there is at least one
        // message, so front() is valid.
        EXPECT_TRUE(texts().empty()) << texts().front();
        // An accepted cell must hold the same text the editor shows; a refused one is checked by
        // its message alone.
        EXPECT_EQ(cell(0, c.column), c.editor);
    }
}

// Six digits are read as MMDDYY, so "123107" is 12/31/2007, and eight as MMDDYYYY. "$0.005" rounds
// up to a cent, and brackets make an amount negative. Modifiers are read in pairs with or without
// a space: "GPKX" is two, while "12152026" is 12, 15, 20 and 26, of which the first two are below
// 20. As a pointer the same digits are too many. The length cases count the characters typed, 5 +
// 1 + 44 = 50 for the long code.
INSTANTIATE_TEST_SUITE_P(
    Cells, TypedCells,
    ::testing::Values(CellCase{ColFrom, "123107", true, "12/31/2007", nullptr},
                      CellCase{ColFrom, "03052024", true, "3/5/2024", nullptr},
                      CellCase{ColFrom, "3/5/24", true, "3/5/2024", nullptr},
                      CellCase{ColFrom, "13/45/2024", false, "13/45/2024", NotADate},
                      CellCase{ColFrom, "2/30/2024", false, "2/30/2024", NotADate},
                      CellCase{ColTo, "030624", true, "3/6/2024", nullptr},
                      CellCase{ColTo, "3/4/2024", false, "3/4/2024",
                               "You can not have a 'To' date that is before the 'From' date!"},
                      CellCase{ColCharge, "(12.50)", true, "($12.50)", nullptr},
                      CellCase{ColCharge, "1,234.5", true, "$1,234.50", nullptr},
                      CellCase{ColCharge, "$0.005", true, "$0.01", nullptr},
                      CellCase{ColPlace, "1234567", false, "1234567",
                               "Place takes at most 5 characters; \"1234567\" has 7."},
                      CellCase{ColQualifier, "0300", true, "0300", nullptr},
                      CellCase{ColQualifier, "030012", false, "030012", "COB takes at most 5 characters; \"030012\" has 6."},
                      CellCase{ColCode, "99213/12345678901234567890123456789012345678901234", false,
                               "99213/12345678901234567890123456789012345678901234",
                               "Procedure Code takes at most 48 characters; \"99213/12345678901234567890123456789012345678901234\" "
                               "has 50."},
                      CellCase{ColPrint, "maybe", false, "maybe", "Print/Export takes Yes or No."},
                      CellCase{ColCmn, "attached", false, "attached", "CMN takes Yes or No."},
                      CellCase{ColEmg, "E0260", false, "E0260", "EMG takes Y or N: whether the service was an emergency."},
                      CellCase{ColEmg, "y", true, "Y", nullptr},
                      CellCase{ColEmg, "No", true, "N", nullptr},
                      CellCase{ColModifiers, "25 59", true, "25 59", nullptr},
                      CellCase{ColModifiers, "GPKX", true, "GPKX", nullptr},
                      CellCase{ColModifiers, "15", false, "15", ModifiersMessage},
                      CellCase{ColModifiers, "12152026", false, "12152026", ModifiersMessage},
                      CellCase{ColModifiers, "25 59 76 91 22", false, "25 59 76 91 22", ModifiersMessage},
                      CellCase{ColModifiers, "O'Brien", false, "O'Brien", ModifiersMessage},
                      CellCase{ColDiagnosis, "1,2", true, "1,2", nullptr},
                      CellCase{ColDiagnosis, "1-2", true, "1-2", nullptr},
                      CellCase{ColDiagnosis, "3", false, "3", PointerMessage},
                      CellCase{ColDiagnosis, "12152026", false, "12152026", PointerMessage}));

// The CMN column reads Yes or No as Print/Export does and stores the mark the export reads.
TEST_F(ClaimEntryTest, CmnMarksAreTypedAsYesOrNoAndSavedAsTheExportReadsThem) {
    // Each line gets its own date, 3/1 to 3/4, so ordering the stored rows by date gives the rows
    // of the grid again.
    for (int i = 0; i < 4; ++i) entry->AddServiceLine("3/" + std::to_string(i + 1) + "/2024", false);
    entry->fields.text[ids::CmnText] = "LQ*UT*0302~";
    const char* const typed[] = {"Yes", "TRUE", "false", "y"};
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(entry->AcceptLineEdit(row, ColCmn, typed[row]).accepted) << typed[row];
    // Row 3 was marked with "y" just before; the refused word must not disturb that mark, which is
    // still shown as Yes below.
    EXPECT_FALSE(entry->AcceptLineEdit(3, ColCmn, "attached").accepted);
    std::vector<std::string> shown;
    for (int row = 0; row < 4; ++row) shown.push_back(entry->lines.shownCell(row, ColCmn));
    EXPECT_EQ(shown, (std::vector<std::string>{"Yes", "Yes", "No", "Yes"}));
    ASSERT_TRUE(entry->Save().saved) << ::testing::PrintToString(texts());
    // Whatever spelling was typed, the column holds -1 for Yes and 0 for No.
    EXPECT_EQ(scalar(R"(SELECT group_concat("AttachCMN", ',') FROM (SELECT "AttachCMN" FROM "Billing Item Table" )"
                     R"(ORDER BY "FromDate"))"),
              "-1,-1,0,-1");
    // A mark stored as a word by an earlier release reads as the export reads it; one that is
    // neither Yes nor No is shown as it is, for the clerk to correct.
    entry->lines.setCell(1, ColCmn, "YES");
    entry->lines.setCell(3, ColCmn, "False");
    // setCell skips the Yes or No check of AcceptLineEdit, so a word can be put in the cell as if
    // it had been loaded that way.
    entry->lines.setCell(2, ColCmn, "CMN");
    EXPECT_EQ(entry->lines.shownCell(1, ColCmn), "Yes");
    EXPECT_EQ(entry->lines.shownCell(3, ColCmn), "No");
    EXPECT_EQ(entry->lines.shownCell(2, ColCmn), "CMN");
}

// The row after the last line is the entry row, which is row 0 on an empty claim. Typing there
// makes it a line with one unit, marked for printing, and row 1 becomes the new entry row. The
// library's charge goes to the line and its allowed amount to the other fields.
TEST_F(ClaimEntryTest, TypingACodeIntoTheEntryRowMakesALineWithOneUnit) {
    libraryCode("99213", "99213", "75.00", "60.00");
    const CellEditResult result = entry->AcceptLineEdit(0, ColCode, "99213");
    EXPECT_TRUE(result.accepted);
    ASSERT_EQ(entry->lines.lineCount(), 1);
    EXPECT_EQ(cell(0, ColUnits), "1");
    // The cell holds -1 as the stored form of Yes, and shownCell turns it into the word.
    EXPECT_EQ(cell(0, ColPrint), "-1");
    EXPECT_EQ(entry->lines.shownCell(0, ColPrint), "Yes");
    EXPECT_EQ(entry->lines.shownCell(1, ColPrint), "") << "the entry row shows nothing";
    EXPECT_EQ(cell(0, ColCharge), "$75.00");
    EXPECT_EQ(other(0, OtherAllowed), "$60.00");
    EXPECT_EQ(entry->fields.get(ids::TotalCharge), "$75.00");
}

// A line typed into the entry row, by whichever cell, starts at the claim's default place of
// service and diagnosis pointer, as a line from the calendar does; what was typed into those
// cells stays.
struct TypedLineCase {
    int column;
    const char* typed;
    // The place and pointer expected afterwards: the claim's default, or the typed text if this
    // was the typed cell.
    const char* place;
    const char* pointer;
};

// Each case starts on a claim without lines, so its edit is the one that creates the first line.
class TypedLineDefaults : public ClaimEntryTest, public ::testing::WithParamInterface<TypedLineCase> {};

TEST_P(TypedLineDefaults, TakeTheClaimsPlaceAndPointer) {
    options([](DataEntryOptionValues& o) { o.WarnForFutureDates = false; });
    entry->fields.text[ids::DefaultPlace] = "11";
    entry->fields.text[ids::DefaultPointer] = "1";
    entry->fields.text[ids::Diagnosis1] = "J45.909";
    // The second diagnosis is needed for the case that types "12", which points to diagnoses 1 and
    // 2 and would be refused if one had no code.
    entry->fields.text[ids::Diagnosis2] = "E11.9";
    ASSERT_TRUE(entry->AcceptLineEdit(0, GetParam().column, GetParam().typed).accepted);
    ASSERT_EQ(entry->lines.lineCount(), 1);
    EXPECT_EQ(cell(0, ColPlace), GetParam().place);
    EXPECT_EQ(cell(0, ColDiagnosis), GetParam().pointer);
    // The defaults belong to a line that exists. Filled into the entry row, they would look like a
    // line the clerk had begun.
    EXPECT_EQ(cell(1, ColPlace), "") << "the new entry row stays empty";
    EXPECT_EQ(cell(1, ColDiagnosis), "");
}

// Date, code and units leave both defaults in force. A typed place of 22 replaces the 11 but not
// the pointer, and a typed pointer of 12 replaces the 1 but not the place.
INSTANTIATE_TEST_SUITE_P(Lines, TypedLineDefaults,
                         ::testing::Values(TypedLineCase{ColFrom, "030524", "11", "1"},
                                           TypedLineCase{ColCode, "99213", "11", "1"},
                                           TypedLineCase{ColUnits, "2", "11", "1"},
                                           TypedLineCase{ColPlace, "22", "22", "1"},
                                           TypedLineCase{ColDiagnosis, "12", "11", "12"}));

// Columns 12 and 13 show the rendering provider as the clerk entered it, never its record number
// (hidden field 1974).
TEST_F(ClaimEntryTest, TheLinesShowTheRenderingProvidersPayerIdElseItsName) {
    struct Case {
        const char* qualifier;
        const char* id;
        const char* name;
        const char* shownQualifier;
        const char* shownId;
    };
    // The fixture turns these columns off; here they are what is tested.
    entry->providerIdColumns = true;
    entry->AddServiceLine("3/5/2024", false);
    // The record number is set for all cases and must appear in none of them, not even the last,
    // where there is no ID and no name to show.
    entry->fields.text[ids::RenderingId] = "2";
    // A payer ID is shown with its qualifier. Without an ID the name takes its place and the
    // qualifier is left out even if one is set, since it describes an ID and not a name.
    for (const Case& c : {Case{"1C", "123456", "Ann Lee MD", "1C", "123456"}, Case{"", "", "Ann Lee MD", "", "Ann Lee MD"},
                          Case{"1C", "", "Ann Lee MD", "", "Ann Lee MD"}, Case{"", "", "", "", ""}}) {
        entry->fields.text[ids::RenderingQualifier] = c.qualifier;
        entry->fields.text[ids::RenderingSecondId] = c.id;
        entry->fields.text[ids::Rendering] = c.name;
        // The same line is filled again on each pass, so old contents must be overwritten, also
        // with nothing: the last case has to clear the name left by the one before.
        entry->FillReservedColumns();
        EXPECT_EQ(cell(0, ColQualifier), c.shownQualifier) << c.name << c.id;
        EXPECT_EQ(cell(0, ColProviderId), c.shownId) << c.name << c.id;
    }
}

TEST_F(ClaimEntryTest, EmptyingTheOnlyLineRemovesItAndListsItsId) {
    entry->AddServiceLine("3/5/2024", false);
    ASSERT_TRUE(entry->Save().saved);
    // Copied before the line goes, as the cell can't be read afterwards.
    const std::string id = cell(0, ColLineId);
    // Clears the cells the clerk can see but leaves the line's id, which is needed to list the
    // line as deleted.
    for (int column = 0; column <= ColProviderId; ++column) entry->lines.setCell(0, column, "");
    // One filled cell is put back so that the edit below is what empties the line; setCell by
    // itself removes nothing.
    entry->lines.setCell(0, ColFrom, "3/5/2024");
    entry->AcceptLineEdit(0, ColFrom, "");
    EXPECT_EQ(entry->lines.lineCount(), 0);
    EXPECT_EQ(entry->deletedLineIds, std::vector<std::string>{id});
}

// Both payments count as applied, 10 + 5 = $15.00, while the insurance total takes the 5 alone.
// The typed "10" needs no currency sign or decimals.
TEST_F(ClaimEntryTest, OtherFieldsPaymentsMakeTheAppliedAmount) {
    entry->AddServiceLine("3/5/2024", false);
    entry->AcceptOtherEdit(0, OtherPatientPayment, "10");
    entry->AcceptOtherEdit(0, OtherInsurancePayment, "5.00");
    EXPECT_EQ(cell(0, ColApplied), "$15.00");
    EXPECT_EQ(entry->fields.get(ids::InsuranceTotal), "$5.00");
}

// An other-fields text longer than its column holds is refused by its heading and kept; one that
// fits is stored as typed.
TEST_F(ClaimEntryTest, OtherFieldsTextsPastTheirColumnAreRefusedAndKept) {
    entry->AddServiceLine("3/5/2024", false);
    struct Case {
        int column;
        const char* typed;
        const char* message;   // nullptr: accepted
    };
    // Sixteen characters are refused and fifteen accepted in the same column, which fixes the
    // limit exactly. The refused text comes first, so the check that it was not stored isn't
    // hidden by an earlier value.
    for (const Case c : {Case{6, "1234567890123456", "Pur Svc Prov NPI takes at most 15 characters; \"1234567890123456\" has 16."},
                         Case{6, "123456789012345", nullptr},
                         Case{24, "REF-123456789012345678", "Pat Ref 2 takes at most 20 characters; \"REF-123456789012345678\" has 22."},
                         Case{27, "123456", "Responsible Party takes at most 5 characters; \"123456\" has 6."}}) {
        const CellEditResult result = entry->AcceptOtherEdit(0, c.column, c.typed);
        EXPECT_EQ(result.accepted, c.message == nullptr) << c.typed;
        // The editor keeps the typed text in both outcomes; a long text is never cut to fit.
        EXPECT_EQ(result.text, c.typed);
        if (c.message) {
            EXPECT_EQ(texts().back(), c.message);
            EXPECT_NE(entry->lines.other(0, c.column), c.typed);
        } else {
            EXPECT_EQ(entry->lines.other(0, c.column), c.typed);
        }
    }
}

struct LookupCase {
    bool enterCharge, multiplyUnits;
    // The price that is multiplied when the library's is not used.
    const char* lineCharge;   // the line's charge before the units change
    const char* units;
    const char* charge;       // after
};

// Runs one edit of the units under each combination of options, on a new claim every time.
class ChargeLookup : public ClaimEntryTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ChargeLookup, MultipliesTheLibraryOrTheLinesChargeByTheUnits) {
    const LookupCase& c = GetParam();
    options([&](DataEntryOptionValues& o) {
        o.EnterCharge = c.enterCharge;
        o.MultiplyUnits = c.multiplyUnits;
    });
    libraryCode("97110", "97110", "25.00");
    entry->AddServiceLine("3/5/2024", false);
    // The code and charge are written directly, so no lookup has run yet and the edit of the units
    // is the first to set the charge.
    entry->lines.setCell(0, ColCode, "97110");
    entry->lines.setCell(0, ColCharge, c.lineCharge);
    // Queued for all cases, so that a question about multiplying, should one come, is answered
    // with Yes.
    answer(MessageAnswer::Yes);
    entry->AcceptLineEdit(0, ColUnits, c.units);
    EXPECT_EQ(cell(0, ColCharge), c.charge);
}

// With EnterCharge on the library's $25.00 is used: 2 units make $50.00, or $25.00 with
// multiplying off, and 2.75 units make $68.75. With EnterCharge off the line's own $10.00 is
// multiplied instead, 3 x 10 = $30.00, although the library has the code.
INSTANTIATE_TEST_SUITE_P(Options, ChargeLookup,
                         ::testing::Values(LookupCase{true, true, "", "2", "$50.00"},
                                           LookupCase{true, false, "", "2", "$25.00"},
                                           LookupCase{false, true, "$10.00", "3", "$30.00"},
                                           LookupCase{true, true, "", "2.75", "$68.75"}));

TEST_F(ClaimEntryTest, TheMultiplyQuestionsNoKeepsTheChargeAndZeroesTheAllowedAmount) {
    options([](DataEntryOptionValues& o) { o.EnterCharge = false; });
    entry->AddServiceLine("3/5/2024", false);
    entry->lines.setCell(0, ColCode, "X1");
    entry->lines.setCell(0, ColCharge, "$10.00");
    entry->lines.setOther(0, OtherAllowed, "$9.00");
    answer(MessageAnswer::No);
    entry->AcceptLineEdit(0, ColUnits, "3");
    EXPECT_EQ(cell(0, ColCharge), "$10.00");
    EXPECT_EQ(other(0, OtherAllowed), "$0.00");
    EXPECT_EQ(texts(), std::vector<std::string>{"Quorvia could not find the charge for procedure code 'X1'.  Do you "
                                                "want to multiply 3 units by $10.00 for a total of $30.00?"});
}

// The $60.00 is already the price for the 3 default units, so the line shows it as it is and not 3
// x 60 = $180.00, nor the library's 3 x 25 = $75.00. Because the library is passed over, its
// allowed amount and adjustment must stay out too.
TEST_F(ClaimEntryTest, TheDefaultCodesPriceIsPerDefaultUnitAndWinsOverTheLibrary) {
    libraryCode("97110", "97110", "25.00", "20.00", "5.00");
    entry->fields.text[ids::DefaultCode] = "97110";
    entry->fields.text[ids::DefaultCharge] = "$60.00";
    entry->fields.text[ids::DefaultUnits] = "3";
    entry->AddServiceLine("3/5/2024", false);
    EXPECT_EQ(cell(0, ColCharge), "$60.00");
    EXPECT_EQ(other(0, OtherAllowed), "$0.00") << "no library amounts";
    EXPECT_TRUE(entry->payments.empty()) << "no contract adjustment";
}

TEST_F(ClaimEntryTest, LibraryNdcCoPayAndContractAdjustmentFillTheLine) {
    db.execute(R"(UPDATE "Patient Table" SET "CoPayPercent" = 20)");
    // The fixture loaded the claim before the percentage was set, so it is loaded again to pick up
    // the 20.
    ASSERT_TRUE(entry->LoadClaim(Patient, -1, true));
    libraryCode("J1100", "J1100", "40.00", "50.00", "7.50", "00009-0047-01", 0, 1);
    entry->AddServiceLine("3/5/2024", false);
    // An older code in the description must be replaced, not added to.
    entry->lines.setOther(0, OtherDescription, "N4old");
    entry->AcceptLineEdit(0, ColCode, "J1100");
    EXPECT_EQ(other(0, OtherDescription), "N400009-0047-01");
    // The co-pay is 20 percent of the allowed $50.00, which is $10.00; taken from the charge of
    // $40.00 it would be $8.00.
    EXPECT_EQ(other(0, OtherCoPayDue), "$10.00");
    EXPECT_EQ(other(0, OtherContractAdj), "$7.50");
    // The contract adjustment counts as an applied amount, though no payment was typed.
    EXPECT_EQ(cell(0, ColApplied), "$7.50");
    ASSERT_EQ(entry->payments.size(), 1u);
    // Another line's adjustment must survive this line's replacement.
    db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID") VALUES (9))");
    db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "LineItemGUID") VALUES ()"
               R"((SELECT max("ClaimID") FROM "Claim Form Table"), 9, '{11111111-1111-1111-1111-111111111111}'))");
    // The SELECT has no condition and takes each row of the item table. It therefore has to run
    // before the claim is saved, while the foreign line is the single row there.
    db.execute(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
               R"("PaymentType", "PaymentDate", "PaymentAmount", "BillingItemGUID") SELECT "BillingItemID", "ClaimID", 9, )"
               R"('Contract Adj', 'Contract Adj', '2024-01-01', 1, "LineItemGUID" FROM "Billing Item Table")");
    ASSERT_TRUE(entry->Save().saved) << ::testing::PrintToString(texts());
    // Amounts are stored as whole ten-thousandths, so $7.50 reads 75000. The other line's raw 1 is
    // there to be recognised and has to stay.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentAmount", ';') FROM "Billing Item Payments Table" )"
                     R"(WHERE "PaymentClass" = 'Contract Adj')"),
              "1;75000");
    // Two units double the adjustment to $15.00, stored as 150000. The second save has to remove
    // this line's old 75000 first, or the adjustment would be counted twice.
    entry->AcceptLineEdit(0, ColUnits, "2");
    ASSERT_TRUE(entry->Save().saved);
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentAmount", ';') FROM "Billing Item Payments Table" )"
                     R"(WHERE "PaymentClass" = 'Contract Adj')"),
              "1;150000")
        << "the line's earlier adjustment is replaced";
}

TEST_F(ClaimEntryTest, TotalsMultiplyByUnitsOnlyWhenTheBoxIsChecked) {
    // With EnterCharge off, the charges written below are not replaced by library prices.
    options([](DataEntryOptionValues& o) { o.EnterCharge = false; o.MultiplyUnits = false; });
    entry->AddServiceLine("3/5/2024", false);
    entry->AddServiceLine("3/6/2024", false);
    entry->lines.setCell(0, ColCharge, "$10.00");
    entry->lines.setCell(0, ColUnits, "2");
    entry->lines.setCell(1, ColCharge, "$20.00");
    entry->lines.setCell(1, ColUnits, "");
    entry->lines.setCell(1, ColApplied, "$5.00");
    // setCell does not add up the claim, so the totals are asked for explicitly. Multiplying is
    // off, so the units are ignored: 10 + 20 = $30.00.
    entry->RecalcTotals();
    EXPECT_EQ(entry->fields.get(ids::TotalCharge), "$30.00");
    // Checking the box asks first; without the Yes the change might not go through.
    answer(MessageAnswer::Yes);
    EXPECT_TRUE(entry->OnMultiplyUnits(true));
    // Line one counts 2 x 10 and line two, whose units are empty, 1 x 20, together $40.00. Less
    // the $5.00 applied, the balance is $35.00.
    EXPECT_EQ(entry->fields.get(ids::TotalCharge), "$40.00");
    EXPECT_EQ(entry->fields.get(ids::Balance), "$35.00");
    // The balance is kept as an amount beside the field's text, and the two must agree.
    EXPECT_EQ(entry->balance, qv::parseCurrency("35"));
}

TEST_F(ClaimEntryTest, AutoPaidFollowsTheBalance) {
    // Automatic payments are off, so the $10.00 typed below is the one payment on the claim.
    options([](DataEntryOptionValues& o) { o.AutoPaid = true; o.AutoEnterPaymentsToZeroBalance = false; o.EnterCharge = false; });
    entry->AddServiceLine("3/5/2024", false);
    entry->lines.setCell(0, ColCharge, "$10.00");
    // The payment equals the charge, so the balance reaches zero, and the claim is marked paid
    // with today's date.
    entry->AcceptOtherEdit(0, OtherPatientPayment, "10");
    EXPECT_TRUE(entry->fields.isChecked(ids::Paid));
    EXPECT_EQ(entry->fields.get(ids::PaidDate), qv::locale::formatShortDate(qv::DateValue::today()));
    entry->AcceptLineEdit(0, ColCharge, "12");
    // Raising the charge to $12.00 leaves $2.00 open, so the mark has to come off again without
    // the clerk's help.
    EXPECT_FALSE(entry->fields.isChecked(ids::Paid));
}

// The text is cut, not rounded: "2.75" becomes 2.7 and not 2.8. Letters are dropped. One character
// is kept after the first point whatever it is, so in "1..5" the second point takes that place and
// the 5 goes.
TEST_F(ClaimEntryTest, DefaultUnitsKeepOneCharacterAfterThePoint) {
    EXPECT_EQ(ClaimEntry::CleanDefaultUnits("2.75"), "2.7");
    EXPECT_EQ(ClaimEntry::CleanDefaultUnits("12abc"), "12");
    EXPECT_EQ(ClaimEntry::CleanDefaultUnits("1..5"), "1..");
}

}  // namespace
}  // namespace claimstest
