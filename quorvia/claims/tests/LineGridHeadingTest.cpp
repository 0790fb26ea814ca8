// The line grid's last coded column is headed by what it holds: the rendering provider's ID, the
// reserved value, or, with institutional claims on, the revenue code.
#include "ClaimPageFixture.h"

#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <gtest/gtest.h>

namespace {

struct HeadingCase {
    int institutional;   // "ANSI837I" under Defaults
    int reserved;        // "EnabledReserved" under Defaults
    const char* shown;
    const char* notShown;
};

class LineGridHeading : public claimspagetest::ClaimPageFixture, public ::testing::WithParamInterface<HeadingCase> {
protected:
    void SetUp() override {
        WriteProfileInt("Defaults", "ANSI837I", GetParam().institutional);
        WriteProfileInt("Defaults", "EnabledReserved", GetParam().reserved);
        ClaimPageFixture::SetUp();
    }
    void TearDown() override {
        ClaimPageFixture::TearDown();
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
}

INSTANTIATE_TEST_SUITE_P(Settings, LineGridHeading,
                         ::testing::Values(HeadingCase{0, 0, "Rend Prov ID", "Resrvd"},
                                           HeadingCase{1, 0, "Revenue Code", "Resrvd"},
                                           HeadingCase{0, 1, "Resrvd", "Revenue Code"}));

}  // namespace
