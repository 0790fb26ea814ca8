// The physician picker over a small library database: the type filter, the identifiers shown for
// the current payer, the address fields and tax-ID radios, and leaving the field with a typed
// name, with and without the offer to add it to the library.
#include "quorvia/controls/PhysicianCombo.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/controls/MSMask.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A library database in a folder of its own, with the columns the picker reads, made the way the
// schema makes them (text compared without regard to case, sizes enforced).
class LibraryDatabase {
public:
    // Builds both tables afresh for the test that owns the object, so record numbers and counts do
    // not depend on other tests.
    LibraryDatabase() {
        qv::OpenOptions options;
        options.create = true;
        db.open(folder_ / "library.db", options);
        qv::SchemaEditor schema(db);
        // The third value is the size, which matters for text columns and is 0 here; the last one
        // is the column's default.
        auto column = [](const char* name, qv::ColumnType type) { return qv::ColumnDef{name, type, 0, false, {}}; };
        auto text = [](const char* name, int size) { return qv::ColumnDef{name, qv::ColumnType::Text, size, false, {}}; };
        // The sizes are part of the tests: a last name over 35 characters must make an insert
        // fail. PhyType has the default General, which an insert that leaves the column out
        // receives.
        schema.createTable("Physician Library Table",
                           {column("PhyRecID", qv::ColumnType::AutoNumber), text("PhyName", 50), text("PhyEntityType", 1),
                            text("PhyLastName", 35), text("PhyFirstName", 25), text("PhyMiddleName", 25),
                            text("PhySuffix", 10), text("PhyPrimaryCodeType", 2), text("PhyPrimaryIDCode", 80),
                            text("PhyAddress1", 55), text("PhyAddress2", 55), text("PhyCity", 30), text("PhyState", 2),
                            text("PhyZip", 15), text("PhySpecialtyCode", 30), text("PhyTelephone", 80),
                            qv::ColumnDef{"PhyType", qv::ColumnType::Text, 50, false, "General"}, text("PhyNPI", 20)});
        schema.createTable("Physician ID Table",
                           {column("PhyIDRecID", qv::ColumnType::AutoNumber), column("PhyRecFID", qv::ColumnType::Long),
                            column("PhyIDPayerFID", qv::ColumnType::Long), text("PhyIDCodeType", 3), text("PhyIDNumber", 30)});
    }
    // Members are destroyed in reverse order, the folder before the database. Closing it here
    // means the file is no longer open when the folder goes.
    ~LibraryDatabase() { db.close(); }

