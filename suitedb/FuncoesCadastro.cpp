#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"

namespace quiral::suitedb {

namespace {

QString semBrancosFinais(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1].isSpace())
        --fim;
    return texto.left(fim);
}

// A provisional date set by hand: the client's own link first, then the latest among the links
// of the clients of its research groups, then the vehicle's own date.
std::optional<db::Moment> dataProvisoria(const Argumentos& argumentos, qint64 veiculo, qint64 cliente) {
    Consulta data(argumentos, R"(
        SELECT COALESCE(
            (SELECT dtExpProvisoria FROM VeicCli WHERE CdVeic = ?1 AND CdCli = ?2),
            (SELECT MAX(vc.dtExpProvisoria) FROM VeicCli vc
             JOIN GrupoPesquisaCli gc ON gc.CdCli = vc.CdCli
             JOIN GrupoPesquisaCli gc1 ON gc1.cdGrupoPesquisa = gc.cdGrupoPesquisa AND gc1.CdCli = ?2
             WHERE vc.CdVeic = ?1),
            (SELECT dtExpProvisoria FROM Veiculo WHERE cdVeic = ?1)))",
                  {veiculo, cliente});
    if (!data.proxima() || data.nula(0))
        return std::nullopt;
    return momentoDe(data.texto(0));
}

// Without one, the latest approved request on the vehicle by the client or its research groups
// lasts the validity days of the given profile (of the request's own when the given has none).
std::optional<db::Moment> validadePesquisa(const Argumentos& argumentos, qint64 veiculo, qint64 cliente,
                                           qint64 perfil) {
    Consulta ultima(argumentos, R"(
        SELECT sp.dhConc, COALESCE(dado.nrDiasValidade, proprio.nrDiasValidade)
        FROM SolicitacaoPesquisa sp
        LEFT JOIN PAS dado ON dado.CdPAS = ?3
        LEFT JOIN PAS proprio ON proprio.CdPAS = sp.cdPAS
        WHERE sp.cdVeic = ?1 AND sp.stSolPesq IN (6, 7) AND sp.dhConc IS NOT NULL
          AND (sp.CdCli = ?2 OR sp.CdCli IN (SELECT gc.CdCli FROM GrupoPesquisaCli gc
               JOIN GrupoPesquisaCli gc1 ON gc1.cdGrupoPesquisa = gc.cdGrupoPesquisa AND gc1.CdCli = ?2))
        ORDER BY sp.dhConc DESC LIMIT 1)",
                    {veiculo, cliente, perfil});
    if (!ultima.proxima() || ultima.nula(1))
        return std::nullopt;
    const std::optional<db::Moment> concluida = momentoDe(ultima.texto(0));
    if (!concluida)
        return std::nullopt;
    return db::Moment::of(concluida->date().addDays(ultima.inteiro(1)), concluida->msOfDay());
}

// The registration expiry of a vehicle for a client and profile: the provisional date when one
// is set, else the validity of its latest approved request. Written "yyyy.MM.dd" (style 102),
// the form callers convert back with that style. With the flag (4th argument) set to 1, a date
// before the reference date (5th) gives NULL; 0 gives any date.
Valor expiracaoProvisoriaVeiculo(Argumentos& argumentos) {
    const std::optional<qint64> veiculo = argumentos.inteiro(0);
    if (!veiculo)
        return {};
    const qint64 cliente = argumentos.inteiro(2).value_or(0);
    std::optional<db::Moment> expira = dataProvisoria(argumentos, *veiculo, cliente);
    if (!expira)
        expira = validadePesquisa(argumentos, *veiculo, cliente, argumentos.inteiro(1).value_or(0));
    if (!expira)
        return {};
    const std::optional<db::Moment> referencia = argumentos.momento(4);
    if (argumentos.inteiro(3) == 1 && referencia && expira->date() < referencia->date())
        return {};
    return expira->date().toString("yyyy.MM.dd");
}

// "City/UF" as the suite writes a place; a city without a state shows alone; unknown gives NULL.
Valor cidadeUf(Argumentos& argumentos) {
    const std::optional<qint64> cidade = argumentos.inteiro(0);
    if (!cidade)
        return {};
    Consulta lugar(argumentos,
                   "SELECT c.DSNOMECID, e.DSSIGLAUF FROM CIDADE c LEFT JOIN ESTADO e ON e.CDUF = c.CDUF "
                   "WHERE c.CDCID = ?1",
                   {*cidade});
    if (!lugar.proxima())
        return {};
    const QString nome = semBrancosFinais(lugar.texto(0));
    const QString uf = semBrancosFinais(lugar.texto(1));
    return uf.isEmpty() ? nome : nome + "/" + uf;
}

// The name of a person or company without the blanks of its fixed-width column; unknown gives NULL.
Valor nomePfj(Argumentos& argumentos) {
    const std::optional<qint64> codigo = argumentos.inteiro(0);
    if (!codigo)
        return {};
    Consulta nome(argumentos, "SELECT DSNOME FROM CADASTROPFJ WHERE CDPFJ = ?1", {*codigo});
    if (!nome.proxima() || nome.nula(0))
        return {};
    return semBrancosFinais(nome.texto(0));
}

} // namespace

void instalaFuncoesCadastro(sqlite3* banco, const std::shared_ptr<RecursosConexao>& recursos) {
    registra(banco, "GetDtExpProvVeic", 5, false, executa<expiracaoProvisoriaVeiculo>, recursos);
    registra(banco, "RETORNACIDADEUF", 1, false, executa<cidadeUf>, recursos);
    registra(banco, "RETORNADSNOMEPFJ", 1, false, executa<nomePfj>, recursos);
}

} // namespace quiral::suitedb
