#pragma once

#include <QString>

// The directory of the running executable, ending with a path separator.
// Every file of the system is this directory plus a bare file name.
QString applicationDirectory();
