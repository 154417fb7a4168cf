#pragma once

#include <QStringList>

namespace quiral::db::tsql {

// Cuts a script into batches at the lines that hold only GO.
QStringList batchesOf(const QString& script);

} // namespace quiral::db::tsql
