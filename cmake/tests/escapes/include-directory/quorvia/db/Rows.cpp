// Reaches quorvia/app's header through a searched folder.
#include "Date.h"
