// Seeded mutation fuzzing of the tokenizer and every analysis branch: damaged copies of the
// fixtures must give a report or a message, never a crash or a read outside the data (the
// sanitizer build runs these too). Seeds and iteration counts are fixed.
#include "EngineTestSupport.h"
#include "Mutation.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using modUtilities::Bytes;
using ediscope::testing::mutate;

// Feeds randomly damaged fixtures to the segment reader, the piece splitter and the whole
// analyzer, and checks rules that must hold whatever the damage was. The tokenizer test compares
// views and positions with the text they came from. The two analysis tests write each damaged copy
// to a file, run it, and sort the result by the returned string: text means that a report was
// finished, an empty string means that a message explains the stop. Minimum counts at the end keep
// a change in the mutations from making these tests pass on one kind of outcome alone.
TEST(TokenizerFuzz, PiecesAlwaysLieInsideTheTextAndFollowTheCountRules) {
    const Bytes seed = ediscope::testing::fixture("835-adjustment-groups-and-reversal.x12");
    // The fixed seed repeats the same damage on every run of one build;
    // std::uniform_int_distribution may map it differently in another standard library.
    std::mt19937 random(20240611);
    std::vector<std::string_view> pieces;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const Bytes bytes = mutate(seed, random);
        const char terminator = "~\n*:"[iteration % 4];
        // Starts run from 0 to 119 and may lie past the end of data that a mutation cut short,
        // which the reader has to accept.
        const std::size_t start = static_cast<std::size_t>(iteration) % 120;
        modUtilities::SegmentReader reader(bytes, start);
        std::size_t segments = 0;
        // An empty view marks the end, so the segments inside the loop have at least one character
        // and front() and back() are valid.
        for (std::string_view segment = reader.Next(terminator); !segment.empty(); segment = reader.Next(terminator)) {
            // Segments cannot outnumber the bytes by more than this, so a reader that stops
            // advancing fails here instead of looping forever.
            ASSERT_LT(++segments, bytes.size() + 2);
            ASSERT_NE(segment.front(), ' ');
            ASSERT_NE(segment.back(), ' ');
            ASSERT_EQ(segment.find_first_of("\r\n"), std::string_view::npos) << "line breaks are never data";
            for (const char separator : {'*', ':', ' '}) {
                const std::size_t count = modUtilities::SplitPieces(segment, separator, pieces);
                // Empty pieces count too: "A*B**" has three separators and so four pieces. The
                // vector then holds five entries, as one empty piece is added at the end.
                ASSERT_EQ(count, 1 + static_cast<std::size_t>(std::count(segment.begin(), segment.end(), separator)));
                ASSERT_EQ(pieces.size(), count + 1);
                ASSERT_TRUE(pieces.back().empty());
                for (const std::string_view piece : pieces) {
                    // An empty piece need not point into the segment, so the pointer checks below
                    // apply to pieces with text.
                    if (piece.empty()) continue;
                    // The pieces are views into the segment and not copies, which makes comparing
                    // the pointers meaningful.
                    ASSERT_GE(piece.data(), segment.data());
                    ASSERT_LE(piece.data() + piece.size(), segment.data() + segment.size());
                    // Splitting at "*" or ":" also drops leading blanks from a piece; trailing
                    // blanks are not checked here.
                    if (separator != ' ') {
                        ASSERT_NE(piece.front(), ' ');
                    }
                }
            }
        }
        // The reader may stop one past the end, having stepped over a terminator that was not
        // there; if it began beyond that, it must not have moved further.
        ASSERT_LE(reader.Position(), std::max(start, bytes.size() + 1));
    }
}

class AnalysisFuzz : public ediscope::testing::EngineTest {};

