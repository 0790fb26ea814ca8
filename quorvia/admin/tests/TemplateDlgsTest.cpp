// The template dialogs and lists: the note templates of the memorized-claims folder listed,
// loaded and deleted; the Save As Claim Template name and its two profile choices; the template
// combos with their fixed choices and the patient's default. Names with quotes go round trip.
#include "OptionsTestSupport.h"

#include "quorvia/admin/ClaimTemplateList.h"
#include "quorvia/admin/LoadNoteTemplateDlg.h"
#include "quorvia/admin/SaveTemplateDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/tests/ArchiveBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using qv::MessageAnswer;

// Carries double quotes, an apostrophe and blanks at once, so a step that quotes, escapes or cuts
// names wrongly shows up, whether the name serves as a file name, as typed text or as a database
// value.
const QString QuotedName = QStringLiteral("Dr \"Bob\" O'Brien's visit");

// GoogleTest builds a new fixture object for each test, so the folder member is made anew and no
// template file of one test reaches the next.
class TemplateDlgsTest : public OptionsTest {
protected:
    // The file name is taken as given, extension included. Binary mode keeps the archived bytes
    // exactly as made, and missing folders are created first because an ofstream does not create
    // them.
    void writeNote(const fs::path& folder, const std::string& fileName, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / fileName, std::ios::binary) << qvtest::archived(text);
    }
    // Names come back in row order, so a comparison with the result checks the order of the list
    // as well as its content.
    static QStringList listed(CLoadNoteTemplateDlg& dialog) {
        QStringList names;
        auto* list = qv::ui::findControl<QListWidget>(&dialog, CLoadNoteTemplateDlg::kList);
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    // Exactly one row must match in full, upper and lower case included. The helper returns void
    // because ASSERT_EQ can only stand in a void function.
    static void select(CLoadNoteTemplateDlg& dialog, const QString& name) {
        auto* list = qv::ui::findControl<QListWidget>(&dialog, CLoadNoteTemplateDlg::kList);
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
    }

    qv::test::TempFolder templates{"note-templates"};
};

// The name of the case is more than a label: the test compares it with "Slash" to decide on the
// separator, so renaming that case changes what is tested.
struct FolderCase {
    const char* what;
    const char* memorized;   // relative to the temporary folder; null: not set
    const char* listedFrom;  // relative to the temporary folder
};

class TemplateFolder : public TemplateDlgsTest, public ::testing::WithParamInterface<FolderCase> {};

// "Slash" and "NoSlash" expect the same folder with a single separator at its end. "Unset" expects
// the folder of the database file: root/db/QvData.mdb gives root/db/. The test creates neither
// folder, so the answer may not depend on their being there.
TEST_P(TemplateFolder, IsTheSettingsFolderWithOrWithoutItsSeparator) {
    const fs::path root = templates.path();
    Program().databasePath = (root / "db" / "QvData.mdb").string();
    if (GetParam().memorized) {
        ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", (root / GetParam().memorized).string() +
                                                                             (std::string(GetParam().what) == "Slash" ? "/" : "")));
    }
    const std::string listedFrom = GetParam().listedFrom;
    EXPECT_EQ(NoteTemplateFolder().toStdString(), listedFrom.empty() ? root.string() + "/" : (root / listedFrom).string() + "/");
}

// The case name becomes the end of the test name, so it has to be unique within the suite and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateFolder,
                         ::testing::Values(FolderCase{"Slash", "Templates", "Templates"},
                                           FolderCase{"NoSlash", "Templates", "Templates"},
                                           FolderCase{"Unset", nullptr, "db"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TemplateDlgsTest, ListsTheNoteTemplatesAndLoadsTheChosenOne) {
    const fs::path folder = templates.path() / "Templates";
    writeNote(folder, QuotedName.toStdString() + ".qvn", "Seen today.\r\nReturn in two weeks.");
    // The extension in capitals must match ".qvn" all the same, and it is cut off in the list. The
    // .qvc file beside it must not appear.
    writeNote(folder, "Follow up.QVN", "Call the patient.");
    writeNote(folder, "Claim.qvc", "not a note");
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", folder.string() + "/"));
    CLoadNoteTemplateDlg dialog;
    dialog.m_strExtension = QStringLiteral(".qvn");
    dialog.show();
    EXPECT_EQ(listed(dialog), (QStringList{QuotedName, QStringLiteral("Follow up")}));
    // The dialog has to be shown before this check: Qt reports each child of a hidden window as
    // not visible, and the test would then pass without proving anything.
    EXPECT_FALSE(qv::ui::findControl<QPushButton>(&dialog, CLoadNoteTemplateDlg::kPreview)->isVisible());
    EXPECT_FALSE(qv::ui::findControl<QPushButton>(&dialog, CLoadNoteTemplateDlg::kPrint)->isVisible());
    select(dialog, QuotedName);
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strTemplateName, QuotedName);
    // The text comes back without its archive form and with its CR LF line end unchanged.
    EXPECT_EQ(dialog.m_strLoadedText, "Seen today.\r\nReturn in two weeks.");
}

