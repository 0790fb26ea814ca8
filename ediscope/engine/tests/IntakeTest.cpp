// File intake and start-up: gzip and zip containers, the recent-file list, and the command line
// with its exit status.
#include "EngineTestSupport.h"

#include "ediscope/engine/GzipFile.h"
#include "ediscope/engine/Zip.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/tests/ScriptFolder.h"
#include "shared/MRU.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

using ediscope::testing::readBytes;
using ediscope::testing::replaced;
using ediscope::testing::writeZip;

// Drives file intake from the outside: it makes gzip and zip files, settings and command lines,
// then checks the reports, messages, recent-file list and exit status that result. The Intake
// tests pass a path to the analyzer, which may change it to the file it really read, so they keep
// a copy of the original name first. The StartUp tests go through modMain::Main with argument
// lists instead. Both fixtures read messages from a recording service that gathers texts over a
// whole test, so a test that counts them either installs a new recorder per case or compares with
// an earlier count.
std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and a trailer with a CRC-32, in
    // place of its own zlib wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialized stream. Its upper bound leaves room for the whole result,
    // so the single Z_FINISH call below can complete without a loop.
    std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
    // zlib declares next_in as a pointer to non-const bytes unless told otherwise, but deflate
    // does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer down to the bytes written; otherwise zero bytes would follow the gzip
    // trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Stands in for the window's list so that a test can read what the recent-file list puts into it.
// Clear empties the record, so the items are those of the latest fill.
class RecordingListBox : public CMRU::ListBox {
public:
    void Clear() override { items.clear(); }
    void AddItem(const std::string& text) override { items.push_back(text); }
    std::vector<std::string> items;
};

// Reads the list back through a new CMRU object, so it sees what was stored and not what an
// analyzer object still holds in memory. The key, subkey and prefixes must match those the
// analyzer stores under, or the result is empty.
std::vector<std::string> recentFiles() {
    CMRU list;
    list.RootKey(0x80000002);
    list.RegistryPath("SOFTWARE\\Orvel Consulting\\Ediscope");
    list.SubKey("MRU Entries");
    list.Prefix("MRU");
    list.TagPrefix("MRUTag");
    list.MaxMRUItems(20);
    auto box = std::make_shared<RecordingListBox>();
    // The list box is attached before GetMRUList, which is the call that fills it.
    list.ListBoxObject(box);
    list.GetMRUList();
    return box->items;
}

class Intake : public ediscope::testing::EngineTest {
protected:
    std::string remittance() const { return ediscope::testing::fixture("835-two-interchanges.x12"); }
};

TEST_F(Intake, AGzipFileIsInflatedBesideItAndAnalyzed) {
    std::string path = folder_.write("remit.835.gz", gzipped(remittance()));
    // The call takes the path by reference and changes it to the inflated copy, so the given name
    // has to be kept beforehand.
    const std::string original = path;
    EXPECT_TRUE(analyzeFileAlone(path, "", true));
    EXPECT_EQ(path, original + ".txt");
    EXPECT_EQ(readBytes(path), remittance());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0600 means that the owner alone
    // may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the inflated copy holds patient data";
    EXPECT_NE(readBytes(path + ".analyzed.txt").find("End of Output"), std::string::npos);
    EXPECT_EQ(recentFiles(), std::vector<std::string>{original}) << "the list names the file as given";
    EXPECT_TRUE(shownTexts().empty()) << "quiet: no completion message";
}

