// The FL Medicare and GA BCBS gateways and the ProxyMed script calls against the fake board.
#include "quorvia/edi/send/DialUpCalls.h"

#include "platform/testing/FileBytes.h"
#include "quorvia/edi/send/tests/CallRig.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace sendtest;

// Plays the far end of the FL Medicare and GA BCBS gateways and of the ProxyMed board, and checks
// what the calls send, keep and tell. The FL tests exchange commands and reports as X-modem
// transfers, the GA tests use fixed-width records with one-letter answers, and the ProxyMed tests
// run the shipped scripts.txt to log in before the program transfers the file. A login or gateway
// number must be stored before the call is made. Refused or failed calls are checked for their
// message, and several also for an empty list of received files.
BoardStep upload() {
    // Nothing is expected or said; the step is the transfer itself, with the board receiving.
    return step("", "", FakeTransfer::ReceiveXmodem);
}

void gatewayLogin(const std::string& section) {
    // ANN01 and pw5 come back in the log-on lines and records that the tests below compare.
    ASSERT_TRUE(WriteBbsLogin(section, {"5550100", "ANN01", "pw5"}));
}

TEST(FlMedicare, NoGatewayAnswerEndsTheCall) {
    gatewayLogin("FL Medicare 837");
    // The other FL tests open with "+++". Any other greeting must end the call before the log-on
    // file is sent.
    CallRig rig({step("", "Hello\r\n")});
    GetFlMedicareReports(rig.environment);
    EXPECT_EQ(rig.texts(), std::vector<std::string>{
                               "Could not connect with Gateway.  Check the phone number and modem connection."});
    EXPECT_TRUE(rig.modem.received().empty());
}

TEST(FlMedicare, AGatewayThatHangsUpAfterTheLogonIsReportedWithTheLoginHint) {
    gatewayLogin("FL Medicare 837");
    // The board takes the log-on file and then drops the line. Because the log-on had gone out,
    // the message carries the extra hint about login and password.
    CallRig rig({step("", "+++"), upload(), step("", "NO CARRIER\r\n")});
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset or empty XDG_RUNTIME_DIR falls back to the temp folder, so the search looks in one
    // existing place either way.
    const fs::path base = runtime != nullptr && *runtime != '\0' ? fs::path(runtime) : fs::temp_directory_path();
    // Lists the folders whose names begin with "qv-gateway-"; rfind with position 0 can match only
    // at the start of the name.
    auto commandFolders = [&base] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(base))
            if (entry.path().filename().string().rfind("qv-gateway-", 0) == 0) found.push_back(entry.path());
        return found;
    };
    // Taken before the call, so that folders already there do not count as left behind by it.
    const std::vector<fs::path> before = commandFolders();
    GetFlMedicareReports(rig.environment);
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Could not connect with Gateway.  Check the phone number and modem "
                                                    "connection.\n\nMake sure your login and password is correct!"});
    EXPECT_EQ(rig.receivedTexts(), std::vector<std::string>{"$BCBSF$ LOGON ANN01 pw5 $BCBSF$"});
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\tSending Login Information"));
    // The command file with the log-on line is gone with the call.
    EXPECT_EQ(commandFolders(), before);
}

// The whole report conversation: every command and report is its own X-modem transfer, back to back.
TEST(FlMedicare, ReportsAreFetchedUntilTheGatewaySaysNoMoreThenTheSessionLog) {
    gatewayLogin("FL Medicare 837");
    // X-modem carries no file name, so the "report" given here does not reach the program, which
    // has to name each arrival itself.
    auto download = [](const char* bytes) { return step("", "", FakeTransfer::SendXmodem, "report", bytes); };
    // After the log-on the first OBTAIN EDI brings a report, so the program asks again. The second
    // brings "$MSG$ NO MORE EDI", which moves it on to the rejections, and LOGOFF brings the
    // session log.
    CallRig rig({step("", "+++"), upload(),
                 upload(), download("EDI REPORT 1\r\n"), upload(), download("$MSG$ NO MORE EDI"),
                 upload(), download("$MSG$ NO REJECTIONS"),
                 upload(), download("SESSION LOG")});
    // Two answers for two analyzer questions: one for the EDI report and one for the rejections
    // file.
    rig.messages->queueAnswer(qv::MessageAnswer::No);
    rig.messages->queueAnswer(qv::MessageAnswer::No);
    GetFlMedicareReports(rig.environment);
    EXPECT_EQ(rig.receivedTexts(),
              (std::vector<std::string>{"$BCBSF$ LOGON ANN01 pw5 $BCBSF$", "$BCBSF$ OBTAIN EDI $BCBSF$",
                                        "$BCBSF$ OBTAIN EDI $BCBSF$", "$BCBSF$ OBTAIN REJ $BCBSF$",
                                        "$BCBSF$ LOGOFF $BCBSF$"}));
    // Nine transfers with status 0: five commands sent and four files fetched.
    EXPECT_EQ(rig.modem.transferResults(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\tFinished Downloading EDI Reports"));
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\tNo Rejection Reports to Download"));
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\tDownloading Session Log"));
    EXPECT_TRUE(rig.modem.hungUpByNearEnd());
    // Offered: the EDI report and the rejections' message; the EDI "$MSG$" file was removed.
    std::vector<std::string> kept;
    // QvData.db is the rig's own file and is left out. X-modem padding is cut so that the contents
    // can be compared as text.
    for (const auto& entry : fs::directory_iterator(rig.folder.path()))
        if (entry.is_regular_file() && entry.path().filename() != "QvData.db") kept.push_back(unpadded(qv::test::readFileBytes(entry.path())));
    // Folder entries come in no fixed order, so the contents are sorted; "$" comes before "E" and
    // "E" before "S".
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"$MSG$ NO REJECTIONS", "EDI REPORT 1\r\n", "SESSION LOG"}));
    const std::vector<std::string> asked = rig.texts();
    // Three files are kept but only two are asked about; the session log is not offered.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("Do you want to analyze the file"), std::string::npos);
}

