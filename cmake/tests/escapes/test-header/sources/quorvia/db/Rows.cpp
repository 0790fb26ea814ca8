// Product code reaching a test header of its own folder.
#include "quorvia/db/tests/NextLevel.h"
