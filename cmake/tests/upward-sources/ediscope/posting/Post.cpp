// An upward include the table knows of.
#include "quorvia/ui/Page.h"
