// The version, edition and personal-data gates and the mark-dirty rules of property writes.
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using plimbex::qbVersion;

class SessionGates : public ::testing::Test {
protected:
    void SetUp() override { plimbex::session() = {}; }
    void TearDown() override { plimbex::session() = {}; }

    static void setVersion(qv::Currency version) { plimbex::session().qbXMLVersionNumber = version; }
};

TEST_F(SessionGates, RequireVersionPassesAtTheMinimumAndRaisesBelow) {
    setVersion(qbVersion(5));
    EXPECT_NO_THROW(modQBObjLib::RequireVersion(5));
    setVersion(qbVersion(4, 1));
    try {
        modQBObjLib::RequireVersion(5);
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EDu);
        EXPECT_EQ(e.source(), "Plimbex");
        EXPECT_EQ(e.description(), "The version of QuickBooks you are running does not support this feature.");
    }
}

TEST_F(SessionGates, EditionGateRaisesOnlyForNonUSMembersOnUSFiles) {
    EXPECT_NO_THROW(modQBObjLib::CheckEditionProperty(false));
    try {
        modQBObjLib::CheckEditionProperty(true);
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x80040408u);
        EXPECT_EQ(e.source(), "plimbex");
        EXPECT_EQ(e.description(), "This property is only supported for non-US versions of QuickBooks.");
    }
    plimbex::session().isNonUS = true;
    EXPECT_NO_THROW(modQBObjLib::CheckEditionProperty(true));
    EXPECT_NO_THROW(modQBObjLib::CheckEditionProperty(false));
}

TEST_F(SessionGates, PersonalDataGateAppliesFromVersionTwo) {
    setVersion(qbVersion(1, 1));
    EXPECT_NO_THROW(modQBObjLib::CheckPersonalDataAccess());
    setVersion(qbVersion(2));
    try {
        modQBObjLib::CheckPersonalDataAccess();
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EEu);
        EXPECT_EQ(e.source(), "Plimbex, S_MSG_ACCESS_DENIED");
        EXPECT_EQ(e.description(), "");
    }
    plimbex::session().personalDataAccessAllowed = true;
    EXPECT_NO_THROW(modQBObjLib::CheckPersonalDataAccess());
}

struct TxnModifyCase {
    pwEnumObjectState before;
    qv::Currency session;
    bool raises;
    pwEnumObjectState after;
};

void PrintTo(const TxnModifyCase& c, std::ostream* out) {
    *out << "state " << c.before << " at version " << c.session.toShortText();
}

class CheckTxnModifyRule : public SessionGates, public ::testing::WithParamInterface<TxnModifyCase> {};

TEST_P(CheckTxnModifyRule, MovesOrRefusesByStateAndVersion) {
    const TxnModifyCase& c = GetParam();
    setVersion(c.session);
    pwEnumObjectState state = c.before;
    if (c.raises) {
        EXPECT_THROW(modQBObjLib::CheckTxnModify(2, state), plimbex::ComError);
    } else {
        EXPECT_NO_THROW(modQBObjLib::CheckTxnModify(2, state));
    }
    EXPECT_EQ(state, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckTxnModifyRule,
    ::testing::Values(TxnModifyCase{pwObjectStateClean, qbVersion(2), false, pwObjectStateDirty},
                      TxnModifyCase{pwObjectStateClean, qbVersion(1, 1), true, pwObjectStateClean},
                      TxnModifyCase{pwObjectStateDirty, qbVersion(3), false, pwObjectStateDirty},
                      TxnModifyCase{pwObjectStateDirty, qbVersion(1), true, pwObjectStateDirty},
                      TxnModifyCase{pwObjectStateNew, qbVersion(1), false, pwObjectStateNew}));

TEST_F(SessionGates, NewObjectsAcceptEveryWriteWhateverTheMinimum) {
    setVersion(qbVersion(2));
    for (int minimum : {0, 3, 6, 99, 999}) {
        pwEnumObjectState state = pwObjectStateNew;
        modQBObjLib::MarkDirtyByVersion(state, qbVersion(minimum), "Customer");
        EXPECT_EQ(state, pwObjectStateNew);
    }
    pwEnumObjectState state = pwObjectStateNew;
    modQBObjLib::MarkDirtyNewOnly(state, true, "SalesRep");
    EXPECT_EQ(state, pwObjectStateNew);
}

TEST_F(SessionGates, SavedObjectBecomesDirtyOrIsRefusedByTheFieldsMinimum) {
    setVersion(qbVersion(2));
    pwEnumObjectState state = pwObjectStateClean;
    try {
        modQBObjLib::MarkDirtyByVersion(state, qbVersion(3), "ItemInventory");
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EAu);
        EXPECT_EQ(e.source(), "ItemInventory");
        EXPECT_EQ(e.description(), "Field cannot be modified");
    }
    EXPECT_EQ(state, pwObjectStateClean);
    setVersion(qbVersion(3));
    modQBObjLib::MarkDirtyByVersion(state, qbVersion(3), "ItemInventory");
    EXPECT_EQ(state, pwObjectStateDirty);
    modQBObjLib::MarkDirtyByVersion(state, qbVersion(3), "ItemInventory");
    EXPECT_EQ(state, pwObjectStateDirty);
}

TEST_F(SessionGates, VersionsCompareExactlyToFourDecimals) {
    setVersion(qbVersion(2));
    pwEnumObjectState state = pwObjectStateClean;
    EXPECT_THROW(modQBObjLib::MarkDirtyByVersion(state, qv::Currency::fromRaw(20500), "Customer"), plimbex::ComError);
    setVersion(qv::Currency::fromRaw(20500));
    modQBObjLib::MarkDirtyByVersion(state, qv::Currency::fromRaw(20500), "Customer");
    EXPECT_EQ(state, pwObjectStateDirty);
}

TEST_F(SessionGates, NewOnlyFieldsRefuseSavedObjectsOtherFieldsMarkThemDirty) {
    pwEnumObjectState state = pwObjectStateClean;
    try {
        modQBObjLib::MarkDirtyNewOnly(state, true, "SalesRep");
        FAIL() << "no error";
    } catch (const plimbex::ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403EAu);
        EXPECT_EQ(e.source(), "SalesRep");
    }
    EXPECT_EQ(state, pwObjectStateClean);
    modQBObjLib::MarkDirtyNewOnly(state, false, "SalesRep");
    EXPECT_EQ(state, pwObjectStateDirty);
}

}  // namespace
