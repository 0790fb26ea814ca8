// The line grid's last coded column is headed by what it holds: the rendering provider's ID, the
// reserved value, or, with institutional claims on, the revenue code; the Default Values row
// names its value for that column the same way.
#include "ClaimPageFixture.h"

#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Each settings case is written to the profile, the claim page fixture is set up on top of it, and
// one test reads the grid's headings and the captions beside the default field. Every case gives a
// text that must appear and one that must not, so a heading left over from another setting fails
// too.
struct HeadingCase {
    int institutional;   // "ANSI837I" under Defaults
    int reserved;        // "EnabledReserved" under Defaults
    const char* shown;
    const char* notShown;
};

class LineGridHeading : public claimspagetest::ClaimPageFixture, public ::testing::WithParamInterface<HeadingCase> {
protected:
    void SetUp() override {
        // Both settings must be in the profile before the base set-up runs, so that what it builds
        // sees them.
        WriteProfileInt("Defaults", "ANSI837I", GetParam().institutional);
        WriteProfileInt("Defaults", "EnabledReserved", GetParam().reserved);
        ClaimPageFixture::SetUp();
    }
    void TearDown() override {
        ClaimPageFixture::TearDown();
        // Profile values outlast the fixture, so both go back to 0 for the tests that follow.
        WriteProfileInt("Defaults", "ANSI837I", 0);
        WriteProfileInt("Defaults", "EnabledReserved", 0);
    }
};

TEST_P(LineGridHeading, NamesWhatTheColumnHolds) {
    auto* grid = control<CVSFlexGrid>(claims::ids::LineGrid);
    ASSERT_NE(grid, nullptr);
    QStringList headings;
    for (int section = 0; section < grid->model()->columnCount(); ++section)
        headings << grid->model()->headerData(section, Qt::Horizontal).toString();
    EXPECT_TRUE(headings.contains(QString::fromUtf8(GetParam().shown))) << headings.join('|').toStdString();
    EXPECT_FALSE(headings.contains(QString::fromUtf8(GetParam().notShown))) << headings.join('|').toStdString();

    const QWidget* reserved = control<QWidget>(claims::ids::DefaultReserved);
    ASSERT_NE(reserved, nullptr);
    // The group box must be the field's direct parent; a container put between them ends the test
    // here.
    const auto* defaults = qobject_cast<const QGroupBox*>(reserved->parentWidget());
    ASSERT_NE(defaults, nullptr);
    QStringList captions;
    for (const QLabel* label : defaults->findChildren<QLabel*>()) {
        // Asks whether the label would show if the page did, so the answer does not depend on the
        // page being on screen.
        if (label->isVisibleTo(page.get())) captions << label->text();
    }
    EXPECT_FALSE(captions.contains(QString::fromUtf8(GetParam().notShown))) << captions.join('|').toStdString();
    // With the default field hidden no caption is required, only the wrong one ruled out.
    if (reserved->isVisibleTo(page.get())) {
        EXPECT_TRUE(captions.contains(QString::fromUtf8(GetParam().shown))) << captions.join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, LineGridHeading,
                         ::testing::Values(HeadingCase{0, 0, "Rend Prov ID", "Resrvd"},
                                           HeadingCase{1, 0, "Revenue Code", "Resrvd"},
                                           HeadingCase{0, 1, "Resrvd", "Revenue Code"}));

}  // namespace
