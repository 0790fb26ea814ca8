// The dial-up calls against a fake modem and board: every conversation's good path, its failure
// messages, and the mends (success only when confirmed, no upload after a refused log-on, the
// command file never left behind, the password never stored as typed).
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

// Runs the BCBS calls and the opening steps of a dial-up call against a scripted board. Each call
// test stores a login under the section its call reads, lists what the board expects and says,
// makes the call with the rig's environment and then checks the messages shown, often with the
// files moved or the numbers dialled. Message texts are mostly compared whole, so a change of
// wording in the calls has to be made here too. The last tests replace the session callbacks to
// count how often a session starts and ends.
void login(const std::string& section, const std::string& id = "ann", const std::string& password = "pw") {
    // A failed ASSERT_TRUE leaves only this helper, so the test that called it still runs on with
    // whatever the profile holds.
    ASSERT_TRUE(WriteBbsLogin(section, {"1 317 555 0100", id, password}));
}

TEST(BbsLogin, PasswordIsStoredEncipheredAndReadBack) {
    login("IN BCBS 837", "ann", "s3cret pass");
    const std::string stored = GetProfileString("IN BCBS 837", "Password");
    EXPECT_FALSE(stored.empty());
    // Looking for a part of the password also catches a stored form that keeps the plain text with
    // something wrapped round it.
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    const BbsLogin read = ReadBbsLogin("IN BCBS 837");
    EXPECT_EQ(read.password, "s3cret pass");
    EXPECT_EQ(read.loginId, "ann");
    EXPECT_EQ(read.phoneNumber, "1 317 555 0100");
}

TEST(DialUpOpening, WithoutANumberShowsLoginSetupThenGivesUp) {
    // Writing an empty login clears a number that an earlier test may have left in this section.
    WriteBbsLogin("FL Medicare 837", {});
    CallRig rig({});
    SendFlMedicareBatch(rig.environment, rig.folder / "claims.txt");
    // The rig's loginSetup only notes the section and enters no number, so the number is still
    // missing afterwards and the call gives up after one showing.
    EXPECT_EQ(rig.setupShown, std::vector<std::string>{"FL Medicare 837"});
    EXPECT_EQ(rig.texts(), std::vector<std::string>{
                               "Phone number not available, canceling send.  Your claims have not been transmitted."});
    EXPECT_TRUE(rig.modem.dialled().empty());
}

TEST(DialUpOpening, AFailedDialSaysSoByCall) {
    login("IN BCBS 837");
    {
        // Each rig has its own block, so it is destroyed and the message service restored before
        // the next rig is built. The report call and the send call word a failed dial differently,
        // hence the two cases.
        CallRig rig({}, "BUSY");
        GetInBcbsReports(rig.environment);
        EXPECT_EQ(rig.texts(), std::vector<std::string>{"No answer, the line was busy or could not dial with modem.  "
                                                        "Please check your modem settings and phone line."});
    }
    {
        CallRig rig({}, "NO CARRIER");
        SendInBcbsBatch(rig.environment, rig.folder / "claims.txt");
        EXPECT_EQ(rig.texts(),
                  std::vector<std::string>{"Could not dial with modem.  Please check your modem settings and phone line."});
    }
    {
        // A port that is not there is told as such; nothing is dialled.
        CallRig rig({});
        // This has to follow the rig, whose constructor writes the fake modem's port to the same
        // setting.
        WriteProfileString("Terminal", "Port", (rig.folder / "no-such-port").string());
        GetInBcbsPayments(rig.environment);
        // The ASSERT stops the test before texts()[0] is read from an empty list.
        ASSERT_EQ(rig.texts().size(), 1u);
        EXPECT_NE(rig.texts()[0].find("no-such-port"), std::string::npos);
    }
}

// The board speaks first, so the opening step expects nothing. The later steps wait for the id and
// password that login() stores by default, each ended by a carriage return.
Board inBcbsLogin() {
    return {step("", "Welcome\r\nlogin: "), step("ann\r", "password: "), step("pw\r", "AECN: START\r\n")};
}

