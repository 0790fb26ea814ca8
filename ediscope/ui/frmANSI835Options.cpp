// The remittance import options window.
#include "ediscope/ui/frmANSI835Options.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/ui/WindowSupport.h"
#include "shared/ProgramSettings.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/WrappedText.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using ediscope::ui::guarded;

namespace {

// The text made here is what loadBox reads back when the window next opens, so it has to stay
// within the "0", "1" and "2" that loadBox takes.
std::string stateText(const QCheckBox* box) {
    return ediscope::ui::storedCheckState(box->checkState());
}

}  // namespace

// Builds the widgets, connects the buttons and only then runs Form_Load, which writes into the
// boxes and the text field and so needs them all to exist.
frmANSI835Options::frmANSI835Options(QWidget* parent) : QDialog(parent) {
    setObjectName("frmANSI835Options");
    setWindowTitle("ANSI 835 Import Options");
    // No close box: Esc (Cancel) and Enter (Save and Close) are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Apply the following types of adjustments:", this);
    frame->setObjectName("Frame1");
    auto* inFrame = new QVBoxLayout(frame);
    // Each box goes to the end of the frame's layout, so the order of the calls below is the order
    // on screen. The frame is the parent and deletes the boxes.
    auto box = [frame, inFrame](const char* name, const char* text) {
        auto* made = new QCheckBox(text, frame);
        made->setObjectName(name);
        inFrame->addWidget(made);
        return made;
    };
    chkContractualObligations_ = box("chkContractualObligations", "&Contractual Obligations");
    chkCorrectionAndReversals_ = box("chkCorrectionAndReversals", "Co&rrection And Reversals");
    // The clerk cannot change this box, yet it takes part in loading and saving like the others:
    // it shows the stored state, and saving writes that state back.
    chkCorrectionAndReversals_->setEnabled(false);
    chkOtherAdjustments_ = box("chkOtherAdjustments", "&Other Adjustments");
    chkPayerInitiatedReductions_ = box("chkPayerInitiatedReductions", "&Payer Initiated Reductions");
    chkPatientResponsibility_ = box("chkPatientResponsibility", "Pa&tient Responsibility");
    auto* label = new QLabel(
        "Optional: Only apply the following reason codes to the contract adjustment. Catagorize all other reason codes "
        "(sent as Contractual Obligations) as Payer Initiated Reductions. Separate each reason code with a comma.",
        frame);
    label->setObjectName("lbl");
    label->setWordWrap(true);
    inFrame->addWidget(label);
    txtCOReasonCodes_ = new QLineEdit(frame);
    txtCOReasonCodes_->setObjectName("txtCOReasonCodes");
    inFrame->addWidget(txtCOReasonCodes_);
    layout->addWidget(frame);
    chkAssignRef2_ = new QCheckBox("Ask to a&ssign a value to Payment Reference 2.  ", this);
    chkAssignRef2_->setObjectName("chkAssignRef2");
    layout->addWidget(chkAssignRef2_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    // Inside a dialog a focused auto-default button takes over Enter. With that turned off here,
    // Enter still reaches "Save and Close" while Cancel has the focus.
    cancel->setAutoDefault(false);
    auto* save = new QPushButton("Save and Close", this);
    save->setObjectName("cmdSaveAndClose");
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    qv::ui::keepWrappedTextsWhole(this);

    // QDialog's Esc calls reject(), as Cancel does.
    connect(cancel, &QPushButton::clicked, this, [this] { guarded("frmANSI835Options: cmdCancel_Click: ", [this] { reject(); }); });
    connect(save, &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Options: cmdSaveAndClose_Click: ", [this] { cmdSaveAndClose_Click(); }); });
    guarded("frmANSI835Options: Form_Load: ", [this] { Form_Load(); });
}

// The default must itself be "0", "1" or "2": it is not checked, and its first character sets the
// box when the stored text is unusable. A stored "5" with default "1" gives a checked box and a
// message.
void frmANSI835Options::loadBox(QCheckBox* box, const char* valueName, const char* defaultValue) {
    const std::string stored = ediscope::ui::programSettings().ReadEntry(valueName, defaultValue);
    // The match is exact, so an empty text, "01" or "true" also falls back to the default.
    const std::string text = stored == "0" || stored == "1" || stored == "2" ? stored : defaultValue;
    // Only a stored "2" lets the box take the partial state; otherwise clicks switch between on
    // and off.
    box->setTristate(text == "2");
    box->setCheckState(ediscope::ui::checkStateFromStored(text[0]));
    // The two differ only when the default stepped in. The store is left as it is; the entry
    // changes only when the clerk saves.
    if (text != stored) {
        qv::Message message;
        message.text = "frmANSI835Options: Form_Load: The stored value \"" + stored + "\" of " + valueName +
                       " is not one the box takes; the box shows its default.";
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
    }
}

// The value names must match those in cmdSaveAndClose_Click, or a saved choice would not come
// back. The last argument applies where nothing is stored yet.
void frmANSI835Options::Form_Load() {
    loadBox(chkContractualObligations_, "ANSI835Import_CO", "1");
    loadBox(chkCorrectionAndReversals_, "ANSI835Import_CR", "0");
    loadBox(chkOtherAdjustments_, "ANSI835Import_OA", "1");
    loadBox(chkPayerInitiatedReductions_, "ANSI835Import_PI", "0");
    loadBox(chkPatientResponsibility_, "ANSI835Import_PR", "1");
    txtCOReasonCodes_->setText(qv::ui::q(ediscope::ui::programSettings().ReadEntry("ANSI835Import_CO_ReasonCodes", "")));
    loadBox(chkAssignRef2_, "ANSI835Import_AskForRef2", "0");
}

// Writes every entry, changed or not, so a default shown in place of an unusable value replaces
// that value in the store.
void frmANSI835Options::cmdSaveAndClose_Click() {
    CProgramSettings& store = ediscope::ui::programSettings();
    store.WriteEntry("ANSI835Import_CO", stateText(chkContractualObligations_));
    store.WriteEntry("ANSI835Import_CR", stateText(chkCorrectionAndReversals_));
    store.WriteEntry("ANSI835Import_OA", stateText(chkOtherAdjustments_));
    store.WriteEntry("ANSI835Import_PI", stateText(chkPayerInitiatedReductions_));
    store.WriteEntry("ANSI835Import_PR", stateText(chkPatientResponsibility_));
    // Stored just as typed: "45, 97" keeps its comma and blank, so code reading the entry has to
    // split and trim it.
    store.WriteEntry("ANSI835Import_CO_ReasonCodes", txtCOReasonCodes_->text().toStdString());
    store.WriteEntry("ANSI835Import_AskForRef2", stateText(chkAssignRef2_));
    // Comes last so that an exception from a write leaves the window open with the clerk's choices
    // still in it.
    accept();
}
