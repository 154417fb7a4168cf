// The queue's tree load against the database work it rests on, in one run: the whole load
// ("Atualizar" to the tree shown, offscreen), the same load through connections that wait 1 ms per
// round trip as a server across a LAN does, the same statements executed and read through the
// same connection without building anything, and one native SQLite pass over the same requests
// and items. Also the round trips of one load and the memory the tree holds per request node.
#include "data/AmbienteSql.h"
#include "db/DataHora.h"
#include "db/SqliteConnection.h"
#include "platform/AppContext.h"
#include "queue/ContadoresFila.h"
#include "queue/TfrmPrincNew.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CarregadorArvore.h"
#include "session/SqlPesquisas.h"
#include "session/TDmPesquisasNew.h"
#include "session/Tdm.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/ConexaoComAtraso.h"
#include "support/Ratios.h"
#include "support/SeamsMudos.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>

namespace {

using namespace quiral;
using bench::AreaMuda;
using bench::AvisoMudo;
using bench::ConexaoComAtraso;
using bench::ModalAceita;
using namespace std::chrono_literals;

constexpr int solicitacoesAbertas = 6000;
constexpr std::chrono::microseconds atrasoDaRede = 1ms;

class CaixasMudas : public MessageBoxes {
public:
    Botao show(const MessageBoxSpec& caixa) override {
        std::fprintf(stderr, "caixa inesperada: %s\n", qPrintable(caixa.text));
        return Botao::Ok;
    }
};

// The scale database, built once for every benchmark.
struct Banco {
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath("Brintel.db");

    Banco() {
        auto banco = suitedb::abreBanco(arquivo);
        suitedb::criaEsquema(*banco);
        suitedb::criaEscala(*banco, QDateTime::currentDateTime(), solicitacoesAbertas);
    }
};

const Banco& banco() {
    static const Banco instancia;
    return instancia;
}

// The program's modules and main window on the scale database, filtered with the defaults; every
// connection waits atraso per round trip.
struct Fila {
    QTemporaryDir pasta;
    QString arquivo = banco().arquivo;
    CaixasMudas caixas;
    ModalAceita modal;
    SystemClock relogio;
    AreaMuda area;
    QtProcessStarter processos;
    XdgMailHandOff correio{processos, QProcessEnvironment()};
    LocalSocketSiblingLink irmaos{processos, pasta.path()};
    AvisoMudo conectando;
    AppContext contexto{{caixas, modal, relogio, area, processos, correio, irmaos, conectando},
                        ProgramLocation{pasta.filePath("Quiral"), pasta.path()},
                        UserRegistry::inFile(pasta.filePath("Brintelco.ini")),
                        QProcessEnvironment()};
    AmbienteSql ambiente{caixas, contexto.location, relogio, area};
    int idasEVoltas = 0;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TDmPesquisasNew> dmPesquisas;
    std::unique_ptr<TfrmPrincNew> janela;

