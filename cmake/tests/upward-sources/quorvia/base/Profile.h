// The helpers below the billing rows.
#pragma once
