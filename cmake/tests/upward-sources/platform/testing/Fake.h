// Stands in for a test helper.
#pragma once