TEST_F(TemplateDlgsTest, OkWithoutAChoiceLoadsNothing) {
    writeNote(templates.path(), "One.qvn", "text");
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", templates.path().string()));
    // With no database path left, only the settings entry just written can name the folder. That
    // entry has no separator at its end here.
    Program().databasePath.clear();
    CLoadNoteTemplateDlg dialog;
    dialog.m_strExtension = QStringLiteral(".qvn");
    dialog.show();
    click(&dialog, 1);
    // The dialog closes as accepted even though no row was chosen, so Accepted alone does not mean
    // that a text was loaded; the text itself has to be looked at.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_strLoadedText.isEmpty());
}

TEST_F(TemplateDlgsTest, ADamagedTemplateIsReportedAndTheDialogStaysOpen) {
    // Written directly, since writeNote would produce a well-formed archive. The literal is in two
    // pieces because a, b and c are hexadecimal digits and would otherwise join the \x escape; the
    // 4 counts the bytes.
    std::ofstream(templates.path() / "Cut.qvn", std::ios::binary) << std::string("\x09" "abc", 4);
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", templates.path().string() + "/"));
    CLoadNoteTemplateDlg dialog;
    dialog.m_strExtension = QStringLiteral(".qvn");
    dialog.show();
    select(dialog, QStringLiteral("Cut"));
    click(&dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(texts(), std::vector<std::string>{"The template " + (templates.path() / "Cut.qvn").string() +
                                                " is damaged and could not be loaded."});
}

// The last field tells whether anything still exists under the file's path afterwards, be it the
// file or the folder put in its place.
struct DeleteCase {
    const char* what;
    MessageAnswer answer;
    bool blocked;   // a folder of that name, with a file in it, stands in the file's place
    bool remains;
};

class DeleteTemplate : public TemplateDlgsTest, public ::testing::WithParamInterface<DeleteCase> {};

// Runs one deletion per case: choose the row, answer the question, then compare the disk, the list
// and the messages shown.
TEST_P(DeleteTemplate, AsksAndRefillsTheList) {
    const fs::path folder = templates.path() / "t";
    writeNote(folder, "O'Neil.qvn", "x");
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", folder.string() + "/"));
    CLoadNoteTemplateDlg dialog;
    dialog.m_strExtension = QStringLiteral(".qvn");
    dialog.show();
    select(dialog, QStringLiteral("O'Neil"));
    // The swap comes after the row is chosen, so the dialog still offers the template. A plain
    // remove fails on a folder that is not empty, which brings about the refusal without touching
    // access rights.
    if (GetParam().blocked) {
        fs::remove(folder / "O'Neil.qvn");
        writeNote(folder / "O'Neil.qvn", "inside.qvn", "x");
    }
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    user->queueAnswer(GetParam().answer);
    click(&dialog, CLoadNoteTemplateDlg::kDelete);
    EXPECT_EQ(texts().front(), "Are you sure you want to delete O'Neil?");
    EXPECT_EQ(fs::exists(folder / "O'Neil.qvn"), GetParam().remains);
    // "Yes" leaves 0 rows and "No" leaves 1. "Refused" leaves 0 although the path still exists:
    // what stands there is now a folder, which is not listed, so the list must have been read
    // again after the failure too.
    EXPECT_EQ(listed(dialog).size(), GetParam().remains && !GetParam().blocked ? 1 : 0) << "the list is filled again";
    if (GetParam().blocked) {
        // The failure message comes after the question and names the path without the extension.
        EXPECT_EQ(texts().back(), "Could not delete " + folder.string() + "/O'Neil");
    } else {
        EXPECT_EQ(texts().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteTemplate,
                         ::testing::Values(DeleteCase{"Yes", MessageAnswer::Yes, false, false},
                                           DeleteCase{"No", MessageAnswer::No, false, true},
                                           DeleteCase{"Refused", MessageAnswer::Yes, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TemplateDlgsTest, SaveWithAnEmptyNameStaysOpenAndWritesNothing) {
    CSaveTemplateDlg dialog;
    dialog.show();
    EXPECT_TRUE(isChecked(&dialog, CSaveTemplateDlg::kSaveDiags));
    EXPECT_FALSE(isChecked(&dialog, CSaveTemplateDlg::kSavePhy));
    click(&dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    // The fallback of -1 tells an entry that was never written from a stored 0 or 1.
    EXPECT_EQ(GetProfileInt("Defaults", "SaveDiagsWithTemplate", -1), -1);
}

TEST_F(TemplateDlgsTest, HelpOpensTheDialogsTopic) {
    std::vector<unsigned> opened;
    // The handler holds a reference to the local vector and outlives the dialog, so it must be
    // taken back before the test ends. An ASSERT that left the test in between would skip that.
    SetExtMessageBoxHelpHandler([&](unsigned id) { opened.push_back(id); });
    CSaveTemplateDlg dialog;
    dialog.show();
    click(&dialog, CSaveTemplateDlg::kHelp);
    SetExtMessageBoxHelpHandler({});
    EXPECT_EQ(opened, std::vector<unsigned>{CSaveTemplateDlg::IDD});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TemplateDlgsTest, ASavedNameWithQuotesComesBackInTheTemplateLists) {
    // The two entries are spelled differently, "SavePhyWithTemplates" and "SaveDiagsWithTemplate";
    // a changed key would make the dialog miss the stored choice.
    ASSERT_TRUE(WriteProfileInt("Defaults", "SavePhyWithTemplates", 1));
    CSaveTemplateDlg dialog;
    dialog.show();
    EXPECT_TRUE(isChecked(&dialog, CSaveTemplateDlg::kSavePhy));
    type(&dialog, CSaveTemplateDlg::kName, QuotedName);
    // This box starts checked, so one click clears it and 0 is stored. The other box is not
    // touched and keeps the 1 read from the settings.
    click(&dialog, CSaveTemplateDlg::kSaveDiags);
    click(&dialog, 1);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strName, QuotedName);
    EXPECT_EQ(dialog.m_nSaveDiags, 0);
    EXPECT_EQ(GetProfileInt("Defaults", "SaveDiagsWithTemplate", -1), 0);
    EXPECT_EQ(GetProfileInt("Defaults", "SavePhyWithTemplates", -1), 1);

    // The claim page stores the template under that name.
    SharedDatabase().execute(R"(DELETE FROM "Claim Form Library Table")");
    // The names are bound as parameters, so their quotes need no escaping in the SQL text.
    for (const QString& name : {QStringLiteral("Office visit"), dialog.m_strName}) {
        SharedDatabase()
            .prepare(R"(INSERT INTO "Claim Form Library Table" ("ClaimLibraryName") VALUES (?1))")
            .bind(1, name.toStdString())
            .exec();
    }
    QComboBox claim;
    QComboBox provider;
    // An old row must disappear: if it stayed, the count below would be 5 instead of 4, two fixed
    // choices and two templates.
    provider.addItem(QStringLiteral("left over"));
    FillClaimTemplateList(&claim, &provider, dialog.m_strName.toStdString());
    for (QComboBox* combo : {&claim, &provider}) {
        ASSERT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->itemText(0), "<Use Default Values>");
        EXPECT_EQ(combo->itemText(1), "<Use Previous Claim>");
        EXPECT_EQ(combo->itemText(2), "Office visit");
        EXPECT_EQ(combo->currentText(), QuotedName);
    }
}

struct DefaultCase {
    const char* what;
    const char* patientDefault;
    int selected;
};

class TemplateListDefault : public TemplateDlgsTest, public ::testing::WithParamInterface<DefaultCase> {};

// The default must equal an item exactly. "Office visit" is found at 2, behind the two fixed
// choices; "office visit" and a template that is gone give -1, no selection, rather than a
// fallback to the first row.
TEST_P(TemplateListDefault, SelectsOnlyAnExactItem) {
    SharedDatabase().execute(R"(DELETE FROM "Claim Form Library Table")");
    SharedDatabase().execute(R"(INSERT INTO "Claim Form Library Table" ("ClaimLibraryName") VALUES ('Office visit'))");
    QComboBox claim;
    // The second combo may be null when only one list is to be filled.
    FillClaimTemplateList(&claim, nullptr, GetParam().patientDefault);
    EXPECT_EQ(claim.currentIndex(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateListDefault,
                         ::testing::Values(DefaultCase{"None", "", 0}, DefaultCase{"Stored", "Office visit", 2},
                                           DefaultCase{"Gone", "Old template", -1},
                                           DefaultCase{"OtherCase", "office visit", -1}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
