// The header a forwarding header of Qt's includes.
#pragma once
