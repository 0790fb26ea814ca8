// Making the certificate form dialogs by form code.
#include "quorvia/cmn/ui/CmnDialogs.h"

#include <utility>

namespace cmn::ui {

namespace {

// Gives each dialog class a plain function of one signature, so that their addresses fit in one
// constant table.
template <class Dialog>
std::unique_ptr<CCmnFormDlg> make(QWidget* parent) {
    return std::make_unique<Dialog>(parent);
}

using Maker = std::unique_ptr<CCmnFormDlg> (*)(QWidget*);

// A key here only picks the class; the form comes from the code that class's constructor passes
// on, so the two must agree: "0403C" makes COsteogenesisCmnDlg, which itself asks for "0403C".
constexpr std::pair<std::string_view, Maker> Makers[] = {
    {"0102A", &make<CHospitalBedsCmnDlg>},
    {"0102B", &make<CSupportSurfacesCmnDlg>},
    {"0203A", &make<CMotorizedWheelchairsCmnDlg>},
    {"0203B", &make<CManualWheelchairsCmnDlg>},
    {"0302", &make<CCpapCmnDlg>},
    {"0403B", &make<CLymphedemaPumpsCmnDlg>},
    {"0403C", &make<COsteogenesisCmnDlg>},
    {"0404B", &make<CPneumaticCompressionCmnDlg>},
    {"0404C", &make<COsteogenesis2006CmnDlg>},
    {"0602B", &make<CTensCmnDlg>},
    {"0603B", &make<CTens2006CmnDlg>},
    {"0702A", &make<CSeatLiftCmnDlg>},
    {"0702B", &make<CPovCmnDlg>},
    {"0703A", &make<CSeatLift2006CmnDlg>},
    {"0802", &make<CImmunosuppressiveCmnDlg>},
    {"0902", &make<CInfusionPumpCmnDlg>},
    {"0903", &make<CInfusionPump2006CmnDlg>},
    {"1002A", &make<CParenteralCmnDlg>},
    {"1002B", &make<CEnteralCmnDlg>},
    {"1003", &make<CEnteralParenteralCmnDlg>},
    {"4842", &make<COxygenCmnDlg>},
    {"48403", &make<COxygen2006CmnDlg>},
};

}  // namespace

std::unique_ptr<CCmnFormDlg> CreateCmnDialog(std::string_view formCode, QWidget* parent) {
    // Codes match whole and case-sensitively: "0702" finds neither "0702A" nor "0702B" and falls
    // through to nullptr.
    for (const auto& [code, maker] : Makers)
        if (code == formCode) return maker(parent);
    return nullptr;
}

std::optional<std::string> RunCmnDialog(const std::string& formCode, const std::string& text, long claimId) {
    std::unique_ptr<CCmnFormDlg> dialog = CreateCmnDialog(formCode);
    if (!dialog) return std::nullopt;
    dialog->m_strCMNText = text;
    // OnPrint selects the report by this id and quietly does nothing while it is -1.
    dialog->m_lClaimID = claimId;
    // Must follow the text's assignment: it parses m_strCMNText into the controls, which the
    // constructor filled only with a new certificate's answers.
    dialog->OnInitDialog();
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    // OK has rebuilt this text from the controls; Delete also ends as Accepted but has cleared it,
    // so an empty string here differs from nullopt.
    return dialog->m_strCMNText;
}

}  // namespace cmn::ui
