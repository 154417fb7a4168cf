// A load that reads the whole queue at once must build the very tree that the band statements
// build request by request.
#include "FilaPorSolicitacao.h"
#include "ProgressoGravado.h"
#include "data/AmbienteSql.h"
#include "db/Transacao.h"
#include "queue/filter/AplicarFiltro.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CarregadorArvore.h"
#include "session/TDmPesquisasNew.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/TestContext.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// ISODateWithMs keeps the milliseconds, so two moments that differ below the second give different
// lines and fail the comparison.
QString texto(const QDateTime& momento) {
    return momento.toString(Qt::ISODateWithMs);
}

// Joins the caption, kind, oldest moment, band code and order with '|', so one string comparison
// covers the whole group record.
QString descreve(const TDadosSint& s) {
    return QStringList{s.caption, QString::number(s.tpSint), texto(s.dhMaisAntiga),
                       QString::number(s.cdFaixaHora), QString::number(s.flOrdem)}
        .join('|');
}

// Every request field joined by '|'. A field left out here could differ between the two loads
// without any test noticing.
QString descreve(const TDadosSolic& s) {
    return QStringList{QString::number(s.cdAlvo),
                       s.dsAlvo,
                       s.nrCGCCPF,
                       QString::number(s.cdPropVeic),
                       s.dsNomePropVeic,
                       QString::number(s.cdSolPesq),
                       QString::number(s.stSolPesq),
                       s.dsStSolPesq,
                       QString::number(s.cdPAS),
                       s.dsPAS,
                       QString::number(s.CdCli),
                       s.DsNomeCli,
                       texto(s.DhSolPesq),
                       QString::number(s.flEnviaResultPesq),
                       QString::number(s.cdOp),
                       QString::number(s.cdFaixaHora),
                       s.dsFaixaHora,
                       QString::number(s.flTipoPesq),
                       QString::number(s.vlQtMinRefPessoais),
                       QString::number(s.tlRefPessoaisPositivas)}
        .join('|');
}

// Every field of the item record, in a fixed order, joined by '|' like the request record.
QString descreve(const TDadosPesq& p) {
    return QStringList{QString::number(p.cdAlvo),
                       QString::number(p.flProprietario),
                       p.dsAlvo,
                       QString::number(p.cdPesq),
                       QString::number(p.cdSolPesq),
                       QString::number(p.cdPAS),
                       p.dsPAS,
                       QString::number(p.TpPesq),
                       p.dsTpPesq,
                       QString::number(p.stPesq),
                       p.dsStPesq,
                       QString::number(p.cdOpAtual),
                       p.dsNomeAcesso,
                       QString::number(p.CdCli),
                       p.DsNomeCli,
                       texto(p.DhSolPesq),
                       QString::number(p.flEnviaResultPesq),
                       QString::number(p.cdOp),
                       p.nrCGCCPF,
                       QString::number(p.vlQtMinRefPessoais),
                       QString::number(p.tlRefPessoaisPositivas)}
        .join('|');
}

// Every node as one line: depth, kind, caption, image and every field of its record.
QStringList nos(const ArvoreSolicitacoes& arvore) {
    QStringList linhas;
    // The lists are compared element by element, so the order emOrdem yields is part of what must
    // match.
    for (const NoArvore* no : arvore.emOrdem()) {
        // std::visit calls the descreve overload for whichever record the node holds. Each
        // alternative of the variant needs an overload here, or this line does not compile.
        const QString registro = std::visit([](const auto& r) { return descreve(r); }, no->dados.dados);
        // For example "2 1 ANA SOUZA [5] 10|...": depth, kind as a number, caption, image index in
        // brackets, then the record.
        linhas << QString("%1 %2 %3 [%4] %5")
                      .arg(no->nivel())
                      .arg(int(no->dados.tipo()))
                      .arg(no->texto)
                      .arg(no->dados.imageIndex)
                      .arg(registro);
    }
    return linhas;
}

// What one load produced.
struct Carga {
    QStringList nos;
    // The steps ProgressoGravado saw, so the two loads must also report progress identically.
    QStringList progresso;
    // Starts as the filter's band list and is handed to the loader, which may rewrite it.
    QString listaFaixas;
    bool faixaExpirando = false;
};

// Persons and vehicles, all six status flags and either web mode. Every other criterion keeps its
// default.
CriteriosFiltro filaInteira() {
    CriteriosFiltro c;
    c.exibePessoas = c.exibeVeiculos = true;
    c.status = {true, true, true, true, true, true};
    c.modoWeb = CriteriosFiltro::Indiferente;
    return c;
}

struct Filtro {
    const char* nome;
    CriteriosFiltro criterios;
};

