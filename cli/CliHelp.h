#pragma once

#include <QString>

// The --help texts of pxu-cli: the program's and each command's.
namespace CliHelp {

// command empty: the program's overview.
QString text(const QString &command);

} // namespace CliHelp