// The id takes 12 places and the password 8, both right-aligned. The 16-letter id is cut to
// ABCDEFGHIJKL, "12345" gets three spaces in front, and ANN01 gets seven. The batch number is
// filled with zeros to eight digits, so 1234 becomes 00001234. A width that is off by one would
// shift each later field of the record.
TEST(GaBcbs, RecordsAreFixedWidth) {
    EXPECT_EQ(GaReportLogon("ABCDEFGHIJKLMNOP", "12345"),
              "/SLRONABCDEFGHIJKL   12345   00000000*              ZMDD BCS20\r");
    EXPECT_EQ(GaClaimLogon("ANN01", "pw5", 1234), "/SLRON       ANN01     pw5NAT00001234ANSI837P  1    ZANSIBCS00\r");
    EXPECT_EQ(GaLogoff("ANN01", 1234), "/SLROFF       ANN0100001234!\r");
}

TEST(GaBcbs, ReportsUntilTheGatewayHasNoMore) {
    gatewayLogin("GA BCBS 837");
    // "Y" announces a report and the Z-modem transfer follows. The program then logs on again, and
    // "Z" in answer to that ends the loop.
    CallRig rig({step("/SLRON", "Y"), step("", "", FakeTransfer::SendZmodem, "ga1.txt", "GA REPORT"),
                 step("/SLRON", "Z")});
    GetGaBcbsReports(rig.environment);
    EXPECT_EQ(qv::test::readFileBytes(rig.folder / "ga1.txt"), "GA REPORT");
    // These GA texts have a space after the five tabs, and hasStatus compares it too.
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\t Dialing 5550100"));
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\t Download Complete"));
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\t No More Reports are Available"));
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Report retrieval complete"});
}

TEST(GaBcbs, NoReportsAtTheFirstLogonOffersNothing) {
    gatewayLogin("GA BCBS 837");
    // "Z" to the very first log-on means that nothing was fetched. The status differs from the one
    // shown after at least one report, and the analysis step is left out.
    CallRig rig({step("/SLRON", "Z")});
    GetGaBcbsReports(rig.environment);
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\t No Reports are Available"));
    EXPECT_FALSE(rig.hasStatus("\t\t\t\t\t Analyzing Reports"));
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Report retrieval complete"});
}

// With nothing connected the only message must be the dial error; "Report retrieval complete"
// would tell the user of a retrieval that did not happen.
TEST(GaBcbs, AFailedDialIsNoRetrieval) {
    gatewayLogin("GA BCBS 837");
    CallRig rig({}, "BUSY");
    GetGaBcbsReports(rig.environment);
    EXPECT_EQ(rig.texts(),
              std::vector<std::string>{"Could not dial with modem.  Please check your modem settings and phone line."});
}

TEST(GaBcbs, SendUploadsAfterYAndLogsOff) {
    gatewayLogin("GA BCBS 837");
    CallRig rig({step("/SLRON", "Y"), step("rz\r", "", FakeTransfer::ReceiveZmodem)});
    // The batch number 77 must appear in both the log-on and the log-off record, as 00000077.
    SendGaBcbsBatch(rig.environment, rig.folder.write("claims.txt", "ISA*GA"), 77);
    EXPECT_EQ(rig.receivedTexts(), std::vector<std::string>{"ISA*GA"});
    // The modem's log also holds the dial string and the transfer, so the records are searched for
    // within it.
    EXPECT_NE(rig.modem.heard().find(GaLogoff("ANN01", 77)), std::string::npos);
    EXPECT_NE(rig.modem.heard().find(GaClaimLogon("ANN01", "pw5", 77)), std::string::npos);
    // A good GA send shows no message box at all, unlike the Indiana call with its success text.
    EXPECT_TRUE(rig.texts().empty());
}

