/*
 * Turns the filter criteria into a WHERE fragment and a band list. montaFiltro joins fragments in
 * a fixed order: name range, statuses, kinds with the expired profile, the expired profile by
 * band, open statuses, clients, profile groups and web origin. Each fragment starts with AND, so
 * any of them may be empty. listaFaixas runs first because whether a band list came out decides
 * the expired-profile fragment. Code lists are rebuilt from parsed numbers, and the name range is
 * cut to single letters, before either reaches the statement.
 */
#include "queue/filter/AplicarFiltro.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace quiral {

namespace {

const QString perfilExpirado = "821";

// Only a letter may reach the LIKE pattern, so no quote or bracket can change the statement.
QString letra(const QString& texto) {
    // Example: "b1" gives "B", while "1b" or "" gives an empty string.
    return !texto.isEmpty() && texto.front().isLetter() ? QString(texto.front().toUpper()) : QString();
}

// The codes of a list as numbers; anything else is left out.
QString codigos(const QString& lista) {
    // Example: "12, x,  7" gives "12, 7"; a list with no numbers gives an empty string.
    QStringList numeros;
    for (const QString& parte : lista.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong codigo = parte.trimmed().toLongLong(&ok);
        if (ok)
            numeros << QString::number(codigo);
    }
    return numeros.join(", ");
}

// With start A and end C the pattern is "[A-C]%". It is applied to the plate of vehicle requests
// and to the name of person requests, and rows without that family pass.
QString faixaAlfabetica(const CriteriosFiltro& c) {
    const QString ini = letra(c.alfaIni);
    if (ini.isEmpty())
        return {};
    const QString faixa = "[" + ini + "-" + letra(c.alfaFim) + "]%";
    return " AND ((sp.cdveic is null) OR (v.nrplaca like '" + faixa + "')) " +
           " AND ((sp.cdpfj is null) OR (pfj.dsnome like '" + faixa + "')) ";
}

// The array index is the status number. Checking 0 and 4 gives "in (0,4)", and checking none adds
// no condition.
QString situacoes(const CriteriosFiltro& c) {
    QStringList escolhidas;
    for (size_t s = 0; s < c.status.size(); ++s)
        if (c.status[s])
            escolhidas << QString::number(s);
    return escolhidas.isEmpty() ? QString() : " AND (sp.stsolpesq in (" + escolhidas.join(",") + "))";
}

bool pedeExpirados(const CriteriosFiltro& c) {
    return c.pesqExpirados || c.pesqExpiradosVal;
}

bool pedeOutrosTipos(const CriteriosFiltro& c) {
    return c.pesqExpressa || c.pesqNormal || c.pesqExpressaVal || c.pesqNormalVal;
}

// Normal band f has code 21 + f. When neither normal kind is chosen, every normal band is listed
// whatever its box shows. Example: bands 0 and 2 checked with a normal kind chosen gives "|21|23".
QString faixasNormais(const CriteriosFiltro& c) {
    QString lista;
    for (size_t f = 0; f < c.faixasNormais.size(); ++f)
        if (c.faixasNormais[f] || !(c.pesqNormal || c.pesqNormalVal))
            lista += "|" + QString::number(21 + f);
    return lista;
}

// Unless both express kinds are chosen, the full list read from FaixasPesquisa is used. Otherwise
// only the cdFaixa of the checked boxes is listed, skipping the zeros.
QString faixasExpressas(const CriteriosFiltro& c, const QString& listaFaixasExpressas) {
    if (!(c.pesqExpressa && c.pesqExpressaVal))
        return listaFaixasExpressas;
    QString lista;
    for (int codigo : c.faixasExpressas)
        if (codigo > 0)
            lista += "|" + QString::number(codigo);
    return lista;
}

QString listaFaixas(const CriteriosFiltro& c, const QString& listaFaixasExpressas, bool& faltaFaixa) {
    const bool algumaNormal = std::ranges::any_of(c.faixasNormais, [](bool f) { return f; });
    const bool todasNormais = std::ranges::all_of(c.faixasNormais, [](bool f) { return f; });
    const int somaExpressas = std::accumulate(c.faixasExpressas.begin(), c.faixasExpressas.end(), 0);
    // No normal band and express codes summing to 0 sets faltaFaixa and yields no list. All normal
    // bands with no express band also yields an empty list, which means no band restriction.
    faltaFaixa = !algumaNormal && somaExpressas == 0;
    if (faltaFaixa || (todasNormais && somaExpressas < 1))
        return {};
    QString lista = faixasNormais(c) + faixasExpressas(c, listaFaixasExpressas);
    // The closing bar gives "|21|23|"; when an expired kind is asked, band 0 is appended too, as
    // in "|21|23|0|".
    if (!lista.isEmpty())
        lista += "|";
    if (pedeExpirados(c) && !lista.isEmpty())
        lista += "0|";
    return lista;
}

QString parteExpirados(const CriteriosFiltro& c) {
    // These fragments open with OR, so they join the kinds condition in tipos. The last case
    // excludes the expired profile with AND.
    if (c.pesqExpirados && c.pesqExpiradosVal)
        return " OR sp.cdPas = " + perfilExpirado + " ";
    if (c.pesqExpiradosVal)
        return " OR (sp.cdPas = " + perfilExpirado + " AND isNull(sp.fltipopesq, 2) = 4) ";
    if (c.pesqExpirados)
        return " OR (sp.cdPas in (" + perfilExpirado + ") AND isNull(sp.fltipopesq, 2) <> 4) ";
    return " AND sp.cdPas not in (" + perfilExpirado + ") ";
}

QString tipos(const CriteriosFiltro& c) {
    // With all four kinds chosen no kind condition is added, and the expired profile is then
    // handled only by perfilExpirados.
    if (c.pesqExpressa && c.pesqExpressaVal && c.pesqNormal && c.pesqNormalVal)
        return {};
    QStringList valores;
    for (const auto& [pedido, valor] : {std::pair{c.pesqExpressa, "1"}, std::pair{c.pesqNormal, "2"},
                                        std::pair{c.pesqExpressaVal, "3"}, std::pair{c.pesqNormalVal, "4"}})
        if (pedido)
            valores << valor;
    if (valores.isEmpty())
        return {};
    const QString lista = valores.join(",");
    // A single "1" uses equality; any other list uses in.
    const QString condicao = lista == "1" ? " isNull(sp.fltipopesq, 2) = " + lista
                                          : " isNull(sp.fltipopesq, 2) in (" + lista + ") ";
    return " AND (" + condicao + parteExpirados(c) + ") ";
}

// No expired kind excludes the profile. Only expired kinds keep only that profile. Both kinds of
// choice with no band list add nothing. Otherwise a row whose computed band is 0 passes only when
// its profile is perfilExpirado.
QString perfilExpirados(const CriteriosFiltro& c, bool haFaixas) {
    if (!pedeExpirados(c))
        return " AND sp.cdPas not in (" + perfilExpirado + ") ";
    if (!pedeOutrosTipos(c))
        return " AND sp.cdPas in (" + perfilExpirado + ") ";
    if (!haFaixas)
        return {};
    return " AND sp.cdPas = case when dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
           "isNull(sp.fltipopesq, 2)) = 0 then " +
           perfilExpirado + " else sp.cdPas end ";
}

bool somenteOuExceto(int modo) {
    return modo == CriteriosFiltro::Somente || modo == CriteriosFiltro::Exceto;
}

// Exceto gives "not in"; any other mode gives "in". No valid codes add no condition.
QString clientes(const CriteriosFiltro& c) {
    const QString lista = codigos(c.clientes);
    if (lista.isEmpty())
        return {};
    const QString operador = c.modoClientes == CriteriosFiltro::Exceto ? " not in (" : " in (";
    return " AND sp.cdcli" + operador + lista + ")";
}

// Only Somente and Exceto add a condition, and only when a valid code remains.
QString gruposPAS(const CriteriosFiltro& c) {
    const QString lista = codigos(c.gruposPAS);
    if (lista.isEmpty() || !somenteOuExceto(c.modoGruposPAS))
        return {};
    const QString operador = c.modoGruposPAS == CriteriosFiltro::Exceto ? " not in " : " in ";
    return " AND sp.cdPAS " + operador + " (SELECT cdPAS FROM GrupoPAsItens (NOLOCK) WHERE cdGrupoPAS in (" +
           lista + ")) ";
}

// Somente keeps the requests that have an AutomacaoOcorrencia of type 1 keyed by the request;
// Exceto keeps those without one.
QString web(const CriteriosFiltro& c) {
    if (!somenteOuExceto(c.modoWeb))
        return {};
    return QString(" AND ") + (c.modoWeb == CriteriosFiltro::Exceto ? "NOT" : "") +
           " EXISTS (SELECT ao.cdOcorrencia FROM AutomacaoOcorrencia ao (NOLOCK) " +
           "WHERE ao.tpOcorrencia = 1 AND ao.cdChave = sp.cdSolPesq ) ";
}

} // namespace

ResultadoFiltro montaFiltro(const CriteriosFiltro& c, const QString& listaFaixasExpressas) {
    ResultadoFiltro r;
    r.listaFaixas = listaFaixas(c, listaFaixasExpressas, r.faltaFaixa);
    r.condicao = faixaAlfabetica(c) + situacoes(c) + tipos(c) + perfilExpirados(c, !r.listaFaixas.isEmpty()) +
                 " AND stsolpesq < 6 " + clientes(c) + gruposPAS(c) + web(c);
    // The automatic refresh box is offered only when expired is chosen and none of the four other
    // kinds is.
    r.mostraDesabAtualizacao = c.pesqExpirados && !pedeOutrosTipos(c);
    return r;
}

} // namespace quiral
