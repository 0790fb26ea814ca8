// Patient templates offscreen: made from the screen, listed per group, started from, and applied
// to a patient by each column's type.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "quorvia/mainview/PatientTemplatesDlg.h"

#include <QListWidget>

namespace {

// Templates are rows of the patient table itself, told apart by the last name QVTEMPLATE, with the
// template's name as first name. The tests insert such rows, replace the template dialog by a hook
// that returns a prepared choice, run the menu handler and compare the resulting patient row. The
// dialog class is tested directly in one case. A choice is given as three values: use the template
// rather than edit it, its id, and whether to overwrite filled fields.
class PatientTemplatesTest : public mainviewtest::MainViewTest {
protected:
    // Each column covers a different kind of value for the apply tests. The state holds the
    // four-letter text NULL, not an SQL NULL, and must be treated as no value when the template is
    // used.
    long addTemplate(const std::string& name, long group = 0) {
        db.prepare(R"(INSERT INTO "Patient Table" ("PatientLastName", "PatientFirstName", "ContractID", "Active",
                        "PatientCity", "PatientPhoneNo", "BillingProviderFID", "CoPayPercent", "PatientSex", "PatientState")
                      VALUES ('QVTEMPLATE', ?1, ?2, 0, 'Austin', '555-0100', 42, 0.2, 2, 'NULL'))")
            .bind(1, name)
            .bind(2, static_cast<std::int64_t>(group))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // The hook keeps its own copy of the choice and records its arguments, so a test can check
    // afterwards how the dialog was asked for.
    void chooseTemplate(CMainView::TemplateChoice choice) {
        hooks.chooseTemplate = [this, choice](long shown, bool offer) {
            offered.push_back(offer);
            shownPatients.push_back(shown);
            return choice;
        };
        view->SetHooks(hooks);
    }
    // The text goes into the SELECT unchanged, so it may be an expression joining several columns
    // into one string.
    std::string row(long patient, const char* columns) {
        return scalar(std::string("SELECT ") + columns + " FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient));
    }

    CMainView::Hooks hooks;
    // False when a new patient is started from a template, true when a template is applied to the
    // shown patient.
    std::vector<bool> offered;
    std::vector<long> shownPatients;
};

TEST_F(PatientTemplatesTest, TheListHoldsTheGroupsTemplatesAndClosesWhenThereAreNone) {
    CPatientTemplatesDlg empty;
    EXPECT_FALSE(empty.Prepare());
    EXPECT_EQ(empty.ChosenTemplate(), CPatientTemplatesDlg::NoTemplates);
    addTemplate("Zeta");
    const long alpha = addTemplate("Alpha");
    addTemplate("Elsewhere", 3);
    CPatientTemplatesDlg list;
    list.SetShownPatient(alpha);
    ASSERT_TRUE(list.Prepare());
    // The template of group 3 is left out, and Alpha comes before Zeta although it was added
    // later.
    ASSERT_EQ(list.List()->count(), 2);
    EXPECT_EQ(list.List()->item(0)->text(), "Alpha");
    list.List()->setCurrentRow(0);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    list.OnDelete();
    EXPECT_EQ(lastMessage(), "The template was not deleted because it is currently showing on the screen.");
    // Row 1 is Zeta, which is not on the screen, so the same steps now delete it and one entry
    // remains.
    list.List()->setCurrentRow(1);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    list.OnDelete();
    EXPECT_EQ(list.List()->count(), 1);
}

TEST_F(PatientTemplatesTest, WithoutTemplatesStartingFromOneOffersToMakeOne) {
    chooseTemplate({true, CPatientTemplatesDlg::NoTemplates, false});
    hooks.askTemplateName = [] { return std::optional<std::string>("Knee"); };
    // Set again because the name hook was added after chooseTemplate had passed the hooks on.
    view->SetHooks(hooks);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    view->OnNewPatientFromTemplate();
    EXPECT_EQ(shownMessages().front().text, "There are no templates defined.  Would you like to build one now?");
    EXPECT_EQ(edit(1003)->text(), "QVTEMPLATE");
    EXPECT_EQ(edit(1010)->text(), "Knee");
    // The first switch saves it as an inactive patient.
    view->LoadPatient(std::to_string(addPatient("Other")), false);
    EXPECT_EQ(scalar(R"(SELECT Active FROM "Patient Table" WHERE PatientLastName = 'QVTEMPLATE' AND PatientFirstName = 'Knee')"),
              "0");
}

TEST_F(PatientTemplatesTest, ANewPatientFromATemplateIsWrittenWithItsValuesAndNoName) {
    const long knee = addTemplate("Knee");
    chooseTemplate({true, knee, false});
    view->OnNewPatientFromTemplate();
    EXPECT_EQ(offered, std::vector<bool>{false});
    const long created = patients.m_PatientID;
    ASSERT_NE(created, knee);
    // Joining with an SQL NULL would make the whole result NULL, so missing parts are turned into
    // "-". The template's last name and its NULL text are not carried over, and the new patient is
    // active although the template is not.
    EXPECT_EQ(row(created, "coalesce(PatientLastName, '-') || '|' || Active || '|' || PatientCity || '|' || "
                           "coalesce(PatientState, '-')"),
              "-|1|Austin|-");
}

TEST_F(PatientTemplatesTest, EditLoadsTheTemplateItself) {
    const long knee = addTemplate("Knee");
    // The first value is false here: the same menu handler then opens the template's own row
    // instead of creating a patient.
    chooseTemplate({false, knee, false});
    view->OnNewPatientFromTemplate();
    EXPECT_EQ(edit(1003)->text(), "QVTEMPLATE");
    EXPECT_EQ(patients.m_PatientID, knee);
}

struct ApplyCase {
    bool overwrite;
    const char* expected;   // PatientCity|PatientPhoneNo|BillingProviderFID|CoPayPercent|PatientSex|PatientState|names
};
class ApplyTemplate : public PatientTemplatesTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyTemplate, FillsByNullAndColumnType) {
    const long knee = addTemplate("Knee");
    const long patient = addPatient("Doe", "Ann");
    // Phone NULL, provider -1 and percent 0 count as empty and are filled in both cases. Waco and
    // sex 1 are filled, so only overwriting changes them to Austin and 2. TX stays even then,
    // since the template's state offers no value.
    db.execute("UPDATE \"Patient Table\" SET PatientCity = 'Waco', PatientPhoneNo = NULL, BillingProviderFID = -1, "
               "CoPayPercent = 0, PatientSex = 1, PatientState = 'TX' WHERE PatientID = " + std::to_string(patient));
    view->LoadPatient(std::to_string(patient), false);
    chooseTemplate({true, knee, GetParam().overwrite});
    view->OnPatientApplytemplate();
    EXPECT_EQ(offered, std::vector<bool>{true});
    EXPECT_EQ(row(patient, "PatientCity || '|' || coalesce(PatientPhoneNo, '-') || '|' || BillingProviderFID || '|' || "
                           "round(CoPayPercent, 2) || '|' || PatientSex || '|' || PatientState || '|' || PatientLastName || "
                           "',' || PatientFirstName || '|' || Active"),
              GetParam().expected);
    // The applied values can already be read from the row while the patient is still being edited.
    EXPECT_EQ(patients.GetEditMode(), EditMode::InProgress);
}

INSTANTIATE_TEST_SUITE_P(Overwrite, ApplyTemplate,
                         ::testing::Values(ApplyCase{false, "Waco|555-0100|42|0.2|1|TX|Doe,Ann|1"},
                                           ApplyCase{true, "Austin|555-0100|42|0.2|2|TX|Doe,Ann|1"}));

}  // namespace
