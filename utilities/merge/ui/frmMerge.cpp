// The window of Fennick and Brenlow: duplicates checked above, the entry replacing them below.
#include "utilities/merge/ui/frmMerge.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "shared/ui/RecordSetToListView.h"
#include "utilities/merge/core/MergeDatabase.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sizes are kept as the programs gave them, in twips (15 to a pixel at 96 dots per inch).
int px(int twips) { return twips / 15; }

// An ampersand in the text marks the shortcut letter. On a label it has an effect only once the
// constructor gives the label a buddy.
QLabel* boldLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The number of widths decides the number of columns. They are converted from twips: 2880 becomes
// 192 pixels and 1440 becomes 96.
QTreeWidget* makeList(QWidget* parent, const char* name, const std::vector<int>& columnTwips) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(static_cast<int>(columnTwips.size()));
    list->setHeaderLabels(QStringList(static_cast<int>(columnTwips.size()), QString()));
    for (std::size_t i = 0; i < columnTwips.size(); ++i) list->setColumnWidth(static_cast<int>(i), px(columnTwips[i]));
    return list;
}

// Returns null when nothing is selected, so callers have to test the result or pass it to tagOf,
// which accepts null.
QTreeWidgetItem* selectedItem(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void selectAndShow(QTreeWidget* list, QTreeWidgetItem* item) {
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

// The first item (in the list's order) whose text begins with text.
QTreeWidgetItem* firstBeginningWith(QTreeWidget* list, const QString& text) {
    // The comparison is case-sensitive. An empty text would match the very first item, which is
    // why LoadLists checks for one before calling.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0).startsWith(text)) return list->topLevelItem(i);
    }
    return nullptr;
}

// The tag is the key of the entry's database record, kept as text. 0 means no key: it results from
// a null item and from a tag that is no number.
std::int64_t tagOf(const QTreeWidgetItem* item) {
    return item == nullptr ? 0 : item->data(0, kListTagRole).toString().toLongLong();
}

}  // namespace

MergeWindowSetup FennickWindow() {
    return {&merge::PayerMerge(), "Fennick", "Payer Library Clean Up Utility", "7.0.1", {1440, 2880, 1440, 1440}, false};
}

MergeWindowSetup BrenlowWindow() {
    return {&merge::PhysicianMerge(), "Brenlow", "Physician/Facility Library Clean Up Utility", "1.0.7",
            {1440, 2880, 1440, 1440, 1440}, true};
}

// The database must already be open, because the constructor fills the lists. The body reads
// setup_ throughout, since the parameter has been moved from.
frmMerge::frmMerge(MergeWindowSetup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("frmMain"));
    resize(px(8985), px(7650));
    // The database's path comes once it is open.
    lblDatabaseFile_ = new QLabel(this);
    lblDatabaseFile_->setObjectName(QStringLiteral("lblDatabaseFile"));
    QLabel* upperCaption = boldLabel(this, "Label1", "&Check mark the duplicate entries...");
    listView1_ = makeList(this, "ListView1", setup_.columnTwips);
    QLabel* lowerCaption = boldLabel(this, "Label2", "...and &replace with this one.");
    listView2_ = makeList(this, "ListView2", setup_.columnTwips);
    // The buddies make the captions' shortcuts work: Alt+C moves the focus to the upper list and
    // Alt+R to the lower one.
    upperCaption->setBuddy(listView1_);
    lowerCaption->setBuddy(listView2_);
    chkDelete_ = new QCheckBox(QStringLiteral("&Delete Entry after replacement"), this);
    chkDelete_->setObjectName(QStringLiteral("chkDelete"));
    chkDelete_->setChecked(true);
    auto* combine = new QPushButton(QStringLiteral("&Find and Replace"), this);
    combine->setObjectName(QStringLiteral("cmdCombine"));
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDatabaseFile_);
    layout->addWidget(upperCaption);
    // Both lists get the same stretch factor, so they share the spare height equally while the
    // other rows keep theirs.
    layout->addWidget(listView1_, 1);
    layout->addWidget(lowerCaption);
    layout->addWidget(listView2_, 1);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(chkDelete_);
    commands->addWidget(combine);
    commands->addWidget(close);
    layout->addLayout(commands);
    connect(combine, &QPushButton::clicked, this, &frmMerge::cmdCombine_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(listView1_, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    connect(listView1_->header(), &QHeaderView::sectionClicked, this, [this](int column) { enh1_.HandleColumnClick(column); });
    connect(listView2_->header(), &QHeaderView::sectionClicked, this, [this](int column) { enh2_.HandleColumnClick(column); });

    // Load.
    enh1_.ListView(listView1_);
    enh1_.GridLines(true);
    enh2_.ListView(listView2_);
    enh2_.FullRowSelect(true);
    enh2_.GridLines(true);
    setWindowTitle(QString::fromStdString(setup_.designCaption + " " + setup_.version));
    LoadLists();
    enh1_.AutoSizeColumns();
    enh2_.AutoSizeColumns();
    // Fennick keeps the caption set above, "Payer Library Clean Up Utility 7.0.1", while Brenlow
    // ends with "Brenlow - Version 1.0.7".
    if (setup_.titleCaption) setWindowTitle(QString::fromStdString(setup_.title + " - Version " + setup_.version));
}

void frmMerge::SetDatabaseFile(const std::string& path) {
    lblDatabaseFile_->setText(QString::fromStdString("Database File: " + path));
}

void frmMerge::LoadLists() {
    // Text and key are copied out now because clear() below deletes the items, after which upper
    // would point to freed memory.
    const QTreeWidgetItem* upper = selectedItem(listView1_);
    const QString upperText = upper == nullptr ? QString() : upper->text(0);
    const std::int64_t lowerKey = tagOf(selectedItem(listView2_));

    RecordRows rows;
    // All rows are read before either list is cleared, so a failing query leaves the old contents
    // on screen. Both lists are then filled from the same read.
    try {
        qv::Statement query = merge::OpenListQuery(merge::gDatabase(), *setup_.kind);
        rows = ReadRecordRows(query);
    } catch (const qv::DbError& error) {
        qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description(), "LoadLists",
                              qv::MessageIcon::None);
        return;
    }
    for (QTreeWidget* list : {listView1_, listView2_}) {
        list->clear();
        RecordSetToListView(rows, list, setup_.kind->keyColumn, setup_.kind->keyColumn);
    }
    // Needed on each load, since clear() removed the earlier items along with their check marks.
    enh1_.CheckBoxStyle(true);

    // The upper selection is found again by text, so if its entry was merged away, another with
    // the same name can take its place. The lower one is found by key and stays on exactly the
    // same entry, or is left unselected if that entry is gone.
    if (!upperText.isEmpty()) {
        if (QTreeWidgetItem* item = firstBeginningWith(listView1_, upperText)) selectAndShow(listView1_, item);
    }
    if (lowerKey != 0) {
        for (int i = 0; i < listView2_->topLevelItemCount(); ++i) {
            if (tagOf(listView2_->topLevelItem(i)) == lowerKey) {
                selectAndShow(listView2_, listView2_->topLevelItem(i));
                break;
            }
        }
    }
}

