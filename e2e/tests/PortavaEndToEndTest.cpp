// Portava as the user meets it after an export: its own process, in a private home folder,
// started with the switch the main program passes, finding the claim file where the export
// put it, and running a stand-in for the clearinghouse's transfer tool. The stand-in "server"
// is a folder; a download brings a zip of reports that Portava unpacks.
#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/types/DateValue.h"
#include "platform/zip/Zip.h"
#include "e2e/tests/PrivateHomeTest.h"
#include "e2e/tests/ScopedVariable.h"
#include "portava/core/ProgramOptions.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "shared/PortavaFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Waits, within a bound no loaded machine reaches, for the condition; true once it holds.
class PortavaAfterExport : public PrivateHomeTest {
protected:
    PortavaAfterExport() : PrivateHomeTest("qv-e2e-portava") {}

    void SetUp() override {
        fs::create_directories(server());
        fs::create_directories(folder_ / "tmp");
        // The stand-in tool: records its arguments, then acts as a server would.
        const std::string s = server().string();
        tool_ = folder_ / "bin" / "java";
        fs::create_directories(tool_.parent_path());
        std::ofstream(tool_) << "#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << s << "/calls.txt'\n"
                                "echo -- >> '" << s << "/calls.txt'\n"
                                "printf '%s\\n' \"${QUORVIA_DBPASSWORD-(none)}\" >> '" << s << "/passwords.txt'\n"
                                "case \"$3/$7\" in\n"
                                "sendfiles/claims) cp \"$8\"*.txt '" << s << "/' && rm \"$8\"*.txt && echo 'Command Succeeded' ;;\n"
                                "retrievefiles/reports) cp '" << s << "/reports.zip' \"$8\" && echo 'Command Succeeded' ;;\n"
                                "retrievefiles/era) echo 'No Files Available for Download' ;;\n"
                                "esac\n"
                                "touch '" << s << "/finished-'\"$3-$7\"\n";
        fs::permissions(tool_, fs::perms::owner_all);
    }
    void TearDown() override {
        if (portava_.valid() && portava_.isRunning()) {
            ::kill(portava_.pid(), SIGTERM);
            portava_.waitForExit(std::chrono::seconds(30));
        }
    }

    fs::path server() const { return folder_ / "server"; }

    // The user's own settings of Portava, as the options dialog stores them.
    void setUp(const std::string& password) {
        CProgramOptions options;
        ASSERT_TRUE(options.UserID("ann \"o'neil\""));
        ASSERT_TRUE(options.Password(password));
        ASSERT_TRUE(options.SFTServer("sft.example.net:1023"));
        ASSERT_TRUE(options.JavaExecutable(tool_.string()));
    }
    // Portava started as the export's hand-off starts it.
    void start(const std::string& argument) {
        qv::StartResult started = qv::startProcess({fs::path(QV_PORTAVA_PROGRAM).string(), argument});
        ASSERT_TRUE(started.started()) << started.reason;
        portava_ = std::move(started.process);
    }
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> runs(1);
        for (const std::string& line : lines(server() / "calls.txt")) {
            if (line == "--") runs.emplace_back();
            else runs.back().push_back(line);
        }
        runs.pop_back();
        return runs;
    }

    ScopedVariable tmp_{"TMPDIR", (folder_ / "tmp").string()};
    fs::path tool_;
    qv::ChildProcess portava_;
};

TEST_F(PortavaAfterExport, UploadsTheExportedClaimFileThroughTheTransferTool) {
    setUp("s3cret \"&%");
    // Where and under which name the export writes a Portava batch.
    const fs::path claimFile = NextPortavaName(PortavaLastFile("Portava 837"), qv::DateValue::today());
    ASSERT_EQ(claimFile.parent_path(), home() / ".local/share/Portava/claims");
    fs::create_directories(claimFile.parent_path());
    std::ofstream(claimFile, std::ios::binary) << "ISA*00*~\fISA*00*~";

    {
        // The main program hands the database password on for the analyzer; the clearinghouse's
        // tool must not inherit it.
        ScopedVariable handedOver("QUORVIA_DBPASSWORD", std::string("Secret 1"));
        start("/UploadClaims");
    }
    ASSERT_TRUE(eventually([&] { return fs::exists(server() / "finished-sendfiles-claims"); }, std::chrono::seconds(60)))
        << qv::test::readFileBytes(server() / "calls.txt");
    EXPECT_EQ(lines(server() / "passwords.txt"), (std::vector<std::string>{"(none)", "(none)"}));
    EXPECT_FALSE(fs::exists(claimFile));
    EXPECT_EQ(qv::test::readFileBytes(server() / claimFile.filename()), "ISA*00*~\fISA*00*~");
    const auto runs = calls();
    EXPECT_EQ(runs[0], std::vector<std::string>{"-version"});
    const std::vector<std::string> upload = {"-jar",        (fs::path(QV_PORTAVA_PROGRAM).parent_path() / "filetransfer.jar").string(),
                                             "sendfiles",   "sft.example.net:1023",
                                             "ann \"o'neil\"", "s3cret \"&%",
                                             "claims",      claimFile.parent_path().string() + "/",
                                             "*.txt",       "true"};
    EXPECT_EQ(runs[1], upload);
    EXPECT_EQ(runs.size(), 2u);   // one command at the first activation
    // The password is kept only enciphered in the user's settings file.
    const fs::path settings = home() / ".config/orvel-suite/registry.ini";
    ASSERT_TRUE(fs::exists(settings));
    EXPECT_EQ(qv::test::readFileBytes(settings).find("s3cret"), std::string::npos);
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PortavaAfterExport, DownloadUnpacksTheReportsZipIntoTheReportsFolder) {
    setUp("pw");
    {
        const fs::path source = folder_.write("source.ARA", "ISA*00*~");
        qv::zip::Writer writer;
        ASSERT_TRUE(writer.create(server() / "reports.zip").ok());
        ASSERT_TRUE(writer.addFile(source, "remit 0314.ARA").ok());
        ASSERT_TRUE(writer.close().ok());
    }
    start("/DownloadReports");
    const fs::path reports = home() / ".local/share/Portava/reports";
    ASSERT_TRUE(eventually([&] { return fs::exists(reports / "remit 0314.ARA") && !fs::exists(reports / "reports.zip"); },
                           std::chrono::seconds(60)))
        << qv::test::readFileBytes(server() / "calls.txt");
    EXPECT_EQ(qv::test::readFileBytes(reports / "remit 0314.ARA"), "ISA*00*~");
    EXPECT_TRUE(fs::is_directory(reports / "archive"));
    ASSERT_TRUE(eventually([&] { return fs::exists(server() / "finished-retrievefiles-era"); }, std::chrono::seconds(60)));
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[1][6], "reports");
    EXPECT_EQ(calls()[2][6], "era");
}

}  // namespace
