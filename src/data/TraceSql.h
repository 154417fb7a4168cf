#pragma once

#include <QString>

#include <optional>

class QObject;

namespace quiral {

class AmbienteSql;

// Appends the six-line trace block to the trace's sink; false when tracing is off.
bool TraceSQL(AmbienteSql& ambiente, const QString& texto, const QString& origem);

// "owner's owner.owner.query (label)". A window without a parent counts as owned by the
// application, whose name is empty; a query whose owner has no owner has no origin.
std::optional<QString> origemQuery(const QObject& query, const QString& rotulo);

// Traces the statement when tracing is on and the query has an origin.
void rastreia(AmbienteSql& ambiente, const QObject& query, const QString& texto, const QString& rotulo);

} // namespace quiral