TEST_F(Intake, DamagedGzipFilesSayWhyAndLeaveNoInflatedCopy) {
    const std::string good = gzipped(remittance());
    std::string badCheck = good;
    // A gzip file ends in eight bytes, four of CRC-32 and then four of length. Six from the end is
    // therefore the third CRC byte, and the exclusive-or with a nonzero value is bound to change
    // it.
    badCheck[badCheck.size() - 6] = static_cast<char>(badCheck[badCheck.size() - 6] ^ 0x55);  // the CRC
    // Plain text and an empty file get gzip errors too, so the name's ending selects inflation
    // here and not the content; the upper-case .GZ below shows that case does not matter.
    const std::pair<std::string, std::string> cases[] = {
        {badCheck, "incorrect data check"},
        {good.substr(0, good.size() / 2), "the file ends before its data does (it is cut short)"},
        {remittance(), "incorrect header check"},
        {"", "the file is empty"},
    };
    for (const auto& [bytes, why] : cases) {
        // A new recorder for each case lets the count of one message below refer to this case
        // alone.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        std::string path = folder_.write("damaged.835.GZ", bytes);
        const std::string original = path;
        EXPECT_FALSE(analyzeFileAlone(path, "", true));
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_EQ(shownTexts()[0], "The gzip file " + original + " cannot be inflated: " + why + ".");
        EXPECT_FALSE(std::filesystem::exists(original + ".txt"));
    }
}

// The cap applies to the inflated size: 100000 equal characters pack into a small file, but pass
// 50000 on the way out. The error must name the cap, and no partial target may stay behind.
TEST_F(Intake, InflationStopsAtItsCap) {
    const std::string source = folder_.write("big.gz", gzipped(std::string(100000, '0')));
    const std::string target = folder_ / "big.txt";
    try {
        ediscope::InflateGzipFile(source, target, 50000);
        // Reached when nothing was thrown; without it a missing error would let the test pass this
        // block unnoticed.
        ADD_FAILURE() << "no error beyond the cap";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "The gzip file " + source + " cannot be inflated: it inflates to more than 50000 bytes.");
    }
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A member's folders are dropped and its last name part is appended to the archive's path, so
// "in/first.835" becomes "remits.zip.first.835" and "../../escape.835" becomes
// "remits.zip.escape.835". The folder entry is no member to analyze. The last argument is false
// here, so completion messages appear.
TEST_F(Intake, ZipMembersAreAnalyzedUnderSafeNamesBesideTheArchive) {
    std::string path = folder_ / "remits.zip";
    writeZip(path, {{"in/first.835", remittance()},
                    {"../../escape.835", ediscope::testing::fixture("835-claim-with-service-lines.x12")},
                    {"folder/", ""}});
    EXPECT_TRUE(analyzeFileAlone(path, "", false));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"The file being analyzed is a compressed (zipped) file.\n\nDo you "
                                                      "want to analyze the file's contents?",
                                                      "Analyze complete!", "Analyze complete!"}))
        << "one completion from the archive, one from the intake";
    // No answer was queued, so the recorder counts the question as unscripted and the default lets
    // the analysis go on.
    ASSERT_EQ(messages_->unscriptedCount(), 1u) << "the question took its default answer, Yes";
    EXPECT_NE(readBytes(path + ".first.835.analyzed.txt").find("Analyzing File: " + path + ".first.835\r\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path + ".escape.835.analyzed.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "escape.835"));
    // The claim collection is shared by the runs and holds what the latest analysis left, not a
    // sum over the archive.
    EXPECT_EQ(modAnalyze::ClaimPaymentCollection()->Count(), 2) << "the last member's claims";
}

// Four members are one over the threshold of three, which brings a second question after the
// general one.
TEST_F(Intake, MoreThanThreeMembersAskAgain) {
    std::string path = folder_ / "many.zip";
    writeZip(path, {{"a.835", remittance()}, {"b.835", remittance()}, {"c.835", remittance()}, {"d.835", remittance()}});
    // Answers are used in the order queued: Yes goes to the question about the contents, No to the
    // one about the number of files. The second No stops the run before a report is written.
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    messages_->queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(analyzeFileAlone(path, "", true));
    const auto shown = messages_->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "There are more than 3 files to analyze.  Are you sure you want to analyze the zip files contents?");
    EXPECT_FALSE(std::filesystem::exists(path + ".a.835.analyzed.txt"));
}