    explicit Fila(std::chrono::microseconds atraso) {
        QFile configuracao(contexto.location.settingsFile());
        configuracao.open(QIODevice::WriteOnly);
        configuracao.write("user=Sistema\n");
        configuracao.close();
        const FabricaConexao fabrica =
            [this, atraso](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
            return std::make_unique<ConexaoComAtraso>(suitedb::abreBanco(arquivo), atraso, idasEVoltas);
        };
        dm = std::make_unique<Tdm>(contexto, fabrica);
        dm->dadosUsuario().setValue("CODUSR", "15");
        dm->dadosUsuario().setValue("NOMEUSR", "MARIA");
        dmPesquisas = std::make_unique<TDmPesquisasNew>(ambiente, dm->AdoDbGeral(), QString(), fabrica);
        janela = std::make_unique<TfrmPrincNew>(contexto, *dm, *dmPesquisas, dm->AdoDbGeral(), ambiente);
        janela->show();
        CriteriosFiltro criterios = janela->sessao().criterios();
        criterios.exibePessoas = criterios.exibeVeiculos = true;
        criterios.pesqExpirados = criterios.pesqExpressa = criterios.pesqNormal = true;
        criterios.pesqExpiradosVal = criterios.pesqExpressaVal = criterios.pesqNormalVal = true;
        criterios.faixasNormais = {true, true, true, true, true};
        criterios.modoWeb = 2;
        janela->sessao().aplicaCriterios(criterios);
    }
};

// Built on first use, destroyed by main while the application still exists.
std::unique_ptr<Fila>& instanciaFila(bool remota) {
    static std::unique_ptr<Fila> local;
    static std::unique_ptr<Fila> comAtraso;
    return remota ? comAtraso : local;
}

Fila& fila(bool remota = false) {
    std::unique_ptr<Fila>& instancia = instanciaFila(remota);
    if (!instancia)
        instancia = std::make_unique<Fila>(remota ? atrasoDaRede : 0us);
    return *instancia;
}

const ArvoreSolicitacoes& arvoreDe(const TfrmPrincNew& janela) {
    return *static_cast<const ArvoreSolicitacoes*>(janela.findChild<QTreeView*>("tvSolPesq")->model());
}

int nosDeSolicitacao(const ArvoreSolicitacoes& arvore) {
    int total = 0;
    for (const NoArvore* no : arvore.emOrdem())
        total += no->solic() != nullptr;
    return total;
}

void carrega(benchmark::State& state, Fila& f) {
    for (auto _ : state) {
        f.janela->sessao().Atualizar();
        QApplication::processEvents();
    }
    state.counters["solicitacoes"] = nosDeSolicitacao(arvoreDe(*f.janela));
}

void carregaArvore(benchmark::State& state) {
    carrega(state, fila());
}

void carregaArvoreRemota(benchmark::State& state) {
    carrega(state, fila(true));
}

// Every statement of a load, run and read as the loader runs them, with nothing built.
void somenteInstrucoes(benchmark::State& state) {
    Fila& f = fila();
    TDmPesquisasNew& dm = *f.dmPesquisas;
    const QString condicao = f.janela->sessao().condicaoFiltro();
    // The loader frees each result once read.
    const auto abre = [](db::Query& query) {
        query.close();
        query.open();
        query.close();
    };
    for (auto _ : state) {
        abre(dm.qryContarTl());
        dm.qrySolicitacoesFila().setText(sqlpesquisas::solicitacoesFila(condicao));
        abre(dm.qrySolicitacoesFila());
        dm.qryPesquisasFila().setText(sqlpesquisas::pesquisasFila(condicao));
        abre(dm.qryPesquisasFila());
        abre(dm.qryContarParcial());
        abre(dm.qryContarTl());
        benchmark::DoNotOptimize(contadores::conta(dm));
        dm.qryTarefas().setParam("cdOp", 15);
        abre(dm.qryTarefas());
    }
}

// The physical limit: the open requests and their items in one native pass, values typed.
void passagemNativa(benchmark::State& state) {
    Fila& f = fila();
    sqlite3* banco = nullptr;
    sqlite3_open_v2(f.arquivo.toUtf8().constData(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // The page cache the program's connections have.
    sqlite3_exec(banco, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    sqlite3_stmt* comando = nullptr;
    sqlite3_prepare_v2(
        banco,
        "SELECT sp.cdSolPesq, sp.cdPAS, sp.CdCli, sp.CdPFJ, sp.cdVeic, sp.cdPropVeic, sp.stSolPesq, "
        "sp.DhSolPesq, sp.flTipoPesq, c.dsNome, v.nrPlaca, p.cdPesq, p.TpPesq, p.stPesq, p.cdOpAtual "
        "FROM SolicitacaoPesquisa sp JOIN Pesquisa p ON p.cdSolPesq = sp.cdSolPesq "
        "LEFT JOIN CadastroPFJ c ON c.CdPFJ = sp.CdPFJ LEFT JOIN Veiculo v ON v.cdVeic = sp.cdVeic "
        "WHERE sp.stSolPesq NOT IN (6, 7, 8) ORDER BY sp.cdSolPesq, p.TpPesq",
        -1, &comando, nullptr);
    // Sized from the pass before, so the time does not hang on how the heap grows a large array.
    size_t tamanho = 0;
    for (auto _ : state) {
        std::vector<QVariant> celulas;
        celulas.reserve(tamanho);
        while (sqlite3_step(comando) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(comando); ++i) {
                if (sqlite3_column_type(comando, i) == SQLITE_INTEGER)
                    celulas.emplace_back(qint64(sqlite3_column_int64(comando, i)));
                else if (i == 7)
                    celulas.emplace_back(db::parseDataHora(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, i)))));
                else
                    celulas.emplace_back(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, i))));
            }
        sqlite3_reset(comando);
        tamanho = celulas.size();
        benchmark::DoNotOptimize(celulas);
    }
    sqlite3_finalize(comando);
    sqlite3_close(banco);
}

// What the tree keeps per request node, its groups and items included.
void memoriaPorNo() {
    Fila& f = fila();
    f.janela->sessao().AplicarFiltro(false);
    f.janela->sessao().Atualizar();
    const size_t antes = mallinfo2().uordblks;
    f.janela->sessao().AplicarFiltro(true);
    const size_t depois = mallinfo2().uordblks;
    const int nos = nosDeSolicitacao(arvoreDe(*f.janela));
    if (nos > 0)
        std::printf("queue-memory per request node %.0f bytes (%d request nodes)\n",
                    double(depois - antes) / nos, nos);
}

// The round trips of one whole load.
void idasEVoltas() {
    Fila& f = fila(true);
    const int antes = f.idasEVoltas;
    f.janela->sessao().Atualizar();
    std::printf("queue-roundtrips %d\n", f.idasEVoltas - antes);
}

// Each measured five times; the ratios take the median.
BENCHMARK(carregaArvore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(carregaArvoreRemota)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(somenteInstrucoes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(passagemNativa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const int resultado =
        quiral::bench::runAndPrintRatios(argc, argv,
                                         {{"queue-load", "carregaArvore", "somenteInstrucoes"},
                                          {"queue-limit", "carregaArvore", "passagemNativa"},
                                          {"queue-remote", "carregaArvoreRemota", "carregaArvore", true}});
    idasEVoltas();
    memoriaPorNo();
    instanciaFila(true).reset();
    instanciaFila(false).reset();
    return resultado;
}