// Proposes a replacement by selecting the first lower entry whose text begins with the clicked
// one's. That may be the clicked entry itself, which cmdCombine_Click passes over; without a match
// the lower selection stays as it is.
void frmMerge::ListView1_Click() {
    const QTreeWidgetItem* upper = selectedItem(listView1_);
    if (upper == nullptr) return;
    if (QTreeWidgetItem* match = firstBeginningWith(listView2_, upper->text(0))) selectAndShow(listView2_, match);
}

// Merges the checked entries one at a time, each after its own question. The count can be taken
// once because the loop removes no items: the lists are reloaded after the last entry. An early
// return leaves the remaining entries checked.
void frmMerge::cmdCombine_Click() {
    const int count = listView1_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = listView1_->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        const QTreeWidgetItem* destination = selectedItem(listView2_);
        // Merging into nothing would re-point every reference at no entry at all.
        if (destination == nullptr) {
            qv::messages().inform("Select the entry in the lower list that is to replace the checked ones.",
                                  setup_.title, qv::MessageIcon::None);
            return;
        }
        const std::int64_t source = tagOf(item);
        const std::int64_t target = tagOf(destination);
        // An entry checked above and also selected below has the same key on both sides. It raises
        // no question and no merge and just loses its check mark.
        if (source != target) {
            const qv::MessageAnswer answer = qv::messages().show(
                {"Are you sure you want to replace '" + item->text(0).toStdString() + "' with '" +
                     destination->text(0).toStdString() + "'?",
                 "Confirm", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, 1});
            // No and Cancel act alike: both end the whole run, not just this entry.
            if (answer != qv::MessageAnswer::Yes) return;
            try {
                merge::MergeEntry(merge::gDatabase(), *setup_.kind, source, target, chkDelete_->isChecked());
            } catch (const qv::DbError& error) {
                // Nothing of this entry was changed; the entries merged before it stay merged.
                qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description() +
                                          "\n\n'" + item->text(0).toStdString() + "' was not replaced.",
                                      "Find and Replace", qv::MessageIcon::None);
                return;
            }
        }
        // Reached after a successful merge or a skipped entry, so a check mark that remains
        // belongs to an entry not yet dealt with.
        item->setCheckState(0, Qt::Unchecked);
    }
    LoadLists();
}

// Closing the database here ends the exclusive hold as soon as the window closes. The helpers are
// detached from the lists while those still exist.
void frmMerge::closeEvent(QCloseEvent* event) {
    merge::CloseDB();
    enh1_.ListView(nullptr);
    enh2_.ListView(nullptr);
    QWidget::closeEvent(event);
}
