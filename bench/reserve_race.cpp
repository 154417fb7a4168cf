// Reservation under concurrency: several processes, each with its own connections to one embedded
// database file, reserve the same free items in their own shuffled orders through the program's
// reservation routine, cancel what they got, and reserve again. Prints
// "reserve-race attempts N double D lost L errors E": D items ever seen with two open tasks,
// L attempts that ended neither with a task nor with the "already reserved" answer, E any other
// message that reached the operator.
#include "data/AmbienteSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/AppContext.h"
#include "queue/tasks/OperacoesTarefas.h"
#include "queue/tree/RegUsuario.h"
#include "session/DireitosOperador.h"
#include "session/TDmPesquisasNew.h"
#include "suitedb/SuiteDatabase.h"
#include "support/SeamsMudos.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

namespace {

using namespace quiral;
using bench::AreaMuda;
using bench::AvisoMudo;
using bench::ModalAceita;

// Each process tries all of these items on every pass, so with 3 processes and 2 passes there are
// 3000 attempts, and each item is tried six times. Every item belongs to request 1 and starts free
// (stPesq 0).
constexpr int itens = 500;
constexpr int processos = 3;
constexpr int passagens = 2;
// Compared character for character with each box's text in CaixasContadas::show; any box whose
// text differs even slightly counts as an error.
const QString ocupada = "Esta pesquisa já foi reservada por outro usuário.";

// A worker prints these four fields as space-separated numbers in this order, and coordena reads
// them back at indexes 0 to 3.
struct Contagem {
    int tentativas = 0;
    int duplas = 0;
    int perdidas = 0;
    int erros = 0;
};

// Counts the boxes: the "already reserved" answer is expected, anything else is an error.
class CaixasContadas : public MessageBoxes {
public:
    // Returning Ok lets the reservation routine go on as if the operator had closed the box.
    Botao show(const MessageBoxSpec& caixa) override {
        if (caixa.text == ocupada)
            ++ocupadas;
        else {
            ++erros;
            std::fprintf(stderr, "%s\n", qPrintable(caixa.text));
        }
        return Botao::Ok;
    }
    int ocupadas = 0;
    int erros = 0;
};

void criaBanco(const QString& arquivo) {
    auto banco = suitedb::abreBanco(arquivo);
    suitedb::criaEsquema(*banco);
    banco->run("INSERT INTO PAS (CdPAS, dsPAS) VALUES (1, 'PADRAO')");
    banco->run("INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (50, '11222333000144', 'CLIENTE')");
    banco->run("INSERT INTO Cliente (CdCli, vlQtMinRefPessoais, flEnviaResultPesq) VALUES (50, 0, 1)");
    // One operator per process, with codes 100, 101 and 102, matching the 100 + i that coordena
    // passes to each worker.
    for (int i = 0; i < processos; ++i)
        banco->run("INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAdministrador, flAtivo) VALUES (:op, "
                   "'Op', 'OP', 0, 1)",
                   {{"op", 100 + i}});
    banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, stSolPesq, DhSolPesq, CdOp) "
               "VALUES (1, 1, 50, 0, GETDATE(), 3)");
    // The 500 item inserts run inside one transaction, which confirma commits after the loop.
    db::Transacao transacao(*banco);
    for (int item = 1; item <= itens; ++item)
        banco->run("INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (:cd, 1, 0, 0)",
                   {{"cd", item}});
    transacao.confirma();
}

// Runs a one-column statement with named parameters and returns the first column of the first row
// as an integer; every caller passes a COUNT(*).
qint64 conta(db::Connection& conexao, const QString& sql, const db::Params& parametros) {
    db::Query query(conexao);
    query.setText(sql);
    for (const auto& [nome, valor] : parametros)
        query.setParam(nome, valor);
    query.open();
    return query.field(0).asInteger();
}

