// The 22 certificate form dialogs by their class names, each the form dialog on its own form,
// and the one way the claim page opens the dialog of a certificate text's form.
#pragma once

#include "quorvia/cmn/ui/CmnFormDlg.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CHospitalBedsCmnDlg : public CCmnFormDlg {
public:
    explicit CHospitalBedsCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0102A", parent) {}
};
class CSupportSurfacesCmnDlg : public CCmnFormDlg {
public:
    explicit CSupportSurfacesCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0102B", parent) {}
};
class CMotorizedWheelchairsCmnDlg : public CCmnFormDlg {
public:
    explicit CMotorizedWheelchairsCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0203A", parent) {}
};
class CManualWheelchairsCmnDlg : public CCmnFormDlg {
public:
    explicit CManualWheelchairsCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0203B", parent) {}
};
class CCpapCmnDlg : public CCmnFormDlg {
public:
    explicit CCpapCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0302", parent) {}
};
class CLymphedemaPumpsCmnDlg : public CCmnFormDlg {
public:
    explicit CLymphedemaPumpsCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0403B", parent) {}
};
class COsteogenesisCmnDlg : public CCmnFormDlg {
public:
    explicit COsteogenesisCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0403C", parent) {}
};
class CPneumaticCompressionCmnDlg : public CCmnFormDlg {
public:
    explicit CPneumaticCompressionCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0404B", parent) {}
};
class COsteogenesis2006CmnDlg : public CCmnFormDlg {
public:
    explicit COsteogenesis2006CmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0404C", parent) {}
};
class CTensCmnDlg : public CCmnFormDlg {
public:
    explicit CTensCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0602B", parent) {}
};
class CTens2006CmnDlg : public CCmnFormDlg {
public:
    explicit CTens2006CmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0603B", parent) {}
};
class CSeatLiftCmnDlg : public CCmnFormDlg {
public:
    explicit CSeatLiftCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0702A", parent) {}
};
class CPovCmnDlg : public CCmnFormDlg {
public:
    explicit CPovCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0702B", parent) {}
};
class CSeatLift2006CmnDlg : public CCmnFormDlg {
public:
    explicit CSeatLift2006CmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0703A", parent) {}
};
class CImmunosuppressiveCmnDlg : public CCmnFormDlg {
public:
    explicit CImmunosuppressiveCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0802", parent) {}
};
class CInfusionPumpCmnDlg : public CCmnFormDlg {
public:
    explicit CInfusionPumpCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0902", parent) {}
};
class CInfusionPump2006CmnDlg : public CCmnFormDlg {
public:
    explicit CInfusionPump2006CmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("0903", parent) {}
};
class CParenteralCmnDlg : public CCmnFormDlg {
public:
    explicit CParenteralCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("1002A", parent) {}
};
class CEnteralCmnDlg : public CCmnFormDlg {
public:
    explicit CEnteralCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("1002B", parent) {}
};
class CEnteralParenteralCmnDlg : public CCmnFormDlg {
public:
    explicit CEnteralParenteralCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("1003", parent) {}
};
class COxygenCmnDlg : public CCmnFormDlg {
public:
    explicit COxygenCmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("4842", parent) {}
};
class COxygen2006CmnDlg : public CCmnFormDlg {
public:
    explicit COxygen2006CmnDlg(QWidget* parent = nullptr) : CCmnFormDlg("48403", parent) {}
};

namespace cmn::ui {

// The dialog of the form with the code; nullptr for a code no form has.
std::unique_ptr<CCmnFormDlg> CreateCmnDialog(std::string_view formCode, QWidget* parent = nullptr);

// Opens the form's dialog on the text for the claim: the text after OK (empty after Delete),
// nothing after Cancel or for a code no form has.
std::optional<std::string> RunCmnDialog(const std::string& formCode, const std::string& text, long claimId);

}  // namespace cmn::ui
