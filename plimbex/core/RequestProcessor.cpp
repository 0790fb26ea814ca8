// The program-id registry through which the connection creates its request processor. The
// accounting program's own processors do not exist here: only what is registered can be created.
#include "plimbex/core/RequestProcessor.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/OfflineRequestProcessor.h"

#include <map>
#include <mutex>

namespace plimbex {
namespace {

constexpr std::int32_t kCannotCreateObject = 429;

struct ProcessorRegistry {
    std::mutex mutex;
    std::map<std::string, RequestProcessorFactory> factories;  // folded program id
    ProcessorRegistry() {
        factories[foldKey(ProgIdOfflineResponseFiles)] = [] { return std::make_shared<OfflineRequestProcessor>(); };
    }
};

ProcessorRegistry& processorRegistry() {
    static ProcessorRegistry instance;
    return instance;
}

}  // namespace

void RequestProcessor::OpenConnection(const std::string& appID, const std::string& appName, const std::string&) {
    OpenConnection(appID, appName);
}

void RequestProcessor::SetAccessCode(const std::string&) {
    throw ComError(kInvalidProcedureCall, "Plimbex", "This request processor does not take an access code.");
}

void registerRequestProcessor(const std::string& progId, RequestProcessorFactory factory) {
    auto& r = processorRegistry();
    std::lock_guard lock(r.mutex);
    if (factory)
        r.factories[foldKey(progId)] = std::move(factory);
    else
        r.factories.erase(foldKey(progId));
}

std::shared_ptr<RequestProcessor> createRequestProcessor(const std::string& progId) {
    RequestProcessorFactory factory;
    {
        auto& r = processorRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(foldKey(progId));
        if (it != r.factories.end()) factory = it->second;
    }
    std::shared_ptr<RequestProcessor> processor = factory ? factory() : nullptr;
    if (!processor)
        throw ComError(kCannotCreateObject, "Plimbex", "ActiveX component can't create object: " + progId);
    return processor;
}

}  // namespace plimbex
