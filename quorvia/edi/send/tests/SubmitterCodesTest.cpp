// The codes the ProxyMed calls log on with are the group's values as the Submitter Information
// page saves them.
#include "platform/db/Database.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/SubmitterInfo.h"
#include "quorvia/edi/send/DialUpCalls.h"

#include <gtest/gtest.h>

namespace {

// Saves one group's submitter values and reads them back with ReadSubmitterCodes, so writer and
// reader must agree on the table and its columns. The quote in C'100 must survive both ways.
TEST(SubmitterCodes, AreTheGroupsSavedValuesAndEmptyForAGroupWithoutARow) {
    qv::test::TempFolder folder;
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(folder.file("groups.db"), create);
    db.execute(R"(CREATE TABLE "Contract Table" ("ContractID" INTEGER PRIMARY KEY, "SubID" TEXT, "SenderID" TEXT, )"
               R"("SenderCode" TEXT, "SubName" TEXT, "SubTelephone" TEXT, "DfltPayToProviderFID" INTEGER))");
    SaveSubmitterValues(db, 3, SubmitterValues{"C'100", "S2", "", "Name", "555", 0});
    const SubmitterCodes codes = ReadSubmitterCodes(db, 3);
    EXPECT_EQ(codes.subId, "C'100");
    EXPECT_EQ(codes.senderId, "S2");
    EXPECT_EQ(codes.senderCode, "");
    // None of these groups has a row. Three empty texts joined are empty, so one comparison covers
    // the three codes.
    for (long group : {4L, -1L, 5'000'000'000L}) {
        const SubmitterCodes none = ReadSubmitterCodes(db, group);
        EXPECT_EQ(none.subId + none.senderId + none.senderCode, "") << group;
    }
}

}  // namespace
