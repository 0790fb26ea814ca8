// The shared folder picker, driven as a user would: pick a folder, or cancel.
#include "shared/ui/BrowseForFolder.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Drives a real QFileDialog by queuing a zero-delay timer before the picker is called: the call
// blocks in the dialog's modal loop, and the timer fires inside that loop to find the dialog and
// act on it. One run accepts a subfolder, the other rejects and must give an empty string, and the
// recording message service proves that neither showed a message.
TEST(BrowseForFolder, GivesThePickedFolderOrNothingOnCancel) {
    auto messages = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(messages);
    qv::test::TempFolder folder("qv-browse");
    std::filesystem::create_directory(folder / "Restore");
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->selectFile(QString::fromStdString((folder / "Restore").string()));
            // QFileDialog makes accept() protected while QDialog has it public; being virtual, it
            // still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    EXPECT_EQ(BrowseForFolder(nullptr, "Select Restore Directory", folder.path().string()), (folder / "Restore").string());
    EXPECT_EQ(title, QStringLiteral("Select Restore Directory"));

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_EQ(BrowseForFolder(nullptr, "Select Restore Directory", folder.path().string()), "");
    EXPECT_TRUE(messages->shown().empty());
    qv::installMessageService(previous);
}

}  // namespace
