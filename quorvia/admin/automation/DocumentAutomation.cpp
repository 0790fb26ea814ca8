// The document's automation interface on the session bus for one outside document manager, and the link to
// it.
#include "quorvia/admin/automation/DocumentAutomation.h"

#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "quorvia/admin/automation/ManagerMembers.h"
#include "quorvia/admin/exchange/PatientStream.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/WorkstationSessions.h"
#include "platform/ui/QtText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

using qv::ui::q;

namespace {

using qv::automation::AutomationError;
using qv::automation::DispatchObject;

std::string hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

void box(const std::string& text, const std::string& caption) {
    qv::messages().show({text, caption, qv::MessageButtons::Ok, qv::MessageIcon::None});
}

void showAutomationError(const AutomationError& error) {
    if (error.kind() == AutomationError::Kind::Platform) {
        box("COleException. SCODE: " + hex8(error.scode()) + ".", "COleException");
    } else {
        box("COleDispatchException. SCODE: " + hex8(error.code()) + ", Description: \"" + error.description() + "\".",
            "COleDispatchException");
    }
}

// Inside a catch block: the box of an automation error, or the catch-all box for anything else.
int reportCurrentError() {
    try {
        throw;
    } catch (const AutomationError& error) {
        showAutomationError(error);
    } catch (...) {
        box("General Exception caught.", "Catch-All");
    }
    return -1;
}

std::string text(const QVariant& value) {
    return value.toString().toStdString();
}

// The first patient of the folder, or nullopt.
std::optional<long> patientOfFolder(qv::Database& db, const std::string& folderId) {
    qv::Statement find = db.prepare(R"(SELECT "PatientID" FROM "Patient Table" WHERE "FLD_ID" = ?1 ORDER BY "PatientID")");
    find.bind(1, folderId);
    if (!find.step()) return std::nullopt;
    return static_cast<long>(find.getInt64(0));
}

}  // namespace

CDocumentAutomation::CDocumentAutomation(CPatientSet& patients, AutomationSide side, QObject* parent)
    : QObject(parent), patients_(patients), side_(std::move(side)) {}

CDocumentAutomation::~CDocumentAutomation() {
    try {
        disconnect();
    } catch (const AutomationError&) {
        // The manager went away first; there is nobody left to tell.
    }
    if (registered_) QDBusConnection::sessionBus().unregisterObject(manager::DocumentPath);
}

bool CDocumentAutomation::registerOnBus(const QDBusConnection& bus) {
    if (registered_) return true;
    QDBusConnection connection(bus);
    registered_ = connection.registerObject(manager::DocumentPath, this, QDBusConnection::ExportScriptableSlots);
    return registered_;
}

bool CDocumentAutomation::callerAllowed(bool settingCallback) {
    if (!calledFromDBus()) return true;   // the program itself
    const QDBusConnection bus = connection();
    if (qv::automation::IsTrustedCaller(bus, message(), managerName_)) return true;
    // Without a connected manager, the program that owns the manager's name may take its place.
    if (settingCallback && !IsManagerConnected()) {
        const QDBusReply<QString> owner = bus.interface()->serviceOwner(manager::BusName);
        if (owner.isValid() && qv::automation::IsTrustedCaller(bus, message(), owner.value())) {
            managerName_ = owner.value();
            return true;
        }
    }
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the connected document manager may call this document."));
    return false;
}

DispatchObject CDocumentAutomation::callerObject(const QDBusObjectPath& path, const qv::automation::DispatchInterface& interface) {
    if (!calledFromDBus()) return DispatchObject(QDBusConnection::sessionBus(), managerName_, path.path(), interface);
    return DispatchObject(connection(), message().service(), path.path(), interface);
}

