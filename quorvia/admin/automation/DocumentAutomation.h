// The document's automation interface on the session bus, served to one outside document manager,
// and the program's side of the link to that manager: the connection at start-up, showing and
// creating a patient's folder, and following the folder the manager has selected.
// Only the connected manager may call: the unique name the connection reached, or the owner of
// the manager's bus name that calls SetCallback, and only when it runs as this user.
#pragma once

#include "platform/automation/DispatchObject.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CPatientSet;

// The four values of the Confirm Patient Information dialog.
struct PatientConfirmation {
    std::string firstName, lastName, middleInitial, accountNo;
};

// What the automation needs of the program's windows and document.
struct AutomationSide {
    // The main view has begun its first display.
    std::function<bool()> viewStarted;
    // The platform's New command that creates the main view.
    std::function<void()> createView;
    std::function<void()> showMainWindow;     // without activating it
    std::function<void()> hideMainWindow;
    std::function<void()> bringToForeground;
    // Shown normally, brought to the foreground and made the active window.
    std::function<void()> activateMainWindow;
    std::function<void()> setExitCaptionOK;
    std::function<void()> addPatient;                             // the view's New Patient operation
    std::function<bool(const std::string& folderId)> openPatient; // the view shows the folder's patient
    // The dialog filled with the values; false on Cancel.
    std::function<bool(PatientConfirmation& values)> confirmPatient;
    // True when another workstation holds the patient; else this workstation now does
    // (-2 releases all of this workstation's locks).
    std::function<bool(long patientId)> checkAndLockPatient;
};

class CDocumentAutomation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Quorvia.Document")
public:
    // patients: the document's patient recordset, whose current row is the patient on screen.
    CDocumentAutomation(CPatientSet& patients, AutomationSide side, QObject* parent = nullptr);
    ~CDocumentAutomation() override;

    // Start-up: with the option on, reaches the manager when it runs or can be started, and
    // registers this document with it. Without a bus or a manager nothing happens.
    void ConnectToManager(bool optionOn);
    bool IsManagerConnected() const { return !application_.isNull(); }
    bool HasManagerRight(const std::string& right);
    void ShowPatientFolder(const std::string& folderId, bool offerToCreate);
    void CreatePatientFolder(const std::string& first, const std::string& last, const std::string& middle,
                             const std::string& account);
    int SOSyncQuorviaToSO();
    void ShowMainWindow();
    void HideMainWindow();
    void EnsureViewCreated();

    bool IsMainWindowShown() const { return shown_; }
    bool IsBusy() const { return busy_; }
    bool IsManagerActive() const { return managerActive_; }
    bool MayCreateDocuments() const { return mayCreateDocuments_; }
    const std::string& SiteId() const { return siteId_; }

public slots:
    Q_SCRIPTABLE void Quit();
    Q_SCRIPTABLE bool SetCallback(const QDBusObjectPath& client, const QDBusObjectPath& application);
    Q_SCRIPTABLE int DeleteDoc(const QDBusObjectPath& document);
    Q_SCRIPTABLE int HandleEvent(int event, int second);
    Q_SCRIPTABLE int NewDoc(const QString& text, const QDBusObjectPath& folder, const QString& text2);
    Q_SCRIPTABLE int DoAction(const QDBusObjectPath& document, const QString& action, const QString& text);
    Q_SCRIPTABLE int SaveToStream(const QDBusObjectPath& document, const QDBusObjectPath& stream);
    Q_SCRIPTABLE int LoadFromStream(const QDBusObjectPath& document, const QDBusObjectPath& stream);
    Q_SCRIPTABLE int HasStreamData(const QDBusObjectPath& document);

private:
    bool registerOnBus(const QDBusConnection& bus);
    // The caller check of every method; a refused caller gets an access-denied error.
    bool callerAllowed(bool settingCallback = false);
    qv::automation::DispatchObject callerObject(const QDBusObjectPath& path,
                                                const qv::automation::DispatchInterface& interface);
    // An error of a method that catches nothing goes back to the manager as the call's error.
    template <class Work> auto answerErrors(Work work) -> decltype(work());
    // The three boxes of the methods that report their errors; -1.
    template <class Work> int reportErrors(const char* dbPrefix, Work work);
    qv::automation::DispatchObject folderList();
    // A new manager document in the current folder.
    qv::automation::DispatchObject createDocument();
    void releaseManager();
    void disconnect();

    CPatientSet& patients_;
    AutomationSide side_;
    bool registered_ = false;
    QString managerName_;   // the unique name of the connected manager
    qv::automation::DispatchObject application_;
    qv::automation::DispatchObject client_;
    qv::automation::DispatchObject currentFolder_;
    bool shown_ = false;
    bool busy_ = false;
    bool mayCreateDocuments_ = false;
    bool managerActive_ = false;
    bool selfConnected_ = false;
    std::string siteId_;
};