TEST(GaBcbs, ARefusedLogonSendsNothing) {
    gatewayLogin("GA BCBS 837");
    // The board would still accept an upload after its "N", so an empty received list shows that
    // the program itself held back.
    CallRig rig({step("/SLRON", "N"), step("rz\r", "", FakeTransfer::ReceiveZmodem)});
    SendGaBcbsBatch(rig.environment, rig.folder.write("claims.txt", "ISA*GA"), 77);
    EXPECT_TRUE(rig.modem.received().empty());
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Could not connect with Gateway.  Check the phone number, logon, "
                                                    "password and modem connection."});
    EXPECT_TRUE(rig.hasStatus("\t\t\t\t\tLogin Error"));
}

// The ProxyMed board that the shipped scripts.txt talks to.
Board proxyMedLogin() {
    // Each prompt waits for the code before it, ended by a carriage return. The codes must match
    // those in ProxyMedRig, or the board stops answering.
    return {step("", "MedAvant BBS\r\nClient Code: "), step("C100\r", "Sender ID: "), step("S2\r", "Sender Code: "),
            step("X03\r", "Command: ")};
}

// Adds to the call rig what the ProxyMed calls need: the shipped login script and a gateway phone
// number in the machine-wide settings.
class ProxyMedRig : public CallRig {
public:
    explicit ProxyMedRig(Board board) : CallRig(std::move(board)) {
        // The script goes beside the database, which is where TerminalSession::RunScript looks for
        // it.
        folder.write("scripts.txt", qv::test::readFileBytes(std::string(QV_SHIPPED_DATA) + "/scripts.txt"));
        qv::SettingsStore(qv::SettingsRoot::LocalMachine)
            .write("Software\\Orvel Consulting\\Quorvia\\MedAvant", "GatewayPhoneNumber", std::string("18005550199"));
    }
    ~ProxyMedRig() {
        // The setting outlives the rig's temporary folder, so it is blanked here to keep the
        // number from reaching later tests. This runs before the base class destructor.
        qv::SettingsStore(qv::SettingsRoot::LocalMachine)
            .write("Software\\Orvel Consulting\\Quorvia\\MedAvant", "GatewayPhoneNumber", std::string());
    }
    const SubmitterCodes codes{"C100", "S2", "X03"};
};

TEST(ProxyMed, TheShippedScriptLogsInAndTheProgramUploads) {
    Board board = proxyMedLogin();
    // The script sends the UPLOAD line with the bare file name. The "rz\r" that follows opens the
    // program's own Z-modem transfer.
    board.push_back(step("UPLOAD ims.clm\r", "Start your Z-modem upload now\r\n"));
    board.push_back(step("rz\r", "", FakeTransfer::ReceiveZmodem));
    ProxyMedRig rig(board);
    const fs::path claims = rig.folder.write("ims.clm", "PRINT IMAGE PAGE");
    // false means that the file goes out unzipped, so ims.zip is only a path here. The 3 is the
    // claim count that comes back in the message.
    EXPECT_TRUE(SendProxyMedBatch(rig.environment, claims, rig.folder / "ims.zip", false, 3, rig.codes));
    rig.modem.step(true);   // the far end finishes its side
    EXPECT_EQ(rig.modem.dialled(), std::vector<std::string>{"18005550199"});
    EXPECT_EQ(rig.receivedTexts(), std::vector<std::string>{"PRINT IMAGE PAGE"});
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"3 Claims exported and sent."});
}

TEST(ProxyMed, TheZippedFileIsNamedToTheScript) {
    Board board = proxyMedLogin();
    // With zipping on, the board waits for the name of the zip file; a script that was given
    // ims.clm would get no answer.
    board.push_back(step("UPLOAD ims.zip\r", "Start your Z-modem upload now\r\n"));
    board.push_back(step("rz\r", "", FakeTransfer::ReceiveZmodem));
    ProxyMedRig rig(board);
    const fs::path claims = rig.folder.write("ims.clm", "PRINT IMAGE PAGE");
    EXPECT_TRUE(SendProxyMedBatch(rig.environment, claims, rig.folder / "ims.zip", true, 1, rig.codes));
    rig.modem.step(true);   // the far end finishes its side
    ASSERT_EQ(rig.modem.received().size(), 1u);
    EXPECT_EQ(rig.modem.received()[0].name, "ims.zip");
    // "PK" opens a zip archive, so this shows that the file was really packed and not just
    // renamed.
    EXPECT_EQ(rig.modem.received()[0].bytes.substr(0, 2), "PK");
    // One claim takes the singular; the test above has the plural with 3.
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"1 Claim exported and sent."});
}

