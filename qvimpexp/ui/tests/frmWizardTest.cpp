// The wizard and its Advanced Options offscreen, driven by their control ids.
#include "qvimpexp/ui/frmAdvOptions.h"
#include "platform/testing/FileBytes.h"
#include "qvimpexp/ui/frmWizard.h"

#include "platform/db/Database.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "qvimpexp/core/CommandLine.h"
#include "qvimpexp/core/tests/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using qv::ui::findControl;

struct WizardFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    WizardState state{folder.path()};

    void SetUp() override {
        folder.write("Zeta.qvi", "");
        folder.write("Alpha.qvi", "");
        folder.write("Patients.qve", "\"SELECT [PatientLastName] FROM [Patient Table]\"\r\n");
        qv::Database db;
        db.open(folder / "billing.db", {.create = true});
        db.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT, "
                   "\"ContractID\" INTEGER);"
                   "INSERT INTO \"Patient Table\" VALUES (1, 'Ames', 3), (2, 'Bell', 0);"
                   "CREATE TABLE \"Contract Table\" (\"ContractID\" INTEGER PRIMARY KEY, \"CompanyName\" TEXT);"
                   "INSERT INTO \"Contract Table\" VALUES (0, 'Main'), (3, NULL);");
    }
    void TearDown() override {
        for (const char* name : {"Function", "ImportFile", "ImportFormat", "ExportFile", "ExportFormat",
                                 "ExportFieldHeadings", "RenameImportFile", "SearchAllGroups", "ContractID",
                                 "DBLocation"}) {
            SaveImpExpSetting(name, "");
        }
    }

    QString Title(const frmWizard& wizard) { return wizard.windowTitle(); }
    int Page(const frmWizard& wizard) { return wizard.findChild<QStackedWidget*>()->currentIndex(); }
    bool Enabled(const frmWizard& wizard, int id) { return findControl<QPushButton>(&wizard, id)->isEnabled(); }
    std::string Shown() {
        std::string texts;
        for (const auto& message : recording.recorder->shown()) texts += message.text + "|";
        return texts;
    }
};

TEST_F(WizardFixture, OpensOnTheFirstStepWithTheSavedChoices) {
    SaveImpExpSetting("ImportFormat", "Zeta");
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    EXPECT_EQ(Title(wizard), QStringLiteral("Step 1. Select Function - Qv Import/Export Wizard"));
    EXPECT_EQ(Page(wizard), 0);
    EXPECT_TRUE(findControl<QRadioButton>(&wizard, 1101)->isChecked());
    const std::pair<int, const char*> buttons[] = {{1500, "Help"}, {1501, "Cancel"}, {1502, "< &Back"},
                                                   {1503, "&Next >"}, {1504, "&Finish"}};
    for (const auto& [id, text] : buttons) {
        EXPECT_EQ(findControl<QPushButton>(&wizard, id)->text(), QString(text));
    }
    EXPECT_TRUE(findControl<QPushButton>(&wizard, 1500)->isHidden());
    EXPECT_FALSE(Enabled(wizard, 1502));
    EXPECT_TRUE(Enabled(wizard, 1503));
    EXPECT_FALSE(Enabled(wizard, 1504));
    auto* formats = findControl<QComboBox>(&wizard, 1201);
    ASSERT_EQ(formats->count(), 2);
    EXPECT_EQ(formats->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(formats->currentText(), QStringLiteral("Zeta"));
}

TEST_F(WizardFixture, TheFunctionDecidesThePagesOfTheMiddleSteps) {
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    struct Case { int function; int pages[3]; };
    for (const Case& c : {Case{0, {1, 3, 5}}, Case{1, {2, 4, 5}}}) {
        findControl<QRadioButton>(&wizard, 1101 + c.function)->click();
        if (c.function == 0) findControl<QLineEdit>(&wizard, 1301)->setText(QString::fromStdString((folder / "billing.db").string()));
        for (int page : c.pages) {
            wizard.cmdNav_Click(3);
            EXPECT_EQ(Page(wizard), page) << c.function;
        }
        EXPECT_FALSE(Enabled(wizard, 1503));
        EXPECT_TRUE(Enabled(wizard, 1504));
        wizard.cmdNav_Click(2);
        EXPECT_FALSE(Enabled(wizard, 1504));
        for (int i = 0; i < 2; ++i) wizard.cmdNav_Click(2);
        EXPECT_EQ(Page(wizard), 0);
    }
}

TEST_F(WizardFixture, TheImportFileIsCheckedBeforeTheLastStep) {
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    wizard.cmdNav_Click(3);
    wizard.cmdNav_Click(3);
    wizard.cmdNav_Click(3);
    EXPECT_EQ(Page(wizard), 3);
    findControl<QLineEdit>(&wizard, 1301)->setText(QString::fromStdString((folder / "none.txt").string()));
    wizard.cmdNav_Click(3);
    EXPECT_EQ(Page(wizard), 3);
    EXPECT_EQ(Shown(), "You must select a file to import before continuing|The file selected for import:\r\n\r\n" +
                           (folder / "none.txt").string() + "\r\n\r\nDoes not exist, please select another filename.|");
}

struct ReadyCase {
    const char* name;
    std::string file;
    std::string shown;
};

class ReadyPageNames : public WizardFixture, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyPageNames, ShowTheLastThirtyCharacters) {
    SaveImpExpSetting("Function", "1");
    SaveImpExpSetting("ExportFile", GetParam().file);
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    wizard.SetStep(5, 3);
    EXPECT_EQ(findControl<QLabel>(&wizard, 1401)->text(), QStringLiteral("Export"));
    EXPECT_EQ(findControl<QLabel>(&wizard, 1402)->text(), QStringLiteral("Patients"));
    EXPECT_EQ(findControl<QLabel>(&wizard, 1403)->text().toStdString(), GetParam().shown);
    // Without a database location the page says so, and Finish stays possible.
    EXPECT_NE(Shown().find("Please use the Advanced Options button"), std::string::npos);
    EXPECT_TRUE(Enabled(wizard, 1504));
}

