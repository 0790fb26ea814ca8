// Stands in for the window tests' audit.
#pragma once
