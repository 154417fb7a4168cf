#include "ResultSet.h"

namespace quiral::db {

// Readers look columns up by name on every row: the lengths, which must match, are compared first,
// since that is far cheaper than a comparison without regard to case.
qsizetype ResultSet::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].size() == name.size() && columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace quiral::db
