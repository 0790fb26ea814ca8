// Includes a header written into the build tree.
#include "Made.h"
