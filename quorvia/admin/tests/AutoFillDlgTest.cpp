// The Auto Fill Libraries dialog driven by its control ids, and start-up's one-time import of
// the legacy list files beside the program.
#include "OptionsTestSupport.h"

#include "quorvia/admin/AutoFillDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/tests/ArchiveBytes.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <fstream>

namespace {

using qv::MessageAnswer;

// Drives the auto fill dialog by its control ids against the shared database and checks both what
// the dialog shows and what the table holds. The table is emptied before each test; a dialog test
// then picks a category, types, selects and clicks, while rows reads the table back as one line
// per entry, the type and five fields joined by bars with a dash for Null. The import tests write
// list files into a temporary program folder and call ImportAutoFill on it. Answers to message
// boxes have to be queued on user before the call that asks.
class AutoFillDlgTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // Rows left by an earlier test would otherwise break the exact row comparisons below.
        SharedDatabase().execute(R"(DELETE FROM "AutoFill Table")");
    }
    static void choose(CAutoFillDlg& dialog, const char* category) {
        auto* combo = qv::ui::findControl<QComboBox>(&dialog, CAutoFillDlg::kCategory);
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(QString::fromUtf8(category));
        // findText gives -1 for a text the combo lacks. A failed ASSERT leaves only this helper;
        // the calling test goes on with no category chosen.
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // Qt sends activated only for a user's own choice, not for setCurrentIndex, so it is sent
        // by hand to look like a pick from the list.
        emit combo->activated(index);
    }
    static QStringList items(CAutoFillDlg& dialog) {
        QStringList texts;
        auto* list = qv::ui::findControl<QListWidget>(&dialog, CAutoFillDlg::kList);
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    static void select(CAutoFillDlg& dialog, int row) {
        qv::ui::findControl<QListWidget>(&dialog, CAutoFillDlg::kList)->setCurrentRow(row);
    }
    std::vector<std::string> rows() { return qvtest::autoFillRows(SharedDatabase()); }
    // Builds a list file as the import reads it: the number of texts in two bytes, low byte first,
    // then each text as archived encodes it. The tabs inside a text part its fields. The stream is
    // a temporary, so the file is closed and complete when the statement ends.
    void writeList(const std::string& name, std::initializer_list<std::string> texts) {
        std::string bytes;
        qvtest::appendLittle(bytes, texts.size(), 2);
        for (const std::string& text : texts) bytes += qvtest::archived(text);
        std::ofstream(programFolder.file(name), std::ios::binary) << bytes;
    }

    qv::test::TempFolder programFolder{"autofill-program"};
};

// A null label marks a field the category does not use: the test then expects the label "Not
// Used:" and a disabled edit.
struct LabelCase {
    const char* category;
    std::array<const char*, 5> labels;
};

