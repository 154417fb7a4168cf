/*
 * Splits a T-SQL script into batches at lines holding only GO, in any letter case, and records the
 * script line where each batch's slice begins; batchesOf keeps just the texts. Slices that are
 * blank after trimming are dropped, but the line count still moves past them.
 */
#include "Script.h"

#include <QRegularExpression>

namespace quiral::db::tsql {

std::vector<ScriptBatch> scriptBatches(const QString& script) {
    static const QRegularExpression separator("^\\s*GO\\s*$", QRegularExpression::CaseInsensitiveOption |
                                                                     QRegularExpression::MultilineOption);
    std::vector<ScriptBatch> batches;
    qsizetype start = 0;
    int line = 1;
    auto take = [&](qsizetype end) {
        const QStringView text = QStringView(script).mid(start, end - start);
        if (!text.trimmed().isEmpty())
            batches.push_back({text.toString(), line});
    };
    for (const QRegularExpressionMatch& match : separator.globalMatch(script)) {
        take(match.capturedStart());
        line += int(QStringView(script).mid(start, match.capturedEnd() - start).count(u'\n'));
        start = match.capturedEnd();
    }
    take(script.size());
    return batches;
}

QStringList batchesOf(const QString& script) {
    QStringList texts;
    for (const ScriptBatch& batch : scriptBatches(script))
        texts.append(batch.text);
    return texts;
}

} // namespace quiral::db::tsql
