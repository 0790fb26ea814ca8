// The outside document manager as the program calls it: its bus name, the paths of its
// application object, and the one table that maps each member number the program uses to the
// D-Bus method that carries it. Objects it gives are object paths on its own connection.
#pragma once

#include "platform/automation/DispatchObject.h"

namespace manager {

// Stands for the ProgID "Manager.Application.1" (a bus name element cannot start with a digit).
inline const QString BusName = QStringLiteral("Manager.Application_1");
inline const QString ApplicationPath = QStringLiteral("/Application");

// The document's own object and interface, as the manager reaches them.
inline const QString DocumentPath = QStringLiteral("/Quorvia/Document");
inline constexpr const char* DocumentInterface = "Quorvia.Document";

extern const qv::automation::DispatchInterface Application;
extern const qv::automation::DispatchInterface Site;
extern const qv::automation::DispatchInterface User;
extern const qv::automation::DispatchInterface Registrar;
extern const qv::automation::DispatchInterface Client;
extern const qv::automation::DispatchInterface FolderList;
extern const qv::automation::DispatchInterface Folder;
extern const qv::automation::DispatchInterface DocumentList;
extern const qv::automation::DispatchInterface Document;
extern const qv::automation::DispatchInterface Stream;

}  // namespace manager