TEST(InBcbs, SendUploadsFetchesTheMailAndSaysSentOnlyWhenConfirmed) {
    login("IN BCBS 837");
    Board board = inBcbsLogin();
    // These follow the login steps in the order of the conversation: the upload, its confirmation,
    // the mail and then the activity report. Taking out "RECEIVED CLAIMS" turns this into the
    // failure tested next.
    for (BoardStep s : {step("@sndzmode2\r", "rz ready\r\n"), step("rz\r", "", FakeTransfer::ReceiveZmodem),
                        step("", "RECEIVED CLAIMS\r\n"), step("MAILIT\r", "AECN: SENDING REPORT/MAIL\r\n"),
                        step("", "", FakeTransfer::SendZmodem, "mail1.txt", "MAIL ONE"),
                        step("GOTREPORT\r", "AECN: SENDING ACTIVITY REPORT\r\n"),
                        step("", "", FakeTransfer::SendZmodem, "DAY.PRINTACT", "ACTIVITY")}) {
        board.push_back(s);
    }
    CallRig rig(board);
    const fs::path claims = rig.folder.write("claims.txt", "ISA*00*claim file\r\n");
    // No to the analyzer question keeps the test from starting ediscope.
    rig.messages->queueAnswer(qv::MessageAnswer::No);
    SendInBcbsBatch(rig.environment, claims);
    ASSERT_EQ(rig.modem.received().size(), 1u);
    EXPECT_EQ(rig.modem.received()[0].bytes, "ISA*00*claim file\r\n");
    EXPECT_EQ(qv::test::readFileBytes(rig.folder / "mail1.txt"), "MAIL ONE");
    EXPECT_EQ(qv::test::readFileBytes(rig.folder / "DAY.PRINTACT"), "ACTIVITY");
    EXPECT_TRUE(rig.modem.hungUpByNearEnd());
    const std::vector<std::string> texts = rig.texts();
    // Two messages for three transfers: the success text and one question about mail1.txt.
    // OfferAnalysis passes over DAY.PRINTACT because of its ending.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], claims.string() + "\n\nSent successfully!");
    // The activity report is kept but never offered to the analyzer.
    EXPECT_NE(texts[1].find((rig.folder / "mail1.txt").string()), std::string::npos);
}

// The board takes the file here but does not say "RECEIVED CLAIMS". A finished transfer alone must
// therefore give the upload error and no "Sent successfully!".
TEST(InBcbs, AnUnconfirmedUploadIsNoSuccess) {
    login("IN BCBS 837");
    Board board = inBcbsLogin();
    board.push_back(step("@sndzmode2\r", "rz ready\r\n"));
    board.push_back(step("rz\r", "", FakeTransfer::ReceiveZmodem));
    CallRig rig(board);
    const fs::path claims = rig.folder.write("claims.txt", "ISA");
    SendInBcbsBatch(rig.environment, claims);
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Error during claim file upload.  Please try again later."});
}

// One way for the log-on or the upload command to fail. The board's steps stop, or answer
// differently, at the point under test, and message is the one text the user must then see. The
// name becomes part of the test's name, so gtest needs it unique and made of letters, digits or
// underscores.
struct InBcbsFailure {
    const char* name;
    Board board;
    const char* message;
};

// The fixture adds nothing of its own; it only carries the parameter.
class InBcbsFailures : public ::testing::TestWithParam<InBcbsFailure> {};

TEST_P(InBcbsFailures, EndTheCallWithTheirMessage) {
    login("IN BCBS 837");
    CallRig rig(GetParam().board);
    SendInBcbsBatch(rig.environment, rig.folder.write("claims.txt", "ISA"));
    EXPECT_EQ(rig.texts(), std::vector<std::string>{GetParam().message});
    // Each failure comes before the transfer, so a file at the board would mean that the call went
    // on after its error.
    EXPECT_TRUE(rig.modem.received().empty());
}

