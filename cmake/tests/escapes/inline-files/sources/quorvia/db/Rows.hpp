// The rows' templates.
#pragma once
#include "quorvia/app/Date.h"
