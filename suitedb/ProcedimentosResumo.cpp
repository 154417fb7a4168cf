#include "ArgumentosSessao.h"
#include "ProcedimentosSessao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

#include <optional>

namespace quiral::suitedb::sessao {

namespace {

// Concluded requests (status 6, 7 or 8) on one target in one role: how many, how many concluded
// today, and when the latest was concluded.
struct ResumoHistorico {
    qint64 total = 0;
    qint64 hoje = 0;
    QVariant ultima;
};

// Roles of a target in a request.
constexpr const char* comoMotorista = "CdPFJ = :codigo";
constexpr const char* comoProprietario = "cdPropVeic = :codigo";
constexpr const char* comoPessoa = "(CdPFJ = :codigo OR cdPropVeic = :codigo)";
constexpr const char* comoVeiculo = "cdVeic = :codigo";

ResumoHistorico historico(db::tsql::Engine& engine, const char* papel, const std::optional<qint64>& codigo) {
    if (!codigo)
        return {};
    const db::ResultSet linha = engine.run(
        QString("SELECT COUNT(*), ISNULL(SUM(CASE WHEN dhConc >= :hoje THEN 1 ELSE 0 END), 0), MAX(dhConc) "
                "FROM SolicitacaoPesquisa WHERE stSolPesq IN (6, 7, 8) AND %1")
            .arg(papel),
        {{"codigo", *codigo}, {"hoje", engine.now().date().startOfDay()}});
    return {linha.value(0, 0).toLongLong(), linha.value(0, 1).toLongLong(), linha.value(0, 2)};
}

QString texto(const ResumoHistorico& h) {
    return h.total == 0 ? QString("Nenhuma pesquisa") : QString("%1 pesquisa(s)").arg(h.total);
}

const QStringList colunasResumo{"QTPESQUISAS",      "DSPESSOA",     "DSVEICULO",     "DSPROPRIETARIO",
                                "DSPESSOAPROP",     "QTHOJEPESSOA", "QTHOJEVEICULO", "QTHOJEPROPRIETARIO",
                                "QTHOJEPESSOAPROP", "DTULTPESQPF",  "DTULTPESQVEIC"};

// A person request: the person as driver (first line) and as vehicle owner (second line).
db::ResultSet resumoDaPessoa(db::tsql::Engine& engine, qint64 codigo) {
    const ResumoHistorico motorista = historico(engine, comoMotorista, codigo);
    const ResumoHistorico proprietario = historico(engine, comoProprietario, codigo);
    const ResumoHistorico todas = historico(engine, comoPessoa, codigo);
    return db::ResultSet{colunasResumo,
                         {todas.total, texto(motorista), "", texto(proprietario), "", motorista.hoje, 0,
                          proprietario.hoje, 0, todas.ultima, QVariant()}};
}

// A vehicle request: the vehicle (first line) and its owner as a person (second line).
db::ResultSet resumoDoVeiculo(db::tsql::Engine& engine, qint64 codigo, const std::optional<qint64>& dono) {
    const ResumoHistorico carro = historico(engine, comoVeiculo, codigo);
    const ResumoHistorico proprietario = historico(engine, comoPessoa, dono);
    return db::ResultSet{colunasResumo,
                         {carro.total, "", texto(carro), "", dono ? texto(proprietario) : QString(), 0,
                          carro.hoje, 0, proprietario.hoje, proprietario.ultima, carro.ultima}};
}

// SPBUSCAINFPESQUISAS @CDPFJ, @CDPROPVEIC, @CDVEIC: what was already researched on the target of a
// request (a person, or a vehicle and its owner), counting concluded requests; the program reads
// the columns by position.
db::ResultSet resumoDoAlvo(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"CDPFJ"}, {"CDPROPVEIC"}, {"CDVEIC"}});
    const std::optional<qint64> pessoa = argumentos.inteiro("CDPFJ");
    const std::optional<qint64> veiculo = argumentos.inteiro("CDVEIC");
    if (pessoa.has_value() == veiculo.has_value())
        argumentos.recusa("give either @CDPFJ (a person) or @CDVEIC (a vehicle), the other NULL.");
    if (pessoa)
        return resumoDaPessoa(engine, *pessoa);
    // The program passes 0 for a vehicle without owner.
    std::optional<qint64> dono = argumentos.inteiro("CDPROPVEIC");
    if (dono && *dono <= 0)
        dono.reset();
    return resumoDoVeiculo(engine, *veiculo, dono);
}

// The registration status codes; their texts are those of F_SITUACAOCADASTRAL, so that lists and
// single texts never disagree.
constexpr int situacoesCadastrais[] = {0, 1, 2, 3, 4, 5, 6, 13};

// SpListaSituacaoCadastral: every registration status, code and text, in code order.
db::ResultSet listaSituacoes(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos nenhum(chamada, {});
    db::ResultSet lista{{"cdcodigo", "dsDesc"}, {}};
    for (int codigo : situacoesCadastrais) {
        lista.cells.push_back(codigo);
        lista.cells.push_back(
            engine.run("SELECT dbo.F_SITUACAOCADASTRAL(:codigo)", {{"codigo", codigo}}).value(0, 0));
    }
    return lista;
}

} // namespace

void registraResumo(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("SPBUSCAINFPESQUISAS", resumoDoAlvo);
    catalogo.addProcedure("SpListaSituacaoCadastral", listaSituacoes);
}

} // namespace quiral::suitedb::sessao
