// A header of the folder's tests.
#pragma once