template <class Work>
auto CDocumentAutomation::answerErrors(Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const qv::DbError& error) {
        if (calledFromDBus()) {
            sendErrorReply(QString::fromLatin1(qv::automation::DispatchErrorPrefix) + QString::number(error.code() & 0xFFFF),
                           q(error.description()));
        }
    } catch (const AutomationError& error) {
        if (calledFromDBus()) {
            sendErrorReply(QString::fromLatin1(qv::automation::DispatchErrorPrefix) + QString::number(error.code()),
                           q(error.description()));
        }
    }
    return decltype(work())();
}

template <class Work>
int CDocumentAutomation::reportErrors(const char* dbPrefix, Work work) {
    try {
        return work();
    } catch (const qv::DbError& error) {
        ProgramBox(dbPrefix + error.description());
        return -1;
    } catch (...) {
        return reportCurrentError();
    }
}

// --- windows -----------------------------------------------------------------------------------

void CDocumentAutomation::EnsureViewCreated() {
    if (side_.viewStarted && side_.viewStarted()) return;
    if (side_.createView) side_.createView();
}

void CDocumentAutomation::ShowMainWindow() {
    EnsureViewCreated();
    if (side_.showMainWindow) side_.showMainWindow();
    shown_ = true;
}

void CDocumentAutomation::HideMainWindow() {
    if (side_.hideMainWindow) side_.hideMainWindow();
    shown_ = false;
}

// --- the program's calls into the manager ------------------------------------------------------

void CDocumentAutomation::ConnectToManager(bool optionOn) {
    if (!optionOn) return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QString owner = qv::automation::ReachOwner(bus, manager::BusName);
    if (owner.isEmpty() || !registerOnBus(bus)) return;
    try {
        managerName_ = owner;
        application_ = DispatchObject(bus, owner, manager::ApplicationPath, manager::Application);
        application_.put(4, true);
        const DispatchObject user = application_.object(application_.get(20), manager::User);
        if (!user.isNull()) managerActive_ = user.get(6).toBool();
        const DispatchObject registrar = application_.object(application_.get(21), manager::Registrar);
        if (!registrar.isNull()) {
            client_ = registrar.object(
                registrar.call(2, {QVariant::fromValue(QDBusObjectPath(manager::DocumentPath)), QStringLiteral("Quorvia.Document")}),
                manager::Client);
        }
        if (side_.activateMainWindow) side_.activateMainWindow();
        selfConnected_ = true;
    } catch (const AutomationError& error) {
        if (error.kind() == AutomationError::Kind::Dispatch) {
            const std::string description = error.description().empty() ? "unknown error" : error.description();
            ProgramBox(error.source().empty() ? description : error.source() + " - " + description);
        } else {
            showAutomationError(error);
        }
    }
}

bool CDocumentAutomation::HasManagerRight(const std::string& right) {
    if (!IsManagerConnected()) return false;
    const DispatchObject user = application_.object(application_.get(20), manager::User);
    return !user.isNull() && user.call(4, {q(right)}).toBool();
}

DispatchObject CDocumentAutomation::folderList() {
    return application_.object(application_.get(19), manager::FolderList);
}

void CDocumentAutomation::ShowPatientFolder(const std::string& folderId, bool offerToCreate) {
    if (!IsManagerConnected() || !managerActive_) return;
    try {
        if (!folderId.empty()) {
            busy_ = false;
            const DispatchObject folders = folderList();
            const DispatchObject folder = folders.object(folders.call(3, {q(folderId), 0}), manager::Folder);
            if (!folder.isNull()) folder.call(2);
            return;
        }
        if (!offerToCreate || !mayCreateDocuments_) return;
        if (ProgramBox("This patient was not found in Second Opinion.\n\nWould you like to add a new folder?",
                       qv::MessageButtons::YesNo, qv::MessageIcon::Question) != qv::MessageAnswer::Yes)
            return;
        busy_ = true;
        PatientConfirmation values{patients_.m_PatientFirstName, patients_.m_PatientLastName, patients_.m_PatientMI,
                                   patients_.m_PatientAccountNo};
        EnsureViewCreated();
        if (!side_.confirmPatient || !side_.confirmPatient(values)) {
            busy_ = false;
            return;
        }
        CreatePatientFolder(values.firstName, values.lastName, values.middleInitial, values.accountNo);
        const DispatchObject document = createDocument();
        const bool editing = patients_.GetEditMode() != EditMode::None;
        if (!editing) patients_.Edit();
        if (patients_.m_PatientAccountNo.empty()) patients_.m_PatientAccountNo = values.accountNo;
        patients_.m_ChangeDate = text(document.get(21));
        patients_.m_ChangeTime = text(document.get(22));
        patients_.m_DOC_ID = text(document.get(7));
        patients_.m_FLD_ID = text(document.get(16));
        patients_.m_SITE_ID = siteId_;
        patients_.Update();
        if (editing) patients_.Edit();
        ShowPatientFolder(text(currentFolder_.get(6)), false);
        busy_ = false;
    } catch (const AutomationError& error) {
        if (error.kind() == AutomationError::Kind::Dispatch && error.code() == 0x4005) return;
        showAutomationError(error);
    } catch (const qv::DbError& error) {
        ProgramBox("ShowPatientFolder: " + error.description());
    }
}

