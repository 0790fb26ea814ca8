// "Load Template": lists the template files of one kind (".qvn" notes for the notes dialog) in
// the memorized-claims folder, loads the one chosen and deletes files on request.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

class CLoadNoteTemplateDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 159;
    static constexpr int kList = 1010;
    static constexpr int kDelete = 1197;
    static constexpr int kPreview = 1571;
    static constexpr int kPrint = 1573;

    explicit CLoadNoteTemplateDlg(QWidget* parent = nullptr);

    // Read after OK: the chosen template's text (lines end in CR LF), empty when none was chosen
    // or its file could not be opened.
    QString m_strLoadedText;
    // The folder the list shows, with a trailing '/'; set when the dialog opens.
    QString m_strFolder;
    // Set by the caller before the dialog opens.
    QString m_strExtension = QStringLiteral(".qvc");
    QString m_strTemplateName;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnDelete();
    void fillList();

    QListWidget* m_list;
    QPushButton* m_preview;
    QPushButton* m_print;
    bool m_initialised = false;
};

// The folder of the template files, with a trailing '/': the one rule the saving dialogs use too
// (TemplateFolder).
QString NoteTemplateFolder();
