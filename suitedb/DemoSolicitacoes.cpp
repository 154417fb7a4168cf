#include "DemoInsercao.h"
#include "DemoPartes.h"
#include "DemoSolicitacao.h"

#include <QString>

namespace quiral::suitedb {

// Moments of open requests, in minutes before now; the negative ones are named moments.
static constexpr int ontemTarde = -1; // yesterday at 15:40
static constexpr int ontemCedo = -2;  // yesterday at 09:15

struct PedidoDemo {
    int idade;           // open: minutes (or a named moment); concluded: days
    int pessoa;          // CadastroPFJ of the driver; 0 for a vehicle request
    int veiculo;         // 0 for a person request
    int cliente;         // 1..8: CadastroPFJ 1000 + n
    int perfil;          // PAS
    int tipo;            // flTipoPesq; 0 for NULL
    const char* tipos;   // item kinds in order
    const char* estados; // one state per item (see ItemDemo)
    int anterior;        // the request this one reopens, 0 for none
    int conclusao;       // 6, 7, 8 concluded; 0 open
    int operador = 0;    // who placed it; 0 for the client's web user
};

// Open requests 5001.. in this order: every band (fresh, 30 min, 1 h, 1:30, 2 h and more,
// yesterday), every type, the expired profile, persons, vehicles with and without owner, and
// items in every state.
static constexpr PedidoDemo abertas[] = {
    {3, 2001, 0, 1, 801, 2, "01256", "-----", 0, 0},
    {8, 2002, 0, 2, 802, 0, "01256", "-----", 0, 0},
    {15, 2003, 0, 4, 810, 1, "01256", "-----", 0, 0},
    {25, 2004, 0, 3, 810, 1, "01256", "m----", 0, 0},
    {38, 2005, 0, 1, 801, 2, "01256", "+m---", 0, 0},
    {47, 2006, 0, 5, 810, 1, "01256", "++x--", 0, 0},
    {52, 2007, 0, 2, 801, 0, "01256", "d----", 0, 0},
    {68, 2008, 0, 6, 802, 2, "01256", "+++++", 0, 0},
    {75, 2009, 0, 3, 801, 2, "01256", "++x++", 0, 0},
    {80, 2010, 0, 4, 810, 1, "01256", "a----", 0, 0},
    {97, 2011, 0, 7, 801, 2, "01256", "-+j--", 0, 0},
    {105, 2012, 0, 8, 802, 3, "01256", "-----", 0, 0},
    {110, 2013, 0, 1, 801, 4, "01256", "++---", 0, 0},
    {135, 2014, 0, 2, 801, 2, "01256", "d+---", 0, 0},
    {180, 2015, 0, 5, 802, 0, "01256", "-----", 0, 0},
    {320, 2016, 0, 3, 801, 2, "01256", "+++++", 0, 0},
    {ontemTarde, 2017, 0, 6, 801, 2, "01256", "-----", 0, 0},
    {ontemCedo, 2018, 0, 4, 810, 1, "01256", "m++--", 0, 0},
    {20, 2019, 0, 1, 821, 0, "01256", "-----", 0, 0},
    {70, 2020, 0, 2, 821, 2, "01256", "+----", 0, 0},
    {200, 2021, 0, 3, 821, 4, "01256", "-----", 0, 0},
    {40, 2022, 0, 8, 810, 3, "01256", "++-d-", 0, 0},
    {150, 2023, 0, 7, 802, 4, "01256", "+++++", 0, 0},
    {5, 2024, 0, 5, 801, 1, "01256", "D-d-d", 0, 0},
    {90, 2025, 0, 7, 801, 2, "01256", "x++++", 0, 0},
    {ontemCedo, 2026, 0, 1, 821, 0, "01256", "-----", 0, 0},
    {4, 0, 3001, 1, 803, 2, "34126", "d----", 0, 0},
    {18, 0, 3002, 2, 803, 1, "34126", "-----", 0, 0},
    {33, 0, 3003, 3, 803, 0, "34126", "m----", 0, 0},
    {62, 0, 3004, 4, 803, 2, "34126", "++---", 0, 0},
    {95, 0, 3005, 5, 803, 2, "34126", "+++++", 0, 0},
    {125, 0, 3006, 6, 803, 2, "34", "--", 0, 0},
    {ontemTarde, 0, 3007, 6, 803, 2, "34126", "x++++", 0, 0},
    {48, 0, 3008, 7, 803, 1, "34126", "+-d--", 0, 0},
    {115, 0, 3009, 8, 803, 3, "34126", "-----", 0, 0},
    {240, 0, 3010, 1, 803, 4, "34126", "++-x-", 0, 0},
    {28, 0, 3011, 2, 821, 0, "34", "--", 0, 0},
    {85, 0, 3012, 3, 821, 4, "34126", "-----", 0, 0},
    {10, 0, 3013, 4, 803, 2, "34", "a-", 0, 0},
    {55, 0, 3014, 5, 803, 2, "34126", "-a---", 0, 0},
    // Reopenings of concluded requests: one done and waiting for its conclusion, one untouched.
    {58, 2027, 0, 3, 801, 2, "26", "++", 4003, 0},
    {12, 2029, 0, 4, 801, 2, "56", "--", 4004, 0},
    // Ready to conclude: a reopening whose ancestor's criminal records still stand refused; a driver
    // approved three days ago for a client with linked clients, who employs him, now with a refusal
    // (the re-analysis notice); a request placed by a web user without an e-mail address.
    {45, 2036, 0, 4, 801, 2, "56", "++", 4015, 0},
    {35, 2030, 0, 1, 801, 2, "01256", "+x+++", 0, 0},
    {30, 2037, 0, 8, 801, 2, "01256", "+++++", 0, 0, 121},
};

// Concluded requests 4001.. (days before now), with one reopening chain among them.
static constexpr PedidoDemo concluidas[] = {
    {3, 2030, 0, 1, 801, 2, "01256", "+++++", 0, 6},  {5, 2031, 0, 2, 802, 2, "01256", "+x+++", 0, 7},
    {10, 2027, 0, 3, 801, 2, "01256", "++x++", 0, 8}, {12, 2029, 0, 4, 801, 2, "01256", "+++x+", 0, 8},
    {2, 0, 3015, 5, 803, 2, "34126", "+++++", 0, 6},  {6, 0, 3016, 6, 803, 2, "34126", "x++++", 0, 8},
    {20, 2032, 0, 7, 801, 2, "01256", "++x++", 0, 8}, {15, 2032, 0, 7, 801, 2, "26", "++", 4007, 6},
    {1, 2033, 0, 8, 810, 1, "01256", "+++++", 0, 6},  {4, 0, 3017, 1, 803, 2, "34", "++", 0, 6},
    {8, 2034, 0, 2, 821, 0, "01256", "+++++", 0, 6},  {9, 0, 3018, 4, 803, 4, "34126", "+++++", 0, 6},
    {30, 2002, 0, 2, 802, 2, "01256", "+++++", 0, 6},
    // The first open vehicle request's vehicle was researched before: its DETRAN items have history.
    {40, 0, 3001, 1, 803, 2, "34", "++", 0, 6},
    // The reopened ancestor of an open request, refused for its criminal records.
    {14, 2036, 0, 4, 801, 2, "01256", "++x++", 0, 8},
};

static QDateTime momentoAberta(const QDateTime& agora, int idade) {
    const QDate ontem = agora.date().addDays(-1);
    if (idade == ontemTarde)
        return QDateTime(ontem, QTime(15, 40));
    if (idade == ontemCedo)
        return QDateTime(ontem, QTime(9, 15));
    return minutosAntes(agora, idade);
}

int operadorDoEstado(char estado, int item) {
    switch (estado) {
    case 'd':
    case 'D':
        return 1;
    case 'm':
        return 15;
    case 'j':
        return 16;
    case 'a':
        return 17;
    default:
        return 15 + item % 3;
    }
}

static void vinculaAoCliente(db::Connection& conexao, const PedidoDemo& p, const QDateTime& momento) {
    const char* tipo = p.cliente % 3 == 0 ? "A" : (p.cliente % 3 == 1 ? "F" : "T");
    const db::Params valores{{"alvo", p.pessoa ? p.pessoa : p.veiculo},
                             {"cli", 1000 + p.cliente},
                             {"tipo", tipo},
                             {"momento", momento}};
    if (p.pessoa)
        conexao.run("IF NOT EXISTS (SELECT 1 FROM PFCLI WHERE CdPfj = :alvo AND CdCli = :cli) "
                    "INSERT INTO PFCLI (CdPfj, CdCli, FlVinculo, CdOp, DtIncl, DtAlter) "
                    "VALUES (:alvo, :cli, :tipo, 0, :momento, :momento)",
                    valores);
    else
        conexao.run("IF NOT EXISTS (SELECT 1 FROM VeicCLI WHERE CdVeic = :alvo AND CdCli = :cli) "
                    "INSERT INTO VeicCLI (CdVeic, CdCli, FlVinculo, CdOpIncl, DtIncl, dtAlter) "
                    "VALUES (:alvo, :cli, :tipo, 0, :momento, :momento)",
                    valores);
}

// Client 6's list carries a mistyped second address (a blank inside), which the result e-mail
// leaves out and names to the operator.
static QString enderecoRetorno(int cliente) {
    const QString endereco = QString("pesquisas@cliente%1.com.br").arg(cliente);
    return cliente == 6 ? endereco + "; gerencia agrograos@cliente6.com.br" : endereco;
}

static void insereSolicitacao(db::Connection& conexao, int codigo, const PedidoDemo& p,
                              const QDateTime& momento) {
    const int proprietario = p.veiculo ? proprietarioDoVeiculo(p.veiculo) : 0;
    insere(conexao, "SolicitacaoPesquisa",
           {{"cdSolPesq", codigo},
            {"cdPAS", p.perfil},
            {"CdCli", 1000 + p.cliente},
            {"CdPFJ", p.pessoa ? QVariant(p.pessoa) : nulo()},
            {"cdVeic", p.veiculo ? QVariant(p.veiculo) : nulo()},
            {"cdPropVeic", proprietario ? QVariant(proprietario) : nulo()},
            {"stSolPesq", 0},
            {"DhSolPesq", momento},
            {"CdOp", p.operador ? p.operador : 100 + p.cliente},
            {"cdSolAnc", p.anterior ? QVariant(p.anterior) : nulo()},
            {"flTipoPesq", p.tipo ? QVariant(p.tipo) : nulo()},
            {"dsEmailRetorno", enderecoRetorno(p.cliente)},
            {"dtIncl", momento},
            {"dtAlter", momento}});
}

static int sujeitoDoItem(const PedidoDemo& p, int tipo) {
    if (tipo == 3 || tipo == 4)
        return p.veiculo;
    return p.pessoa ? p.pessoa : proprietarioDoVeiculo(p.veiculo);
}

// Opens a task in the operator's name; the database marks the item as held by it.
static void abreTarefa(ContextoDemo& contexto, const ItemDemo& item) {
    insere(contexto.conexao, "Tarefa",
           {{"cdTarefa", ++contexto.tarefas},
            {"cdPesq", item.codigo},
            {"dhRequis", item.inicio},
            {"CdOp", item.operador},
            {"stTarefa", 0},
            {"dtIncl", item.inicio},
            {"dtAlter", item.inicio}});
}

// Concludes the item as the conclusion procedure does: closes its task, then records the verdict.
static void concluiItem(ContextoDemo& contexto, const ItemDemo& item, int pontos) {
    const QDateTime fim = item.inicio.addSecs(25 * 60);
    contexto.conexao.run(
        "UPDATE Tarefa SET stTarefa = 1, dhEncer = :fim, dtAlter = :fim WHERE cdTarefa = :tarefa",
        {{"fim", fim}, {"tarefa", contexto.tarefas}});
    contexto.conexao.run("UPDATE Pesquisa SET stPesq = :estado, dhConc = :fim, tlPontosNeg = :pontos, "
                         "cdOpAtual = :op, dtAlter = :fim WHERE cdPesq = :item",
                         {{"estado", item.estado == '+' ? 2 : 3},
                          {"fim", fim},
                          {"pontos", pontos},
                          {"op", item.operador},
                          {"item", item.codigo}});
}

static void criaItem(ContextoDemo& contexto, const PedidoDemo& p, int solicitacao, const QDateTime& momento,
                     int i) {
    const int codigo = solicitacao * 10 + i + 1;
    const char estado = p.estados[i];
    const int tipo = p.tipos[i] - '0';
    const ItemDemo item{codigo,
                        tipo,
                        estado,
                        sujeitoDoItem(p, tipo),
                        momento.addSecs(60LL * (2 + i)),
                        operadorDoEstado(estado, codigo)};
    insere(contexto.conexao, "Pesquisa",
           {{"cdPesq", codigo},
            {"cdSolPesq", solicitacao},
            {"TpPesq", item.tipo},
            {"stPesq", 0},
            {"tlPontosNeg", 0},
            {"dtIncl", momento},
            {"dtAlter", momento}});
    if (estado != '-')
        abreTarefa(contexto, item);
    const int pontos = registraAchados(contexto, item);
    if (estado == '+' || estado == 'x')
        concluiItem(contexto, item, pontos);
}

static void criaPedido(ContextoDemo& contexto, int codigo, const PedidoDemo& p, const QDateTime& momento) {
    insereSolicitacao(contexto.conexao, codigo, p, momento);
    vinculaAoCliente(contexto.conexao, p, momento);
    // The database keeps the request's status (0 to 5) from its items' states.
    for (int i = 0; p.tipos[i]; ++i)
        criaItem(contexto, p, codigo, momento, i);
}

void criaSolicitacoes(db::Connection& conexao, const QDateTime& agora) {
    ContextoDemo contexto{conexao};
    int codigo = 4001;
    for (const PedidoDemo& p : concluidas) {
        const QDateTime momento =
            QDateTime(agora.date().addDays(-p.idade), QTime(8 + codigo % 9, 10 + codigo % 40));
        criaPedido(contexto, codigo, p, momento);
        concluiSolicitacao(contexto, {codigo++, p.conclusao, momento.addSecs(3 * 3600), p.pessoa, p.veiculo,
                                      1000 + p.cliente, p.perfil});
    }
    codigo = 5001;
    for (const PedidoDemo& p : abertas)
        criaPedido(contexto, codigo++, p, momentoAberta(agora, p.idade));
}

} // namespace quiral::suitedb
