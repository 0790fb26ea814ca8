// A template of the folder above quorvia/db.
#pragma once

template <class T> T appValue(T value) { return value + value; }
