// The "Misc Patient Data" sub-page of the payer page (dialog 221): patient fields electronic
// billing does not use, among them the procedure code library charge entry offers.
#pragma once

#include "quorvia/mainview/PatientTab.h"

class QComboBox;

class COtherMisc : public CPatientTab {
    Q_OBJECT
public:
    static constexpr int IDD = 221;
    static constexpr int IDC_LIBRARY_NAME = 1509;

    explicit COtherMisc(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;
    // The library names of the current group (or of all groups when codes are shared); the text
    // shown before stays chosen when it is still listed.
    void LoadLibraryNames();

private:
    QComboBox* library_ = nullptr;
};
