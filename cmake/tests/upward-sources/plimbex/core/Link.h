// A library that includes a test helper.
#pragma once
#include "platform/testing/Fake.h"
