// The check-box rows of the two data-entry pages, each naming its profile value and data-entry member.
#include "quorvia/admin/OptionRows.h"

#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"

#include <QBoxLayout>
#include <QCheckBox>

namespace {

// One function serves reading and writing because the reversal undoes itself: an inverted row
// stored as 0 shows 1, and that 1 is written back as 0. Rows that are not inverted pass any number
// through unchanged.
int shown(const OptionRow& row, int stored) {
    if (!row.inverted) return stored;
    return stored == 0 ? 1 : 0;
}

}  // namespace

std::vector<int> ReadOptionRows(std::span<const OptionRow> rows) {
    std::vector<int> values;
    values.reserve(rows.size());
    for (const OptionRow& row : rows) values.push_back(shown(row, GetProfileInt("Defaults", row.key, row.defaultValue)));
    return values;
}

// Values are matched to rows by position, so `values` needs an entry for each row, in the order
// ReadOptionRows returned them.
void WriteOptionRows(std::span<const OptionRow> rows, const std::vector<int>& values) {
    for (std::size_t i = 0; i < rows.size(); ++i) WriteProfileInt("Defaults", rows[i].key, shown(rows[i], values[i]));
}

void CopyOptionRows(std::span<const OptionRow> rows, const std::vector<int>& values, DataEntryOptionValues& holder) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The holder receives the value as the box shows it, already reversed for an inverted row,
        // not as the profile stores it.
        if (rows[i].global) holder.*rows[i].global = values[i] != 0;
    }
}

std::size_t OptionIndex(std::span<const OptionRow> rows, int control) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].control == control) return i;
    }
    return rows.size();
}

// The box's checked state is left to the caller; the page, as parent, owns the box.
QCheckBox* AddOptionBox(QWidget* page, QBoxLayout* layout, const OptionRow& row) {
    auto* box = new QCheckBox(QString::fromUtf8(row.text), page);
    qv::ui::setControlId(box, row.control);
    layout->addWidget(box);
    return box;
}
