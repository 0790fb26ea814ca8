// A window.
#pragma once
