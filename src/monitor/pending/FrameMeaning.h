#pragma once
// THROW-AWAY local copy of the decoder API until it lands on main; deleted at merge.
#include <QString>
struct FrameMeaning { bool recognised = false; bool checkOk = false; QString address; QString kind; QString summary; };
