// The instance of the folder's template for int.
#include "quorvia/app/Value.h"

template int appValue<int>(int);
