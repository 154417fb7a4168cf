#pragma once

#include <QStringList>

#include <vector>

namespace quiral::db::tsql {

// One batch of a script, with the script's line (from 1) where its text starts.
struct ScriptBatch {
    QString text;
    int firstLine = 1;
};

// Cuts a script into batches at the lines that hold only GO, leaving out batches without text.
std::vector<ScriptBatch> scriptBatches(const QString& script);
QStringList batchesOf(const QString& script);

} // namespace quiral::db::tsql