// Each entry narrows filaInteira in one way, so each part of montaFiltro's condition is exercised
// by at least one load.
std::vector<Filtro> filtros() {
    std::vector<Filtro> lista;
    lista.push_back({"tudo", filaInteira()});
    CriteriosFiltro pessoasDeAaM = filaInteira();
    pessoasDeAaM.exibeVeiculos = false;
    pessoasDeAaM.alfaIni = "A";
    pessoasDeAaM.alfaFim = "M";
    lista.push_back({"pessoas de A a M", pessoasDeAaM});
    CriteriosFiltro expirados = filaInteira();
    // With the four non-expired kinds off, only the expired bands stay.
    expirados.pesqExpressa = expirados.pesqNormal = expirados.pesqExpressaVal = expirados.pesqNormalVal =
        false;
    lista.push_back({"somente expirados", expirados});
    CriteriosFiltro semExpirados = filaInteira();
    semExpirados.pesqExpirados = semExpirados.pesqExpiradosVal = false;
    // Bands and statuses are switched off alternately, so the kept ones are not contiguous.
    semExpirados.faixasNormais = {true, false, true, false, true};
    semExpirados.status = {true, false, false, false, true, true};
    lista.push_back({"faixas e situações", semExpirados});
    CriteriosFiltro clientes = filaInteira();
    // The client list is a comma-separated string; with Exceto these three clients are excluded
    // rather than selected.
    clientes.clientes = "1001, 1003, 1005";
    clientes.modoClientes = CriteriosFiltro::Exceto;
    clientes.modoWeb = CriteriosFiltro::Exceto;
    lista.push_back({"exceto clientes e web", clientes});
    return lista;
}

// A database around a fixed server clock, so that both loads see the same bands.
class CargaEmLote : public ::testing::Test {
protected:
    // The schema must exist before any test inserts rows or opens the module.
    CargaEmLote() { suitedb::criaEsquema(*banco); }

    // The module opens its own connections through this factory, each to the same file and the
    // same fixed clock. Tests call it only after their rows are committed, so those connections
    // see the data and the same moment.
    void criaModulo() {
        dm = std::make_unique<TDmPesquisasNew>(
            ambiente, *banco, QString(),
            [this](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                return suitedb::abreBanco(arquivo, relogio);
            });
    }

    Carga carrega(const CriteriosFiltro& criterios, FonteFila* fonte) {
        // The empty second argument leaves montaFiltro with only the criteria.
        const ResultadoFiltro filtro = montaFiltro(criterios, {});
        Carga carga;
        carga.listaFaixas = filtro.listaFaixas;
        ArvoreSolicitacoes arvore(imagens);
        ProgressoGravado progresso;
        // With a source, the loader asks it request by request; with nullptr it loads straight
        // from dm, which is the whole-queue path under test.
        std::unique_ptr<CarregadorArvore> carregador =
            fonte ? std::make_unique<CarregadorArvore>(*fonte, arvore, progresso, 15)
                  : std::make_unique<CarregadorArvore>(*dm, arvore, progresso, 15);
        carregador->carrega(criterios, filtro.condicao, carga.listaFaixas);
        carga.nos = nos(arvore);
        carga.progresso = progresso.passos;
        carga.faixaExpirando = carregador->temFaixaExpirando();
        return carga;
    }

    // Both ways under every filter of the table; returns the nodes of the widest load.
    qsizetype comparaComTodosOsFiltros() {
        qsizetype maior = 0;
        // A fresh FilaPorSolicitacao per filter keeps one filter's load from leaking into the
        // next.
        for (const Filtro& filtro : filtros()) {
            // Labels any failure with the filter's name.
            SCOPED_TRACE(filtro.nome);
            FilaPorSolicitacao porSolicitacao(*dm);
            const Carga esperada = carrega(filtro.criterios, &porSolicitacao);
            const Carga carga = carrega(filtro.criterios, nullptr);
            // Guards against both loads coming back empty and matching trivially.
            EXPECT_FALSE(carga.nos.isEmpty());
            EXPECT_EQ(carga.nos, esperada.nos);
            EXPECT_EQ(carga.progresso, esperada.progresso);
            EXPECT_EQ(carga.listaFaixas, esperada.listaFaixas);
            EXPECT_EQ(carga.faixaExpirando, esperada.faixaExpirando);
            maior = std::max(maior, carga.nos.size());
        }
        return maior;
    }

    // Every server moment equals this value, so both loads compute the same bands.
    QDateTime agora{QDate(2026, 3, 10), QTime(14, 30)};
    TestContext contexto{"Quiral.exe"};
    QTemporaryDir pasta;
    // Members initialise in declaration order: pasta must precede arquivo, and arquivo and relogio
    // must precede banco.
    QString arquivo = pasta.filePath("Brintel.db");
    db::ServerClock relogio = [this] { return agora; };
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(arquivo, relogio);
    AreaTransferenciaTeste area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
    ImagensArvore imagens;
    // Stays null until criaModulo runs.
    std::unique_ptr<TDmPesquisasNew> dm;
};

