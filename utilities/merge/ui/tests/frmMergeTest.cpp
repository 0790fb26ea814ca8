// The merge window of Fennick and Brenlow offscreen, driven through its named controls, on a
// copy of the installed billing database.
#include "utilities/merge/ui/frmMerge.h"

#include "platform/db/Transaction.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "shared/ui/RecordSetToListView.h"
#include "utilities/merge/core/MergeDatabase.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using qv::test::SettingsSandbox;

// Runs the real merge window against a seeded copy of the installed database, with a recording
// message service standing in for the user's answers. The fixture seeds the same four entries as
// payers and as physicians, so both programs can be tested on the same names. Each test calls
// merge::Main before it builds the window, then checks rows above, selects one below and presses
// the button. Results are read from the lists, the recorded messages and the tables. Answers must
// be queued before the button is pressed, because the questions are asked during that click.
struct Payer {
    std::int64_t key;
    const char* name;
    int primaryPatients;
};
// Two spellings of one payer (one with quotes), another payer and an unused one.
const Payer kPayers[] = {{1, "O'Neil \"Care\"", 2}, {2, "O'Neil Care", 1}, {3, "Blue Shield", 1}, {4, "Zenith", 0}};

class MergeWindow : public ::testing::Test {
protected:
    // Seeds the database, points the current user's settings at it, then swaps in the recording
    // service. The settings must be written before a test calls merge::Main, which is given a
    // title but no path.
    void SetUp() override {
        qv::test::copyInstalledDatabase(path_);
        {
            // This block closes the seeding connection before merge::Main opens the file, since
            // the merge connection holds the database for itself.
            qv::Database database;
            database.open(path_);
            qv::Transaction transaction(database);
            // Runs on across the payers so that PatientID stays unique: patients 1 and 2 belong to
            // entry 1, patient 3 to entry 2, patient 4 to entry 3, and entry 4 has none.
            int patient = 1;
            for (const Payer& payer : kPayers) {
                database.prepare("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerID\") VALUES (?1, ?2, 'ID' || ?1)")
                    .bind(1, payer.key).bind(2, std::string(payer.name)).exec();
                // The physician entry reuses the payer's key and name, so the Brenlow tests can
                // look up the same rows as the Fennick ones.
                database.prepare("INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\", \"PhyType\") VALUES (?1, ?2, 'Person')")
                    .bind(1, payer.key).bind(2, std::string(payer.name)).exec();
                for (int i = 0; i < payer.primaryPatients; ++i, ++patient) {
                    // The one key goes into three columns, so a merge that missed the secondary
                    // payer would show up in the counts below.
                    database.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"ContractID\", \"bLockRecord\", "
                                     "\"PrimaryPayerFKey\", \"SecondaryPayerFKey\", \"FacilityFID\") VALUES (?1, 0, 0, ?2, ?2, ?2)")
                        .bind(1, patient).bind(2, payer.key).exec();
                }
            }
            transaction.commit();
        }
        qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path_.string());
        previous_ = qv::installMessageService(messages_);
    }
    // Closes the merge connection while the sandbox folder still exists, as the fixture's members
    // are destroyed only after TearDown. It also runs after a test whose window has already closed
    // the database.
    void TearDown() override {
        merge::CloseDB();
        qv::installMessageService(previous_);
    }

    static QTreeWidget* list(frmMerge& window, const char* name) { return window.findChild<QTreeWidget*>(name); }
    // Finds a top-level row by the exact text of its first column and gives nullptr when there is
    // none. check() and selectBelow() use the result directly, so they must be given a name that
    // is in the list.
    static QTreeWidgetItem* row(frmMerge& window, const char* listName, const QString& text) {
        QTreeWidget* widget = list(window, listName);
        for (int i = 0; i < widget->topLevelItemCount(); ++i) {
            if (widget->topLevelItem(i)->text(0) == text) return widget->topLevelItem(i);
        }
        return nullptr;
    }
    static void check(frmMerge& window, const QString& text) { row(window, "ListView1", text)->setCheckState(0, Qt::Checked); }
    static void selectBelow(frmMerge& window, const QString& text) {
        list(window, "ListView2")->setCurrentItem(row(window, "ListView2", text));
    }
    static void findAndReplace(frmMerge& window) { window.findChild<QPushButton*>("cmdCombine")->click(); }
    // Through the window's own connection: it holds the database for itself.
    static std::int64_t count(const std::string& sql) {
        auto rows = merge::gDatabase().prepare(sql);
        rows.step();
        return rows.getInt64(0);
    }
    // Keeps just the messages captioned "Confirm", in the order shown, so that other notices do
    // not count as questions.
    std::vector<qv::Message> questions() const {
        std::vector<qv::Message> result;
        for (const qv::Message& message : messages_->shown()) {
            if (message.caption == "Confirm") result.push_back(message);
        }
        return result;
    }

    // Declared before path_, which is built from its folder; being first, it is also destroyed
    // after the other members.
    SettingsSandbox sandbox_;
    fs::path path_ = sandbox_.folder() / "QvData.mdb";
    std::shared_ptr<qv::RecordingMessageService> messages_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(MergeWindow, BothProgramsShowTheirCaptionsListsAndControls) {
    const struct {
        MergeWindowSetup setup;
        const char* caption;
        QStringList headers;
    } cases[] = {{FennickWindow(), "Payer Library Clean Up Utility 7.0.1",
                  {"Payer Name", "Payer Address", "Primary Usage Count", "PayerID"}},
                 {BrenlowWindow(), "Brenlow - Version 1.0.7",
                  {"Entry Name", "Physician Address", "Usage Count", "Primary ID", "Classification"}}};
    for (const auto& c : cases) {
        // Needed on every pass, because closing the window at the end of the previous one also
        // closed the database.
        ASSERT_TRUE(merge::Main(c.setup.title));
        frmMerge window(c.setup);
        window.SetDatabaseFile(merge::gDatabasePath());
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(window.findChild<QLabel*>("lblDatabaseFile")->text().toStdString(), "Database File: " + path_.string());
        EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), QStringLiteral("&Check mark the duplicate entries..."));
        EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), QStringLiteral("...and &replace with this one."));
        EXPECT_TRUE(window.findChild<QCheckBox*>("chkDelete")->isChecked());
        EXPECT_EQ(window.findChild<QPushButton*>("cmdCombine")->text(), QStringLiteral("&Find and Replace"));
        EXPECT_EQ(window.findChild<QPushButton*>("cmdClose")->text(), QStringLiteral("Cl&ose"));
        for (const char* name : {"ListView1", "ListView2"}) {
            QTreeWidget* widget = list(window, name);
            QStringList headers;
            for (int i = 0; i < widget->columnCount(); ++i) headers << widget->headerItem()->text(i);
            EXPECT_EQ(headers, c.headers) << name;
            // All four entries are listed, including "Zenith", which no patient uses.
            EXPECT_EQ(widget->topLevelItemCount(), 4) << name;
        }
        QTreeWidgetItem* item = row(window, "ListView1", "O'Neil \"Care\"");
        ASSERT_NE(item, nullptr);
        // Key 1 is held in two forms: "1 K" as the item's key and the bare "1" as its tag.
        EXPECT_EQ(item->data(0, kListKeyRole).toString(), QStringLiteral("1 K"));
        EXPECT_EQ(item->data(0, kListTagRole).toString(), QStringLiteral("1"));
        // Both programs must show 2, the number of patients seeded for this entry, although each
        // of those patients names it in three columns.
        EXPECT_EQ(item->text(2), QStringLiteral("2"));
        window.close();
        EXPECT_FALSE(merge::gDatabase().isOpen());
    }
}

