#include "ArgumentosSessao.h"
#include "ProcedimentosSessao.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

#include <optional>

namespace quiral::suitedb::sessao {

namespace {

// Registration status codes of a client link.
constexpr int situacaoIndicado = 2;
constexpr int situacaoExpirado = 6;

// A driver or a vehicle: the tables and columns that hold its registration.
struct Alvo {
    const char* vinculo;  // link with each client
    const char* cadastro; // the person's or vehicle's own record
    const char* chave;    // its key, also in SolicitacaoPesquisa
    const char* situacao; // status column of the link
    const char* colunaData;
};
constexpr Alvo pessoa{"PFCli", "PF", "CdPFJ", "flSitPF", "dtExpirPF"};
constexpr Alvo veiculo{"VeicCli", "Veiculo", "cdVeic", "flSitVeic", "dtExpirVeic"};

struct Consulta {
    qint64 alvo;
    qint64 cliente;
    std::optional<qint64> pas;
    std::optional<qint64> operador;
    std::optional<QDateTime> referencia;
};

// The clients that share the registrations of :cliente (its research groups).
constexpr const char* clientesDoGrupo =
    "SELECT GC.CdCli FROM GrupoPesquisaCli GC INNER JOIN GrupoPesquisaCli GC1 "
    "ON GC1.cdGrupoPesquisa = GC.cdGrupoPesquisa AND GC1.CdCli = :cliente";

// The parameters in the order each procedure declares them; @pdtReferencia is the moment the
// registration is judged at.
Consulta consultaDe(const db::tsql::ProcedureCall& chamada, const Alvo& alvo) {
    const bool ehPessoa = &alvo == &pessoa;
    const Argumentos argumentos =
        ehPessoa
            ? Argumentos(chamada,
                         {{"pcdPfj"}, {"pnumCdPAS"}, {"pnumCdCli"}, {"pnumCdOp"}, {"pdtReferencia", true}})
            : Argumentos(
                  chamada,
                  {{"pnumCdCli"}, {"pnumCdVeic"}, {"pnumCdPas"}, {"pnumCdOp"}, {"pdtReferencia", true}});
    return {argumentos.inteiroObrigatorio(ehPessoa ? "pcdPfj" : "pnumCdVeic"),
            argumentos.inteiroObrigatorio("pnumCdCli"), argumentos.inteiro("pnumCdPAS"),
            argumentos.inteiro("pnumCdOp"), argumentos.dataHora("pdtReferencia")};
}

QVariant ouNulo(const std::optional<qint64>& valor) {
    return valor ? QVariant(*valor) : QVariant();
}
QVariant ouNulo(const std::optional<QDateTime>& valor) {
    return valor ? QVariant(*valor) : QVariant();
}

std::optional<QDateTime> dataDaPrimeiraLinha(const db::ResultSet& linhas) {
    return linhas.rowCount() > 0 ? dataHoraLida(linhas.value(0, 0)) : std::nullopt;
}

// The latest approval (status 6 or 7) of the target by the client or a client of its research
// groups, plus the validity days of the given profile, or of the request's own when the given one
// has none. No days known, no expiry.
std::optional<QDateTime> validadeDaAprovacao(db::tsql::Engine& engine, const Alvo& alvo,
                                             const Consulta& consulta) {
    const db::ResultSet aprovacao = engine.run(
        QString("SELECT TOP 1 SP.dhConc, ISNULL(DADO.nrDiasValidade, PROPRIO.nrDiasValidade) AS nrDias "
                "FROM SolicitacaoPesquisa SP LEFT JOIN PAS DADO ON DADO.CdPAS = :pas "
                "LEFT JOIN PAS PROPRIO ON PROPRIO.CdPAS = SP.cdPAS "
                "WHERE SP.%1 = :alvo AND SP.stSolPesq IN (6, 7) AND SP.dhConc IS NOT NULL "
                "AND (SP.CdCli = :cliente OR SP.CdCli IN (%2)) ORDER BY SP.dhConc DESC")
            .arg(alvo.chave, clientesDoGrupo),
        {{"alvo", consulta.alvo}, {"pas", ouNulo(consulta.pas)}, {"cliente", consulta.cliente}});
    const std::optional<QDateTime> concluida = dataDaPrimeiraLinha(aprovacao);
    if (!concluida || !aprovacao.value(0, 1).isValid())
        return std::nullopt;
    return concluida->addDays(aprovacao.value(0, 1).toLongLong());
}

// The same rule as GetDtExpProvVeic: a provisional date set by an operator wins (the client's link,
// else the latest among the links of its research groups, else the person's or vehicle's own);
// without one, the validity of the latest approval.
std::optional<QDateTime> expiracao(db::tsql::Engine& engine, const Alvo& alvo, const Consulta& consulta) {
    const std::optional<QDateTime> provisoria = dataDaPrimeiraLinha(engine.run(
        QString("SELECT COALESCE((SELECT dtExpProvisoria FROM %1 WHERE %2 = :alvo AND CdCli = :cliente), "
                "(SELECT MAX(dtExpProvisoria) FROM %1 WHERE %2 = :alvo AND CdCli IN (%4)), "
                "(SELECT dtExpProvisoria FROM %3 WHERE %2 = :alvo))")
            .arg(alvo.vinculo, alvo.chave, alvo.cadastro, clientesDoGrupo),
        {{"alvo", consulta.alvo}, {"cliente", consulta.cliente}}));
    return provisoria ? provisoria : validadeDaAprovacao(engine, alvo, consulta);
}

// SPWS_ConsDtExpPF / SPWS_ConsDtExpVeic: the expiry of the registration for the client, NULL when
// none is known or, given a reference, when it came before that day. The date is the third column.
db::ResultSet consultaExpiracao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada,
                                const Alvo& alvo) {
    const Consulta consulta = consultaDe(chamada, alvo);
    std::optional<QDateTime> expira = expiracao(engine, alvo, consulta);
    if (expira && consulta.referencia && expira->date() < consulta.referencia->date())
        expira.reset();
    return db::ResultSet{{"CDCLI", alvo.chave, alvo.colunaData},
                         {consulta.cliente, consulta.alvo, ouNulo(expira)}};
}

// A link still "Indicado" whose registration expired becomes "Expirado", with its status history row.
void marcaExpirado(db::tsql::Engine& engine, const Alvo& alvo, const Consulta& consulta,
                   const QDateTime& expirou) {
    db::Transacao transacao(engine);
    engine.run(
        QString("UPDATE %1 SET %2 = :expirado, DtAlter = GETDATE() WHERE %3 = :alvo AND CdCli = :cliente "
                "AND %2 = :indicado")
            .arg(alvo.vinculo, alvo.situacao, alvo.chave),
        {{"expirado", situacaoExpirado},
         {"indicado", situacaoIndicado},
         {"alvo", consulta.alvo},
         {"cliente", consulta.cliente}});
    if (engine.rowsAffected() > 0) {
        const bool ehPessoa = &alvo == &pessoa;
        engine.run("INSERT INTO HistAltStatus (CdPFJ, CdVeic, CdCli, dsObs, dtAlt, flSit, flSitAnt, CdOp) "
                   "VALUES (:pessoa, :veiculo, :cliente, :obs, GETDATE(), :expirado, :indicado, :operador)",
                   {{"pessoa", ehPessoa ? QVariant(consulta.alvo) : QVariant()},
                    {"veiculo", ehPessoa ? QVariant() : QVariant(consulta.alvo)},
                    {"cliente", consulta.cliente},
                    {"obs", "Cadastro expirado em " + expirou.toString("dd/MM/yyyy") + "."},
                    {"expirado", situacaoExpirado},
                    {"indicado", situacaoIndicado},
                    {"operador", ouNulo(consulta.operador)}});
    }
    transacao.confirma();
}

// spConsDtExpPF / spConsDtExpVeic: the same expiry, and a link found expired at the reference moment
// (NULL: now) is marked so. Answers the expiry and the link's status after the check (NULL without a link).
db::ResultSet verificaExpiracao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada,
                                const Alvo& alvo) {
    const Consulta consulta = consultaDe(chamada, alvo);
    const std::optional<QDateTime> expira = expiracao(engine, alvo, consulta);
    if (expira && *expira <= consulta.referencia.value_or(engine.now()))
        marcaExpirado(engine, alvo, consulta, *expira);
    const db::ResultSet situacao =
        engine.run(QString("SELECT %1 FROM %2 WHERE %3 = :alvo AND CdCli = :cliente")
                       .arg(alvo.situacao, alvo.vinculo, alvo.chave),
                   {{"alvo", consulta.alvo}, {"cliente", consulta.cliente}});
    return db::ResultSet{{"CDCLI", alvo.chave, alvo.colunaData, alvo.situacao},
                         {consulta.cliente, consulta.alvo, ouNulo(expira),
                          situacao.rowCount() > 0 ? situacao.value(0, 0) : QVariant()}};
}

template <const Alvo& alvo, auto procedimento>
db::ResultSet para(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    return procedimento(engine, chamada, alvo);
}

} // namespace

void registraValidade(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("SPWS_ConsDtExpPF", para<pessoa, consultaExpiracao>);
    catalogo.addProcedure("SPWS_ConsDtExpVeic", para<veiculo, consultaExpiracao>);
    catalogo.addProcedure("spConsDtExpPF", para<pessoa, verificaExpiracao>);
    catalogo.addProcedure("spConsDtExpVeic", para<veiculo, verificaExpiracao>);
}

} // namespace quiral::suitedb::sessao
