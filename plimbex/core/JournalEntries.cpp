// The journal entries collection.
#include "plimbex/core/JournalEntries.h"