void CDocumentAutomation::CreatePatientFolder(const std::string& first, const std::string& last, const std::string& middle,
                                              const std::string& account) {
    busy_ = true;
    const DispatchObject folders = folderList();
    if (!currentFolder_.isNull()) currentFolder_.call(15);
    currentFolder_ = folders.object(
        folders.call(2, {QString(), q(account), q(MakeFolderDescription(last, first, middle))}), manager::Folder);
    currentFolder_.call(15);
    currentFolder_.call(2);
    busy_ = false;
}

DispatchObject CDocumentAutomation::createDocument() {
    const DispatchObject documents = currentFolder_.object(currentFolder_.get(11), manager::DocumentList);
    const std::string description = GetProfileString("Defaults", "SODescription", "Quorvia CMS-1500 Document");
    const DispatchObject document = documents.object(
        documents.call(2, {QString(), QStringLiteral("QUORVIADOC"), QString(), q(description)}), manager::Document);
    document.call(18);
    return document;
}

int CDocumentAutomation::SOSyncQuorviaToSO() {
    if (!IsManagerConnected() || busy_ || !shown_) return 0;
    try {
        const std::string folderId = currentFolder_.isNull() ? std::string() : text(currentFolder_.get(6));
        if (patientOfFolder(patients_.GetDatabase(), folderId)) {
            ShowMainWindow();
            if (side_.openPatient) side_.openPatient(folderId);
            return 0;
        }
        HideMainWindow();
        return -31;
    } catch (const qv::DbError& error) {
        ProgramBox("SOSyncQuorviaToSO: " + error.description());
        return 0;
    } catch (...) {
        return reportCurrentError();
    }
}

void CDocumentAutomation::releaseManager() {
    currentFolder_ = {};
    client_ = {};
    application_ = {};
    managerName_.clear();
}

void CDocumentAutomation::disconnect() {
    if (!IsManagerConnected()) return;
    const DispatchObject client = client_;
    releaseManager();
    if (!client.isNull()) client.call(2);
}

// --- the interface the manager calls -----------------------------------------------------------

void CDocumentAutomation::Quit() {
    if (!callerAllowed()) return;
    if (IsManagerConnected()) {
        if (selfConnected_) ShowMainWindow();
        releaseManager();
    }
    busy_ = false;
}

bool CDocumentAutomation::SetCallback(const QDBusObjectPath& client, const QDBusObjectPath& application) {
    if (!callerAllowed(true)) return false;
    return answerErrors([&] {
        client_ = callerObject(client, manager::Client);
        application_ = callerObject(application, manager::Application);
        mayCreateDocuments_ = HasManagerRight("CREATEDOCS");
        managerActive_ = true;
        if (!application_.isNull()) {
            const DispatchObject site = application_.object(application_.get(16), manager::Site);
            if (!site.isNull()) siteId_ = text(site.get(6));
        }
        EnsureViewCreated();
        HideMainWindow();
        if (side_.setExitCaptionOK) side_.setExitCaptionOK();
        return true;
    });
}

