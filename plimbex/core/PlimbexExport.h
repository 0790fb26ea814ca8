// Marks what the accounting-link library shows a host program: the classes and functions a
// host calls. Everything else in the shared library stays hidden.
#pragma once

#define PLIMBEX_API __attribute__((visibility("default")))
