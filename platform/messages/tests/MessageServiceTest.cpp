// The process-wide service, the shortcuts, and the console and recording services.
#include "platform/messages/ConsoleMessageService.h"
#include "platform/messages/MessageService.h"
#include "platform/testing/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <ostream>

#include <new>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace qv {
namespace {

// Checks the message functions from three sides. A table of cases runs through answerForButton();
// a fixture installs a recording service so that tests can script answers and look at what
// messages() delivered; and the console service writes into a string stream whose text is
// compared. The fixture's tests change process-wide state, so each one relies on SetUp and
// TearDown to install the recorder and put the earlier service back.
struct ButtonCase {
    MessageButtons buttons;
    int index;
    MessageAnswer answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase. It makes a failed case print its set and index instead of raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << "buttons " << static_cast<int>(c.buttons) << ", index " << c.index;
}

class AnswerForButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(AnswerForButton, GivesTheButtonAtTheIndexOrTheFirst) {
    EXPECT_EQ(answerForButton(GetParam().buttons, GetParam().index), GetParam().answer);
}

// Besides valid indexes, the cases go past both ends: Ok with 1 and YesNo with 2 are too high and
// YesNoCancel with -1 is too low, and each must fall back to the first button.
INSTANTIATE_TEST_SUITE_P(
    Sets, AnswerForButton,
    ::testing::Values(ButtonCase{MessageButtons::Ok, 0, MessageAnswer::Ok},
                      ButtonCase{MessageButtons::Ok, 1, MessageAnswer::Ok},
                      ButtonCase{MessageButtons::OkCancel, 1, MessageAnswer::Cancel},
                      ButtonCase{MessageButtons::YesNo, 0, MessageAnswer::Yes},
                      ButtonCase{MessageButtons::YesNo, 1, MessageAnswer::No},
                      ButtonCase{MessageButtons::YesNo, 2, MessageAnswer::Yes},
                      ButtonCase{MessageButtons::YesNoCancel, 2, MessageAnswer::Cancel},
                      ButtonCase{MessageButtons::YesNoCancel, -1, MessageAnswer::Yes},
                      ButtonCase{MessageButtons::RetryCancel, 0, MessageAnswer::Retry},
                      ButtonCase{MessageButtons::AbortRetryIgnore, 2, MessageAnswer::Ignore},
                      ButtonCase{MessageButtons::AbortRetryIgnore, 1, MessageAnswer::Retry}));

// Installs a recorder for one test and puts the earlier service back afterwards.
class WithRecorder : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // recorder and script.
    void SetUp() override { previous_ = installMessageService(recorder_); }
    // Runs even when an assertion in the test body fails, so a failing test does not leave its
    // recorder installed for the next one.
    void TearDown() override { installMessageService(previous_); }

    std::shared_ptr<RecordingMessageService> recorder_ = std::make_shared<RecordingMessageService>();
    std::shared_ptr<MessageService> previous_;
};

TEST_F(WithRecorder, InstalledServiceReceivesMessagesAndIsReturnedWhenReplaced) {
    messages().inform("Saved.", "Backup");
    ASSERT_EQ(recorder_->shown().size(), 1u);
    // Copied so that the checks below do not depend on what shown() returns staying alive.
    const Message shown = recorder_->shown().front();
    EXPECT_EQ(shown.text, "Saved.");
    EXPECT_EQ(shown.caption, "Backup");
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(recorder_->unscriptedCount(), 0u);

    auto other = std::make_shared<RecordingMessageService>();
    // Installing must hand back the service that was current until then, and messages() must refer
    // to the new one from that moment.
    EXPECT_EQ(installMessageService(other), recorder_);
    EXPECT_EQ(&messages(), other.get());
    EXPECT_EQ(installMessageService(recorder_), other);
}

TEST_F(WithRecorder, NullInstallsTheConsoleAgain) {
    installMessageService(nullptr);
    // The pointer form of dynamic_cast gives null for any other type, so a non-null result proves
    // that the console is current.
    EXPECT_NE(dynamic_cast<ConsoleMessageService*>(&messages()), nullptr);
}

