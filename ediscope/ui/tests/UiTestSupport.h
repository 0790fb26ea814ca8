// Test helpers of the analyzer's windows: the engine's clean run state and recorded messages,
// a recording report runner, a billing database to stage in, and a way to act on the next
// modal dialog once it shows.
#pragma once

#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/engine/tests/EngineTestSupport.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ediscope::testing {

// Records the reports that would be printed or shown: those its check lets out.
class RecordingRunner : public ediscope::ReportRunner {
public:
    void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                     const std::string& criteriaText, const std::string& formulaName, const std::string& formulaValue,
                     const ediscope::ReportDataCheck& beforeOutput) override {
        if (beforeOutput && !beforeOutput()) return;
        calls.push_back({reportFile, selectionFormula, toPrinter ? "printer" : "preview", criteriaText, formulaName,
                         formulaValue});
    }
    void CloseReport() override { ++closes; }
    std::vector<std::vector<std::string>> calls;
    int closes = 0;
};

// Runs the action on the next modal dialog once it is shown, then closes the dialog.
inline void onNextModal(std::function<void(QDialog*)> action, int triesLeft = 200) {
    QTimer::singleShot(5, [action = std::move(action), triesLeft]() mutable {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            action(dialog);
            dialog->done(QDialog::Rejected + 100);
        } else if (triesLeft > 0) {
            onNextModal(std::move(action), triesLeft - 1);
        }
    });
}

class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        previousRunner_ = ediscope::InstallReportRunner(runner_);
    }
    void TearDown() override {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        ediscope::InstallReportRunner(previousRunner_);
        EngineTest::TearDown();
    }

    // An installed billing database, connected, with its staging tables emptied.
    void prepareDatabase() {
        const std::filesystem::path path = folder_ / "QvData.db";
        qv::test::copyInstalledDatabase(path);
        modOptions::ProgramSettings()->WriteEntry("Database", path.string());
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        ASSERT_TRUE(modWriteToDB::ConnectToTables());
    }
    qv::Database& db() { return *modWriteToDB::gDBConnection(); }
    std::string scalar(const std::string& sql) {
        qv::Statement query = db().prepare("SELECT CAST((" + sql + ") AS TEXT)");
        query.step();
        return query.getText(0);
    }

    std::shared_ptr<RecordingRunner> runner_ = std::make_shared<RecordingRunner>();

private:
    std::shared_ptr<ediscope::ReportRunner> previousRunner_;
};

}  // namespace ediscope::testing
