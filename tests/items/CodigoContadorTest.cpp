/*
 * Opens each kind of item window through the queue's JanelasPesquisa while the counters'
 * connection cannot be reached, with the modal recorder acting for the user. Each parameter names
 * the window, the combo and the value to choose, the counter quoted in the expected error and the
 * table that must stay empty. The window is driven through its actions, and the message boxes are
 * answered in the order they were queued. After the window is rejected, the table is counted.
 */
#include "JanelaItemFixture.h"
#include "app/RegistroJanelasItens.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "support/ConexaoRoteirizada.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>

namespace quiral::test {
namespace {

// A kind whose new entries take their key from the counters.
struct CasoContador {
    // Gives the test its name, both in PrintTo and in the instantiation.
    const char* nome;
    // tpPesq and cdPesq are passed to abre to pick the item to open.
    int tpPesq;
    int cdPesq;
    // Object name that the modal recorder waits for.
    const char* janela;
    const char* lista;
    int escolha;
    QString tabela;
    // Counter name quoted in the expected error message.
    QString contador;
};

void PrintTo(const CasoContador& caso, std::ostream* out) {
    *out << caso.nome;
}

// Each escolha matches a TipoRestricao or EnquadLegal row inserted by the fixture.
const CasoContador casos[] = {
    {"ReferenciasComerciais", 1, 21, "frmCadRefComNew", "cmbTpRestr", 101, "HistComercial", "cdHistComerc"},
    {"Antecedentes", 2, 22, "frmCadAntCrimNew", "cmbEnquadLegal", 157, "HistCriminal", "cdhistcrim"},
    {"Licenciamento", 3, 43, "frmCadDetranNew", "cmbTpRestr", 301, "HistRestrVeic", "cdHistRestrVeic"},
};

// ANA's items 21 and 22 with other open ones of the same kinds (31, 32) that would receive the
// replicas, CARLOS's vehicle's licensing item 43, all opened as the queue opens them, while the
// counters' server cannot be reached.
class CodigoContadorTest : public JanelaItemFixture, public ::testing::WithParamInterface<CasoContador> {
protected:
    CodigoContadorTest() {
        solicitacao(2, ana, 30, {{1, 1, 15}, {2, 1, 15}});
        solicitacao(3, ana, 4, {{1, 1, 17}, {2, 1, 17}});
        solicitacao(4, abc1234, 30, {{3, 1, 15}});
        exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (101, 'NADA CONSTA', 0, 'SERASA', 1, 1)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsOrgaoPadrao, flSituacao) VALUES (157, '171', 'ESTELIONATO', 'CP', 'TJ-SP', 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq, flSituacao) VALUES (301, 'LICENCIAMENTO EM DIA', 0, 3, 1)
)");
        registraJanelasItens(janelas, r);
    }

    static void escolhe(QDialog& janela, const char* nome, int valor) {
        auto& lista = filho<QComboBox>(janela, nome);
        // findData gives -1 for an absent value, which would leave the combo with no selection.
        const int indice = lista.findData(valor);
        lista.setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, which only a user's choice raises, so the
        // signal is emitted here for the window to react as it would to a pick.
        emit lista.activated(indice);
    }

    ConexaoRoteirizada contadores{nullptr, "EXEC BuscaID"};
    RecursosJanelaItem r = recursos(&contadores);
    JanelasPesquisa janelas{contexto.modal()};
};

// The entry is neither stored nor replicated; the operator reads why and finds it as typed.
TEST_P(CodigoContadorTest, WithoutACodeTheNewEntryIsNotStoredAndStaysAsTyped) {
    const CasoContador& caso = GetParam();
    contexto.modal().expect(caso.janela, [&](QDialog& janela) {
        filho<QAction>(janela, "actNovo").trigger();
        escolhe(janela, caso.lista, caso.escolha);
        auto& observacao = filho<QPlainTextEdit>(janela, "memDsObs");
        observacao.setPlainText("digitado");
        // The first box is answered Sim and the next one with its default; the error checked below
        // is the last box shown.
        contexto.boxes().expect(Botao::Sim);
        contexto.boxes().expect();
        filho<QAction>(janela, "actSalvar").trigger();
        EXPECT_EQ(contexto.boxes().last(),
                  (MessageBoxSpec{"Erro!",
                                  "Não foi possível obter um novo código do contador \"" + caso.contador +
                                      "\".\n" + ConexaoRoteirizada::inacessivel,
                                  Icone::Erro, Botao::Ok, Botao::Ok}));
        EXPECT_EQ(observacao.toPlainText(), "digitado");
        EXPECT_EQ(filho<QComboBox>(janela, caso.lista).currentData().toInt(), caso.escolha);
        EXPECT_TRUE(filho<QAction>(janela, "actSalvar").isEnabled());
        // Não answers the box that rejecting the window brings up.
        contexto.boxes().expect(Botao::Nao);
        janela.reject();
        return janela.result();
    });
    janelas.abre(caso.cdPesq, caso.tpPesq);
    // Once the window is closed, the kind's table still holds no row.
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM " + caso.tabela)), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(Tipos, CodigoContadorTest, ::testing::ValuesIn(casos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace quiral::test