// A No to the first question makes the call return false, and the exact list of texts shows that
// no error or completion message follows it.
TEST_F(Intake, AnswerNoAnalyzesNothing) {
    std::string path = folder_ / "one.zip";
    writeZip(path, {{"a.835", remittance()}});
    messages_->queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(analyzeFileAlone(path, "", true));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"The file being analyzed is a compressed (zipped) file.\n\nDo you want "
                                                     "to analyze the file's contents?"});
}

// An archive with just a folder entry counts as empty. The test looks at the last message, so it
// does not depend on whether the question came first.
TEST_F(Intake, AZipWithoutMembersSaysSo) {
    std::string path = folder_ / "empty.zip";
    writeZip(path, {{"folder/", ""}});
    EXPECT_FALSE(analyzeFileAlone(path, "", true));
    EXPECT_EQ(shownTexts().back(), "The zip file " + path + " holds no files to analyze.");
}

// Member b.835 alone, at 50000 bytes, is over the cap of 20000. Although a.835 comes before it in
// the archive, it has no report afterwards: a member that fails to extract leaves the earlier ones
// without analysis results.
TEST_F(Intake, ExtractionStopsAtItsCapAndLeavesNothing) {
    const std::string path = folder_ / "bomb.zip";
    writeZip(path, {{"a.835", remittance()}, {"b.835", std::string(50000, '0')}});
    clsZip zip(20000);
    // IsZipFile must come first, because AnalyzeFiles receives the run state but no path and works
    // on the archive named here.
    ASSERT_TRUE(zip.IsZipFile(path));
    EXPECT_FALSE(zip.AnalyzeFiles(lastRun_));
    // One text in all: called directly, AnalyzeFiles does not put the question that the intake
    // asks.
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0].rfind("Unsuccessful. Error # ", 0), 0u) << shownTexts()[0];
    EXPECT_NE(shownTexts()[0].find("more than 20000 bytes"), std::string::npos) << shownTexts()[0];
    EXPECT_FALSE(std::filesystem::exists(path + ".a.835.analyzed.txt"));
}

TEST_F(Intake, ADamagedMemberFailsItsCheck) {
    const std::string path = folder_ / "damaged.zip";
    // The last argument stores the member without compression, so its text can be found and
    // changed in the archive's bytes.
    writeZip(path, {{"a.835", remittance()}}, true);
    std::string bytes = readBytes(path);
    const std::size_t at = bytes.find("ISA*00");
    ASSERT_NE(at, std::string::npos) << "stored, not compressed";
    // Overwrites one byte in place. The length and all offsets in the archive stay right, so it
    // still opens as a zip file and the member's checksum is what fails.
    bytes[at + 20] = 'X';
    ediscope::testing::writeBytes(path, bytes);
    clsZip zip;
    ASSERT_TRUE(zip.IsZipFile(path));
    EXPECT_FALSE(zip.AnalyzeFiles(lastRun_));
    EXPECT_EQ(shownTexts().at(0), "Unsuccessful. Error # 7 occurred. Description: CRC error");
}

