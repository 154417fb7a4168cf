#include "Script.h"

#include <QRegularExpression>

namespace quiral::db::tsql {

QStringList batchesOf(const QString& script) {
    static const QRegularExpression separator("^\\s*GO\\s*$", QRegularExpression::CaseInsensitiveOption |
                                                                     QRegularExpression::MultilineOption);
    QStringList batches;
    for (const QString& batch : script.split(separator))
        if (!batch.trimmed().isEmpty())
            batches.append(batch);
    return batches;
}

} // namespace quiral::db::tsql
