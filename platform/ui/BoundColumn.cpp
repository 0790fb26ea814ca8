// Fields carry the table and column they are stored in as a property of their own.
#include "platform/ui/BoundColumn.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace qv::ui {

namespace {
constexpr const char* kBoundColumnProperty = "qvBoundColumn";
}

void setBoundColumn(QWidget* field, std::string_view table, std::string_view column) {
    field->setProperty(kBoundColumnProperty, QStringList{QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size())),
                                              QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size()))});
}

std::optional<BoundColumn> boundColumn(const QWidget* field) {
    const QStringList names = field->property(kBoundColumnProperty).toStringList();
    if (names.size() != 2) return std::nullopt;
    return BoundColumn{names[0].toStdString(), names[1].toStdString()};
}

}  // namespace qv::ui