// One process: its own connections, the program's routine, its own order of the items.
Contagem trabalha(const QString& arquivo, int operador, unsigned semente) {
    // The program location and the sibling link both live in this temporary folder, which exists
    // only while this worker runs.
    QTemporaryDir pasta;
    CaixasContadas caixas;
    ModalAceita modal;
    SystemClock relogio;
    AreaMuda area;
    AmbienteSql ambiente(caixas, ProgramLocation{pasta.filePath("Quiral"), pasta.path()}, relogio, area);
    // Two separate connections to the same file: geral serves dm, the routine's general side and
    // the checks below; contadores serves the counters.
    auto geral = suitedb::abreBanco(arquivo);
    auto contadores = suitedb::abreBanco(arquivo);
    // Whenever dm asks for another connection, the factory opens a fresh one on the same file.
    TDmPesquisasNew dm(ambiente, *geral, QString(),
                       [&arquivo](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                           return suitedb::abreBanco(arquivo);
                       });
    // The reservation reaches neither processes, mail nor sibling modules.
    QtProcessStarter processos;
    XdgMailHandOff correio(processos, {});
    LocalSocketSiblingLink irmaos(processos, pasta.path());
    AvisoMudo conectando;
    const Platform plataforma{caixas, modal, relogio, area, processos, correio, irmaos, conectando};
    // The operator code given here is the one the Tarefa check compares with CdOp.
    const TRegUsuario usuario{operador, QString(), false};
    const DireitosOperador direitos;
    QWidget janela;
    OperacoesTarefas operacoes(ContextoFila{.plataforma = plataforma,
                                            .ambiente = ambiente,
                                            .dm = dm,
                                            .geral = *geral,
                                            .contadores = *contadores,
                                            .operador = usuario,
                                            .direitos = direitos,
                                            .janela = janela});

    // Holds cdPesq values 1 to 500, the same codes criaBanco inserted. A seeded generator gives
    // each worker its own order, repeatable for the same seed.
    std::vector<int> ordem(itens);
    std::iota(ordem.begin(), ordem.end(), 1);
    std::mt19937 sorteio(semente);
    Contagem contagem;
    for (int passagem = 0; passagem < passagens; ++passagem) {
        // Shuffling again from the generator's current state gives the second pass a different
        // order from the first.
        std::shuffle(ordem.begin(), ordem.end(), sorteio);
        std::vector<int> minhas;
        for (int cdPesq : ordem) {
            ++contagem.tentativas;
            // Taken before the call so an attempt can be recognised as producing exactly one
            // "already reserved" box.
            const int ocupadasAntes = caixas.ocupadas;
            const ResultadoReserva resultado = operacoes.reserva(cdPesq);
            // An attempt succeeds only if the routine says Feita and exactly one open task
            // (stTarefa 0) exists for that task code, item and operator.
            const bool comTarefa =
                resultado.reserva == Reserva::Feita &&
                conta(*geral,
                      "SELECT COUNT(*) FROM Tarefa WHERE cdTarefa = :t AND cdPesq = :p AND stTarefa = 0 "
                      "AND CdOp = :o",
                      {{"t", resultado.cdTarefa}, {"p", cdPesq}, {"o", operador}}) == 1;
            // A refusal counts only if the routine says DeOutro and exactly one more "already
            // reserved" box appeared.
            const bool respondida =
                resultado.reserva == Reserva::DeOutro && caixas.ocupadas == ocupadasAntes + 1;
            // Anything else is lost, for example Feita with no matching open task, or DeOutro
            // without the box.
            contagem.perdidas += !comTarefa && !respondida;
            // After every attempt, this process checks whether the item has more than one open
            // task at that moment.
            contagem.duplas += conta(*geral, "SELECT COUNT(*) FROM Tarefa WHERE cdPesq = :p AND stTarefa = 0",
                                     {{"p", cdPesq}}) > 1;
            if (comTarefa)
                minhas.push_back(resultado.cdTarefa);
        }
        // Cancelling the whole pass's tasks only after the pass frees those items for the next
        // pass, while other workers may still be reserving.
        for (int cdTarefa : minhas)
            operacoes.cancela(cdTarefa);
    }
    contagem.erros = caixas.erros;
    return contagem;
}

// Builds the file, then starts every worker as this same executable with --trabalhador, the file,
// an operator code and a seed of 7919, 15838 or 23757.
int coordena(const QString& programa) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("Corrida.db");
    criaBanco(arquivo);
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 0; i < processos; ++i) {
        auto filho = std::make_unique<QProcess>();
        // Worker stderr, where unexpected box texts go, reaches this process's stderr; stdout
        // stays captured for the four numbers.
        filho->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho->start(programa,
                     {"--trabalhador", arquivo, QString::number(100 + i), QString::number(7919 * (i + 1))});
        filhos.push_back(std::move(filho));
    }
    Contagem total;
    for (auto& filho : filhos) {
        // Waits with no time limit.
        filho->waitForFinished(-1);
        const QStringList numeros =
            QString::fromUtf8(filho->readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        // A worker that exits non-zero or prints anything other than four numbers adds one error,
        // and its counts are dropped.
        if (filho->exitCode() != 0 || numeros.size() != 4) {
            ++total.erros;
            continue;
        }
        total.tentativas += numeros[0].toInt();
        total.duplas += numeros[1].toInt();
        total.perdidas += numeros[2].toInt();
        total.erros += numeros[3].toInt();
    }
    auto banco = suitedb::abreBanco(arquivo);
    // Every worker cancels its own tasks, so items still holding more than one open task after all
    // have finished are added here.
    total.duplas +=
        static_cast<int>(conta(*banco,
                               "SELECT COUNT(*) FROM (SELECT cdPesq FROM Tarefa WHERE stTarefa = 0 "
                               "GROUP BY cdPesq HAVING COUNT(*) > 1) d",
                               {}));
    std::printf("reserve-race attempts %d double %d lost %d errors %d\n", total.tentativas, total.duplas,
                total.perdidas, total.erros);
    // Returns 0 whatever the counts are; the outcome is the printed line.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    // Worker mode takes arguments 2 to 4: the database file, the operator code and the seed.
    if (argumentos.value(1) == "--trabalhador") {
        const Contagem c =
            trabalha(argumentos.value(2), argumentos.value(3).toInt(), argumentos.value(4).toUInt());
        // Prints no newline; coordena splits on spaces and skips empty parts.
        std::printf("%d %d %d %d", c.tentativas, c.duplas, c.perdidas, c.erros);
        return 0;
    }
    return coordena(aplicacao.applicationFilePath());
}