// A board that stops the script at one stage, with the complete list of messages the user must
// see.
struct ProxyMedCase {
    const char* name;
    Board board;
    std::vector<std::string> messages;
};

class ProxyMedCodes : public ::testing::TestWithParam<ProxyMedCase> {};

// The call must return false, show exactly the listed messages and leave the board without a file.
TEST_P(ProxyMedCodes, AreToldAndSendNothing) {
    ProxyMedRig rig(GetParam().board);
    EXPECT_FALSE(SendProxyMedBatch(rig.environment, rig.folder.write("ims.clm", "P"), rig.folder / "ims.zip", false, 2,
                                   rig.codes));
    EXPECT_EQ(rig.texts(), GetParam().messages);
    EXPECT_TRUE(rig.modem.received().empty());
}

// NoBoard gives no client code prompt, WrongCodes refuses after the third code, and NotReady logs
// in but has no step that answers the UPLOAD command.
INSTANTIATE_TEST_SUITE_P(
    Results, ProxyMedCodes,
    ::testing::Values(
        ProxyMedCase{"NoBoard", {step("", "garbage\r\n")}, {"Error with MedAvant BBS."}},
        ProxyMedCase{"WrongCodes",
                     {step("", "Client Code: "), step("C100\r", "Sender ID: "), step("S2\r", "Sender Code: "),
                      step("X03\r", "Invalid codes\r\n")},
                     {"Could not log in.  Please check your client number and codes."}},
        ProxyMedCase{"NotReady", proxyMedLogin(), {"Could not prepare for file upload.  Please try again later."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProxyMed, AMissingScriptIsToldTwice) {
    ProxyMedRig rig({});
    // The rig's constructor has just copied the script in, so it can be removed only now.
    fs::remove(rig.folder / "scripts.txt");
    EXPECT_FALSE(SendProxyMedBatch(rig.environment, rig.folder.write("ims.clm", "P"), rig.folder / "ims.zip", false, 2,
                                   rig.codes));
    const std::vector<std::string> texts = rig.texts();
    ASSERT_EQ(texts.size(), 2u);
    // Error 2 is the system's number for a file that does not exist. The script host tells this
    // first, and the call then adds its own message naming the folder.
    EXPECT_EQ(texts[0], "Can't open file " + (rig.folder / "scripts.txt").string() + ", error = 2\n");
    EXPECT_EQ(texts[1], "Could not find the scripts.txt file.  Please make sure it is located in the " +
                            rig.folder.path().string() + " directory.");
}

TEST(ProxyMed, ReportsAreDownloadedUnderTheirNames) {
    Board board = proxyMedLogin();
    board.push_back(step("DOWNLOAD\r", "Start your Z-modem download now\r\n"));
    board.push_back(step("", "", FakeTransfer::SendZmodem, "RPT0301.TXT", "REMITTANCE"));
    ProxyMedRig rig(board);
    // A file of the same name is already there. The report must replace it under its own name, as
    // the content check below shows.
    rig.folder.write("RPT0301.TXT", "yesterday's copy");
    setenv("QV_DESKTOP_OPEN", "true", 1);
    EXPECT_TRUE(GetProxyMedReports(rig.environment, rig.codes));
    EXPECT_EQ(qv::test::readFileBytes(rig.folder / "RPT0301.TXT"), "REMITTANCE");
    // Reports fetched this way are opened directly, so this single message appears and no analyzer
    // question.
    EXPECT_EQ(rig.texts(), std::vector<std::string>{
                               "The report files have been downloaded and opened.  Please print and review the reports."});
}

TEST(ProxyMed, NoReportsIsCodeFive) {
    Board board = proxyMedLogin();
    // The board logs in normally but gives no download-ready line, so the call returns false with
    // its own message and not the log-in error.
    board.push_back(step("DOWNLOAD\r", "No reports today\r\n"));
    ProxyMedRig rig(board);
    EXPECT_FALSE(GetProxyMedReports(rig.environment, rig.codes));
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"No reports were available for download."});
}

TEST(ProxyMed, AnUnsetGatewayNumberCallsNobody) {
    ProxyMedRig rig({});
    // Undoes the number that the rig's constructor wrote, so this has to come after the rig is
    // built.
    qv::SettingsStore(qv::SettingsRoot::LocalMachine)
        .write("Software\\Orvel Consulting\\Quorvia\\MedAvant", "GatewayPhoneNumber", std::string());
    EXPECT_FALSE(GetProxyMedReports(rig.environment, rig.codes));
    EXPECT_TRUE(rig.modem.dialled().empty());
    // Only the count is fixed: the user is told once, in whatever words.
    ASSERT_EQ(rig.texts().size(), 1u);
}

}  // namespace
