// The company's collection of journal entries; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API JournalEntries : public plimbex::TxnCollection {
public:
    JournalEntries() : TxnCollection("JournalEntry") {}
};