// Two checked rows take two Yes answers. With the delete box left checked, both source entries
// disappear and their patients move to the destination.
TEST_F(MergeWindow, EachCheckedDuplicateIsAskedForThenMergedAndTheListsReloadOnce) {
    ASSERT_TRUE(merge::Main("Fennick"));
    frmMerge window(FennickWindow());
    check(window, "O'Neil \"Care\"");
    check(window, "Zenith");
    selectBelow(window, "O'Neil Care");
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    findAndReplace(window);
    ASSERT_EQ(questions().size(), 2u);
    EXPECT_EQ(questions()[0].text, "Are you sure you want to replace 'O'Neil \"Care\"' with 'O'Neil Care'?");
    EXPECT_EQ(questions()[0].buttons, qv::MessageButtons::YesNoCancel);
    EXPECT_EQ(questions()[0].icon, qv::MessageIcon::Question);
    // Four entries less the two merged ones, "O'Neil "Care"" and "Zenith", leave two.
    EXPECT_EQ(count("SELECT count(*) FROM \"Payer Table\""), 2);
    // Patients 1 and 2 move from entry 1 to entry 2 and join patient 3 there, in both payer
    // columns.
    EXPECT_EQ(count("SELECT count(*) FROM \"Patient Table\" WHERE \"PrimaryPayerFKey\" = 2 AND \"SecondaryPayerFKey\" = 2"), 3);
    // Reloaded: the merged rows are gone, the destination selected again with its new count.
    EXPECT_EQ(list(window, "ListView1")->topLevelItemCount(), 2);
    ASSERT_EQ(list(window, "ListView2")->selectedItems().size(), 1);
    EXPECT_EQ(list(window, "ListView2")->selectedItems()[0]->text(0), QStringLiteral("O'Neil Care"));
    // The count was 1 before the merge; the two patients taken over make it 3.
    EXPECT_EQ(list(window, "ListView2")->selectedItems()[0]->text(2), QStringLiteral("3"));
}

