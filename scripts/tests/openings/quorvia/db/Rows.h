// The rows, opening with what it holds.
#pragma once

int rows();
