// The chooser for a file that is no X12 file: a format the analyzer knows, or a viewer.
#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmFileFormats : public QDialog {
    Q_OBJECT
public:
    explicit frmFileFormats(QWidget* parent = nullptr);

    // The answer: a format name, "Notepad", "WordPad", or empty when closed without one.
    const std::string& FileFormat() const { return m_fileFormat; }
    void FileFormat(std::string value) { m_fileFormat = std::move(value); }

    // Shows the chooser modally and gives its answer.
    static std::string Choose(QWidget* owner);

private:
    void LoadListBox();
    void lstFileFormats_Click();
    void cmdAnalyze_Click(const char* prefix);
    void answer(const std::string& format);

    std::string m_fileFormat;
    QListWidget* lstFileFormats_ = nullptr;
    QPushButton* cmdAnalyze_ = nullptr;
};
