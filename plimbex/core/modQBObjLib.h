// The library module: start-up and the enumeration registry, the report catalogue, the
// object-error raiser, the version/edition/personal-data gates, the mark-dirty rules, the
// list-reference routines and the small lookups every class uses.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Enumerations.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/rptDescriptor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class Lists;
class pxList;
class pxListObject;
class pxListObjectRef;
class xmlBldr;

namespace modQBObjLib {

// Start-up ------------------------------------------------------------------------------------

// Sets the error mode and the database switches to their defaults, and makes sure the
// registry, the report catalogue and the library log exist. Safe to call again: later calls
// only set the switches.
void Main();
// Runs Main the first time this thread uses the library; the library's entry objects call it.
void EnsureStarted();

// The registry of the 56 tables (positions = pwEnumerationType), built once per process on
// first use and read-only afterwards.
const Enumerations& QBEnumerations();
// One table of the registry.
std::shared_ptr<const PXEnum> EnumTable(pwEnumerationType position);
// The done-status table, which is not in the registry: 1 "All", 2 "DoneOnly", 3 "NotDoneOnly".
std::shared_ptr<const PXEnum> DoneStatusTable();

// Report catalogue ----------------------------------------------------------------------------

std::shared_ptr<rptDescriptor> NewReportDescriptor(qbEnumReports Code, const std::string& Description,
                                                   qbEnumReportType ReportType, qbEnumReportGroups ReportGroup,
                                                   bool NeedAccount, bool NeedEntity, bool NoCalendarAllowed,
                                                   bool NoDateAllowed, bool HasTxns, const std::string& XMLTag);
// Appends the 89 report descriptors, in code order, to the table (the registry's "ReportTypes").
void BuildReportCatalog(PXEnum& reportTypes);

// Errors and gates ----------------------------------------------------------------------------

// Raises 0x800403EB with the source "Plimbex: " + ClassName.
[[noreturn]] void RaiseObjectError(const std::string& ClassName, const std::string& Text);
// 0x800403ED when the session's qbXML version is below MinVersion.
void RequireVersion(std::int16_t MinVersion);
// 0x80040408 when NonUSOnly is true and the company file is a US edition.
void CheckEditionProperty(bool NonUSOnly);
// 0x800403EE from qbXML 2.0 on when the company does not allow access to personal data.
void CheckPersonalDataAccess();
// Clean becomes Dirty when the session's version is at least MinVersion; Clean or Dirty
// below it raises 0x800403ED; other states are left alone.
void CheckTxnModify(std::int16_t MinVersion, pwEnumObjectState& ObjectState);

// The rules a property write applies before it stores a value. New stays New; a saved object
// becomes Dirty, or the write is refused with 0x800403EA "Field cannot be modified" (source
// className) when the session's version is below MinModifyVersion / when NewOnly is true.
void MarkDirtyByVersion(pwEnumObjectState& state, qv::Currency MinModifyVersion, const std::string& className);
void MarkDirtyNewOnly(pwEnumObjectState& state, bool NewOnly, const std::string& className);

// List references -----------------------------------------------------------------------------

// Where references find the open company's lists: the session's company object, unless a
// source is installed (tests install one; null puts the session's company back). No lists
// (no company) raises 0x800403E8 "QBConnect has not been called, or it failed".
using CompanyListsSource = std::function<Lists*()>;
void SetCompanyListsSource(CompanyListsSource source);
// The company list of a list type: 0x800403EB "Unknown Code" for a type the list-type table
// does not hold, error 5 for one the company does not keep.
std::shared_ptr<pxList> CompanyList(std::int32_t ListType);

// Writes the reference with its full name preferred; nothing below MinVersion. Force writes
// an empty FullName element for an empty reference.
void WriteListRef(const pxListObjectRef& Ref, xmlBldr& Builder, std::string_view Tag, bool Force,
                  qv::Currency MinVersion);
// Finds the referenced object without keeping it: the member under FullName, else by ListID,
// else queried by FullName (whose ListID is then stored in the reference).
std::shared_ptr<pxListObject> ResolveListRef(pxListObjectRef& Ref);
bool RefExists(pxListObjectRef& Ref);
// True for an empty reference, otherwise RefExists.
bool RefIsValid(pxListObjectRef& Ref);
std::shared_ptr<pxListObject> FindListObject(const std::string& FullName, std::int32_t ListType);
// Obj's parent, or null; records 0x800403F2 "Invalid parent specified" on Obj when a named
// parent is not found.
std::shared_ptr<pxListObject> GetParentObject(pxListObject& Obj, std::int32_t ListType);
// Fills the Children of every member of List whose parent List holds.
void LinkChildren(pxList& List);
// Adds Obj to its parent's Children; a missing parent or a child already listed is ignored.
void LinkToParent(pxList& List, pxListObject& Obj);

// Enumeration lookups -------------------------------------------------------------------------

// The qbXML tag of a code: its explicit tag, else its key. 0x800403EF on any failure.
std::string EnumXMLTag(std::int32_t Code, std::int32_t Enumeration);
// The display text of a code. 0x800403EF on any failure.
std::string EnumDescription(std::int32_t Code, std::int32_t Enumeration);
// The code held under a key (blanks and case ignored). 0x800403F0 on any failure.
std::int16_t EnumCodeByKey(std::string_view Text, std::int32_t Enumeration);
// The 1-based position of the first entry whose tag equals Text exactly. 0x800403F0 when none.
std::int32_t EnumCodeByXMLTag(std::string_view Text, std::int32_t Enumeration);

// Text helpers --------------------------------------------------------------------------------

// Decodes &amp; &lt; &gt; &quot; &apos; &#64;, repeating until none is left.
std::string UnescapeXML(std::string Text);
void UnescapeArray(std::vector<std::string>& Values);
// The text with every blank (U+0020) removed.
std::string RemoveSpaces(std::string_view Value);

// Whether an object-type code is one of the transaction kinds.
bool IsTxnType(std::int32_t ObjectType);

// The hook for elements a reader does not know; it keeps nothing.
void LogUnknownField(std::string_view Source, std::string_view Text);

// Stores the custom-field values of one DataExtRet element into their owner. Any object with
// CustomFields(), ApplicationFields() (and, for the company, CompanyApplicationFields()) whose
// members take ValueAsString, SetValueFromText and ObjectState can be the owner.
template <class Owner>
void ReadDataExtRet(Owner& owner, pugi::xml_node Node);

}  // namespace modQBObjLib

#include "plimbex/core/modQBObjLibDataExt.inl"