// The first file is recognized from its content and does not reach the chooser; the second is not
// recognized, so the chooser is asked once, with its path, and the format name it returns decides
// how the file is read.
TEST_F(Intake, NationalStandardFormatGetsOnlyTheReportsFrameAndAChosenFormatIsRead) {
    std::string nsf = folder_.write("claims.nsf", "AA0SUBMITTER\r\nBA0\r\n");
    EXPECT_TRUE(analyzeFileAlone(nsf, "", true));
    const std::vector<std::string> lines = ediscope::testing::crlfLines(readBytes(nsf + ".analyzed.txt"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Quorvia EDI Ediscope 1.0");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[4], "End of Output");
    EXPECT_FALSE(std::filesystem::exists(nsf + ".log.txt")) << "the unused log is deleted";

    std::vector<std::string> asked;
    // The chooser holds a reference to the list, so the list has to outlive every analysis that
    // may call it.
    modUtilities::SetFileFormatChooser([&asked](const std::string& path) {
        asked.push_back(path);
        return std::string("FLBCBS");
    });
    std::string other = folder_.write("session.msg", "SESSION MESSAGES\r\n");
    EXPECT_TRUE(analyzeFileAlone(other, "", true));
    EXPECT_EQ(asked, std::vector<std::string>{other});
    // The doubled carriage return is expected: the line keeps the one from the input, and the
    // report adds its own CR and LF.
    EXPECT_NE(readBytes(other + ".analyzed.txt").find("System Messages\r\n\r\nSESSION MESSAGES\r\r\n"),
              std::string::npos);
}

TEST_F(Intake, ViewersAreStartedOnlyInWindowUse) {
    qv::testing::ScriptFolder scripts;
    const auto opener = scripts.argumentRecorder("open", "opened.txt");
    // Replaces the desktop's open command with a script that writes down its arguments; the
    // earlier setting comes back when this object goes out of scope.
    qv::testing::ScopedEnvironment environment("QV_DESKTOP_OPEN", opener.string());
    std::string path = copyFixture("835-adjustment-groups-and-reversal.x12");
    EXPECT_TRUE(analyzeFileAlone(path, "", true));
    EXPECT_FALSE(std::filesystem::exists(scripts / "opened.txt")) << "a batch run starts no viewer";

    modAnalyze::ProgramOptions().ShowViewers = true;
    EXPECT_TRUE(analyzeFileAlone(path, "", true));
    // The viewer is a separate process that may still be starting when the analysis returns, so
    // the test waits for its output before reading it.
    ASSERT_TRUE(scripts.waitFor("opened.txt"));
    EXPECT_EQ(readBytes(scripts / "opened.txt"), path + ".log.txt\n") << "the used log, as one argument";
}

// A file is read whole, so one larger than the limit is refused before a byte of it is read; the
// limit is a setting the user can raise.
TEST_F(Intake, AFileLargerThanTheLimitIsRefusedBeforeItIsReadWithHowToRaiseIt) {
    struct Case {
        const char* what;
        const char* setting;   // null: not set
        std::int64_t size;     // -1: the remittance itself
        const char* refusal;   // "{SIZE}" and "{LIMIT}" of the message, or null when analyzed
    };
    constexpr std::int64_t MB = 1 << 20;
    // The refusal column holds the size with its unit, a bar, and the limit without one, since the
    // message adds "MB" itself. Sizes round up: one byte over 256 MB is shown as 257 MB, and one
    // byte over 1 MB as 2 MB. The limit itself is allowed, as the last case shows.
    const Case cases[] = {
        {"over the default limit", nullptr, 256 * MB + 1, "257 MB|256"},
        {"a setting that is no number keeps the default", "plenty", 256 * MB + 1, "257 MB|256"},
        {"over a limit the user set", "1", MB + 1, "2 MB|1"},
        {"a file within the limit the user set", "1", -1, nullptr},
        {"a file of exactly the limit", "1", MB, nullptr},
    };
    // Creates the settings object that ProgramSettings() hands out in the loop, so it must run
    // before the first WriteEntry.
    modOptions::CreateProgramSettings();
    const std::string settingsFile = qv::SettingsStore(qv::SettingsRoot::CurrentUser).file().string();
    for (const Case& c : cases) {
        // Written for each case so that the previous limit does not carry over; an empty entry
        // counts as not set and gives the default of 256 MB.
        modOptions::ProgramSettings()->WriteEntry(modAnalyze::kMaxFileSetting, c.setting != nullptr ? c.setting : "");
        const std::string path = (folder_ / "remit.835").string();
        // The cases share one path, so a report from an earlier case has to go or the check that
        // none was written would find it.
        std::filesystem::remove(path + ".analyzed.txt");
        if (c.size < 0) {
            folder_.write("remit.835", remittance());
        } else {
            // The remittance, then line breaks up to the size; a file over the limit is sparse
            // beyond it, which costs no disk and, refused unread, no memory.
            std::string bytes = remittance();
            // At most 1 MB is held in memory and written here. For a size of 256 MB + 1,
            // resize_file then extends the file to its full length without writing the rest; for
            // exactly 1 MB it changes nothing.
            bytes.resize(static_cast<std::size_t>(std::min(c.size, MB)), '\n');
            folder_.write("remit.835", bytes);
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(c.size));
        }
        // The recorder is kept over all cases, so new messages are measured against this count.
        const std::size_t before = shownTexts().size();
        const std::string result = analyzeAlone(path, "ANSI", "");
        if (c.refusal == nullptr) {
            EXPECT_EQ(result, "835") << c.what;
            EXPECT_EQ(shownTexts().size(), before) << c.what;
            continue;
        }
        const std::string refusal = c.refusal;
        // Splits at the bar: "257 MB|256" gives the size "257 MB" and the limit "256".
        const std::string size = refusal.substr(0, refusal.find('|')), limit = refusal.substr(refusal.find('|') + 1);
        EXPECT_EQ(result, "") << c.what;
        EXPECT_FALSE(std::filesystem::exists(path + ".analyzed.txt")) << c.what;
        ASSERT_EQ(shownTexts().size(), before + 1) << c.what;
        EXPECT_EQ(shownTexts().back(),
                  "The file " + path + " is " + size + ", larger than the " + limit +
                      " MB the analyzer reads.  Nothing was analyzed.\r\n\r\nA file takes several times its size "
                      "in memory while it is analyzed.  To analyze larger files on a computer with the memory for "
                      "them, set \"AnalyzeMaxFileMB\" under [SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults] in " +
                      settingsFile + " to the largest size in MB.")
            << c.what;
    }
}

// Two runs in one process, interleaved: the first run's opening analysis, the second run whole,
// then the first run's last analysis. Each run keeps its own separators, log, ending and
// billing database (missing here, which each run is told once).
TEST_F(Intake, InterleavedRunsKeepTheirOwnState) {
    // What belongs to a single analysis (completion, log flag, separators) is set anew by the next
    // one on the same RunState, while what belongs to the run (its first file's path, the failed
    // database) stays. Running a second state in between shows that neither kind is kept in
    // globals.
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
    const std::string whole = ediscope::testing::fixture("835-claim-with-service-lines.x12");
    // With ">" between components, and cut short inside its transaction.
    const std::string angled = replaced(whole, ":", ">");
    // Ends the data just before the SE segment, so the set is recognized and returns "835" but its
    // trailer is not reached.
    const std::string cutShort = folder_.write("cut.835", angled.substr(0, angled.find("SE*"))).string();
    const std::string wholePath = folder_.write("whole.835", whole).string();
    const std::string lastPath = folder_.write("last.835", angled).string();
    // Counts the database notices alone, because the cut-short note lands in the same list of
    // messages.
    const auto missingDatabaseNotices = [this] {
        const std::vector<std::string> texts = shownTexts();
        return std::count_if(texts.begin(), texts.end(),
                             [](const std::string& text) { return text.starts_with("Nothing was staged"); });
    };

    modAnalyze::RunState first;
    ASSERT_EQ(modAnalyze::Analyze(first, cutShort, "ANSI", ""), "835");
    EXPECT_FALSE(first.LastAnalysisCompleted);
    EXPECT_TRUE(first.LogWritten) << "the cut-short note";
    EXPECT_EQ(first.ComponentSeparator, '>');
    EXPECT_EQ(missingDatabaseNotices(), 1);

    modAnalyze::RunState second;
    ASSERT_EQ(modAnalyze::Analyze(second, wholePath, "ANSI", ""), "835");
    EXPECT_TRUE(second.LastAnalysisCompleted);
    EXPECT_FALSE(second.LogWritten);
    EXPECT_EQ(second.ComponentSeparator, ':');
    EXPECT_EQ(second.RunFilePath, wholePath);
    EXPECT_EQ(second.Database, modAnalyze::RunState::RunDatabase::Unavailable);
    EXPECT_EQ(missingDatabaseNotices(), 2) << "the second run tries its own database";

    EXPECT_FALSE(first.LastAnalysisCompleted) << "the second run left the first one's state alone";
    EXPECT_TRUE(first.LogWritten);
    EXPECT_EQ(first.ComponentSeparator, '>');
    // Reuses the first state with a complete file: the completion flag turns true and the log flag
    // false, which shows that the first file's ending does not stick.
    ASSERT_EQ(modAnalyze::Analyze(first, lastPath, "ANSI", ""), "835");
    EXPECT_TRUE(first.LastAnalysisCompleted);
    EXPECT_FALSE(first.LogWritten);
    EXPECT_EQ(first.ComponentSeparator, '>');
    EXPECT_EQ(first.RunFilePath, cutShort) << "the run is named by its first file";
    // The total stays at two, one for each run: the first run remembers that its database is
    // unavailable and does not try again for its second file.
    EXPECT_EQ(missingDatabaseNotices(), 2) << "the first run was told once";
    EXPECT_TRUE(second.LastAnalysisCompleted);
    EXPECT_EQ(second.ComponentSeparator, ':');
}

class StartUp : public ediscope::testing::EngineTest {
protected:
    std::string reportOf(const std::string& path) const { return readBytes(path + ".analyzed.txt"); }
};

// Switch names match in either case, a path may stand without /File, and quotation marks around
// values are removed. Level 0 and a missing /Detail both mean All, and 2.5 comes out as level 2.
TEST_F(StartUp, SwitchesAndDetailLevels) {
    // The space in the copied name makes sure that a path with a blank stays one argument, with or
    // without quotes.
    const std::string path = copyFixture("835-two-interchanges.x12", "remit 1.835");
    struct Case {
        std::vector<std::string> arguments;
        const char* detailLine;
    };
    const Case cases[] = {
        {{"/File", path, "/Detail", "1"}, "Detail Level: Summary"},
        {{"/file", path, "/DETAIL", "2"}, "Detail Level: Normal"},
        {{"/File", "\"" + path + "\"", "/Spec", "\"Payer A\"", "/Detail", "0"}, "Detail Level: All"},
        {{"/File", path}, "Detail Level: All"},
        {{path}, "Detail Level: All"},
        {{path, "/Detail", "2.5"}, "Detail Level: Normal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modMain::Main(c.arguments), modMain::ExitAnalyzed);
        EXPECT_NE(reportOf(path).find(std::string(c.detailLine) + "\r\n"), std::string::npos) << c.arguments.size();
    }
    EXPECT_TRUE(shownTexts().empty());
}

// The help switch counts when it is the sole argument. Beside a file name, or after /File where it
// stands as the value, it is not a request for help, and neither is an empty command line.
TEST_F(StartUp, OnlyAHelpSwitchAloneAsksForTheUsage) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"/?"}, true},       {{"--help"}, true},          {{"-h"}, true},           {{"/?", "remit.835"}, false},
        {{"remit.835"}, false}, {{"/File", "/?"}, false}, {{}, false},
    };
    for (const auto& [arguments, asks] : cases) {
        EXPECT_EQ(modMain::AsksForUsage(arguments), asks) << (arguments.empty() ? "none" : arguments[0]);
    }
    EXPECT_EQ(modMain::UsageText().rfind("Usage: ediscope\n", 0), 0u);
    EXPECT_NE(modMain::UsageText().find("ediscope /?"), std::string::npos);
}