class AutoFillCategory : public AutoFillDlgTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(AutoFillCategory, LabelsAndEnablesTheFieldsItUses) {
    CAutoFillDlg dialog;
    dialog.show();
    EXPECT_FALSE(qv::ui::findControl<QPushButton>(&dialog, CAutoFillDlg::kAdd)->isEnabled());
    choose(dialog, GetParam().category);
    EXPECT_TRUE(qv::ui::findControl<QPushButton>(&dialog, CAutoFillDlg::kAdd)->isEnabled());
    // The labels and the edits have consecutive ids, so kLabel1 + 2 is the third label. For "City,
    // State, Zip" that is "Zip:", and from i = 3 on the fields must be unused.
    for (int i = 0; i < 5; ++i) {
        const std::string label = GetParam().labels[i] ? GetParam().labels[i] : "Not Used:";
        EXPECT_EQ(qv::ui::findControl<QLabel>(&dialog, CAutoFillDlg::kLabel1 + i)->text().toStdString(), label);
        EXPECT_EQ(qv::ui::findControl<QLineEdit>(&dialog, CAutoFillDlg::kField1 + i)->isEnabled(),
                  GetParam().labels[i] != nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, AutoFillCategory,
    ::testing::Values(LabelCase{"City, State, Zip", {"City:", "State:", "Zip:", nullptr, nullptr}},
                      LabelCase{"Employer's Name or School Name", {"Employer or School Name:", nullptr, nullptr, nullptr, nullptr}},
                      LabelCase{"Insurance Plan Name or Program Name",
                                {"Ins. Plan or Program Name:", nullptr, nullptr, nullptr, nullptr}}));

// The same entry is listed in two ways. Straight after Add the line keeps an empty column for the
// state, hence two tabs; read back from the table, the Null field is left out and one tab remains.
TEST_F(AutoFillDlgTest, AnEntryWithAnEmptyStateIsStoredWithANullFieldAndListedWithoutIt) {
    {
        CAutoFillDlg dialog;
        dialog.show();
        choose(dialog, "City, State, Zip");
        type(&dialog, CAutoFillDlg::kField1, QStringLiteral("Springfield"));
        type(&dialog, CAutoFillDlg::kField1 + 2, QStringLiteral("12345"));
        click(&dialog, CAutoFillDlg::kAdd);
        EXPECT_TRUE(dialog.isVisible()) << "Add does not close the dialog";
        EXPECT_EQ(items(dialog), QStringList{QStringLiteral("Springfield\t\t12345")});
        // Add empties the fields, ready for the next entry.
        EXPECT_EQ(textOf(&dialog, CAutoFillDlg::kField1), "");
    }
    EXPECT_EQ(rows(), std::vector<std::string>{"City, State, Zip|Springfield|-|12345|-|-"});
    CAutoFillDlg reopened;
    reopened.show();
    choose(reopened, "City, State, Zip");
    EXPECT_EQ(items(reopened), QStringList{QStringLiteral("Springfield\t12345")});
}

// The first pass stores O'Fallon with IL, the second finds the same first field and leaves one row
// with MO. The apostrophe also shows that the name reaches the SQL as a value that cannot end a
// quoted text.
TEST_F(AutoFillDlgTest, AddingAKnownFirstFieldReplacesTheEntry) {
    CAutoFillDlg dialog;
    dialog.show();
    choose(dialog, "City, State, Zip");
    for (const char* state : {"IL", "MO"}) {
        type(&dialog, CAutoFillDlg::kField1, QStringLiteral("O'Fallon"));
        type(&dialog, CAutoFillDlg::kField1 + 1, QString::fromUtf8(state));
        click(&dialog, CAutoFillDlg::kAdd);
    }
    EXPECT_EQ(rows(), std::vector<std::string>{"City, State, Zip|O'Fallon|MO|-|-|-"});
}

// Edit takes the entry out of the list and into the fields, and only Add would store it again.
// Closing instead therefore loses it, which this test fixes as the expected behaviour.
TEST_F(AutoFillDlgTest, EditPutsEachFieldInItsOwnEditAndCloseLeavesTheEntryDeleted) {
    SharedDatabase().execute(R"(INSERT INTO "AutoFill Table" ("AutoFillType", "AutoFillField1", "AutoFillField3") )"
                             R"(VALUES ('City, State, Zip', 'Springfield', '12345'))");
    CAutoFillDlg dialog;
    dialog.show();
    choose(dialog, "City, State, Zip");
    select(dialog, 0);
    click(&dialog, CAutoFillDlg::kEdit);
    EXPECT_EQ(textOf(&dialog, CAutoFillDlg::kField1), "Springfield");
    // The Null second field shows as empty text and does not pull the zip code forward into its
    // place.
    EXPECT_EQ(textOf(&dialog, CAutoFillDlg::kField1 + 1), "");
    EXPECT_EQ(textOf(&dialog, CAutoFillDlg::kField1 + 2), "12345");
    EXPECT_TRUE(items(dialog).isEmpty());
    click(&dialog, CAutoFillDlg::kClose);
    EXPECT_TRUE(rows().empty());
}

TEST_F(AutoFillDlgTest, DeleteRemovesTheSelectedEntryAndNothingWithoutASelection) {
    SharedDatabase().execute(R"(INSERT INTO "AutoFill Table" ("AutoFillType", "AutoFillField1") VALUES )"
                             R"(('Employer''s Name or School Name', 'Acme'), ('Employer''s Name or School Name', 'Bolt'))");
    CAutoFillDlg dialog;
    dialog.show();
    choose(dialog, "Employer's Name or School Name");
    // Nothing is selected yet, so both rows must survive this click.
    click(&dialog, CAutoFillDlg::kDelete);
    EXPECT_EQ(rows().size(), 2u);
    select(dialog, 1);
    click(&dialog, CAutoFillDlg::kDelete);
    EXPECT_EQ(rows(), std::vector<std::string>{"Employer's Name or School Name|Acme|-|-|-|-"});
    EXPECT_EQ(items(dialog), QStringList{QStringLiteral("Acme")});
    EXPECT_TRUE(user->shown().empty()) << "deleted without a question";
}

// The refusal must leave the typed state in its edit, so that the user adds the missing city and
// need not start again.
TEST_F(AutoFillDlgTest, AnEntryWithoutItsFirstFieldIsRefusedAndTheTypedFieldsStay) {
    CAutoFillDlg dialog;
    dialog.show();
    choose(dialog, "City, State, Zip");
    type(&dialog, CAutoFillDlg::kField1 + 1, QStringLiteral("IL"));
    click(&dialog, CAutoFillDlg::kAdd);
    EXPECT_EQ(texts(), std::vector<std::string>{"Please enter the first field of the entry."});
    EXPECT_TRUE(items(dialog).isEmpty());
    EXPECT_EQ(textOf(&dialog, CAutoFillDlg::kField1 + 1), "IL");
    EXPECT_TRUE(rows().empty());
}

struct StartupCase {
    const char* what;
    int setting;   // -2: missing
    // The answers queued for the question; an empty list means that no question may come up.
    std::vector<MessageAnswer> answers;
    bool imported;
};

class StartupImport : public AutoFillDlgTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupImport, FollowsTheSettingAndHappensOnce) {
    // The file names differ in case from the CSZ.DAT of the test below, so the import has to find
    // them whatever their case. "Dover\tDE" has two fields, and the other three are stored as
    // Null.
    writeList("csz.dat", {"Springfield\tIL\t62704", "Dover\tDE"});
    writeList("PLANNAME.DAT", {"Blue Plan"});
    if (GetParam().setting != -2) {
        ASSERT_TRUE(WriteProfileInt("Defaults", "ImportAutoFill", GetParam().setting));
    }
    for (MessageAnswer answer : GetParam().answers) user->queueAnswer(answer);
    ImportAutoFill(programFolder.path());
    // Together these two checks say that exactly the scripted questions were asked: no answer is
    // left over, and no box came up without one.
    EXPECT_EQ(user->pendingAnswers(), 0u);
    EXPECT_EQ(user->unscriptedCount(), 0u);
    const std::vector<std::string> expected =
        GetParam().imported ? std::vector<std::string>{"City, State, Zip|Springfield|IL|62704|-|-", "City, State, Zip|Dover|DE|-|-|-",
                                                       "Insurance Plan Name or Program Name|Blue Plan|-|-|-|-"}
                            : std::vector<std::string>{};
    EXPECT_EQ(rows(), expected);
    // Whatever the case, the setting ends at 0, so the next start neither asks nor imports. The
    // default of -1 tells a missing setting from a stored 0.
    EXPECT_EQ(GetProfileInt("Defaults", "ImportAutoFill", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, StartupImport,
                         ::testing::Values(StartupCase{"Missing", -2, {}, true},
                                           StartupCase{"AskedYes", 1, {MessageAnswer::Yes}, true},
                                           StartupCase{"AskedNo", 1, {MessageAnswer::No}, false},
                                           StartupCase{"Done", 0, {}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AutoFillDlgTest, ADamagedLegacyFileImportsNothingOfItAndSaysSo) {
    // The given length of 6 keeps the zero byte and cuts the text short: the count says two texts,
    // the first claims 4 letters, and only "Acm" follows. The literal is split so that the A is
    // not read as part of the hex escape.
    std::ofstream(programFolder.file("EmpName.DAT"), std::ios::binary) << std::string("\x02\x00\x04" "Acme", 6);
    writeList("CSZ.DAT", {"Dover\tDE"});
    ImportAutoFill(programFolder.path());
    // The damage stays with its own file: the sound list beside it is still imported.
    EXPECT_EQ(rows(), std::vector<std::string>{"City, State, Zip|Dover|DE|-|-|-"});
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "The auto fill list file " + programFolder.file("EmpName.DAT").string() +
                              " is damaged.  Nothing of it was imported.");
}

}  // namespace