// The cases run in order of how far the call gets, except that Busy stands before NoUploadAnswer:
// no login prompt, no password prompt, no start text, a busy answer to @sndzmode2, and no answer
// to it.
INSTANTIATE_TEST_SUITE_P(
    Calls, InBcbsFailures,
    ::testing::Values(
        InBcbsFailure{"NoLoginPrompt", {step("", "Welcome\r\n")}, "Did not receive login prompt.  Please try again later."},
        InBcbsFailure{"NoPasswordPrompt",
                      {step("", "login: ")},
                      "Did not receive password prompt.  Please try again later."},
        InBcbsFailure{"NoStart",
                      {step("", "login: "), step("ann\r", "password: ")},
                      "Error with Script.  Possible errors include error logging in.  Please check your login and "
                      "password."},
        InBcbsFailure{"Busy",
                      {step("", "login: "), step("ann\r", "password: "), step("pw\r", "AECN: START\r\n"),
                       step("@sndzmode2\r", "Please try again in ten minutes\r\n")},
                      "The system is busy with a previous file.  Please try again later."},
        InBcbsFailure{"NoUploadAnswer",
                      {step("", "login: "), step("ann\r", "password: "), step("pw\r", "AECN: START\r\n")},
                      "Error with BBS.  The program did not receive the correct reponse to the upload command."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InBcbs, EmptyLoginIdAnswersThePromptWithNothing) {
    login("IN BCBS 837", "", "");
    // The second step expects nothing, so the password prompt comes although no id was sent. With
    // an expected "\r" the board would stay silent and the call would fail earlier.
    CallRig rig({step("", "login: "), step("", "password: ")});
    GetInBcbsReports(rig.environment);
    // Nothing is sent after the dial; the call ends on the missing start without hanging up.
    EXPECT_EQ(rig.modem.heard(), "ATDT1 317 555 0100\r");
    // Only the number of messages is checked here, not the wording.
    EXPECT_EQ(rig.texts().size(), 1u);
}

TEST(InBcbs, PaymentReportsAfterAPasswordChangeRequest) {
    login("IN BCBS 837");
    // The board answers the first password with a change request and waits for "new\r" before it
    // gives the start text. Only then do the payment file and the activity report follow.
    CallRig rig({step("", "login: "), step("ann\r", "password: "), step("pw\r", "3004-610 change password\r\n"),
                 step("new\r", "AECN: START\r\n"), step("@payzmode2\r", "AECN: SENDING PAYMENT DATA\r\n"),
                 step("", "", FakeTransfer::SendZmodem, "pay.835", "ISA*PAYMENT"),
                 step("GOTPAYMENT\r", "AECN: SENDING ACTIVITY REPORT\r\n"),
                 step("", "", FakeTransfer::SendZmodem, "X.PRINTACT", "A")});
    // The user types the new password in the terminal while the message is up.
    TerminalSession* live = nullptr;
    // This replaces the rig's own callback, so no statuses are recorded. The pointer is good only
    // while the call runs, since the session belongs to the call.
    rig.environment.sessionStarted = [&live](TerminalSession& session) {
        live = &session;
        return true;
    };
    auto typing = std::make_shared<qv::RecordingMessageService>();
    // Stands in for the user: it sends the new password while the message is up and passes each
    // message on to the recorder, whose answer it returns.
    class Typist : public qv::MessageService {
    public:
        // live is still null when this object is built, because the session starts later inside
        // the call. Holding a reference to the pointer lets show() see the value set by then; a
        // copy would stay null.
        Typist(TerminalSession*& live, std::shared_ptr<qv::RecordingMessageService> record)
            : live_(live), record_(std::move(record)) {}
        qv::MessageAnswer show(const qv::Message& message) override {
            // The password goes out before show() returns, so the board's start text can already
            // be on its way when the call goes on.
            if (message.text.find("change your password") != std::string::npos) live_->comm().Send("new\r");
            return record_->show(message);
        }
        std::unique_ptr<qv::Progress> beginProgress(const std::string& caption, bool cancellable) override {
            return record_->beginProgress(caption, cancellable);
        }

    private:
        TerminalSession*& live_;
        std::shared_ptr<qv::RecordingMessageService> record_;
    };
    // From here messages go to typing and not to rig.messages, which is why the checks below read
    // typing->shown() and not rig.texts().
    qv::installMessageService(std::make_shared<Typist>(live, typing));
    typing->queueAnswer(qv::MessageAnswer::No);
    GetInBcbsPayments(rig.environment);
    const auto shown = typing->shown();
    // The password request and the question about pay.835 are the two messages; X.PRINTACT brings
    // no question.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "The system is asking you to change your password.\n\nClick OK to enter your new password.\n\nBe sure to "
              "update Quorvia's 'Login Setup' before uploading or downloading reports again.");
    EXPECT_NE(shown[1].text.find("pay.835"), std::string::npos);
    EXPECT_EQ(qv::test::readFileBytes(rig.folder / "pay.835"), "ISA*PAYMENT");
}

// The window seam: a session that started always ends, however the call ends; a session whose
// window could not be made stops the call before the line is touched.
TEST(DialUpWindow, EveryStartedCallEndsItsSessionEvenWhenAnErrorIsThrown) {
    // One call with its board and the message it must show. When throwOnMessage is set the message
    // service throws, and told is not looked at.
    struct Case {
        const char* name;
        Board board;
        void (*call)(const DialUpEnvironment&);
        bool throwOnMessage;
        const char* told;
    };
    // "fails" and "throws" share a board that gives no password prompt, so only the message
    // service differs between them. In "ends well" the expected text is the tail of the GA log-on
    // record, and "Z" means that there are no reports.
    const Case cases[] = {
        {"ends well", {step("ZMDD BCS20\r", "Z")}, GetGaBcbsReports, false, "Report retrieval complete"},
        {"fails", {step("", "Welcome\r\nlogin: ")}, GetInBcbsReports, false,
         "Did not receive password prompt.  Please try again later."},
        {"throws", {step("", "Welcome\r\nlogin: ")}, GetInBcbsReports, true, ""},
    };
    login("IN BCBS 837");
    login("GA BCBS 837");
    for (const Case& c : cases) {
        CallRig rig(c.board);
        int started = 0;
        int ended = 0;
        rig.environment.sessionStarted = [&](TerminalSession&) {
            ++started;
            return true;
        };
        rig.environment.sessionEnded = [&] { ++ended; };
        // Throws the message text as an error in place of answering, so the exception starts deep
        // inside the call and has to pass the code that ends the session.
        class Thrower : public qv::RecordingMessageService {
        public:
            qv::MessageAnswer show(const qv::Message& message) override {
                throw std::runtime_error(message.text);
            }
        };
        if (c.throwOnMessage) qv::installMessageService(std::make_shared<Thrower>());
        if (c.throwOnMessage) {
            EXPECT_THROW(c.call(rig.environment), std::runtime_error) << c.name;
        } else {
            c.call(rig.environment);
        }
        EXPECT_EQ(started, 1) << c.name;
        // The count must be one on each path, the thrown error included. Zero would leave a window
        // without an end to its session, and two would end it twice.
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_EQ(rig.modem.dialled().size(), 1u) << c.name;
        if (!c.throwOnMessage) {
            // Skipped for the throwing case, where Thrower has taken the place of the rig's
            // recorder.
            EXPECT_EQ(rig.texts(), std::vector<std::string>{c.told}) << c.name;
        }
    }
}

TEST(DialUpWindow, AWindowThatCannotBeMadeEndsTheCallUndialled) {
    login("IN BCBS 837");
    CallRig rig({step("", "login: ")});
    int ended = 0;
    // Returning false stands for a window that could not be made.
    rig.environment.sessionStarted = [](TerminalSession&) { return false; };
    rig.environment.sessionEnded = [&] { ++ended; };
    GetInBcbsReports(rig.environment);
    EXPECT_EQ(rig.texts(), std::vector<std::string>{"Error creating Dialog"});
    EXPECT_TRUE(rig.modem.dialled().empty());
    // sessionEnded pairs only with a start that returned true, so here it must not be called.
    EXPECT_EQ(ended, 0);
}

}  // namespace
