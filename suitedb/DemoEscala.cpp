/*
 * Generates a scaled demo database of open requests inside one transaction, on top of the access,
 * reference and client pieces. Escala prepares one statement per table once and reruns it for
 * every row, while its counters number tasks and vehicle requests across calls. For each k,
 * criaPedido writes a driver or a vehicle, then the request, its client link and its items with
 * their tasks and verdicts. The key counters are reset only after all requests are written.
 */
#include "Demo.h"

#include "DemoDocumentos.h"
#include "DemoInsercao.h"
#include "DemoPartes.h"
#include "DemoSolicitacao.h"
#include "db/Transacao.h"
#include "db/sqlite/Statement.h"

#include <QStringList>

#include <array>

namespace quiral::suitedb {
namespace {

// One prepared statement, run once per row with the values in parameter order.
class Comando {
public:
    Comando(sqlite3* banco, const QString& sql) : comando_(banco, sql) {}

    // Values go to placeholders 1, 2, ... in the order given, so each call must supply one value
    // per placeholder; reset lets the same statement run again for the next row.
    void operator()(std::initializer_list<QVariant> valores) {
        int indice = 0;
        for (const QVariant& valor : valores)
            comando_.bind(++indice, valor);
        comando_.step();
        comando_.reset();
    }

private:
    db::Statement comando_;
};

// One ? per column: for columns a and b the text is INSERT INTO t (a, b) VALUES (?, ?), so Comando
// values must follow the column order.
QString insercao(const char* tabela, const QStringList& colunas) {
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(", "), QStringList(colunas.size(), "?").join(", "));
}

class Escala {
public:
    Escala(sqlite3* banco, const QDateTime& agora) : agora_(agora), banco_(banco) {}

    void criaPedido(int k, bool pessoa);

private:
    void criaPessoa(int codigo, int n);
    void criaVeiculo(int codigo, int n, int proprietario);
    void criaItens(int solicitacao, const QDateTime& momento, const char* tipos, const QString& estados);

