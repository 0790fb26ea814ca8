// What the members of the three subscription collections share: the callback the accounting
// program calls (AppName with ProgID or CLSID), the collection key, the New-then-Clean state and
// the request builder's view of them (they cannot be modified, only added).
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>

class PLIMBEX_API Subscription : public pxBase {
public:
    const std::string& AppName() const { return appName_; }
    void AppName(std::string value) { appName_ = std::move(value); }
    const std::string& CLSID() const { return clsid_; }
    void CLSID(std::string value) { clsid_ = std::move(value); }
    const std::string& ProgId() const { return progId_; }
    void ProgId(std::string value) { progId_ = std::move(value); }
    const std::string& CollectionKey() const { return collectionKey_; }
    void CollectionKey(std::string value) { collectionKey_ = std::move(value); }
    pwEnumObjectState ObjectState() const { return state_; }
    virtual bool Validate() { return true; }

    // pxBase: a subscription is never modified and has no offline form.
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    std::int32_t FromDom(pugi::xml_node obj) override {
        LoadFromDom(obj);
        return 0;
    }
    // Reads a subscription element of a response; the member becomes Clean.
    virtual void LoadFromDom(pugi::xml_node node) = 0;

protected:
    // className names the member in "Plimbex: <className>" errors.
    explicit Subscription(const char* className) : className_(className) {}
    const char* ClassName() const { return className_; }
    void MarkClean() { state_ = pwObjectStateClean; }
    // SubscriberID, then COMCallbackInfo with AppName and the ProgID (or, without one, the CLSID).
    void WriteSubscriberAndCallback(xmlBldr& builder, const std::string& subscriberId) const;
    static void WriteDeliveryPolicy(xmlBldr& builder, bool always);
    // The text of the SubscriberID child of a response element; current when it has none.
    static std::string ReadSubscriberId(pugi::xml_node node, const std::string& current);

private:
    const char* className_;
    std::string appName_;
    std::string clsid_;
    std::string progId_;
    std::string collectionKey_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
