/*
 * Builds the six status-bar counter texts from one aggregate query. Each entry of the table pairs
 * a label with the query column that feeds it, so zerados and conta both return lists in table
 * order. conta runs the query on the module's shared auxiliary query and reads only the first row.
 */
#include "ContadoresFila.h"

#include "session/TDmPesquisasNew.h"

namespace quiral::contadores {

namespace {

struct Contador {
    const char* rotulo;
    const char* coluna;
};

// The table order sets both the order of the returned lists and the panel each text lands in. A
// new entry needs a matching column in the SELECT.
constexpr Contador contadores[] = {
    {"Expirados: ", "QTEXPIRADOS"},
    {"Expressa: ", "QTEXPRESSA"},
    {"Normal: ", "QTNORMAL"},
    {"Expirados-Val: ", "QTEXPIRADOSVAL"},
    {"Expressa-Val: ", "QTEXPRESSAVAL"},
    {"Normal-Val: ", "QTNORMALVAL"},
};

// Each column is a SUM of 0/1 cases, with a NULL type counted as 2. For example, a row with
// FLTIPOPESQ NULL and CDPAS not 821 adds 1 to QTNORMAL only. Rows with STSOLPESQ 6, 7 or 8 are
// left out, and with no GROUP BY a single row comes back.
QString sqlContadores() {
    return "SELECT SUM(CASE WHEN (ISNULL(SP.FLTIPOPESQ, 2) <> 4 AND SP.CDPAS = 821) THEN 1 ELSE 0 END) "
           "QTEXPIRADOS,\n"
           "SUM(CASE ISNULL(FLTIPOPESQ, 2) WHEN 1 THEN 1 ELSE 0 END) QTEXPRESSA,\n"
           "SUM(CASE WHEN ISNULL(FLTIPOPESQ, 2) = 2 AND SP.CDPAS <> 821 THEN 1 ELSE 0 END) QTNORMAL,\n"
           "SUM(CASE WHEN (ISNULL(SP.FLTIPOPESQ, 2) = 4 AND SP.CDPAS = 821) THEN 1 ELSE 0 END) "
           "QTEXPIRADOSVAL,\n"
           "SUM(CASE ISNULL(FLTIPOPESQ, 2) WHEN 3 THEN 1 ELSE 0 END) QTEXPRESSAVAL,\n"
           "SUM(CASE WHEN ISNULL(FLTIPOPESQ, 2) = 4 AND SP.CDPAS <> 821 THEN 1 ELSE 0 END) QTNORMALVAL\n"
           "FROM SOLICITACAOPESQUISA SP (NOLOCK)\n"
           "WHERE NOT (SP.STSOLPESQ IN (6, 7, 8))";
}

} // namespace

QStringList zerados() {
    QStringList textos;
    for (const Contador& c : contadores)
        textos << QString(c.rotulo) + "0";
    return textos;
}

std::optional<QStringList> conta(TDmPesquisasNew& dm) {
    db::Query& aux = dm.QueryAux();
    // A failed select gives nullopt, so the caller keeps whatever counters it shows.
    if (!dm.selecionaEm(aux, sqlContadores()))
        return std::nullopt;
    aux.first();
    QStringList textos;
    for (const Contador& c : contadores)
        textos << QString(c.rotulo) + QString::number(aux.eof() ? 0 : aux.field(c.coluna).asInteger());
    return textos;
}

} // namespace quiral::contadores
