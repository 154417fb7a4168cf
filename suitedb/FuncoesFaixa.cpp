#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"
#include "db/DbError.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <vector>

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

std::optional<qint64> valorOuNulo(const Consulta& consulta, int coluna) {
    return consulta.nula(coluna) ? std::nullopt : std::optional<qint64>(consulta.inteiro(coluna));
}

// A row of FaixasPesquisa.
struct LinhaFaixa {
    qint64 codigo = 0;
    std::optional<qint64> inicio;
    std::optional<qint64> fim;
    std::optional<qint64> tipo;
};

constexpr const char* kSqlFaixas = "SELECT cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq FROM FaixasPesquisa";

std::vector<LinhaFaixa> leTabelaFaixas(const Argumentos& argumentos) {
    Consulta faixas(argumentos, kSqlFaixas);
    std::vector<LinhaFaixa> linhas;
    while (faixas.proxima())
        linhas.push_back(
            {faixas.inteiro(0), valorOuNulo(faixas, 1), valorOuNulo(faixas, 2), valorOuNulo(faixas, 3)});
    return linhas;
}

// The whole table in one plain read: it holds a handful of rows, and a query that picked the band
// would cost more to run on every call than the picking does here. A queue load asks for it
// thousands of times, so the read is kept while the database does not change; valid until the
// next call.
const std::vector<LinhaFaixa>& leFaixas(const Argumentos& argumentos) {
    RecursosConexao* recursos = argumentos.recursos();
    if (!recursos)
        throw db::DbError("The function was registered without the connection's resources.");
    return recursos->lembrado<std::vector<LinhaFaixa>>(argumentos.banco(), kSqlFaixas,
                                                       [&argumentos] { return leTabelaFaixas(argumentos); });
}

// How a band ranks for a wait: one that holds it first, by code; then the one that ended last;
// then the one that starts first (a band with an unknown start before the others, as SQL sorts
// NULL). A limit that is NULL holds no wait.
struct OrdemFaixa {
    qint64 posicao = 0;
    std::optional<qint64> criterio;
    qint64 codigo = 0;

    auto operator<=>(const OrdemFaixa&) const = default;
};

OrdemFaixa ordemDe(const LinhaFaixa& faixa, qint64 minutos) {
    if (faixa.inicio && faixa.fim && *faixa.inicio <= minutos && minutos <= *faixa.fim)
        return {0, faixa.codigo, faixa.codigo};
    if (faixa.fim && *faixa.fim < minutos)
        return {1, -*faixa.fim, faixa.codigo};
    return {2, faixa.inicio, faixa.codigo};
}

// The express band for the whole minutes waited. A validated express request uses the bands of
// its own type when FaixasPesquisa has any, the express bands otherwise (a NULL type counts as
// express). Limits are inclusive and overlapping bands go by cdFaixa, as the queue colours them.
// Waiting past every band keeps the request in the band that ended last, the one running out;
// before the first band it is in the first one.
std::optional<qint64> faixaExpressa(const Argumentos& argumentos, qint64 minutos, qint64 tipo) {
    const std::vector<LinhaFaixa>& faixas = leFaixas(argumentos);
    const bool doTipo = std::ranges::any_of(faixas, [tipo](const LinhaFaixa& f) { return f.tipo == tipo; });
    const qint64 tipoUsado = doTipo ? tipo : 1;
    std::optional<OrdemFaixa> escolhida;
    for (const LinhaFaixa& faixa : faixas) {
        if (faixa.tipo.value_or(1) != tipoUsado)
            continue;
        const OrdemFaixa ordem = ordemDe(faixa, minutos);
        if (!escolhida || ordem < *escolhida)
            escolhida = ordem;
    }
    if (!escolhida)
        return std::nullopt;
    return escolhida->codigo;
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
    const std::vector<LinhaFaixa>& faixas = leFaixas(argumentos);
    const LinhaFaixa* escolhida = nullptr;
    for (const LinhaFaixa& linha : faixas) {
        if (linha.codigo != faixa)
            continue;
        if (!escolhida || linha.tipo.value_or(1) == tipo)
            escolhida = &linha;
        if (linha.tipo.value_or(1) == tipo)
            break;
    }
    if (!escolhida)
        return "FAIXA " + QString::number(faixa);
    return horasMinutos(escolhida->inicio.value_or(0)) + " A " + horasMinutos(escolhida->fim.value_or(0));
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
