// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The logon name of the user running the program. Where the system has no name for the user id
// (a container without a passwd entry), $USER, then $LOGNAME, then the numeric user id.
QString logonUserName();
