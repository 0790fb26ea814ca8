// QvLink benchmarks: the program pointed at a fresh copy of a prepared billing database, and
// connected to a test company that the scripted request processor answers for at once.
#pragma once

#include "plimbex/core/RequestProcessor.h"
#include "plimbex/testing/CompanyResponder.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/core/modUtilities.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qv::bench {

// Copies the prepared database over `database` and makes the copy the program's, closed until
// the code measured opens it.
inline void useDatabaseCopy(const std::filesystem::path& base, const std::filesystem::path& database) {
    std::filesystem::copy_file(base, database, std::filesystem::copy_options::overwrite_existing);
    modMain::InitProgramSettingsReg();
    gDatabase().close();
    gDatabasePath() = database.string();
    gDatabaseFolder() = database.parent_path().string() + "/";
}

// Connects the program to the company as the user's Connect does. The processor is returned so
// that a benchmark can empty its logs as it goes.
inline std::shared_ptr<plimbex::ScriptedRequestProcessor> connectToCompany(
    const std::shared_ptr<plimbex::test::CompanyResponder>& company) {
    auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
    plimbex::test::AttachResponder(*scripted, company);
    plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, [scripted] { return scripted; });
    struct View : modUtilities::ConnectionView {
        std::string CompanyFileText() const override { return {}; }
        void SetCompanyFileText(const std::string&) override {}
        void SetFileStatus(const std::string&) override {}
    } view;
    gQBConnection().reset();
    std::string file;
    modUtilities::ConnectToQB(file, view);
    return scripted;
}

// Called before the run ends: the library's connection goes while the library is still whole,
// not among the statics at exit.
inline void disconnectFromCompany() {
    gQBConnection().reset();
    plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {});
}

}  // namespace qv::bench
