/*
 * Drives modUtilities::ConnectToQB through success, refusal, retry and a machine with no request
 * processor, using a scripted processor and a view that is plain memory. A test queues the replies
 * of a connection and registers the processor first, since ConnectToQB receives only the file and
 * the view and finds the processor by itself. Results are then read from the return value, the
 * view, the messages in Shown() and the global connection. Session errors come out of
 * BeginSession, and the list it keeps tells which paths were tried, in which order.
 */
#include "plimbex/core/ComError.h"
#include "plimbex/core/QBConnection.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

namespace {

using qvlink::test::QvLinkFixture;

// Keeps box and status as public fields, so a test can preset the path a user would have typed and
// read back what ConnectToQB wrote.
class FakeView : public modUtilities::ConnectionView {
public:
    std::string CompanyFileText() const override { return box; }
    void SetCompanyFileText(const std::string& text) override { box = text; }
    void SetFileStatus(const std::string& text) override { status = text; }
    std::string box;
    // A word ConnectToQB is not expected to write, so an untouched status can be told from one set
    // to an empty text.
    std::string status = "unchanged";
};

// Refuses to begin a session with an error of the accounting program, for the paths named in `refused`.
class RefusingProcessor : public plimbex::ScriptedRequestProcessor {
public:
    RefusingProcessor(std::uint32_t error, std::vector<std::string> refused) : error_(error), refused_(std::move(refused)) {}
    std::string BeginSession(const std::string& companyFile, std::int32_t openMode) override {
        // Recorded before the refusal check, so refused attempts are in the list too; the retry
        // tests count on that.
        begun.push_back(companyFile);
        for (const std::string& path : refused_) {
            if (path == companyFile) throw plimbex::ComError(error_, "QBXMLRP", "refused");
        }
        // An empty path keeps the scripted current file. A named path replaces it, so after a
        // retry with /srv/books/Last.qbw the processor has that file as its current one.
        currentCompanyFile = companyFile.empty() ? currentCompanyFile : companyFile;
        return ScriptedRequestProcessor::BeginSession(companyFile, openMode);
    }
    std::vector<std::string> begun;

private:
    std::uint32_t error_;
    std::vector<std::string> refused_;
};

class Connect : public QvLinkFixture {
protected:
    // The replies are queued even though a session will be refused, because a retry that gets
    // through still needs them. The caller keeps the returned pointer to read begun after the
    // call.
    std::shared_ptr<RefusingProcessor> Refusing(std::uint32_t error, std::vector<std::string> refused) {
        auto scripted = std::make_shared<RefusingProcessor>(error, std::move(refused));
        QueueConnectReplies(*scripted);
        UseProcessor(scripted);
        return scripted;
    }
    FakeView view;
    std::string file;
};

TEST_F(Connect, OpensTheCompanyShowsItsPathAndRemembersIt) {
    auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
    QueueConnectReplies(*scripted);
    UseProcessor(scripted);
    ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    ASSERT_TRUE(gQBConnection());
    EXPECT_EQ(view.box, "/srv/company/Sample.QBW");
    EXPECT_EQ(gQBSettings().ReadEntry("LastQBFileOpened", ""), "/srv/company/Sample.QBW");
    EXPECT_NE(std::find(scripted->calls.begin(), scripted->calls.end(), "OpenConnection(,Quorvia Medical Billing Software)"),
              scripted->calls.end());
    EXPECT_TRUE(Shown().empty());

    // Connected: a second call does nothing.
    view.box = "kept";
    // False means that no new connection was made, not that something failed: the status stays
    // untouched, whereas a refusal writes ConnectFailedStatus.
    EXPECT_FALSE(modUtilities::ConnectToQB(file, view));
    EXPECT_EQ(view.box, "kept");
    EXPECT_EQ(view.status, "unchanged");
}

struct RefusalCase {
    const char* name;
    std::uint32_t error;
    const char* caption;
    const char* textStart;
};
class ConnectRefused : public Connect, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConnectRefused, TellsEmptiesTheBoxAndStaysDisconnected) {
    // Refusing the empty path refuses the session that asks for whatever file is open. The box is
    // empty and no last file is stored, so there is no path to retry with.
    Refusing(GetParam().error, {""});
    view.box = "";
    EXPECT_FALSE(modUtilities::ConnectToQB(file, view));
    EXPECT_FALSE(gQBConnection());
    EXPECT_EQ(view.status, modUtilities::ConnectFailedStatus);
    EXPECT_EQ(view.box, "");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, GetParam().caption);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with textStart.
    EXPECT_EQ(Shown()[0].text.rfind(GetParam().textStart, 0), 0u) << Shown()[0].text;
}

