// The unknown-file-type chooser.
#include "ediscope/ui/frmFileFormats.h"

#include "ediscope/ui/WindowSupport.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ediscope::ui::guarded;
using ediscope::ui::twips;

// Asks the user what to do with a file whose type is unknown and hands back the answer as a
// string. The viewer buttons, the analyze button and a double click all end in answer(), which
// stores the string and closes the dialog; Close leaves the string empty. Choose() wraps the whole
// exchange for callers. The strings must agree between the list entries, the comparisons in
// cmdAnalyze_Click() and whoever reads the result.
frmFileFormats::frmFileFormats(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFileFormats");
    setWindowTitle("Unknown File Type");
    resize(twips(8610), twips(4440));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        "The file type could not be determined.  Unless you know what type of file you are trying to analyze, select "
        "View with Notepad to view the file.",
        this);
    label->setObjectName("Label2");
    label->setWordWrap(true);
    layout->addWidget(label);
    lstFileFormats_ = new QListWidget(this);
    lstFileFormats_->setObjectName("lstFileFormats");
    QFont font = lstFileFormats_->font();
    font.setPointSizeF(9.75);
    lstFileFormats_->setFont(font);
    layout->addWidget(lstFileFormats_, 1);
    auto* buttons = new QHBoxLayout;
    // Adds each button to the row as it is made, so the order of the calls is the order on screen.
    // The stretch between them pushes Close and Analyze to the right edge.
    auto button = [this, buttons](const char* name, const char* text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    QPushButton* notepad = button("cmdNotePad", "View with &Notepad");
    QPushButton* wordpad = button("cmdViewWithWordPad", "View with &WordPad");
    buttons->addStretch();
    QPushButton* close = button("cmdClose", "Close");
    cmdAnalyze_ = button("cmdAnalyze", "&Analyze and View");
    layout->addLayout(buttons);

    connect(notepad, &QPushButton::clicked, this,
            [this] { guarded("frmFileFormats: cmdNotePad_Click: ", [this] { answer("Notepad"); }); });
    connect(wordpad, &QPushButton::clicked, this, [this] { answer("WordPad"); });
    connect(close, &QPushButton::clicked, this, [this] { guarded("frmFileFormats: cmdClose_Click: ", [this] { reject(); }); });
    // The button and the double click share one handler; the prefix tells the two apart in what
    // guarded() is given.
    connect(cmdAnalyze_, &QPushButton::clicked, this, [this] { cmdAnalyze_Click("frmFileFormats: cmdAnalyze_Click: "); });
    // Connected before the list is filled, so the handler can run during loading. It uses
    // cmdAnalyze_, which therefore has to exist by now.
    connect(lstFileFormats_, &QListWidget::itemSelectionChanged, this,
            [this] { guarded("frmFileFormats: lstFileFormats_Click: ", [this] { lstFileFormats_Click(); }); });
    connect(lstFileFormats_, &QListWidget::itemDoubleClicked, this,
            [this] { cmdAnalyze_Click("frmFileFormats: lstFileFormats_DblClick: "); });

    guarded("frmFileFormats: Form_Load: ", [this] {
        // The analysis shows the wait cursor while it works; the user chooses with the normal one.
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
        // Starts from an empty answer, which is what Choose() returns if the dialog is closed
        // without a choice.
        m_fileFormat.clear();
        guarded("frmFileFormats: LoadListBox: ", [this] { LoadListBox(); });
    });
}

void frmFileFormats::LoadListBox() {
    lstFileFormats_->addItems({"Availity EBR Raw Data File", "FL BCBS Session Message File", "View with Notepad",
                               "View with WordPad",
                               "United HealthCare Medicare Part B and DMEPOS Electronic Claim Reject Report"});
    lstFileFormats_->setCurrentRow(-1);
}

void frmFileFormats::lstFileFormats_Click() {
    const QListWidgetItem* item = lstFileFormats_->currentItem();
    // Only the Notepad entry shortens the caption to View. No current item, or another entry,
    // brings back the longer one.
    cmdAnalyze_->setText(item != nullptr && item->text() == "View with Notepad" ? "&View" : "&Analyze and View");
}

void frmFileFormats::cmdAnalyze_Click(const char* prefix) {
    guarded(prefix, [this] {
        const QList<QListWidgetItem*> selected = lstFileFormats_->selectedItems();
        // Without a selection the text is empty and falls through to the last branch, so the
        // dialog closes with an empty answer, the same string as after Close. An entry without a
        // short name, such as "Availity EBR Raw Data File", is returned word for word; rewording
        // it in LoadListBox() changes the answer too.
        const std::string text = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
        if (text == "View with Notepad") answer("Notepad");
        else if (text == "View with WordPad") answer("WordPad");
        else if (text == "FL BCBS Session Message File") answer("FLBCBS");
        else answer(text);
    });
}

void frmFileFormats::answer(const std::string& format) {
    // Stored before accept(), which ends the exec() that Choose() is waiting in.
    m_fileFormat = format;
    accept();
}

std::string frmFileFormats::Choose(QWidget* owner) {
    frmFileFormats chooser(owner);
    // The dialog's result code is not used; the string alone tells an answer from a cancel. It is
    // copied into the return value before the local chooser is destroyed.
    chooser.exec();
    return chooser.FileFormat();
}