// The word Database must match exactly, although the switches ignore case. A /Detail at the end
// has no value to read, and the message then quotes the switch's own name. A number that is too
// large gets its own message.
TEST_F(StartUp, DetailValuesThatAreNoNumberStopBeforeAnything) {
    const std::string path = copyFixture("835-two-interchanges.x12");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/File", path, "/Detail", "Report"}, "Type mismatch: the /Detail value \"Report\" is neither a whole number nor \"Database\""},
        {{"/File", path, "/Detail", "database"}, "Type mismatch: the /Detail value \"database\" is neither a whole number nor \"Database\""},
        {{"/File", path, "/Detail"}, "Type mismatch: the /Detail value \"Detail\" is neither a whole number nor \"Database\""},
        {{"/File", path, "/Detail", "40000"}, "Overflow: the /Detail value \"40000\" is too large"},
    };
    for (const auto& [arguments, description] : cases) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        EXPECT_EQ(modMain::Main(arguments), modMain::ExitUsage);
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_EQ(shownTexts()[0], "modMain: Main: " + description);
        EXPECT_EQ(messages_->shown()[0].caption, "EDI Ediscope - Version 1.0.0");
    }
    // Checked after all four cases, which share the path: the detail value is examined before the
    // file is analyzed.
    EXPECT_FALSE(std::filesystem::exists(path + ".analyzed.txt"));
}

