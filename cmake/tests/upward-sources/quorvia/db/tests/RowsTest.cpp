// A test may include anything.
#include "quorvia/ui/Page.h"
