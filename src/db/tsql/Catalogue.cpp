/*
 * Resolves EXEC arguments by name or by position, and stores procedures under upper-cased names so
 * that lookups ignore case.
 */
#include "Catalogue.h"

namespace quiral::db::tsql {

QVariant ProcedureCall::argument(int position, const QString& name) const {
    // A named match wins; a position answers only when that slot holds an unnamed argument.
    for (const auto& [argumentName, value] : arguments)
        if (!argumentName.isEmpty() && argumentName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    if (position >= 0 && position < int(arguments.size()) && arguments[position].first.isEmpty())
        return arguments[position].second;
    return QVariant();
}

void Catalogue::addProcedure(const QString& name, Procedure procedure) {
    procedures_.insert(name.toUpper(), std::move(procedure));
}

const Procedure* Catalogue::procedure(const QString& name) const {
    const auto it = procedures_.constFind(name.toUpper());
    // The pointer refers into the hash and is only valid while procedures_ is unchanged.
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

} // namespace quiral::db::tsql
