#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"

#include <QDate>

namespace quiral::suitedb {

namespace {

struct Situacao {
    qint64 codigo;
    const char* texto;
};

constexpr Situacao kSituacoesCadastrais[] = {
    {0, "Aguardando Pesquisa"}, {1, "Em Pesquisa"},        {2, "Indicado"},          {3, "Não Indicado"},
    {4, "Cancelado"},           {5, "Aguardando Contato"}, {6, "Cadastro Expirado"}, {13, "Em Averiguação"},
};

// HistManutVeic.flSituacao: 0 in maintenance, 1 released, 2 released for one trip only.
constexpr Situacao kSituacoesManutencao[] = {
    {0, "Em manutenção"},
    {1, "Sem manutenção"},
    {2, "Em manutenção, mas liberado para uma viagem"},
};

template <size_t N> Valor textoDoCodigo(const Situacao (&tabela)[N], std::optional<qint64> codigo) {
    for (const Situacao& situacao : tabela)
        if (codigo == situacao.codigo)
            return QString::fromUtf8(situacao.texto);
    return {};
}

// Unknown codes give NULL, as a lookup that finds no row would.
Valor situacaoCadastral(Argumentos& argumentos) {
    return textoDoCodigo(kSituacoesCadastrais, argumentos.inteiro(0));
}

Valor situacaoManutencao(Argumentos& argumentos) {
    return textoDoCodigo(kSituacoesManutencao, argumentos.inteiro(0));
}

// The queue appends to a name or plate the outcome of the latest concluded request on the same
// target (other than the one shown): " (ÚLT. PESQ. dd/MM/yyyy: INDICADO)", dated by its
// conclusion. Nothing earlier gives an empty text, so the name shows alone.
// Most targets have no concluded request besides the one shown: a lookup without the ordering,
// which SQLite would set up a sort for on every call, answers those at a fraction of the cost.
// The concluded states are a range, not a list: SQLite builds a table for a list of three on
// every call.
QString sufixo(const char* existe, const char* sql, const Argumentos& argumentos) {
    const std::optional<qint64> alvo = argumentos.inteiro(0);
    if (!alvo)
        return {};
    const qint64 solicitacao = argumentos.inteiro(1).value_or(0);
    if (Consulta algum(argumentos, existe, {*alvo, solicitacao}); !algum.proxima())
        return {};
    Consulta ultima(argumentos, sql, {*alvo, solicitacao});
    if (!ultima.proxima())
        return {};
    const std::optional<db::Moment> quando = momentoDe(ultima.texto(1));
    const qint64 situacao = ultima.inteiro(0) == 8 ? 3 : 2;
    return QString(" (ÚLT. PESQ. %1: %2)")
        .arg(quando ? quando->date().toString("dd/MM/yyyy") : QString(),
             textoSituacaoCadastral(situacao).value_or(QString()).toUpper());
}

Valor ultimaPesquisaPessoa(Argumentos& argumentos) {
    return sufixo(R"(
        SELECT 1 WHERE EXISTS (SELECT 1 FROM SolicitacaoPesquisa
                               WHERE CdPFJ = ?1 AND cdSolPesq <> ?2 AND stSolPesq BETWEEN 6 AND 8)
                    OR EXISTS (SELECT 1 FROM SolicitacaoPesquisa
                               WHERE cdPropVeic = ?1 AND cdSolPesq <> ?2 AND stSolPesq BETWEEN 6 AND 8))",
                  R"(
        SELECT stSolPesq, COALESCE(dhConc, DhSolPesq) FROM SolicitacaoPesquisa
        WHERE (CdPFJ = ?1 OR cdPropVeic = ?1) AND cdSolPesq <> ?2 AND stSolPesq BETWEEN 6 AND 8
        ORDER BY 2 DESC, cdSolPesq DESC LIMIT 1)",
                  argumentos);
}

Valor ultimaPesquisaVeiculo(Argumentos& argumentos) {
    return sufixo(R"(
        SELECT 1 FROM SolicitacaoPesquisa
        WHERE cdVeic = ?1 AND cdSolPesq <> ?2 AND stSolPesq BETWEEN 6 AND 8 LIMIT 1)",
                  R"(
        SELECT stSolPesq, COALESCE(dhConc, DhSolPesq) FROM SolicitacaoPesquisa
        WHERE cdVeic = ?1 AND cdSolPesq <> ?2 AND stSolPesq BETWEEN 6 AND 8
        ORDER BY 2 DESC, cdSolPesq DESC LIMIT 1)",
                  argumentos);
}

} // namespace

std::optional<QString> textoSituacaoCadastral(qint64 codigo) {
    const Valor texto = textoDoCodigo(kSituacoesCadastrais, codigo);
    if (const auto* lido = std::get_if<QString>(&texto))
        return *lido;
    return std::nullopt;
}

void instalaFuncoesSituacao(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos) {
    registra(banco, "F_SITUACAOCADASTRAL", 1, true, executa<situacaoCadastral>);
    registra(banco, "GetStrSitManutVeic", 1, true, executa<situacaoManutencao>);
    registra(banco, "GETULTSOLPESQPESSOA", 2, false, executa<ultimaPesquisaPessoa>, recursos);
    registra(banco, "GETULTSOLPESQVEICULO", 2, false, executa<ultimaPesquisaVeiculo>, recursos);
}

} // namespace quiral::suitedb
