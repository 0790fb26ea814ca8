// The rows, the name on a continued line.
#pragma once
#include \
    <quorvia/app/Date.h>