// Yes to the first row and No to the second: the first replacement stays in the database, and the
// No does not undo it.
TEST_F(MergeWindow, AnAnswerButYesEndsTheCommandKeepingWhatWasDone) {
    ASSERT_TRUE(merge::Main("Fennick"));
    frmMerge window(FennickWindow());
    check(window, "O'Neil \"Care\"");
    check(window, "Zenith");
    selectBelow(window, "O'Neil Care");
    window.findChild<QCheckBox*>("chkDelete")->setChecked(false);
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    messages_->queueAnswer(qv::MessageAnswer::No);
    findAndReplace(window);
    EXPECT_EQ(questions().size(), 2u);
    // The patients have left entry 1 even though its own row is kept, so replacing and deleting
    // are separate effects.
    EXPECT_EQ(count("SELECT count(*) FROM \"Patient Table\" WHERE \"PrimaryPayerFKey\" = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM \"Payer Table\""), 4);   // kept: the box was cleared
    // Not reloaded: the first lost its mark, the second keeps it, the counts are the old ones.
    EXPECT_EQ(row(window, "ListView1", "O'Neil \"Care\"")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row(window, "ListView1", "Zenith")->checkState(0), Qt::Checked);
    EXPECT_EQ(row(window, "ListView1", "O'Neil \"Care\"")->text(2), QStringLiteral("2"));
}

// A replacement rewrites the claims and patients of an entry and may delete it: Enter answers No.
TEST_F(MergeWindow, EnterAtTheReplacementReplacesNothing) {
    ASSERT_TRUE(merge::Main("Fennick"));
    frmMerge window(FennickWindow());
    check(window, "O'Neil \"Care\"");
    selectBelow(window, "O'Neil Care");
    // No answer is queued here, so the service has to fall back on the question's default button.
    findAndReplace(window);
    ASSERT_EQ(questions().size(), 1u);
    // Buttons count from 0 in the order Yes, No, Cancel, so 1 is No.
    EXPECT_EQ(questions()[0].defaultButton, 1);
    EXPECT_EQ(count("SELECT count(*) FROM \"Payer Table\""), 4);
    EXPECT_EQ(count("SELECT count(*) FROM \"Patient Table\" WHERE \"PrimaryPayerFKey\" = 1"), 2);
    EXPECT_EQ(row(window, "ListView1", "O'Neil \"Care\"")->checkState(0), Qt::Checked);
}

// When the checked row is also the destination there is nothing to merge: no question is asked,
// the entry survives and just its check mark is cleared.
TEST_F(MergeWindow, TheDestinationItselfOnlyLosesItsMark) {
    ASSERT_TRUE(merge::Main("Brenlow"));
    frmMerge window(BrenlowWindow());
    check(window, "Blue Shield");
    selectBelow(window, "Blue Shield");
    findAndReplace(window);
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(count("SELECT count(*) FROM \"Physician Library Table\""), 4);
    EXPECT_EQ(row(window, "ListView1", "Blue Shield")->checkState(0), Qt::Unchecked);
}

TEST_F(MergeWindow, FindAndReplaceWithoutADestinationChangesNothing) {
    ASSERT_TRUE(merge::Main("Brenlow"));
    frmMerge window(BrenlowWindow());
    // Guarantees that there is no destination, whatever the window selected when it opened.
    list(window, "ListView2")->clearSelection();
    check(window, "Zenith");
    findAndReplace(window);
    EXPECT_TRUE(questions().empty());
    // Checked through shown() because this notice is no "Confirm" question and questions() would
    // leave it out.
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text, "Select the entry in the lower list that is to replace the checked ones.");
    EXPECT_EQ(count("SELECT count(*) FROM \"Physician Library Table\""), 4);
    // The mark survives, so the user can pick a destination and press the button again without
    // checking the row anew.
    EXPECT_EQ(row(window, "ListView1", "Zenith")->checkState(0), Qt::Checked);
}

TEST_F(MergeWindow, AClickAboveProposesTheFirstEntryBelowWithTheSameBeginning) {
    ASSERT_TRUE(merge::Main("Brenlow"));
    frmMerge window(BrenlowWindow());
    // Brenlow's rows come in name order: "O'Neil \"Care\"" before "O'Neil Care".
    selectBelow(window, "Zenith");
    list(window, "ListView1")->setCurrentItem(row(window, "ListView1", "O'Neil Care"));
    // Called directly because setCurrentItem moves the current row without producing a mouse
    // click.
    window.ListView1_Click();
    // Both O'Neil entries begin with the same seven characters, "O'Neil ", and the quoted one
    // comes first, so a comparison that stopped there would propose the wrong row.
    EXPECT_EQ(list(window, "ListView2")->selectedItems()[0]->text(0), QStringLiteral("O'Neil Care"));
    list(window, "ListView1")->setCurrentItem(row(window, "ListView1", "Blue Shield"));
    window.ListView1_Click();
    EXPECT_EQ(list(window, "ListView2")->selectedItems()[0]->text(0), QStringLiteral("Blue Shield"));
}

}  // namespace
