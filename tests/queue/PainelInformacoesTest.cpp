/*
 * Tests the information panel's text formatters and the page it picks for each kind of node in a
 * small request tree built by hand. Each test builds band, group, request and item nodes through
 * the PainelTeste helpers, shows one node, and then reads the name of the current page, the label
 * texts and the popup state that the call returns. The panel keeps some state from one call to the
 * next, such as the last item code and the task-selection callback, so several tests show nodes
 * one after another on purpose. Malformed trees must not throw and must leave the labels in a
 * readable state.
 */
#include "PainelTeste.h"
#include "queue/tree/FormatosPainel.h"

#include <QLineEdit>

namespace quiral::test {
namespace {

class PainelInformacoesTest : public PainelTeste {};

// Request codes are grouped in threes with dots and padded to at least six digits, so 1234 gives
// "001.234" and 1234567 gives "1.234.567". The padding blanks stored after the CPF digits do not
// reach the formatted text.
TEST(FormatosPainel, CodesDatesAndCpf) {
    const std::pair<qint64, const char*> codigos[] = {
        {0, "000.000"}, {1234, "001.234"}, {5001, "005.001"}, {123456, "123.456"}, {1234567, "1.234.567"}};
    for (const auto& [codigo, esperado] : codigos)
        EXPECT_EQ(esperado, formataCodigoSolicitacao(codigo)) << codigo;
    EXPECT_EQ("05/03/2024 14:07:09", formataDataHora(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    // The 999 milliseconds do not round the seconds up, and the three-digit year is padded to four
    // digits.
    EXPECT_EQ("31/12/0999 00:00:00", formataDataHora(QDateTime(QDate(999, 12, 31), QTime(0, 0, 0, 999))));
    // A null QDateTime gives an empty string, not a formatted zero date.
    EXPECT_EQ("", formataDataHora(QDateTime()));
    EXPECT_EQ("123.456.789-01", formataCpf("12345678901    "));
}

// Calls painel.mostra directly with false, where the fixture's helper passes true. A request node
// then still gets the synthetic page, and neither popup entry is offered.
TEST_F(PainelInformacoesTest, WithoutFilterShowsTheSyntheticPageWhateverIsSelected) {
    NoArvore* pedido = solicitacao(grupo(faixa(), sintPessoas), pedidoPessoa());
    const PainelInformacoes::EstadoPopup estado = painel.mostra(pedido, false, 15);
    EXPECT_EQ("Sintetico", pagina());
    EXPECT_EQ("Nenhum filtro aplicado", texto("lblDsItemSint"));
    EXPECT_FALSE(estado.manutencaoVeiculo);
    EXPECT_FALSE(estado.suspensaoMotorista);
}

// The request page is shown again before each case, so the synthetic page and its label must be
// set by each synthetic node itself rather than left over from an earlier one.
TEST_F(PainelInformacoesTest, SyntheticNodesDescribeTheirContents) {
    NoArvore* banda = faixa("30 MINUTOS");
    NoArvore* pessoas = grupo(banda, sintPessoas);
    NoArvore* veiculos = grupo(banda, sintVeiculos);
    NoArvore* pedido = solicitacao(veiculos, pedidoVeiculo());
    // The band adds "PAS: " to its caption. Groups under a vehicle request name the plate, with
    // the owner's name in parentheses.
    const std::pair<NoArvore*, const char*> casos[] = {
        {banda, "PAS: 30 MINUTOS"},
        {pessoas, "Pesquisas de pessoas em 30 MINUTOS"},
        {veiculos, "Pesquisas de veículos em 30 MINUTOS"},
        {grupo(pedido, sintProprietario), "Pesquisas do proprietário do veículo ABC1D23 (JOÃO DONO)"},
        {grupo(pedido, sintDetran), "Pesquisas do Detran do veículo ABC1D23 (JOÃO DONO)"},
    };
    for (const auto& [no, esperado] : casos) {
        mostra(pedido);
        const PainelInformacoes::EstadoPopup estado = mostra(no);
        EXPECT_EQ("Sintetico", pagina());
        EXPECT_EQ(esperado, texto("lblDsItemSint"));
        EXPECT_FALSE(estado.manutencaoVeiculo || estado.suspensaoMotorista);
    }
}

// A person request enables the driver-suspension popup entry, and a vehicle request enables the
// vehicle-maintenance entry; neither request enables both.
TEST_F(PainelInformacoesTest, RequestPageAndThePopupEntryOfItsKind) {
    TDadosSolic dados = pedidoPessoa();
    dados.vlQtMinRefPessoais = 3;
    const PainelInformacoes::EstadoPopup pessoa = mostra(solicitacao(grupo(faixa(), sintPessoas), dados));
    EXPECT_EQ("Solicitacao", pagina());
    EXPECT_EQ("JOSÉ DA SILVA", texto("lblDsAlvoSolic"));
    EXPECT_EQ("005.001", texto("lblNrSolicSolic"));
    EXPECT_EQ("Não iniciada", texto("lblStSolic"));
    EXPECT_EQ("TRANSPORTES ALFA", texto("lblDsCliSolic"));
    EXPECT_EQ("PAS MOTORISTA", texto("lblDsPASSolic"));
    EXPECT_EQ("05/03/2024 14:07:09", texto("lblDhSolicSolic"));
    EXPECT_EQ("Qtde Min Ref Pessoais: 3", texto("lbQtdeMinRefPess2"));
    EXPECT_TRUE(visivel("lbQtdeMinRefPess2"));
    EXPECT_TRUE(pessoa.suspensaoMotorista);
    EXPECT_FALSE(pessoa.manutencaoVeiculo);

    TDadosSolic carro = pedidoVeiculo();
    // A blank document and a seven-digit code are used here. The code gains a second dot, and
    // after this vehicle request the minimum-references line is hidden.
    carro.nrCGCCPF = "   ";
    carro.cdSolPesq = 1234567;
    const PainelInformacoes::EstadoPopup veiculo = mostra(solicitacao(grupo(faixa(), sintVeiculos), carro));
    EXPECT_EQ("1.234.567", texto("lblNrSolicSolic"));
    EXPECT_FALSE(visivel("lbQtdeMinRefPess2"));
    EXPECT_TRUE(veiculo.manutencaoVeiculo);
    EXPECT_FALSE(veiculo.suspensaoMotorista);
}

// The item page takes the request's fields through itemDe. An item without dsNomeAcesso shows
// "<nenhum>" as its user.
TEST_F(PainelInformacoesTest, ItemPageOfAPersonRequest) {
    TDadosSolic dados = pedidoPessoa();
    dados.vlQtMinRefPessoais = 2;
    NoArvore* pedido = solicitacao(grupo(faixa(), sintPessoas), dados);
    TDadosPesq referencias = itemDe(dados, 0, "Referências Pessoais");
    referencias.dsNomeAcesso = "MARIA";
    mostra(item(pedido, referencias));
    EXPECT_EQ("Pesquisa", pagina());
    EXPECT_EQ("Pesquisa de referências pessoais para:", texto("lblDsPesquisa"));
    EXPECT_EQ("JOSÉ DA SILVA", texto("lblDsAlvoPesq"));
    EXPECT_EQ("Não iniciada", texto("lblDsSitPesq"));
    EXPECT_EQ("005.001", texto("lblCdSolicPesq"));
    EXPECT_EQ("MARIA", texto("lblDsUsuario"));
    EXPECT_EQ("TRANSPORTES ALFA", texto("lblDsCliPesq"));
    EXPECT_EQ("PAS MOTORISTA", texto("lblDsPasPesq"));
    EXPECT_EQ("05/03/2024 14:07:09", texto("lblDhSolicPesq"));
    EXPECT_EQ("Qtde Min Ref Pessoais: 2", texto("lbQtdeMinRefPess1"));
    EXPECT_TRUE(visivel("lbQtdeMinRefPess1"));
    EXPECT_EQ("CPF/CNPJ:", texto("lblCGCCPF"));
    EXPECT_EQ("123.456.789-01", controle<QLineEdit>("ednrCGCPF").text());
    EXPECT_TRUE(controle<QLineEdit>("ednrCGCPF").isReadOnly());
    // itemDe gives the code 5001 * 10 + 0 + 1 = 50011, and the panel keeps it as the last item
    // shown.
    EXPECT_EQ(50011, painel.ultimoCdPesq());

    // These items have no dsNomeAcesso set, so each one shows "<nenhum>", whatever the earlier
    // item showed.
    const std::pair<TDadosPesq, const char*> tipos[] = {
        {itemDe(dados, 5, "CNH"), "Pesquisa de CNH para:"},
        {itemDe(dados, 6, "Receita Federal"), "Pesquisa de receita federal para:"},
        {itemDe(dados, 2, "Antecedentes"), "Pesquisa de antecedentes para:"},
    };
    for (const auto& [pesq, esperado] : tipos) {
        mostra(item(pedido, pesq));
        EXPECT_EQ(esperado, texto("lblDsPesquisa"));
        EXPECT_EQ("<nenhum>", texto("lblDsUsuario"));
    }
}

// Items under the Detran or owner groups of a vehicle request show the request node's caption,
// including the " (2)" suffix. This is the node text and not dsAlvo. A person item shows the
// formatted CPF instead.
TEST_F(PainelInformacoesTest, VehicleAndOwnerItemsShowThePlateOfTheirRequest) {
    const TDadosSolic dados = pedidoVeiculo();
    NoArvore* pedido = solicitacao(grupo(faixa(), sintVeiculos), dados, " (2)");
    NoArvore* licenciamento = item(grupo(pedido, sintDetran), itemDe(dados, 3, "Licenciamento"));
    NoArvore* antecedentes = item(grupo(pedido, sintProprietario), itemDe(dados, 2, "Antecedentes"));
    for (NoArvore* no : {licenciamento, antecedentes}) {
        mostra(no);
        EXPECT_EQ("PLACA:", texto("lblCGCCPF")) << no->texto.toStdString();
        EXPECT_EQ("ABC1D23 (2)", controle<QLineEdit>("ednrCGCPF").text());
    }
    const TDadosSolic pessoa = pedidoPessoa();
    mostra(
        item(solicitacao(grupo(faixa(), sintPessoas), pessoa), itemDe(pessoa, 1, "Referências Comerciais")));
    EXPECT_EQ("CPF/CNPJ:", texto("lblCGCCPF"));
    EXPECT_EQ("123.456.789-01", controle<QLineEdit>("ednrCGCPF").text());
}

// The task callback runs only for an item with stPesq 1 whose cdOpAtual is the operator passed to
// mostra (15). So {1, 15} selects, while a different operator, a different status or {0, 0} does
// not. The list is cleared before each case so that every case is judged alone.
TEST_F(PainelInformacoesTest, AnItemReservedByTheOperatorSelectsItsTask) {
    std::vector<int> tarefas;
    painel.defineSelecionaTarefa([&](int cdPesq) { tarefas.push_back(cdPesq); });
    const TDadosSolic dados = pedidoPessoa();
    NoArvore* pedido = solicitacao(grupo(faixa(), sintPessoas), dados);
    struct Caso {
        int stPesq;
        int cdOpAtual;
        bool seleciona;
    };
    for (const Caso& caso : {Caso{1, 15, true}, Caso{1, 16, false}, Caso{2, 15, false}, Caso{0, 0, false}}) {
        TDadosPesq pesq = itemDe(dados, 1, "Referências Comerciais");
        pesq.stPesq = caso.stPesq;
        pesq.cdOpAtual = caso.cdOpAtual;
        tarefas.clear();
        mostra(item(pedido, pesq), 15);
        EXPECT_EQ(caso.seleciona ? std::vector<int>{pesq.cdPesq} : std::vector<int>{}, tarefas)
            << caso.stPesq << "/" << caso.cdOpAtual;
    }
}

// Malformed trees: a Detran group directly under a band, and a group with no band above it. Both
// leave the synthetic label empty instead of throwing.
TEST_F(PainelInformacoesTest, NodesItCannotReadAreSwallowed) {
    const TDadosSolic dados = pedidoPessoa();
    NoArvore* banda = faixa();
    mostra(solicitacao(grupo(banda, sintPessoas), dados));
    // A sub-group outside a request, and a group without a band.
    for (NoArvore* no : {grupo(banda, sintDetran), grupo(nullptr, sintPessoas)}) {
        EXPECT_NO_THROW(mostra(no));
        EXPECT_EQ("", texto("lblDsItemSint"));
    }
    // A vehicle item hanging at the top has no request above it: the rest of the page is shown.
    std::vector<int> tarefas;
    painel.defineSelecionaTarefa([&](int cdPesq) { tarefas.push_back(cdPesq); });
    TDadosPesq solto = itemDe(dados, 4, "Proprietário");
    solto.stPesq = 1;
    solto.cdOpAtual = 15;
    // This item is reserved by operator 15, yet it has no request above it, so no task is
    // selected.
    EXPECT_NO_THROW(mostra(item(nullptr, solto)));
    EXPECT_EQ("Pesquisa de proprietário para:", texto("lblDsPesquisa"));
    EXPECT_TRUE(tarefas.empty());
    // A null node keeps the page that was shown before it, here the item page.
    EXPECT_NO_THROW(mostra(nullptr));
    EXPECT_EQ("Pesquisa", pagina());
}

} // namespace
} // namespace quiral::test
