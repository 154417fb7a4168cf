#include "DemoDocumentos.h"
#include "DemoInsercao.h"
#include "DemoPartes.h"

namespace quiral::suitedb {

struct ClienteDemo {
    const char* nome;
    const char* apelido; // access name of the client's web user and its mail domain
    qint64 raizCnpj;
    bool enviaResultado;
    int minimoReferencias;
    const char* observacao; // remark shown when a person request of the client is concluded
    bool expiradosPorProcedimento;
};

// Client n (from 0) is CadastroPFJ 1001 + n; its web user is operator 101 + n.
static constexpr ClienteDemo clientes[] = {
    {"TRANSPORTADORA RODOVALE LTDA", "RODOVALE", 12345678, true, 2, nullptr, false},
    {"LOGÍSTICA CERRADO S.A.", "CERRADO", 23456789, true, 0, nullptr, true},
    {"EXPRESSO SERRA AZUL LTDA", "SERRAAZUL", 34567890, false, 3, "Não aceitamos motoristas com CNH vencida.", false},
    {"ATACADÃO PAULISTA DISTRIBUIDORA LTDA", "ATACADAO", 45678901, true, 2, nullptr, false},
    {"CARGAS LITORAL SUL LTDA", "LITORALSUL", 56789012, false, 0, nullptr, false},
    {"AGROGRÃOS COMÉRCIO DE CEREAIS LTDA", "AGROGRAOS", 67890123, true, 1, "Informar o cliente por telefone em caso de restrição.",
     false},
    {"MINERAÇÃO VALE DO CAPIM S.A.", "VALECAPIM", 78901234, false, 2, nullptr, false},
    {"FARMADROGAS DISTRIBUIDORA LTDA", "FARMADROGAS", 89012345, true, 3, nullptr, false},
};

// Carrier n (from 0) is CadastroPFJ 1101 + n.
static constexpr const char* transportadoras[] = {"TRANSLOG ROTA NORTE LTDA", "RÁPIDO IGUAÇU TRANSPORTES LTDA",
                                                  "TRANSPORTES IRMÃOS BORGES LTDA", "VIAÇÃO CARGO MINAS LTDA"};

static void criaEmpresa(db::Connection& conexao, const QDateTime& agora, int codigo, const QString& nome,
                        qint64 raiz) {
    insere(conexao, "CadastroPFJ",
           {{"cdPFJ", codigo},
            {"nrCGCCPF", cnpjDeBase(raiz)},
            {"dsNome", nome},
            {"flTipoPessoa", "J"},
            {"cdCid", 1 + codigo % 8},
            {"dtIncl", agora.addYears(-4)},
            {"dtAlter", agora.addYears(-1)}});
}

// The client's user of the request site, who places its requests.
static void criaUsuarioWeb(db::Connection& conexao, const QDateTime& agora, int codigo, int cliente,
                           const QString& acesso, const QString& dominio) {
    insere(conexao, "Op",
           {{"cdOp", codigo},
            {"dsNomeAcesso", acesso},
            {"dsNomeOp", "USUÁRIO WEB " + acesso},
            {"dsSenha", acesso.left(6) + "#9"},
            {"flAtivo", 1},
            {"flAdministrador", 0},
            {"dsEmail", "pesquisas@" + dominio},
            {"cdGrupo", 4},
            {"cdCli", cliente},
            {"flUsuarioSite", 1},
            {"flUsuarioInterno", 0},
            {"dtAlterSenha", agora.addDays(-40)},
            {"dtIncl", agora.addYears(-1)},
            {"dtAlter", agora.addDays(-40)}});
}

static void criaCliente(db::Connection& conexao, const QDateTime& agora, int n) {
    const ClienteDemo& c = clientes[n];
    const int codigo = 1001 + n;
    criaEmpresa(conexao, agora, codigo, c.nome, c.raizCnpj);
    const QString dominio = QString(c.apelido).toLower() + ".com.br";
    insere(conexao, "Cliente",
           {{"cdCli", codigo},
            {"flEnviaResultPesq", c.enviaResultado ? 1 : 0},
            {"vlQtMinRefPessoais", c.minimoReferencias},
            {"dsObsConclPesq", c.observacao ? QVariant(c.observacao) : nulo()},
            {"dsEmailExpirado", "expirados@" + dominio},
            {"flProcessaExpiradosTransp", c.expiradosPorProcedimento ? 1 : 0}});
    criaUsuarioWeb(conexao, agora, 100 + codigo - 1000, codigo, c.apelido, dominio);
    // Product 11 is the registration check; the fifth client's contract has ended.
    insere(conexao, "ContratoServico",
           {{"CdCli", codigo},
            {"cdProdutoFaturamento", 11},
            {"dtIni", agora.addYears(-2)},
            {"dtFim", n == 4 ? agora.addMonths(-2) : agora.addYears(1)},
            {"flSituacao", 1}});
}

// Carriers of each client (client number, carrier number), clients that receive the links of
// another's researches (client, linked client), and groups of clients sharing expiry dates.
static constexpr std::pair<int, int> carregamentos[] = {{0, 0}, {0, 1}, {1, 2}, {3, 0}, {3, 3}, {5, 1}, {7, 2}, {7, 3}};
static constexpr std::pair<int, int> vinculos[] = {{0, 4}, {3, 0}, {5, 6}};
static constexpr std::pair<int, int> gruposPesquisa[] = {{1, 0}, {1, 4}, {2, 1}, {2, 2}};

void criaClientes(db::Connection& conexao, const QDateTime& agora) {
    for (int n = 0; n < int(std::size(clientes)); ++n)
        criaCliente(conexao, agora, n);
    for (int n = 0; n < int(std::size(transportadoras)); ++n) {
        criaEmpresa(conexao, agora, 1101 + n, transportadoras[n], 91234560 + n * 1111);
        insere(conexao, "Transp", {{"cdTransp", 1101 + n}});
    }
    for (const auto& [cliente, transportadora] : carregamentos)
        insere(conexao, "TranspCli", {{"cdCli", 1001 + cliente}, {"cdTransp", 1101 + transportadora}});
    for (const auto& [cliente, vinculado] : vinculos)
        insere(conexao, "CliVinculoPesquisa", {{"cdCli", 1001 + cliente}, {"cdVinc", 1001 + vinculado}});
    for (const auto& [grupo, cliente] : gruposPesquisa)
        insere(conexao, "GrupoPesquisaCli", {{"cdGrupoPesquisa", grupo}, {"cdCli", 1001 + cliente}});
    // A branch's user who never gave an address: the result e-mail of its requests cannot go.
    criaUsuarioWeb(conexao, agora, 121, 1008, "FARMAFILIAL", "farmadrogas.com.br");
    conexao.run("UPDATE Op SET dsEmail = NULL WHERE cdOp = 121");
}

} // namespace quiral::suitedb
