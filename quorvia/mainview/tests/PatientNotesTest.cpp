// "Patient Notes" on the patient page: the installed notes dialog edits the stored note, and the
// patient is saved before and after it.
#include "MainViewFixture.h"

#include <QPushButton>

namespace mainviewtest {
namespace {

// Clicks the notes button three times through one hook whose answer changes in between: a text,
// then no value, then an empty string. The hook captures the locals by reference, so assigning to
// answer is enough to change what the next click gets, and the stored column is read after each
// click.
TEST_F(MainViewTest, PatientNotesEditsTheStoredNoteAndItsCaption) {
    const long id = addPatient("Lee");
    view->LoadPatient(std::to_string(id), false);
    std::vector<std::pair<std::string, long>> given;
    std::optional<std::string> answer = std::string("Call O'Brien\r\nback");
    CMainView::Hooks hooks;
    hooks.editPatientNotes = [&](const std::string& note, long patientId) {
        given.emplace_back(note, patientId);
        return answer;
    };
    view->SetHooks(std::move(hooks));
    auto* notes = qv::ui::findControl<QPushButton>(view->PatientPage(), CPatientInfoPropPage::IDC_NOTES);
    ASSERT_NE(notes, nullptr);
    notes->click();
    ASSERT_EQ(given.size(), 1u);
    // A patient without a note reaches the hook as an empty string, together with its own id.
    EXPECT_EQ(given[0], (std::pair<std::string, long>{"", id}));
    EXPECT_EQ(notes->text(), "Patient &Notes*");
    EXPECT_EQ(scalar(R"(SELECT "PatientNotes" FROM "Patient Table" WHERE "PatientID" = )" + std::to_string(id)),
              "Call O'Brien\r\nback");
    // Cancel keeps the note.
    answer.reset();
    notes->click();
    EXPECT_EQ(given.back().first, "Call O'Brien\r\nback");
    EXPECT_EQ(scalar(R"(SELECT "PatientNotes" FROM "Patient Table" WHERE "PatientID" = )" + std::to_string(id)),
              "Call O'Brien\r\nback");
    // An empty answer is not a cancel: it erases the note, leaving NULL in the column, and the
    // caption loses its asterisk.
    answer = std::string();
    notes->click();
    EXPECT_EQ(notes->text(), "Patient &Notes");
    EXPECT_EQ(scalar(R"(SELECT "PatientNotes" IS NULL FROM "Patient Table" WHERE "PatientID" = )" + std::to_string(id)), "1");
}

}  // namespace
}  // namespace mainviewtest
