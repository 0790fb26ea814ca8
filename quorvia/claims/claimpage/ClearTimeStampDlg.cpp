// The Clear Time Stamp dialog: each button ends it with its own result.
#include "quorvia/claims/claimpage/ClearTimeStampDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/claims/engine/ClaimStamps.h"

#include <QPushButton>
#include <QVBoxLayout>

// Turns a table of id, caption and result into buttons, each closing the dialog through done()
// with its result. The caller reads that number from exec(); Escape or closing the window gives 0,
// so both 0 and 2 mean that nothing was chosen.
CClearTimeStampDlg::CClearTimeStampDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Clear Time Stamp"));
    auto* layout = new QVBoxLayout(this);
    const std::tuple<int, const char*, int> buttons[] = {
        {kResetPrint, "Reset &Print Status", claims::ResetPrint},
        {kResetExport, "Reset &Export Status", claims::ResetExport},
        {kResetSecondaryPrint, "Reset &Secondary Print Status", claims::ResetSecondaryPrint},
        {kResetSecondaryExport, "Reset Se&condary Export Status", claims::ResetSecondaryExport},
        {2, "Cancel", 2},
    };
    for (const auto& [id, text, result] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        qv::ui::setControlId(button, id);
        button->setAutoDefault(false);
        layout->addWidget(button);
        // Copies the number into the lambda, as C++17 does not allow capturing a structured
        // binding directly.
        connect(button, &QPushButton::clicked, this, [this, result = result] { done(result); });
    }
}