// A named file that is missing gives the not-analyzed status, while an empty command line gives
// the usage status, so a calling script can tell them apart.
TEST_F(StartUp, MissingFileNoArgumentsAndDatabaseMode) {
    EXPECT_EQ(modMain::Main({"/File", folder_ / "gone.835"}), modMain::ExitNotAnalyzed);
    EXPECT_EQ(shownTexts().back(),
              "Could not find the file '" + folder_.file("gone.835").string() + "' given on the command line.  Please try again.");

    EXPECT_EQ(modMain::Main({}), modMain::ExitUsage);
    EXPECT_EQ(shownTexts().back().rfind("The analyzer's windows need a display.", 0), 0u);

    // Database mode without a writer: the report is written, and the run fails for what it could not stage.
    const std::string path = copyFixture("835-two-interchanges.x12");
    // The word Database switches staging on and sets the level to 3. The report is complete, but
    // the exit status still reports failure because nothing could be staged.
    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "Database"}), modMain::ExitNotAnalyzed);
    EXPECT_TRUE(modAnalyze::ProgramOptions().SaveResultsToDatabase);
    EXPECT_EQ(modAnalyze::ProgramOptions().OutputDetailLevel, 3);
    EXPECT_EQ(shownTexts().back(),
              "Nothing was staged for Quorvia in this run.\r\n\r\nThe billing database is not available in this "
              "release.\r\n\r\nThe report and the log are written all the same.");
    EXPECT_NE(readBytes(path + ".analyzed.txt").find("End of Output"), std::string::npos);
}

TEST_F(StartUp, ExitStatusTellsWhetherTheAnalysisReachedItsTrailer) {
    // Puts the letter O where the amount had a zero, so "5O" is no number and the analysis stops
    // before the trailer.
    const std::string bad = folder_.write(
        "bad.835", replaced(ediscope::testing::fixture("835-two-interchanges.x12"), "BPR*I*50*", "BPR*I*5O*"));
    EXPECT_EQ(modMain::Main({"/File", bad}), modMain::ExitNotAnalyzed);
    // The name's ending marks the file as an existing report, which is shown and not analyzed
    // again; otherwise a report of the report would appear beside it.
    const std::string report = folder_.write("old.analyzed.txt", "ISA");
    EXPECT_EQ(modMain::Main({report}), 0) << "a report of an earlier analysis is only viewed, which is all it asks for";
    EXPECT_FALSE(std::filesystem::exists(report + ".analyzed.txt"));
}

}  // namespace