    QDateTime agora_;
    // Declared before the Comando members so it is initialised first: members initialise in
    // declaration order, and each statement below is prepared on banco_.
    sqlite3* banco_;
    // Task codes run from 1 across all requests; veiculos_ numbers the vehicle requests from 0 so
    // they can be grouped by owner.
    int tarefas_ = 0;
    int veiculos_ = 0;
    Comando cadastro_{banco_,
                      insercao("CadastroPFJ", {"cdPFJ", "nrCGCCPF", "dsNome", "flTipoPessoa", "dtIncl", "dtAlter"})};
    Comando pf_{banco_, insercao("PF", {"cdPFJ", "nrIdent", "dtNasc", "dsMae", "cdProfis"})};
    Comando motorista_{banco_, insercao("Motorista", {"cdMot", "dtVctoCNH"})};
    Comando veiculo_{banco_, insercao("Veiculo", {"cdVeic", "nrPlaca", "cdPropVeic", "cdTpVeic", "nrRenavam", "dtIncl"})};
    Comando pfcli_{banco_, insercao("PFCLI", {"CdPfj", "CdCli", "FlVinculo", "CdOp", "DtIncl", "DtAlter"})};
    Comando veiccli_{banco_, insercao("VeicCLI", {"CdVeic", "CdCli", "FlVinculo", "CdOpIncl", "DtIncl", "dtAlter"})};
    Comando solicitacao_{banco_, insercao("SolicitacaoPesquisa",
                                          {"cdSolPesq", "cdPAS", "CdCli", "CdPFJ", "cdVeic", "cdPropVeic", "stSolPesq",
                                           "DhSolPesq", "CdOp", "flTipoPesq", "dtIncl", "dtAlter"})};
    Comando pesquisa_{banco_,
                      insercao("Pesquisa", {"cdPesq", "cdSolPesq", "TpPesq", "stPesq", "tlPontosNeg", "dtIncl", "dtAlter"})};
    Comando tarefa_{banco_,
                    insercao("Tarefa", {"cdTarefa", "cdPesq", "dhRequis", "CdOp", "stTarefa", "dtIncl", "dtAlter"})};
    // Concluding closes the task first (the database frees the item), then stamps the verdict.
    Comando fechaTarefa_{banco_, "UPDATE Tarefa SET stTarefa = 1, dhEncer = ?1, dtAlter = ?1 WHERE cdTarefa = ?2"};
    Comando concluiItem_{banco_,
                         "UPDATE Pesquisa SET stPesq = ?1, dhConc = ?2, cdOpAtual = ?3, dtAlter = ?2 WHERE cdPesq = ?4"};
};

// Ages of the requests in minutes, cycling through every band from fresh to the day before.
constexpr std::array idades = {2, 9, 17, 26, 34, 43, 52, 61, 75, 92, 104, 118, 140, 260, 900, 1500, 2900};
// Item states of the requests in turn (see the demo's requests): mostly untouched, some worked.
constexpr std::array estadosPessoa = {"-----", "-----", "m----", "+m---", "-----", "++x--",
                                      "+++++", "-----", "++x++", "a----", "d+---", "-----"};
// One state per item, in the order of the kinds string; criaPedido cuts the vehicle states to five
// or two.
constexpr std::array estadosVeiculo = {"-----", "-----", "m----", "++---", "+++++", "-----", "x++++", "-a---"};

void Escala::criaPessoa(int codigo, int n) {
    cadastro_({codigo, cpfDeBase(104729000 + qint64(n) * 7919), nomePessoa(n), "F", agora_.addDays(-400), agora_});
    pf_({codigo, QString::number(30000000 + n), QDate(1960 + n % 38, 1 + n % 12, 1 + n % 28),
         "MARIA " + nomePessoa(n * 3 + 1).section(' ', 1), 1 + n % 2});
    motorista_({codigo, agora_.date().addDays(n % 9 == 0 ? -45 : 300)});
}

void Escala::criaVeiculo(int codigo, int n, int proprietario) {
    veiculo_({codigo, n % 2 ? placaMercosul(100000 + n) : placaAntiga(100000 + n),
              proprietario ? QVariant(proprietario) : QVariant(), 1 + n % 6,
              QString::number(20000000000LL + n * 7919LL), agora_.addDays(-300)});
}

void Escala::criaItens(int solicitacao, const QDateTime& momento, const char* tipos, const QString& estados) {
    for (int i = 0; tipos[i]; ++i) {
        // Item codes are the request code times ten plus 1, 2, ...: request 500001 gets 5000011
        // for its first item.
        const int item = solicitacao * 10 + i + 1;
        const QChar estado = estados[i];
        pesquisa_({item, solicitacao, tipos[i] - '0', 0, 0, momento, momento});
        if (estado == '-')
            continue;
        const QDateTime inicio = momento.addSecs(60LL * (2 + i));
        const int operador = operadorDoEstado(estado.toLatin1(), item);
        tarefa_({++tarefas_, item, inicio, operador, 0, inicio, inicio});
        // Only '+' and 'x' conclude, 1500 s after the start, with item state 2 or 3; the other
        // worked states leave the task open.
        if (estado == '+' || estado == 'x') {
            fechaTarefa_({inicio.addSecs(1500), tarefas_});
            concluiItem_({estado == '+' ? 2 : 3, inicio.addSecs(1500), operador, item});
        }
    }
}

// Request k: a person request on a driver of its own, or a vehicle request on a vehicle of its
// own; owner-drivers own three vehicles each, and one vehicle in six has no owner.
void Escala::criaPedido(int k, bool pessoa) {
    const int codigo = 500001 + k;
    const int cliente = 1001 + k % 8;
    const int tipo = k % 5;
    // Every thirteenth request (k = 0, 13, 26, ...) takes profile 821. Otherwise a person request
    // takes 810 for an odd kind k % 5, and 801 or 802 by k % 2 for an even one; a vehicle request
    // takes 803. For k = 2 the kind is 2, which is even, so the profile is 801 + 0 = 801.
    const int perfil = k % 13 == 0 ? 821 : pessoa ? (tipo % 2 ? 810 : 801 + k % 2) : 803;
    // The age is band k % 17 plus up to six minutes: k = 20 gives 26 + 6 = 32 minutes before now.
    const QDateTime momento = minutosAntes(agora_, idades[size_t(k) % idades.size()] + k % 7);
    const int alvo = (pessoa ? 100001 : 300001) + k;
    const int veiculo = pessoa ? 0 : veiculos_++;
    // Owner 200001 serves vehicles 0-2, owner 200002 vehicles 3-5, and so on; every vehicle whose
    // index % 6 == 5 has none.
    const int proprietario = pessoa || veiculo % 6 == 5 ? 0 : 200001 + veiculo / 3;
    if (pessoa)
        criaPessoa(alvo, 1000 + k);
    else {
        // A multiple of 3 is never ownerless, since its % 6 is 0 or 3. So each owner is written
        // with its group's first vehicle, before the other vehicles name it.
        if (veiculo % 3 == 0)
            criaPessoa(proprietario, 200000 + veiculo);
        criaVeiculo(alvo, k, proprietario);
    }
    const QString estados = pessoa ? estadosPessoa[size_t(k) % estadosPessoa.size()]
                                   : QString(estadosVeiculo[size_t(k) % estadosVeiculo.size()]).left(proprietario ? 5 : 2);
    // Only one of person and vehicle is set. CdOp 100 + cliente - 1000 gives 101 for client 1001,
    // and kind 0 is written as NULL.
    solicitacao_({codigo, perfil, cliente, pessoa ? QVariant(alvo) : QVariant(), pessoa ? QVariant() : QVariant(alvo),
                  proprietario ? QVariant(proprietario) : QVariant(), 0, momento, 100 + cliente - 1000,
                  tipo ? QVariant(tipo) : QVariant(), momento, momento});
    (pessoa ? pfcli_ : veiccli_)({alvo, cliente, "F", 0, momento, momento});
    criaItens(codigo, momento, pessoa ? "01256" : proprietario ? "34126" : "34", estados);
}

// The requests' statements are finished before the transaction commits.
void criaPedidos(db::SqliteConnection& conexao, const QDateTime& agora, int solicitacoesAbertas) {
    Escala escala(conexao.handle(), agora);
    // A request is a person request when k % 5 is below 3, which makes three requests in every
    // five person requests.
    for (int k = 0; k < solicitacoesAbertas; ++k)
        escala.criaPedido(k, k % 5 < 3);
}

} // namespace

void criaEscala(db::SqliteConnection& conexao, const QDateTime& agora, int solicitacoesAbertas) {
    // Every insert that fires the bookkeeping triggers keeps a statement journal; in memory rather
    // than in a temporary file, the generator runs several times faster.
    db::executeDirect(conexao.handle(), "PRAGMA temp_store = MEMORY");
    db::Transacao transacao(conexao);
    criaAcesso(conexao, agora);
    criaReferencias(conexao, agora);
    criaClientes(conexao, agora);
    // Persons, vehicles and requests come from the scaled ranges 100001.., 200001.., 300001.. and
    // 500001.., not from the fixed pieces.
    criaPedidos(conexao, agora, solicitacoesAbertas);
    atualizaContadores(conexao);
    transacao.confirma();
    db::executeDirect(conexao.handle(), "PRAGMA temp_store = DEFAULT");
}

} // namespace quiral::suitedb
