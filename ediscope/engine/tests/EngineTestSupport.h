// Test helpers of the analysis engine: private folders per test, fixture files, a recording
// message service, a clean run state, and reports compared line by line with expected files.
#pragma once

#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modUtilities.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ediscope::testing {

inline std::string readBytes(const std::filesystem::path& path) {
    return qv::test::readFileBytes(path);
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes a zip archive with the members in order.
inline void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members,
                     bool stored = false) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

inline std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(QV_TEST_DATA) / name;
}

inline std::string fixture(const std::string& name) {
    return readBytes(fixturePath(name));
}

// Replaces every occurrence of `from` by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Every test of the engine starts from the options of a fresh process, with its messages
// recorded and no billing database, and leaves none of it behind. Each analysis it makes through
// analyzeAlone or analyzeFileAlone is a run of its own, whose state it reads in lastRun_.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recent-file list and the settings of the run go to a private folder, also when
        // the test program runs outside ctest.
        for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME"}) {
            ::setenv(variable, (settings_.path() / variable).c_str(), 1);
        }
        previousMessages_ = qv::installMessageService(messages_);
        previousStaging_ = ediscope::installRemittanceStaging(nullptr);
        resetProgramOptions();
        modUtilities::SetFileFormatChooser(nullptr);
    }
    void TearDown() override {
        resetProgramOptions();
        modUtilities::SetFileFormatChooser(nullptr);
        ediscope::installRemittanceStaging(previousStaging_);
        qv::installMessageService(previousMessages_);
    }

    // Analyzes the file in a run of its own (modAnalyze::Analyze).
    std::string analyzeAlone(const std::string& path, const std::string& format, const std::string& ruleSetName) {
        lastRun_ = modAnalyze::RunState{};
        return modAnalyze::Analyze(lastRun_, path, format, ruleSetName);
    }
    // The intake of the file the user named (modMain::AnalyzeFile), a run of its own.
    bool analyzeFileAlone(std::string& path, const std::string& ruleSetName, bool quiet) {
        lastRun_ = modAnalyze::RunState{};
        return modMain::AnalyzeFile(lastRun_, path, ruleSetName, quiet);
    }

    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : messages_->shown()) texts.push_back(message.text);
        return texts;
    }

    // Copies a fixture into the test's folder under the same name and returns its path.
    std::string copyFixture(const std::string& name, const std::string& as = {}) {
        return folder_.write(as.empty() ? name : as, fixture(name)).string();
    }

    // The state of the latest run the test made.
    modAnalyze::RunState lastRun_;
    std::shared_ptr<qv::RecordingMessageService> messages_ = std::make_shared<qv::RecordingMessageService>();
    qv::test::TempFolder settings_{"ediscope-settings"};
    qv::test::TempFolder folder_{"ediscope"};

private:
    static void resetProgramOptions() {
        modAnalyze::ProgramOptions() = modAnalyze::Options{};
        modAnalyze::AnalyzedFilePath({});
    }

    std::shared_ptr<qv::MessageService> previousMessages_;
    std::shared_ptr<ediscope::RemittanceStaging> previousStaging_;
};

// The lines of a file written with CR LF; a failure when any line ends otherwise.
inline std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the last line does not end in CR LF: " << bytes.substr(start);
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The expected file's lines (kept with LF in the repository) with "{DIR}" standing for the
// test's folder; "{DATETIME}" matches the US date and time of the analysis.
inline void expectLinesMatch(const std::string& actualBytes, const std::string& expectedName, const std::string& folder) {
    std::vector<std::string> expected;
    std::istringstream in(replaced(fixture(expectedName), "{DIR}", folder));
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    const std::vector<std::string> actual = crlfLines(actualBytes);
    const std::regex dateTime(R"(\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}:\d{2} [AP]M)?)");
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::size_t placeholder = expected[i].find("{DATETIME}");
        if (placeholder != std::string::npos) {
            EXPECT_EQ(actual[i].substr(0, placeholder), expected[i].substr(0, placeholder)) << "line " << i + 1;
            EXPECT_TRUE(std::regex_match(actual[i].substr(std::min(placeholder, actual[i].size())), dateTime))
                << "line " << i + 1 << ": " << actual[i];
            continue;
        }
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1 << " of " << expectedName;
    }
    EXPECT_EQ(actual.size(), expected.size()) << expectedName;
}

// An interchange header for inline test files: "*" elements, ":" components, "~" segments.
inline const std::string kTestIsa =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *230115*1200*^*00501*000000005*0*T*:~";

// The report lines the transaction-set branch wrote: those after "Transaction Set: ", up to the
// trailer (without the trailer's empty line and separator), or to the end of a report that
// stopped early.
inline std::vector<std::string> branchLines(const std::string& reportBytes) {
    std::vector<std::string> body;
    bool inside = false;
    for (const std::string& line : crlfLines(reportBytes)) {
        if (inside && line == "----------------------------------------------------") {
            if (!body.empty()) body.pop_back();
            break;
        }
        if (inside) body.push_back(line);
        if (line.rfind("Transaction Set: ", 0) == 0) inside = true;
    }
    return body;
}

}  // namespace ediscope::testing
