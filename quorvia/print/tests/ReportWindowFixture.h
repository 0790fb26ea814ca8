// What the report window tests share: a recorded user, security off, and a PDF read back as text.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/print/ReportPreviewDlg.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

class ReportWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous = qv::installMessageService(user);
        security = UserSecurity();
        UserSecurity().bSecurityEnabled = false;
    }
    void TearDown() override {
        UserSecurity() = security;
        qv::installMessageService(previous);
        SharedDatabase().close();
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : user->shown()) texts.push_back(message.text);
        return texts;
    }
    // A copy of an installed billing database in the test's folder, opened as the shared one.
    void openInstalledDatabase() {
        qv::test::copyInstalledDatabase(folder / "QvData.mdb");
        SharedDatabase().open(folder / "QvData.mdb");
    }
    // The report exported to PDF and read back with its layout; empty when the export failed.
    QString pdfText(CReportPreviewDlg& dialog) {
        const QString pdf = QString::fromStdString((folder / "report.pdf").string());
        if (!dialog.ExportTo(pdf)) return {};
        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    qv::test::TempFolder folder{"qv-print"};
    std::shared_ptr<qv::RecordingMessageService> user = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
    CUserSecurity security;
};