    // Adds an entry and returns its record number, which the tests pass on to FillList,
    // SelectRecord and addIdentifier. Values left out are stored as empty texts, not as null.
    long add(const std::string& name, const std::string& type = "General", const std::string& primaryId = "",
             const std::string& primaryType = "", const std::string& npi = "", const std::string& address1 = "",
             const std::string& city = "", const std::string& state = "", const std::string& zip = "",
             const std::string& telephone = "") {
        // The table and column names are quoted because the table's name holds spaces. Values are
        // bound, so a quote or comma in a name stays plain data.
        qv::Statement insert = db.prepare(
            "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyType\", \"PhyPrimaryIDCode\", "
            "\"PhyPrimaryCodeType\", \"PhyNPI\", \"PhyAddress1\", \"PhyCity\", \"PhyState\", \"PhyZip\", "
            "\"PhyTelephone\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, name).bind(2, type).bind(3, primaryId).bind(4, primaryType).bind(5, npi);
        insert.bind(6, address1).bind(7, city).bind(8, state).bind(9, zip).bind(10, telephone);
        insert.exec();
        return static_cast<long>(db.lastInsertId());
    }
    // Ties a number to an entry for one payer. Payer 0 is the row the picker falls back on when
    // the current payer has none of its own.
    void addIdentifier(long recId, long payer, const std::string& codeType, const std::string& number) {
        qv::Statement insert = db.prepare(
            "INSERT INTO \"Physician ID Table\" (\"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDCodeType\", \"PhyIDNumber\") "
            "VALUES (?, ?, ?, ?)");
        insert.bind(1, recId).bind(2, payer).bind(3, codeType).bind(4, number).exec();
    }
    int count() {
        qv::Statement rows = db.prepare("SELECT COUNT(*) FROM \"Physician Library Table\"");
        // The result has to be stepped to its first row before it is read. Columns count from 0
        // here, while bound values count from 1.
        rows.step();
        return rows.getInt(0);
    }

    // Open to the tests, because the picker works on this same connection and one test reads an
    // added row directly.
    qv::Database db;

private:
    qv::test::TempFolder folder_{"qv-phy"};
};

// The questions of the picker answered from a script, for the length of a test.
class ScriptedMessages {
public:
    // service_ is declared before previous_, so it already exists when it is installed here, and
    // the service that was active before is what previous_ keeps.
    ScriptedMessages() : previous_(qv::installMessageService(service_)) {}
    // Putting the former service back keeps this test's answers out of the next one.
    ~ScriptedMessages() { qv::installMessageService(previous_); }
    void queueAnswer(qv::MessageAnswer answer) { service_->queueAnswer(answer); }
    std::vector<qv::Message> shown() const { return service_->shown(); }

private:
    std::shared_ptr<qv::RecordingMessageService> service_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
};

class PhysicianComboTest : public ::testing::Test {
protected:
    // Sets up a form as a screen would: the picker, the fields it fills, the radios and one more
    // field to move the focus to. Tests that need entries add them afterwards and then call
    // FillList.
    PhysicianComboTest() {
        combo = new CPhysicianCombo(library.db, &window);
        combo->setEditable(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        // The loop goes over the addresses of the members, so creating a field also sets the
        // pointer the tests use.
        for (QLineEdit** field : {&street, &city, &primaryId, &recordId, &qualifier, &npi, &secondaryId}) {
            *field = new QLineEdit(&window);
            layout->addWidget(*field);
        }
        telephone = new CMSMask(&window);
        layout->addWidget(telephone);
        for (int id : {1312, 1313, 1314}) {
            auto* radio = new QRadioButton(&window);
            // The picker is given numbers for the radios, not pointers, so each button needs its
            // number before it can be found under the owner window.
            qv::ui::setControlId(radio, id);
            layout->addWidget(radio);
        }
        next = new QLineEdit(&window);
        layout->addWidget(next);

        // These pointers are how the picker reaches the other fields; it fills and locks them,
        // while the window goes on owning them.
        combo->m_pStreetField = street;
        combo->m_pCityField = city;
        combo->m_pTelephoneField = telephone;
        combo->m_pPrimaryIDField = primaryId;
        combo->m_pRecordIDField = recordId;
        combo->m_pQualifierField = qualifier;
        combo->m_pNPIField = npi;
        combo->m_pSecondaryIDField = secondaryId;
        combo->m_pRadioOwner = &window;
        // The primary ID's code type decides which radio is checked: 24 the first, 34 the second,
        // and the empty entry the third.
        combo->m_nRadio24 = 1312;
        combo->m_nRadio34 = 1313;
        combo->m_nRadioOther = 1314;

        // Leaving the picker is noticed through focus changes, which need a shown and active
        // window.
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }

    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    }
    QRadioButton* radio(int id) const { return qv::ui::findControl<QRadioButton>(&window, id); }
    void type(const QString& text) {
        // The keys go to the widget that holds the focus after this call, so the helper works
        // whichever part of the combo takes it.
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The focus change is handled within this call, including a question the picker asks, so the
    // fields can be checked right after it.
    void leave() { next->setFocus(Qt::TabFocusReason); }

    // Declared before the window, so destroyed after it: the combo, a child of the window, is gone
    // before the message script and the database it uses.
    LibraryDatabase library;
    ScriptedMessages messages;
    QWidget window;
    CPhysicianCombo* combo;
    QLineEdit *street, *city, *primaryId, *recordId, *qualifier, *npi, *secondaryId, *next;
    CMSMask* telephone;
};

TEST_F(PhysicianComboTest, ListsTheFilteredTypesByNameAfterTheEmptyEntry) {
    library.add("zeta clinic", "Referring");
    library.add("Adams, Ann", "General");
    library.add("Baker, Bo", "Ordering");
    library.add("Main Street Lab", "Facility");
    library.add("Cole, Cy", "referring");   // types match in any letter case
    // Two further types are let in beside General, which is listed without being named: Adams
    // appears, and the Facility entry does not.
    combo->SetTypeFilter("Referring", "Ordering");
    // 0 stands for no record, so the empty entry at the top becomes current.
    combo->FillList(0);
    EXPECT_EQ(items(), QStringList({"", "Adams, Ann", "Baker, Bo", "Cole, Cy", "zeta clinic"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    // Each item carries its record number as data; the empty entry carries 0.
    EXPECT_EQ(combo->itemData(0).toLongLong(), 0);

    // Each call starts from "General" again.
    combo->SetTypeFilter("Facility", "");
    combo->FillList(0);
    // The Referring and Ordering entries of the first call are gone, so a filter replaces the one
    // before it.
    EXPECT_EQ(items(), QStringList({"", "Adams, Ann", "Main Street Lab"}));
}

TEST_F(PhysicianComboTest, WithNoMatchingEntryOnlyTheEmptyItemIsListedAndItUnlocksTheFields) {
    library.add("Main Street Lab", "Facility");
    // The library holds neither a Rendering nor a General entry, so nothing passes.
    combo->SetTypeFilter("Rendering", "");
    combo->FillList(0);
    ASSERT_EQ(combo->count(), 1);
    for (QLineEdit* field : {qualifier, secondaryId, npi}) {
        // Old text and a lock stand in for an entry chosen earlier; without them the checks below
        // would pass even if nothing were done.
        field->setText("old");
        field->setReadOnly(true);
    }
    combo->UpdateLinkedFields();
    // The record field gets the number 0, not an empty text, when no entry is chosen.
    EXPECT_EQ(recordId->text(), QString("0"));
    for (QLineEdit* field : {qualifier, secondaryId, npi}) {
        EXPECT_EQ(field->text(), QString());
        EXPECT_FALSE(field->isReadOnly());
    }
}

TEST_F(PhysicianComboTest, SelectRecordBringsInAnEntryTheFilterLeavesOut) {
    library.add("Adams, Ann", "Rendering");
    const long lab = library.add("Main Street Lab", "Facility");
    combo->SetTypeFilter("Rendering", "");
    combo->FillList(0);
    // Makes sure the filter really left the entry out, or selecting it would show nothing new.
    ASSERT_EQ(combo->findData(QVariant::fromValue<qlonglong>(lab)), -1);

    // A saved form may refer to an entry of another type, so the entry is brought in beside those
    // already listed instead of being refused.
    combo->SelectRecord(lab);
    EXPECT_EQ(combo->currentText(), QString("Main Street Lab"));
    EXPECT_EQ(combo->currentData().toLongLong(), lab);
    EXPECT_EQ(items(), QStringList({"", "Adams, Ann", "Main Street Lab"}));

    combo->SelectRecord(0);
    EXPECT_EQ(combo->currentIndex(), 0);
}

// The current payer, and the number and code type that must be shown for it.
struct PayerCase {
    long payer;
    const char* secondary;
    const char* qualifier;
};

// GoogleTest finds this by argument type and prints the payer; otherwise a failing case would be
// shown as raw bytes.
void PrintTo(const PayerCase& c, std::ostream* os) { *os << "payer " << c.payer; }

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second test base class.
class PhysicianComboPayers : public PhysicianComboTest, public ::testing::WithParamInterface<PayerCase> {};

TEST_P(PhysicianComboPayers, ShowTheIdentifierOfTheCurrentPayerElseTheOneForAllPayers) {
    const long id = library.add("Adams, Ann", "General", "123456789", "24", "1234567893");
    // The same entry has two identifiers, for payer 0 and for payer 12, so each case shows which
    // row was picked.
    library.addIdentifier(id, 0, "1G", "ALL-PAYERS");
    library.addIdentifier(id, 12, "G2", "PAYER-12");
    combo->FillList(id);
    // The payer is set after the list is filled, so the identifier has to follow the payer that is
    // current when the fields are updated.
    combo->m_lCurrentPayer = GetParam().payer;
    combo->UpdateLinkedFields();
    EXPECT_EQ(recordId->text(), QString::number(id));
    EXPECT_EQ(secondaryId->text().toStdString(), GetParam().secondary);
    EXPECT_EQ(qualifier->text().toStdString(), GetParam().qualifier);
    EXPECT_EQ(npi->text(), QString("1234567893"));
    for (QLineEdit* field : {qualifier, secondaryId, npi}) {
        // The values belong to the library entry, so they cannot be overtyped while it is chosen.
        EXPECT_TRUE(field->isReadOnly());
    }
}

// Payer 12 has its own row. Payer 7 has none and gets the row of payer 0, and payer 0 gets that
// row directly.
INSTANTIATE_TEST_SUITE_P(CurrentPayer, PhysicianComboPayers,
                         ::testing::Values(PayerCase{12, "PAYER-12", "G2"}, PayerCase{7, "ALL-PAYERS", "1G"},
                                           PayerCase{0, "ALL-PAYERS", "1G"}));

TEST_F(PhysicianComboTest, AnEntryWithoutIdentifiersLeavesTheIdentifierFieldsEmpty) {
    const long id = library.add("Baker, Bo");
    combo->FillList(id);
    combo->m_lCurrentPayer = 12;
    // A number left from an earlier entry must be cleared when the new one has none, or it would
    // be taken for the new entry's.
    secondaryId->setText("old");
    combo->UpdateLinkedFields();
    EXPECT_EQ(secondaryId->text(), QString());
    EXPECT_EQ(qualifier->text(), QString());
    EXPECT_EQ(npi->text(), QString());
}

TEST_F(PhysicianComboTest, AddressIsShownAndLockedWithTheTaxIdTypeOfThePrimaryId) {
    const long id = library.add("Main Street Lab", "General", "991234567", "24", "", "12 Main St", "Springfield", "",
                                 "", "5551234567");
    // Keeping addresses is off unless asked for; without it GetAddressText has nothing to give.
    combo->m_bKeepAddresses = true;
    combo->FillList(id);
    // Fields are parted by tabs, and an empty one keeps its place: the three tabs between the city
    // and the telephone enclose the empty state and zip. A reader can therefore count positions.
    EXPECT_EQ(combo->GetAddressText(),
              QString("12 Main St\t\tSpringfield\t\t\t5551234567\t\t24\t991234567\t"));
    combo->ShowAddress();
    EXPECT_EQ(street->text(), QString("12 Main St"));
    EXPECT_TRUE(street->isReadOnly());
    // Without state and zip the city stands alone.
    EXPECT_EQ(city->text(), QString("Springfield"));
    // The library holds bare digits here, and the mask adds the brackets and the hyphen.
    EXPECT_EQ(telephone->GetText(), QString("(555) 123-4567"));
    // The telephone and the radios are locked by disabling them, the text fields by making them
    // read-only.
    EXPECT_FALSE(telephone->isEnabled());
    EXPECT_EQ(primaryId->text(), QString("991234567"));
    EXPECT_TRUE(radio(1312)->isChecked());
    for (int id : {1312, 1313, 1314}) {
        EXPECT_FALSE(radio(id)->isEnabled());
    }

    // The empty entry has no address: everything is free again, with the "other" type.
    combo->SelectRecord(0);
    combo->ShowAddress();
    EXPECT_EQ(street->text(), QString());
    EXPECT_FALSE(street->isReadOnly());
    EXPECT_FALSE(city->isReadOnly());
    EXPECT_FALSE(primaryId->isReadOnly());
    EXPECT_TRUE(telephone->isEnabled());
    EXPECT_EQ(telephone->GetText(), QString());
    // The radios share a parent, so Qt unchecks the first one when the third is checked.
    EXPECT_TRUE(radio(1314)->isChecked());
    EXPECT_FALSE(radio(1312)->isChecked());
    for (int id : {1312, 1313, 1314}) {
        EXPECT_TRUE(radio(id)->isEnabled());
    }
}

TEST_F(PhysicianComboTest, CityLineJoinsStateAndZipWhenPresent) {
    // This entry has a state and a zip, a telephone stored with its brackets, and a code type
    // without a primary ID.
    const long id =
        library.add("Lab", "General", "", "34", "", "1 Elm", "Springfield", "IL", "62704", "(555) 000-1111");
    combo->m_bKeepAddresses = true;
    combo->FillList(id);
    combo->ShowAddress();
    EXPECT_EQ(city->text(), QString("Springfield IL 62704"));
    // A number stored in the masked form ends up the same as one stored as digits.
    EXPECT_EQ(telephone->GetText(), QString("(555) 000-1111"));
    // The code type alone picks the radio; the empty primary ID does not matter.
    EXPECT_TRUE(radio(1313)->isChecked());
}

TEST_F(PhysicianComboTest, WithoutKeptAddressesThereIsNoAddressText) {
    const long id = library.add("Lab", "General", "", "", "", "1 Elm", "Springfield");
    combo->FillList(id);
    // The entry does have an address, so the empty result comes from the flag and not from missing
    // data.
    EXPECT_EQ(combo->GetAddressText(), QString());
}

TEST_F(PhysicianComboTest, ChoosingAnEntryWithTheKeyboardFillsTheLinkedFields) {
    library.add("Adams, Ann", "General", "", "", "1111111111");
    const long baker = library.add("Baker, Bo", "General", "", "", "2222222222");
    combo->FillList(0);
    combo->setFocus(Qt::TabFocusReason);
    // From the empty entry at 0, two steps down pass Adams at 1 and reach Baker at 2. The test
    // makes no call to UpdateLinkedFields: the key press has to bring it about.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(recordId->text(), QString::number(baker));
    EXPECT_EQ(npi->text(), QString("2222222222"));
}

TEST_F(PhysicianComboTest, TypingTheBeginningOfANameCompletesItAndLeavingFillsItsFields) {
    const long baker = library.add("Baker, Bo", "General", "", "", "2222222222");
    combo->FillList(0);
    type("bak");
    // The completed text takes the library's spelling, so the small b that was typed becomes a
    // capital.
    EXPECT_EQ(combo->currentText(), QString("Baker, Bo"));
    leave();
    EXPECT_EQ(recordId->text(), QString::number(baker));
    EXPECT_EQ(npi->text(), QString("2222222222"));
}

TEST_F(PhysicianComboTest, DeletingDoesNotCompleteAgainButLeavingFindsTheEntry) {
    const long baker = library.add("Baker, Bo");
    combo->FillList(0);
    type("Bak");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);   // removes the completed part
    EXPECT_EQ(combo->currentText(), QString("Bak"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // If deleting completed the name again, a clerk could not shorten it. With the choice gone as
    // well, the text stands by itself until the field is left.
    EXPECT_EQ(combo->currentText(), QString("Ba"));
    EXPECT_EQ(combo->currentIndex(), -1);
    leave();
    // Ba is still the beginning of Baker, Bo, so leaving completes the name and chooses the entry.
    EXPECT_EQ(combo->currentText(), QString("Baker, Bo"));
    EXPECT_EQ(recordId->text(), QString::number(baker));
}

TEST_F(PhysicianComboTest, AnUnknownNameWithoutTheAddOfferStaysAsFreeText) {
    combo->m_bKeepAddresses = true;
    // The entry has an address, an NPI and an identifier, so there is something in the fields that
    // the new name has to clear.
    const long id = library.add("Lab", "General", "", "", "1234567893", "1 Elm", "Springfield");
    library.addIdentifier(id, 0, "1G", "X1");
    combo->FillList(id);
    combo->ShowAddress();
    combo->UpdateLinkedFields();
    // This check and the next confirm that the fields are filled and locked beforehand; otherwise
    // finding them empty and free later would prove nothing.
    ASSERT_TRUE(street->isReadOnly());
    ASSERT_EQ(npi->text(), QString("1234567893"));
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Zed Hospital");
    leave();
    EXPECT_EQ(combo->currentText(), QString("Zed Hospital"));
    // Free text has no library entry behind it, so the record number falls back to 0.
    EXPECT_EQ(recordId->text(), QString("0"));
    // Nothing of the entry chosen before stays to be taken for the new name's.
    for (QLineEdit* field : {street, npi, qualifier, secondaryId}) {
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_EQ(field->text(), QString());
    }
    // m_bAddNew is not set in this test, so the unknown name is accepted without a question.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PhysicianComboTest, LeavingAnEmptiedFieldChoosesTheEmptyEntry) {
    const long id = library.add("Adams, Ann", "General", "", "", "1111111111");
    library.addIdentifier(id, 0, "1G", "X1");
    combo->FillList(id);
    combo->UpdateLinkedFields();
    ASSERT_EQ(secondaryId->text(), QString("X1"));
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    // The text is deleted by hand, which is not the same as picking the first item: the picker has
    // to connect an empty text with the empty entry when the field is left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    leave();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(recordId->text(), QString("0"));
    EXPECT_EQ(secondaryId->text(), QString());
}

class PhysicianComboAddNew : public PhysicianComboTest {
protected:
    // Runs after the base class's constructor, so the combo and the fields already exist.
    void SetUp() override {
        combo->m_bAddNew = true;
        library.add("Adams, Ann");
        combo->FillList(0);
        // These leftovers make it visible whether leaving the field clears the identifier and sets
        // the record number anew.
        secondaryId->setText("old");
        recordId->setText("7");
    }
};

TEST_F(PhysicianComboAddNew, AnsweringNoKeepsTheTypedNameAndAddsNothing) {
    // The answer must be queued before leave(), because the question is asked and answered inside
    // that call.
    messages.queueAnswer(qv::MessageAnswer::No);
    type("Zed Hospital");
    leave();
    // An assertion, since the checks below read the first message.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "'Zed Hospital' does not exist in the Physician/Facility Library, do you want to add it?");
    EXPECT_EQ(messages.shown()[0].buttons, qv::MessageButtons::YesNo);
    EXPECT_EQ(combo->currentText(), QString("Zed Hospital"));
    // Declining keeps the name but not the old identifier, which belonged to something else.
    EXPECT_EQ(secondaryId->text(), QString());
    // The name is no library entry: no stale entry number stays behind it.
    EXPECT_EQ(recordId->text(), QString("0"));
    EXPECT_EQ(library.count(), 1);
}

TEST_F(PhysicianComboAddNew, AnsweringYesAddsTheNameAndChoosesTheNewEntry) {
    messages.queueAnswer(qv::MessageAnswer::Yes);
    // The name is split at the comma and then at the space into O"Brien, Ann and M. The double
    // quote must pass through the insert and the later lookup unchanged.
    type("O\"Brien, Ann M");
    leave();
    ASSERT_EQ(library.count(), 2);
    // Leaving out the entry from SetUp singles out the new row without knowing its number.
    qv::Statement added = library.db.prepare(
        "SELECT \"PhyRecID\", \"PhyName\", \"PhyLastName\", \"PhyFirstName\", \"PhyMiddleName\", \"PhyEntityType\", "
        "\"PhyType\" FROM \"Physician Library Table\" WHERE \"PhyName\" <> 'Adams, Ann'");
    ASSERT_TRUE(added.step());
    EXPECT_EQ(added.getText("PhyName"), "O\"Brien, Ann M");
    EXPECT_EQ(added.getText("PhyLastName"), "O\"Brien");
    EXPECT_EQ(added.getText("PhyFirstName"), "Ann");
    EXPECT_EQ(added.getText("PhyMiddleName"), "M");
    EXPECT_EQ(added.getText("PhyEntityType"), "1");
    EXPECT_EQ(added.getText("PhyType"), "General");
    EXPECT_EQ(combo->currentText(), QString("O\"Brien, Ann M"));
    // The field shows the number the database gave the new row, so the new entry is chosen and not
    // just its text kept.
    EXPECT_EQ(recordId->text(), QString::number(added.getInt64("PhyRecID")));
    EXPECT_EQ(secondaryId->text(), QString());
}

TEST_F(PhysicianComboAddNew, ANameTheLibraryCannotHoldIsReportedAndKept) {
    messages.queueAnswer(qv::MessageAnswer::Yes);
    // The whole name has 44 characters and fits the 50 of PhyName, but its last part has 40, so it
    // is the split name that fails.
    const QString longName = "Ann " + QString(40, QLatin1Char('W'));   // the last-name column holds 35
    type(longName);
    leave();
    // The first message is the offer, the second the report that adding failed.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].icon, qv::MessageIcon::Error);
    EXPECT_EQ(library.count(), 1);
    // The typed name stays in the field, so it can be corrected without typing it again.
    EXPECT_EQ(combo->currentText(), longName);
}

TEST_F(PhysicianComboAddNew, ANameWithoutAFirstNameIsNotAddedAndTheClerkIsToldHowToTypeIt) {
    messages.queueAnswer(qv::MessageAnswer::Yes);
    // Dr. does not count as a first name, so only the last name Kim remains.
    type("Dr. Kim");
    leave();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text,
              "The physician \"Dr. Kim\" needs a first and a last name: a claim sends both for a person.  Type the "
              "name as \"Last, First Middle\" or \"First Middle Last\".  It was not added to the Physician/Facility "
              "Library.");
    // Even after a Yes nothing is stored, because the name is checked before the row is added.
    EXPECT_EQ(library.count(), 1);
    EXPECT_EQ(combo->currentText(), QString("Dr. Kim"));
    EXPECT_EQ(recordId->text(), QString("0"));
}

// Opening the list takes the focus away for a moment, but the clerk is still busy with the field.
TEST_F(PhysicianComboAddNew, DroppingTheListIsNotLeavingTheField) {
    type("Zed Hospital");
    combo->showPopup();
    combo->hidePopup();
    // No answer is queued, since no question may come up. The typed name must also outlast the
    // opening and closing of the list.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(combo->currentText(), QString("Zed Hospital"));
}

}  // namespace