TEST_F(WithRecorder, AskYesNoTakesScriptedAnswersInOrder) {
    recorder_->queueAnswer(MessageAnswer::No);
    recorder_->queueAnswer(MessageAnswer::Yes);
    EXPECT_FALSE(messages().askYesNo("Import?", "Import"));
    // The default here is No but the script says Yes, which shows that a scripted answer wins over
    // the default.
    EXPECT_TRUE(messages().askYesNo("Really?", "Import", false));
    EXPECT_EQ(recorder_->unscriptedCount(), 0u);
    EXPECT_EQ(recorder_->pendingAnswers(), 0u);

    const auto shown = recorder_->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown[0].icon, MessageIcon::Question);
    // The default travels as a button index: the first question defaults to Yes (0), the second to
    // No (1).
    EXPECT_EQ(shown[0].defaultButton, 0);
    EXPECT_EQ(shown[1].defaultButton, 1);
}

// With an empty script both defaults are tried, and each question must raise the count, so that a
// test can detect questions it did not expect.
TEST_F(WithRecorder, UnscriptedQuestionTakesTheDefaultAndIsCounted) {
    EXPECT_TRUE(messages().askYesNo("Go on?", "Run"));
    EXPECT_FALSE(messages().askYesNo("Delete?", "Run", false));
    EXPECT_EQ(recorder_->unscriptedCount(), 2u);
}

// A message with only an OK button must not use up a queued answer; otherwise the No meant for the
// question would be gone before it is asked.
TEST_F(WithRecorder, PlainMessageLeavesTheScriptForTheNextQuestion) {
    recorder_->queueAnswer(MessageAnswer::No);
    messages().inform("Step one done.", "Run");
    EXPECT_EQ(recorder_->pendingAnswers(), 1u);
    EXPECT_FALSE(messages().askYesNo("Go on?", "Run"));
    EXPECT_EQ(recorder_->unscriptedCount(), 0u);
}

// Retry is not among the buttons of a yes/no question, so the recorder must throw rather than
// return an answer the user could not have given.
TEST_F(WithRecorder, ScriptedAnswerThatIsNoButtonOfTheQuestionThrows) {
    recorder_->queueAnswer(MessageAnswer::Retry);
    EXPECT_THROW(messages().askYesNo("Go on?", "Run"), std::logic_error);
}

TEST_F(WithRecorder, ProgressIsRecordedAndCancelsOnlyWhenCancellable) {
    // Set before any progress begins. Both progresses below reach or pass 3, but only the one
    // begun as cancellable may report the cancel.
    recorder_->cancelProgressAt(3);
    auto fixed = messages().beginProgress("Compact", false);
    auto posting = messages().beginProgress("Posting", true);
    posting->setStatus("Posting payments");
    posting->setRange(5);
    EXPECT_TRUE(posting->setPosition(1));
    EXPECT_TRUE(posting->setPosition(2));
    EXPECT_FALSE(posting->cancelled());
    EXPECT_FALSE(posting->setPosition(3));
    EXPECT_TRUE(posting->cancelled());
    // Position 10 is well past 3, yet work that cannot be cancelled must carry on.
    EXPECT_TRUE(fixed->setPosition(10));
    EXPECT_FALSE(fixed->cancelled());

    const auto records = recorder_->progress();
    // Records come in the order the progresses were begun: 0 is "Compact" and 1 is "Posting".
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].caption, "Posting");
    EXPECT_TRUE(records[1].cancellable);
    EXPECT_EQ(records[1].statuses, std::vector<std::string>{"Posting payments"});
    EXPECT_EQ(records[1].total, 5);
    // The position at which the cancel was reported is recorded too.
    EXPECT_EQ(records[1].positions, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(records[1].cancelReported);
    EXPECT_FALSE(records[0].cancelReported);
}