TEST_F(AnalysisFuzz, DamagedRemittancesGiveAReportOrAMessage) {
    const std::vector<Bytes> seeds = {
        ediscope::testing::fixture("835-claim-with-service-lines.x12"),
        ediscope::testing::fixture("835-adjustment-groups-and-reversal.x12"),
        ediscope::testing::fixture("835-two-interchanges.x12"),
    };
    std::mt19937 random(7);
    int completed = 0;
    int stopped = 0;
    for (int iteration = 0; iteration < 300; ++iteration) {
        // A new recorder per iteration, so that the last message belongs to this run and not to an
        // earlier one.
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        modAnalyze::ProgramOptions().OutputDetailLevel = 1 + iteration % 3;
        const std::string path = folder_.write("fuzz.x12", mutate(seeds[static_cast<std::size_t>(iteration) % seeds.size()], random));
        const std::string result = analyzeAlone(path, "ANSI", "");
        // There are three outcomes. A completed run has a result and a finished report. A run that
        // lost its trailer has a result, a finished report and a note naming the file. A stopped
        // run returns an empty string, and its last message must come from the analyzer's handler.
        if (lastRun_.LastAnalysisCompleted) {
            ++completed;
            ASSERT_FALSE(result.empty());
            ASSERT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("End of Output\r\n"), std::string::npos);
        } else if (!result.empty()) {
            // A mutation that loses an SE or the IEA leaves a file that ends too soon.
            ASSERT_FALSE(shownTexts().empty()) << "iteration " << iteration;
            ASSERT_EQ(shownTexts().back().rfind(path + ":\r\nThis file is cut short: ", 0), 0u) << shownTexts().back();
            ASSERT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("End of Output\r\n"), std::string::npos);
        } else {
            ++stopped;
            ASSERT_EQ(result, "");
            ASSERT_FALSE(shownTexts().empty()) << "iteration " << iteration;
            ASSERT_EQ(shownTexts().back().rfind("modAnalyze: Analyze: ", 0), 0u) << shownTexts().back();
        }
    }
    // Both outcomes occur, so the mutations reach the handlers and still leave readable files.
    EXPECT_GT(completed, 30);
    EXPECT_GT(stopped, 30);
}

// The report-only branches, the 278 and the payer reports: a report or the handler's message.
TEST_F(AnalysisFuzz, DamagedStatusAuthorizationAcknowledgmentAndPayerFilesGiveAReportOrAMessage) {
    using ediscope::testing::fixture;
    std::string rejectReport(4230, ' ');
    rejectReport.replace(0, 120, "SUBMITTER-ID-16C230301101500002303011234ACME-SUBMITTER-0000010000000200000012345670000000020000001000000000");
    // Pairs the format name given to the analyzer with the bytes to damage. The second 277 differs
    // from the first in its GS sender alone. With nine seeds, 450 iterations give each of them 50
    // runs.
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"ANSI", fixture("277-claim-status-two-sets.x12")},
        {"ANSI", ediscope::testing::replaced(fixture("277-claim-status-two-sets.x12"), "GS*HN*CLEARHOUSE",
                                             "GS*HN*617591011C21T")},
        {"ANSI", fixture("278-subscriber-dependent-two-services.x12")},
        {"ANSI", fixture("997-rejected-and-partial.x12")},
        {"ANSI", fixture("824-application-advice.x12")},
        {"ANSI", fixture("864-text-message.x12")},
        {"Availity EBR Raw Data File", fixture("availity-batch-report.txt")},
        {"United HealthCare Medicare Part B and DMEPOS Electronic Claim Reject Report", rejectReport},
        {"FLBCBS", "SYSTEM MESSAGES\r\nLINE TWO\r\n"},
    };
    std::mt19937 random(19);
    int reported = 0;
    int stopped = 0;
    for (int iteration = 0; iteration < 450; ++iteration) {
        messages_ = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages_);
        modAnalyze::ProgramOptions().OutputDetailLevel = 1 + iteration % 3;
        const auto& [format, seed] = seeds[static_cast<std::size_t>(iteration) % seeds.size()];
        const std::string path = folder_.write("fuzz.x12", mutate(seed, random));
        const std::string result = analyzeAlone(path, format, "");
        // Complete and cut-short runs are counted together here, as both return text and must
        // finish their report.
        if (!result.empty()) {
            ++reported;
            ASSERT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("End of Output\r\n"), std::string::npos)
                << "iteration " << iteration;
        } else {
            ++stopped;
            ASSERT_FALSE(shownTexts().empty()) << "iteration " << iteration;
            // A damaged ST01 can make a file an 837, whose rule set does not lie beside the tests.
            const std::string said = shownTexts().back();
            // Two openings are accepted, since a file that has turned into an 837 stops at its
            // missing rule set before the handler has anything to report.
            ASSERT_TRUE(said.rfind("modAnalyze: Analyze: ", 0) == 0 || said.rfind("The specification file '", 0) == 0)
                << said;
        }
    }
    EXPECT_GT(reported, 100);
    EXPECT_GT(stopped, 30);
}

}  // namespace
