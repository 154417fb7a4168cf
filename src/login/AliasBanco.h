#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace quiral {

// The data source names the ODBC driver manager knows (user and system ones).
QStringList fontesDadosOdbc();

// Whether a domain's alias leads to a database this computer can open: an ODBC data source of
// that name, or, when the data link file names the embedded database, that database, which
// serves every alias. The data sources are asked for only when needed.
bool aliasDisponivel(const QString& alias, const QString& dataLink,
                     const std::function<QStringList()>& fontesOdbc = fontesDadosOdbc);

// The warning when it does not.
QString avisoAliasAusente(const QString& alias);

} // namespace quiral
