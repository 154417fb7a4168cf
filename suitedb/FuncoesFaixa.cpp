#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <utility>

namespace quiral::suitedb {

namespace {

constexpr qint64 kPasExpirados = 821;
constexpr qint64 kFaixaExpirados = 0;
constexpr qint64 kPrimeiraFaixaNormal = 21;
constexpr qint64 kUltimaFaixaNormal = 25;
constexpr qint64 kMsPorMinuto = 60'000;
constexpr qint64 kMinutosPorFaixaNormal = 30;

// A NULL type is a normal request everywhere in the suite.
qint64 tipoDe(const Argumentos& argumentos, int posicao) {
    return argumentos.inteiro(posicao).value_or(2);
}

bool expressa(qint64 tipo) {
    return tipo == 1 || tipo == 3;
}
bool validada(qint64 tipo) {
    return tipo == 3 || tipo == 4;
}

// The order the band is picked by, computed by the query for each candidate and compared here
// (NULLs first, as SQLite sorts them): sorting in SQL would set up a sort on every call.
struct OrdemFaixa {
    qint64 posicao = 0;
    std::optional<qint64> criterio;
    std::optional<qint64> codigo;

    auto operator<=>(const OrdemFaixa&) const = default;
};

std::optional<qint64> valorOuNulo(const Consulta& consulta, int coluna) {
    return consulta.nula(coluna) ? std::nullopt : std::optional<qint64>(consulta.inteiro(coluna));
}

// The express band for the whole minutes waited. A validated express request uses the bands of
// its own type when FaixasPesquisa has any, the express bands otherwise (a NULL type counts as
// express). Limits are inclusive and overlapping bands go by cdFaixa, as the queue colours them.
// Waiting past every band keeps the request in the band that ended last, the one running out;
// before the first band it is in the first one.
std::optional<qint64> faixaExpressa(const Argumentos& argumentos, qint64 minutos, qint64 tipo) {
    Consulta faixas(argumentos, R"(
        SELECT CASE WHEN ?2 BETWEEN nrTempoIni AND nrTempoFim THEN 0 WHEN nrTempoFim < ?2 THEN 1 ELSE 2 END,
               CASE WHEN ?2 BETWEEN nrTempoIni AND nrTempoFim THEN cdFaixa
                    WHEN nrTempoFim < ?2 THEN -nrTempoFim ELSE nrTempoIni END,
               cdFaixa
        FROM FaixasPesquisa
        WHERE COALESCE(flTipoPesq, 1) =
              CASE WHEN EXISTS (SELECT 1 FROM FaixasPesquisa WHERE flTipoPesq = ?1) THEN ?1 ELSE 1 END)",
                    {tipo, minutos});
    std::optional<OrdemFaixa> escolhida;
    while (faixas.proxima()) {
        const OrdemFaixa ordem{faixas.inteiro(0), valorOuNulo(faixas, 1), valorOuNulo(faixas, 2)};
        if (!escolhida || ordem < *escolhida)
            escolhida = ordem;
    }
    if (!escolhida)
        return std::nullopt;
    return escolhida->codigo.value_or(0);
}

// Band 0 holds every request of the expired profile. Express requests take the bands of
// FaixasPesquisa by whole minutes waited; the others (and express ones while that table is empty)
// the half-hour steps 21 to 25, the last from two hours on. A moment in the future has waited 0.
Valor calculaFaixaHora(Argumentos& argumentos) {
    if (argumentos.inteiro(1) == kPasExpirados)
        return kFaixaExpirados;
    const std::optional<db::Moment> pedido = argumentos.momento(0);
    if (!pedido)
        return {};
    const qint64 tipo = tipoDe(argumentos, 2);
    const qint64 esperaMs = std::max<qint64>(0, agora(argumentos).total() - pedido->total());
    const qint64 minutos = esperaMs / kMsPorMinuto;
    if (expressa(tipo))
        if (const std::optional<qint64> faixa = faixaExpressa(argumentos, minutos, tipo))
            return *faixa;
    return std::min(kPrimeiraFaixaNormal + minutos / kMinutosPorFaixaNormal, kUltimaFaixaNormal);
}

QString horasMinutos(qint64 minutos) {
    return QString("%1:%2").arg(minutos / 60, 2, 10, QChar('0')).arg(minutos % 60, 2, 10, QChar('0'));
}

// The limits of the band of the request's own type, else of the first row with that code.
QString legendaExpressa(const Argumentos& argumentos, qint64 faixa, qint64 tipo) {
    Consulta limites(argumentos,
                     "SELECT nrTempoIni, nrTempoFim, COALESCE(flTipoPesq, 1) = ?2 FROM FaixasPesquisa "
                     "WHERE cdFaixa = ?1",
                     {faixa, tipo});
    std::optional<std::pair<qint64, qint64>> escolhidos;
    while (limites.proxima()) {
        const bool doTipo = limites.inteiro(2) != 0;
        if (!escolhidos || doTipo)
            escolhidos = {limites.inteiro(0), limites.inteiro(1)};
        if (doTipo)
            break;
    }
    if (!escolhidos)
        return "FAIXA " + QString::number(faixa);
    return horasMinutos(escolhidos->first) + " A " + horasMinutos(escolhidos->second);
}

// Captions sort, descending within a kind, from the longest wait down, as the queue lists its
// bands. Validated types carry the word VALIDADO, which the queue paints black. The profile
// code is not needed: the band code already tells the expired band apart.
Valor faixaHoraPesquisa(Argumentos& argumentos) {
    const std::optional<qint64> faixa = argumentos.inteiro(1);
    if (!faixa)
        return {};
    static const QString kNormais[] = {"00:00:00 (NOVO)", "00:30:00", "01:00:00", "01:30:00",
                                       "02:00:00 OU MAIS"};
    const qint64 tipo = tipoDe(argumentos, 2);
    const QString validado = validada(tipo) ? " - VALIDADO" : "";
    if (*faixa == kFaixaExpirados)
        return "EXPIRADOS BRINTEL" + validado;
    if (*faixa >= kPrimeiraFaixaNormal && *faixa <= kUltimaFaixaNormal)
        return "PESQUISA NORMAL" + validado + " - " + kNormais[*faixa - kPrimeiraFaixaNormal];
    return "PESQUISA EXPRESSA" + validado + " - " + legendaExpressa(argumentos, *faixa, tipo);
}

} // namespace

void instalaFuncoesFaixa(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos) {
    registra(banco, "CalculaFaixaHoraPesquisa", 3, false, executa<calculaFaixaHora>, recursos);
    registra(banco, "GetFaixaHoraPesquisa", 3, false, executa<faixaHoraPesquisa>, recursos);
}

} // namespace quiral::suitedb