int CDocumentAutomation::HandleEvent(int event, int /*second*/) {
    if (!callerAllowed()) return 0;
    return answerErrors([&] {
        switch (event) {
        case 3: {
            currentFolder_ = folderList().object(folderList().get(6), manager::Folder);
            if (!currentFolder_.isNull() && !text(currentFolder_.get(6)).empty()) SOSyncQuorviaToSO();
            return 0;
        }
        case 4:
            managerActive_ = true;
            mayCreateDocuments_ = HasManagerRight("CREATEDOCS");
            ShowPatientFolder(patients_.m_FLD_ID, false);
            return 0;
        case 5: managerActive_ = false; return 0;
        case 1000: return busy_ ? -1 : 0;
        default: return 0;
        }
    });
}

int CDocumentAutomation::NewDoc(const QString& /*text*/, const QDBusObjectPath& folderPath, const QString& /*text2*/) {
    if (!callerAllowed()) return 0;
    const DispatchObject folder = callerObject(folderPath, manager::Folder);
    return reportErrors("New Doc: ", [&] {
        if (folder.isNull()) return 0;
        const std::string folderId = text(folder.get(6));
        PatientConfirmation values;
        if (folderId.empty()) {
            if (!(side_.viewStarted && side_.viewStarted())) ShowMainWindow();
            if (side_.addPatient) side_.addPatient();
            HideMainWindow();
            if (!side_.confirmPatient || !side_.confirmPatient(values)) return 0;
            CreatePatientFolder(values.firstName, values.lastName, values.middleInitial, values.accountNo);
        } else {
            currentFolder_ = folder;
            const FolderNames names = SplitFolderDescription(text(folder.get(10)));
            values = {names.firstName, names.lastName, names.middleInitial, text(folder.get(5))};
            EnsureViewCreated();
            if (!side_.confirmPatient || !side_.confirmPatient(values)) return 0;
        }
        const DispatchObject document = createDocument();
        if (!folderId.empty() && side_.addPatient) side_.addPatient();
        // The new row goes in through a recordset of its own: the view keeps the document's
        // recordset on its blank new patient, and finds this one when it opens the folder.
        CPatientSet added(&patients_.GetDatabase());
        added.SetFilter("[PatientID] = 0");
        added.Open(RecordsetType::Dynaset);
        added.AddNew();
        added.SetNewPatientDefaults(Program().currentContract);
        added.m_PatientFirstName = values.firstName;
        added.m_PatientLastName = values.lastName;
        added.m_PatientMI = values.middleInitial;
        added.m_PatientAccountNo = values.accountNo;
        added.m_ChangeDate = text(document.get(21));
        added.m_ChangeTime = text(document.get(22));
        added.m_DOC_ID = text(document.get(7));
        added.m_FLD_ID = text(document.get(16));
        added.m_SITE_ID = siteId_;
        added.Update();
        added.Close();
        if (folderId.empty()) ShowPatientFolder(text(currentFolder_.get(6)), false);
        ShowMainWindow();
        SOSyncQuorviaToSO();
        if (side_.bringToForeground) side_.bringToForeground();
        return 0;
    });
}

