#pragma once

#include <QDateTime>
#include <QString>

namespace quiral {

// A request code with at least six digits, grouped by thousands as the Brazilian workstation
// writes them ("###,000,000" and "000,000" give the same text): 1234 -> "001.234".
QString formataCodigoSolicitacao(qint64 codigo);
// Day/month/year and the 24-hour time.
QString formataDataHora(const QDateTime& momento);
// Day/month/year only.
QString formataData(const QDateTime& momento);
// The first eleven digits laid out as a CPF: "123.456.789-01".
QString formataCpf(const QString& digitos);

} // namespace quiral