INSTANTIATE_TEST_SUITE_P(Names, ReadyPageNames,
                         ::testing::Values(ReadyCase{"empty", "", "Missing!"},
                                           ReadyCase{"thirty", std::string(30, 'a'), std::string(30, 'a')},
                                           ReadyCase{"thirty_one", "b" + std::string(30, 'c'), std::string(30, 'c') + "..."}),
                         impexp::test::CaseName());

TEST_F(WizardFixture, FinishExportsSavesTheChoicesAndCloses) {
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    state.Options.DBLocation = (folder / "billing.db").string();
    state.Options.ContractID = "3";
    state.Silent = true;
    findControl<QRadioButton>(&wizard, 1102)->click();
    findControl<QLineEdit>(&wizard, 1303)->setText(QString::fromStdString((folder / "out.txt").string()));
    wizard.SetStep(5, 3);
    wizard.cmdNav_Click(4);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.ExitStatus(), ImpExpExit::Done);
    EXPECT_EQ(qv::test::readFileBytes(folder / "out.txt"), "\"Ames\"\r\n");
    EXPECT_EQ(GetImpExpSetting("Function", ""), "1");
    EXPECT_EQ(GetImpExpSetting("ExportFormat", ""), "Patients");
    EXPECT_EQ(GetImpExpSetting("ContractID", ""), "3");
}

TEST_F(WizardFixture, IncompleteDataNamesWhatIsMissing) {
    frmWizard wizard(state);
    wizard.IncompleteData(1);
    EXPECT_EQ(Shown(), "Incomplete Data.\r\nYou must ... before you can continue.|");
}

TEST_F(WizardFixture, NoImportFormatsAsksWhetherToGoOn) {
    std::filesystem::remove(folder / "Zeta.qvi");
    std::filesystem::remove(folder / "Alpha.qvi");
    recording.recorder->queueAnswer(qv::MessageAnswer::No);
    frmWizard wizard(state);
    EXPECT_FALSE(wizard.Load());
    EXPECT_EQ(Shown(), "There were no import formats found!\r\n\r\nDo you want to continue?|");
}

TEST_F(WizardFixture, AdvancedOptionsListTheGroupsAndSetTheChosenOne) {
    WizardOptions options;
    options.DBLocation = (folder / "billing.db").string();
    options.ContractID = "3";
    frmAdvOptions dialog(options);
    auto* groups = findControl<QComboBox>(&dialog, 1703);
    ASSERT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->itemText(1), QStringLiteral("<No Name Entered>"));
    EXPECT_EQ(groups->currentIndex(), 1);
    EXPECT_TRUE(findControl<QLineEdit>(&dialog, 1701)->isReadOnly());
    EXPECT_TRUE(findControl<QPushButton>(&dialog, 1702)->isHidden());
    groups->setCurrentIndex(0);
    findControl<QCheckBox>(&dialog, 1704)->setChecked(true);
    findControl<QPushButton>(&dialog, 1708)->click();
    EXPECT_EQ(options.ContractID, "0");
    EXPECT_TRUE(options.SearchAllGroups);
}

TEST_F(WizardFixture, AdvancedOptionsWithoutAGroupStayOpen) {
    WizardOptions options;
    options.DBLocation = (folder / "missing.db").string();
    frmAdvOptions dialog(options);
    findControl<QPushButton>(&dialog, 1708)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_NE(Shown().find("frmAdvOptions: OKButton_Click: "), std::string::npos) << Shown();
    EXPECT_EQ(options.ContractID, "0");
}

TEST_F(WizardFixture, ASilentRunWithAFormatNoFileHasImportsNothing) {
    folder.write("in.txt", "Cole\r\n");
    std::istringstream noInput;
    SaveCommandLineChoices(ParseImpExpCommandLine(
        {"/Import", "/Format", "Nope", "/File", (folder / "in.txt").string(), "/Silent"}, noInput));
    state.Silent = true;
    ASSERT_TRUE(state.Load());
    EXPECT_EQ(state.ImportFormat, "Alpha");   // what a person would see preselected
    state.Options.DBLocation = (folder / "billing.db").string();
    state.WalkToReady();
    ImpExpExit exit = ImpExpExit::Done;
    EXPECT_TRUE(state.Finish(true, exit));
    EXPECT_EQ(exit, ImpExpExit::NotDone);
    EXPECT_EQ(Shown(), "There is no import format named 'Nope' (no file Nope.qvi in the folder " + folder.path().string() +
                           ").\r\n\r\nNothing was imported.|");
    EXPECT_TRUE(std::filesystem::exists(folder / "in.txt"));
    qv::Database db;
    db.open(folder / "billing.db");
    auto count = db.prepare("SELECT COUNT(*) FROM \"Patient Table\"");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt64(0), 2);
}

}  // namespace