int CDocumentAutomation::DeleteDoc(const QDBusObjectPath& documentPath) {
    if (!callerAllowed()) return 0;
    return answerErrors([&] {
        const DispatchObject document = callerObject(documentPath, manager::Document);
        EnsureViewCreated();
        if (side_.addPatient) side_.addPatient();
        qv::Database& db = patients_.GetDatabase();
        const auto patient = patientOfFolder(db, document.isNull() ? std::string() : text(document.get(16)));
        const auto tellShown = [this](const std::string& message) {
            ShowMainWindow();
            if (side_.bringToForeground) side_.bringToForeground();
            ProgramBox(message);
        };
        if (!patient) {
            tellShown("Could not find the patient record to delete in Quorvia.  Document will be deleted in Second Opinion.");
            return 0;
        }
        if (side_.checkAndLockPatient && side_.checkAndLockPatient(*patient)) {
            tellShown(LockedByOtherText(*patient, "That patient is currently locked by another user.  Patient could not be deleted."));
            return -1;
        }
        {
            qv::Transaction transaction(db);
            DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName,
                                   Program().programUserName};
            if (!SaveDeletedLineItems(db, audit, *patient, 0, 0)) return -1;
            qv::Statement remove = db.prepare(R"(DELETE FROM "Patient Table" WHERE "PatientID" = ?1)");
            remove.bind(1, static_cast<std::int32_t>(*patient));
            remove.exec();
            transaction.commit();
        }
        if (side_.checkAndLockPatient) side_.checkAndLockPatient(-2);
        if (side_.addPatient) side_.addPatient();
        HideMainWindow();
        return 0;
    });
}

int CDocumentAutomation::DoAction(const QDBusObjectPath& documentPath, const QString& action, const QString& /*text*/) {
    if (!callerAllowed()) return 0;
    return answerErrors([&] {
        if (!IsManagerConnected()) return -1;
        if (action != QStringLiteral("Open")) return 0;
        const DispatchObject document = callerObject(documentPath, manager::Document);
        const std::string folderId = document.isNull() ? std::string() : text(document.get(16));
        if (patientOfFolder(patients_.GetDatabase(), folderId)) {
            ShowMainWindow();
            if (side_.openPatient) side_.openPatient(folderId);
            if (side_.bringToForeground) side_.bringToForeground();
            return 0;
        }
        ProgramBox("Could not find patient");
        HideMainWindow();
        return -31;
    });
}

int CDocumentAutomation::SaveToStream(const QDBusObjectPath& documentPath, const QDBusObjectPath& streamPath) {
    if (!callerAllowed()) return 0;
    const DispatchObject document = callerObject(documentPath, manager::Document);
    const DispatchObject stream = callerObject(streamPath, manager::Stream);
    return reportErrors("Save To Stream: ", [&] {
        if (document.isNull() || stream.isNull()) return 0;
        const auto file = StreamTempFile::create(Program().databaseFolder, "QvC");
        if (!file) {
            ProgramBox("Could not open temporary file for export");
            return -1;
        }
        // An empty file would hand the manager nothing as if it were the patient.
        if (!WritePatientStreamFile(Program().databasePath, Program().databasePassword, text(document.get(16)),
                                    file->path()))
            return -1;
        stream.call(4, {QVariant::fromValue<short>(1000), QString::fromStdString(file->path().string())});
        return 0;
    });
}

int CDocumentAutomation::LoadFromStream(const QDBusObjectPath& documentPath, const QDBusObjectPath& streamPath) {
    if (!callerAllowed()) return 0;
    const DispatchObject document = callerObject(documentPath, manager::Document);
    const DispatchObject stream = callerObject(streamPath, manager::Stream);
    return reportErrors("Load From Stream: ", [&] {
        if (document.isNull() || stream.isNull()) return -1;
        for (;;) {
            switch (stream.call(9).toInt()) {
            case 0: return -1;
            case 1: stream.call(7); break;
            case 2: return 0;
            case 1000: {
                if (patientOfFolder(patients_.GetDatabase(), text(document.get(16)))) break;
                const auto file = StreamTempFile::create(Program().databaseFolder, "QvC");
                if (!file) {
                    ProgramBox("Importing Patient Record: a temporary file cannot be made.");
                    return -1;
                }
                if (stream.call(8, {QString::fromStdString(file->path().string())}).toInt() == 0)
                    ReadPatientStreamFile(patients_.GetDatabase(), file->path());
                break;
            }
            default: break;
            }
        }
    });
}

int CDocumentAutomation::HasStreamData(const QDBusObjectPath& /*document*/) {
    if (!callerAllowed()) return 0;
    return 1;
}