// Throws nothing itself: each exception object is passed directly, one for each branch of
// errorNumber(), with std::runtime_error taking the final 5.
TEST_F(WithRecorder, MemberErrorShowsNumberAndDescriptionTitledWithTheMember) {
    showMemberError("Parse", std::system_error(std::make_error_code(std::errc::permission_denied)));
    showMemberError("Item", std::bad_alloc());
    showMemberError("Value", std::out_of_range("position 4"));
    showMemberError("LaunchURL", std::runtime_error("broken"));
    showMemberError("Parse", std::overflow_error("Overflow"));
    const auto shown = recorder_->shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].caption, "Parse");
    // A search with rfind limited to position 0 tests for a prefix. The system's description
    // differs between platforms, so only the number in front is compared.
    EXPECT_EQ(shown[0].text.rfind("Error: " + std::to_string(EACCES) + ". ", 0), 0u) << shown[0].text;
    // The text of std::bad_alloc is up to the standard library, so again only the prefix is
    // checked.
    EXPECT_EQ(shown[1].text.rfind("Error: 7. ", 0), 0u) << shown[1].text;
    EXPECT_EQ(shown[2].text, "Error: 9. position 4");
    EXPECT_EQ(shown[3].text, "Error: 5. broken");
    EXPECT_EQ(shown[3].buttons, MessageButtons::Ok);
    EXPECT_EQ(shown[4].text, "Error: 6. Overflow");
}

// Four threads send 200 messages each while the main thread replaces the service 50 times. Which
// recorder gets a message depends on timing, but the sum over all recorders must be 800: none
// lost, none delivered twice.
TEST_F(WithRecorder, ServiceCanBeReplacedWhileOtherThreadsShowMessages) {
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    // Starts with the fixture's recorder, since workers may reach it before the first replacement.
    std::vector<std::shared_ptr<RecordingMessageService>> services{recorder_};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < PerThread; ++i) {
                messages().inform("tick", "Worker");
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        services.push_back(std::make_shared<RecordingMessageService>());
        installMessageService(services.back());
    }
    // Joining comes before counting, because a worker may still be delivering to a recorder that
    // was replaced long ago.
    for (auto& thread : threads) {
        thread.join();
    }
    std::size_t received = 0;
    for (const auto& service : services) {
        received += service->shown().size();
    }
    EXPECT_EQ(received, static_cast<std::size_t>(Threads * PerThread));
}

TEST(ConsoleMessageService, WritesIconCaptionAndTextAndAnswersTheDefault) {
    std::ostringstream out;
    ConsoleMessageService console(out);
    Message warning{"Disk almost full.", "Backup", MessageButtons::Ok, MessageIcon::Warning, 0};
    EXPECT_EQ(console.show(warning), MessageAnswer::Ok);
    // Index 1 of the YesNoCancel set is No, which must appear both as the return value and in the
    // written line.
    Message question{"Overwrite?", "Export", MessageButtons::YesNoCancel, MessageIcon::Question, 1};
    EXPECT_EQ(console.show(question), MessageAnswer::No);
    // With no caption and no icon the line is the bare text, without brackets or a stray colon.
    Message plain{"Done", "", MessageButtons::Ok, MessageIcon::None, 0};
    console.show(plain);
    EXPECT_EQ(out.str(),
              "[Warning] Backup: Disk almost full.\n"
              "[Question] Export: Overwrite? -> No (default)\n"
              "Done\n");
}

TEST(ConsoleMessageService, ProgressWritesEveryFewPercentAndNeverCancels) {
    std::ostringstream out;
    ConsoleMessageService console(out);
    // Begun as cancellable on purpose: the console must still never report a cancel.
    auto progress = console.beginProgress("Import", true);
    progress->setStatus("Reading");
    progress->setRange(1000);
    // One position in every 50 reaches a new step, so 1001 calls give 21 percentages, and the
    // status line makes 22.
    for (int done = 0; done <= 1000; ++done) {
        EXPECT_TRUE(progress->setPosition(done));
    }
    EXPECT_FALSE(progress->cancelled());

    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    ASSERT_EQ(all.size(), 22u);  // the status, then 0, 5, ..., 100 percent
    EXPECT_EQ(all.front(), "Import: Reading");
    EXPECT_EQ(all[1], "Import: Reading 0%");
    EXPECT_EQ(all[2], "Import: Reading 5%");
    EXPECT_EQ(all.back(), "Import: Reading 100%");
}

TEST(ConsoleMessageService, ProgressWithoutRangeWritesOnlyStatuses) {
    std::ostringstream out;
    ConsoleMessageService console(out);
    // The empty caption must leave out the ": " prefix, and the position below must write nothing
    // because no range was set.
    auto progress = console.beginProgress("", false);
    progress->setStatus("Working");
    EXPECT_TRUE(progress->setPosition(5));
    EXPECT_EQ(out.str(), "Working\n");
}

}  // namespace
}  // namespace qv