// Two errors have a caption of their own, the others share "QvLink". For 0x80040408 without a
// stored file the message shows <UNKNOWN>; for 0x80040416 the empty box leaves an empty line where
// the path would stand.
INSTANTIATE_TEST_SUITE_P(
    Errors, ConnectRefused,
    ::testing::Values(
        RefusalCase{"NotRunning", 0x8004041D, "QuickBooks Not Running", "QuickBooks must be running to use the QvLink"},
        RefusalCase{"Modal", 0x80040414, "QuickBooks Locked", "QuickBooks is locked in a Modal state."},
        RefusalCase{"NoLastFile", 0x80040408, "QvLink",
                    "Error trying to connect to QB company file:\r\n<UNKNOWN>\r\n\r\nmodUtilities: ConnectToQB: refused"},
        RefusalCase{"EmptyBox", 0x80040416, "QvLink",
                    "Error trying to connect to QB company file:\r\n\r\n\r\nmodUtilities: ConnectToQB: refused"},
        RefusalCase{"Other", 0x80040410, "QvLink", "Error trying to connect to QB company file:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connect, CouldNotOpenRetriesWithTheLastCompanyFile) {
    gQBSettings().WriteEntry("LastQBFileOpened", "/srv/books/Last.qbw");
    auto scripted = Refusing(0x80040408, {""});
    ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    // The file argument also carries a result: it was empty before the call and now holds the path
    // that worked.
    EXPECT_EQ(file, "/srv/books/Last.qbw");
    EXPECT_EQ(view.box, "/srv/books/Last.qbw");
    EXPECT_EQ(scripted->begun, (std::vector<std::string>{"", "/srv/books/Last.qbw"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Connect, NoFileOpenRetriesWithThePathInTheBox) {
    view.box = "/srv/books/Typed.qbw";
    // This error takes its retry path from the box, where 0x80040408 takes it from the
    // LastQBFileOpened setting.
    auto scripted = Refusing(0x80040416, {""});
    ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    EXPECT_EQ(scripted->begun, (std::vector<std::string>{"", "/srv/books/Typed.qbw"}));
}

TEST_F(Connect, EachRetryPathStopsAfterItsBound) {
    const std::string path = "/srv/books/Broken.qbw";
    for (std::uint32_t error : {0x80040408u, 0x80040416u}) {
        // Setting, box and file are set anew in each round, because a failed connect empties the
        // box and may leave a path in file.
        gQBSettings().WriteEntry("LastQBFileOpened", path);
        view.box = path;
        file.clear();
        auto scripted = Refusing(error, {"", path});
        EXPECT_FALSE(modUtilities::ConnectToQB(file, view));
        // One attempt without a path comes first, then the retries; a bound of 3 would give 4
        // entries in begun.
        EXPECT_EQ(scripted->begun.size(), 1u + modUtilities::ConnectRetryBound) << std::hex << error;
        EXPECT_EQ(view.status, modUtilities::ConnectFailedStatus);
        // Messages of the earlier round are still in Shown(), so only the last one belongs to this
        // round.
        EXPECT_EQ(Shown().back().text, "Error trying to connect to QB company file:\r\n" + path +
                                           "\r\n\r\nmodUtilities: ConnectToQB: refused");
        EXPECT_EQ(view.box, "");
    }
}

// No processor is registered, as on a machine without the accounting program.
TEST_F(Connect, NoRequestProcessorSaysInPlainWordsWhatIsMissing) {
    view.box = "/srv/books/Any.qbw";
    EXPECT_FALSE(modUtilities::ConnectToQB(file, view));
    EXPECT_FALSE(gQBConnection());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "QuickBooks Not Available");
    EXPECT_EQ(Shown()[0].text.rfind("QuickBooks' request processor, through which QvLink reaches the accounting program, "
                                    "is not available on this machine.",
                                    0),
              0u)
        << Shown()[0].text;
    EXPECT_EQ(Shown()[0].text.find("ActiveX"), std::string::npos);
    EXPECT_EQ(view.box, "/srv/books/Any.qbw") << "the chosen company file stays for a later try";
    EXPECT_EQ(view.status, "QuickBooks is not available on this machine.");
}

TEST_F(Connect, LogOnStartsTheLibrarysDebugLogBesideTheDatabaseForTheOwnerOnly) {
    gQBSettings().WriteEntry("LogOn", "1");
    auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
    QueueConnectReplies(*scripted);
    UseProcessor(scripted);
    ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    const std::string log = gDatabaseFolder() + "plimbex.txt";
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions; 0600 is reading and
    // writing for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    gQBConnection()->DebugLogPath("");
}

TEST_F(Connect, WithoutLogOnThereIsNoDebugLog) {
    // A stored value other than "1" is used on purpose: "yes" must count as off, just as an absent
    // entry would.
    gQBSettings().WriteEntry("LogOn", "yes");
    auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
    QueueConnectReplies(*scripted);
    UseProcessor(scripted);
    ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    EXPECT_FALSE(std::filesystem::exists(gDatabaseFolder() + "plimbex.txt"));
}

}  // namespace
