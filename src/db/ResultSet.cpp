#include "ResultSet.h"

namespace quiral::db {

qsizetype ResultSet::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace quiral::db