TEST_F(CargaEmLote, DemoDatabaseGivesTheSameTreeAsRequestByRequest) {
    suitedb::criaDemo(*banco, agora);
    criaModulo();
    // Requiring more than 50 nodes in the widest load shows the demo data really filled the tree.
    EXPECT_GT(comparaComTodosOsFiltros(), 50);
}

TEST_F(CargaEmLote, ScaleDatabaseGivesTheSameTreeAsRequestByRequest) {
    suitedb::criaEscala(*banco, agora, 1500);
    criaModulo();
    EXPECT_GT(comparaComTodosOsFiltros(), 5000);
}

// Requests the band statements treat apart: a profile that does not exist, a type outside the
// six blocks, no date, two at the same moment, the expired profile without a type and with the
// express type, a client that does not exist, and an express band numbered 0 as the expired band is.
TEST_F(CargaEmLote, AwkwardRequestsGiveTheSameTreeAsRequestByRequest) {
    suitedb::criaDemo(*banco, agora);
    // codigo offsets every id of the case; perfil is the cdPAS, tipo the flTipoPesq and pedido the
    // DhSolPesq. An empty QVariant is written as NULL.
    const struct {
        int codigo;
        int perfil;
        int cliente;
        QVariant tipo;
        QVariant pedido;
    } pedidos[] = {
        {1, 999, 1001, 2, agora.addSecs(-600)},
        {2, 801, 1001, 5, agora.addSecs(-600)},
        {3, 801, 1001, 2, QVariant()},
        {4, 801, 1001, 2, agora.addSecs(-900)},
        {5, 801, 1001, 2, agora.addSecs(-900)},
        {6, 821, 1001, QVariant(), agora.addSecs(-60)},
        {7, 821, 1001, 1, agora.addSecs(-60)},
        {8, 801, 9999, 2, agora.addSecs(-600)},
        {9, 801, 1001, 1, agora.addSecs(-33000)},
    };
    // Commits all rows at once before criaModulo, so the module's separate connections see them.
    db::Transacao transacao(*banco);
    // An express band whose number is 0, the same number the expired band uses.
    banco->run("INSERT INTO FaixasPesquisa (cdFaixa, cdSeq, nrTempoIni, nrTempoFim, flTipoPesq) VALUES "
               "(0, 9, 500, 600, 1)");
    for (const auto& p : pedidos) {
        const db::Params valores{
            {"i", p.codigo}, {"pas", p.perfil}, {"cli", p.cliente}, {"tipo", p.tipo}, {"dh", p.pedido}};
        // Ids derive from the case code: case 3 gets CdPFJ 910003, request 710003 and item
        // 7100003.
        banco->run("INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (910000 + :i, '00000000000', "
                   "'CASO ' + CAST(:i AS varchar(10)))",
                   valores);
        banco->run(
            "INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, DhSolPesq, CdOp, "
            "flTipoPesq) VALUES (710000 + :i, :pas, :cli, 910000 + :i, 0, :dh, 101, :tipo)",
            valores);
        banco->run(
            "INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, tlPontosNeg) VALUES (7100000 + :i, "
            "710000 + :i, 0, 0, 0)",
            valores);
    }
    transacao.confirma();
    criaModulo();
    EXPECT_GT(comparaComTodosOsFiltros(), 50);
}

// The band statement shows the first thousand requests of a band and family; so does the load.
TEST_F(CargaEmLote, AThousandRequestsOfABandAndFamilyAtMost) {
    suitedb::criaEscala(*banco, agora, 0);
    db::Transacao transacao(*banco);
    // Three more requests than the 1000 limit, all with the same profile, client and type.
    for (int i = 1; i <= 1003; ++i) {
        // The moments are distinct and one second apart: i = 1 is 7201 s before agora and i = 1003
        // is 8203 s before it.
        const db::Params valores{{"i", i}, {"dh", agora.addSecs(-7200 - i)}};
        banco->run("INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (900000 + :i, '00000000000', "
                   "'PESSOA ' + CAST(:i AS varchar(10)))",
                   valores);
        banco->run(
            "INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, DhSolPesq, CdOp, "
            "flTipoPesq) VALUES (700000 + :i, 801, 1001, 900000 + :i, 0, :dh, 101, 2)",
            valores);
        banco->run(
            "INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, tlPontosNeg) VALUES (7000000 + :i, "
            "700000 + :i, 0, 0, 0)",
            valores);
    }
    transacao.confirma();
    criaModulo();
    FilaPorSolicitacao porSolicitacao(*dm);
    const Carga esperada = carrega(filaInteira(), &porSolicitacao);
    const Carga carga = carrega(filaInteira(), nullptr);
    EXPECT_EQ(carga.nos, esperada.nos);
    // The filter matches lines whose kind is 1 and whose caption starts with PESSOA. Exactly 1000
    // of the 1003 requests reach the tree.
    EXPECT_EQ(carga.nos.filter(" 1 PESSOA ").size(), 1000);
}

} // namespace
