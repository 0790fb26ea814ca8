// The outside document manager's bus name, object paths and the table of the member numbers the program
// calls.
#include "quorvia/admin/automation/ManagerMembers.h"

namespace manager {

namespace {

using qv::automation::Member;
using qv::automation::MemberKind;
constexpr MemberKind Method = MemberKind::Method;
constexpr MemberKind Get = MemberKind::PropertyGet;
constexpr MemberKind Put = MemberKind::PropertyPut;

// Every member number the program uses, by object.
constexpr Member ApplicationMembers[] = {
    {4, Put, "SetUserControl"}, {16, Get, "GetSite"}, {19, Get, "GetFolders"}, {20, Get, "GetUser"}, {21, Get, "GetRegistrar"}};
constexpr Member SiteMembers[] = {{6, Get, "GetSiteId"}};
constexpr Member UserMembers[] = {{4, Method, "HasRight"}, {6, Get, "GetActive"}};
constexpr Member RegistrarMembers[] = {{2, Method, "Register"}};
constexpr Member ClientMembers[] = {{2, Method, "Unregister"}};
constexpr Member FolderListMembers[] = {{2, Method, "Add"}, {3, Method, "Find"}, {6, Get, "GetCurrent"}};
constexpr Member FolderMembers[] = {{2, Method, "Show"},         {5, Get, "GetAccountNumber"}, {6, Get, "GetFolderId"},
                                    {10, Get, "GetDescription"}, {11, Get, "GetDocuments"},    {15, Method, "Select"}};
constexpr Member DocumentListMembers[] = {{2, Method, "Add"}};
constexpr Member DocumentMembers[] = {{7, Get, "GetDocumentId"}, {16, Get, "GetFolderId"}, {18, Method, "Save"},
                                      {21, Get, "GetChangeDate"}, {22, Get, "GetChangeTime"}};
constexpr Member StreamMembers[] = {{4, Method, "WriteFile"}, {7, Method, "Next"}, {8, Method, "ReadFile"}, {9, Method, "GetState"}};

}  // namespace

const qv::automation::DispatchInterface Application{"Manager.Application_1.Application", ApplicationMembers};
const qv::automation::DispatchInterface Site{"Manager.Application_1.Site", SiteMembers};
const qv::automation::DispatchInterface User{"Manager.Application_1.User", UserMembers};
const qv::automation::DispatchInterface Registrar{"Manager.Application_1.Registrar", RegistrarMembers};
const qv::automation::DispatchInterface Client{"Manager.Application_1.Client", ClientMembers};
const qv::automation::DispatchInterface FolderList{"Manager.Application_1.Folders", FolderListMembers};
const qv::automation::DispatchInterface Folder{"Manager.Application_1.Folder", FolderMembers};
const qv::automation::DispatchInterface DocumentList{"Manager.Application_1.Documents", DocumentListMembers};
const qv::automation::DispatchInterface Document{"Manager.Application_1.Document", DocumentMembers};
const qv::automation::DispatchInterface Stream{"Manager.Application_1.Stream", StreamMembers};

}  // namespace manager
