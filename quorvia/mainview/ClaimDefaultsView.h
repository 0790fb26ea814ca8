// What the main view asks of the patient's claim defaults page under its physician tab. The page
// itself belongs to the claim folder, which installs it (CMainView::InstallPhysicianPage).
#pragma once

#include <QWidget>

class CClaimDefaultsView : public QWidget {
public:
    using QWidget::QWidget;

    // Fields from the patient row (false) or into it (true); false when a value was refused.
    virtual bool UpdateData(bool save) = 0;
    virtual void LoadProviderCombos() = 0;
    virtual void RefreshProviderCombos() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetDefaultFormats() = 0;
    virtual void OnCodeLookup() = 0;
    virtual void SaveLibEntries() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
};
