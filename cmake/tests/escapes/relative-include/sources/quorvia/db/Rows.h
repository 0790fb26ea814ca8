// The billing rows.
#pragma once
