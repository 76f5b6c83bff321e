#pragma once

#include <QMap>
#include <QString>

namespace wallsim {

// Points the console at the simulator's lines: sets COM<n>=<device> in the
// [PORTS] section of <appDir>/sys.ini for every given port, written relative
// to the application directory when the device lies inside it. Every other
// line of the file is kept as it was; the file is replaced atomically.
// Throws AppError naming the file when it cannot be written.
void writeSysIniPorts(const QString &appDir, const QMap<int, QString> &devices);

} // namespace wallsim
