/*
 * Drives the TfrmFiltro dialog by the object names of its children, on the demo database, with
 * real mouse and key events from QTest. The Filtro fixture builds the dialog from the fixture's
 * boxes, ambiente, geral and dm, shows it, and waits until the window is exposed before any event
 * is sent. The tests cover the default state, express band boxes built from FaixasPesquisa rows,
 * boxes that check or clear each other, the letter fields, and the client and PAS group lists.
 * They also check the CriteriosFiltro returned by janela->criterios(). Accepting and rejecting are
 * observed through result() and visibility.
 */
#include "queue/filter/TfrmFiltro.h"

#include "BancoPesquisas.h"
#include "support/Filhos.h"
#include "support/QtPrinters.h"
#include "widgets/CheckListCombo.h"
#include "widgets/GrupoOpcoes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <functional>

namespace quiral::test {
namespace {

// The six status boxes, in the order of CriteriosFiltro::status and of the array preparaExibicao
// takes: index 1 is cbStInicSConc and index 5 is cbStTermCNeg.
const char* const statusBoxes[] = {"cbStNInic",     "cbStInicSConc", "cbStEmAndSNeg",
                                   "cbStEmAndCNeg", "cbStTermSNeg",  "cbStTermCNeg"};
// The normal band boxes in the order of CriteriosFiltro::faixasNormais; chbx01, the third, maps to
// index 2.
const char* const normalBands[] = {"chbxNovo", "chbx30", "chbx01", "chbx0130", "chbx02"};
// The six request type boxes; all start checked, and Filtrar refuses to accept with none checked.
const char* const typeBoxes[] = {"ckbPesqExpirados", "ckbPesqExpressa",    "ckbPesqNormal",
                                 "ckbPesqNormalVal", "ckbPesqExpressaVal", "ckbPesqExpiradosVal"};

// The dialog built on the demo database, shown offscreen and driven by its control names.
class Filtro : public BancoPesquisas {
protected:
    // A fresh dialog each call; reopening replaces the previous one through the unique_ptr.
    void cria() { janela = std::make_unique<TfrmFiltro>(contexto.boxes(), ambiente, *geral, *dm); }
    void mostra() {
        janela->show();
        // Waiting for exposure makes the offscreen window real before clicks and keys are sent to
        // it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    void abre() {
        cria();
        mostra();
    }
    // Finds a child by object name through filho; the type defaults to QCheckBox.
    template <typename T = QCheckBox> T& controle(const QString& nome) { return filho<T>(*janela, nome); }
    bool marcada(const QString& nome) { return controle(nome).isChecked(); }
    // Buttons are clicked at their centre, but a check box is clicked at its indicator, taken from
    // the current style, so the click toggles it whatever the box's width.
    void clica(const QString& nome) {
        auto& botao = controle<QAbstractButton>(nome);
        QPoint ponto = botao.rect().center();
        if (auto* caixa = qobject_cast<QCheckBox*>(&botao)) {
            QStyleOptionButton opcao;
            opcao.initFrom(caixa);
            ponto = caixa->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opcao, caixa).center();
        }
        QTest::mouseClick(&botao, Qt::LeftButton, {}, ponto);
    }
    // Replaces all FaixasPesquisa rows with quantas rows: row n gets cdFaixa 100+n and the range
    // 10(n-1) to 10n-1, so n=1 gives 101 for 0 to 9 and n=2 gives 102 for 10 to 19.
    void trocaFaixas(int quantas) {
        banco->run("DELETE FROM FaixasPesquisa");
        for (int n = 1; n <= quantas; ++n)
            banco->run(
                QString("INSERT INTO FaixasPesquisa (cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, "
                        "cdCorFaixa) VALUES (%1, %2, %3, %4, 1, 255)")
                    .arg(n)
                    .arg(100 + n)
                    .arg(10 * (n - 1))
                    .arg(10 * n - 1));
    }

    // Null until cria() runs.
    std::unique_ptr<TfrmFiltro> janela;
};

TEST_F(Filtro, StartsFromItsDefaults) {
    abre();
    EXPECT_EQ("Filtrar pesquisas", janela->windowTitle());
    for (const char* nome : statusBoxes)
        EXPECT_FALSE(marcada(nome)) << nome;
    for (const char* nome : {"cbStSolic", "cbAlfa"})
        EXPECT_FALSE(marcada(nome)) << nome;
    // Both families and the hour box start checked.
    for (const char* lista : {"cbVeic", "cbPess", "ChbxHora"})
        EXPECT_TRUE(marcada(lista)) << lista;
    for (const char* nome : normalBands)
        EXPECT_TRUE(marcada(nome)) << nome;
    for (const char* nome : typeBoxes)
        EXPECT_TRUE(marcada(nome)) << nome;
    // Web selection starts on its second option, client mode on its first and PAS group mode on
    // its third, the option the group uncheck button returns to.
    EXPECT_EQ(1, indiceOpcao(controle<QGroupBox>("rgSelPesquisaWeb")));
    EXPECT_EQ(0, indiceOpcao(controle<QGroupBox>("rgPesqCliente")));
    EXPECT_EQ(2, indiceOpcao(controle<QGroupBox>("rgSelGrupoPAS")));
    // Group mode and its uncheck button stay disabled while no group is checked.
    EXPECT_FALSE(controle<QGroupBox>("rgSelGrupoPAS").isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnDesmarcaGrupos").isEnabled());
    // Both lists are empty and disabled until their load buttons are clicked.
    for (const char* combo : {"cbClientes", "cbGrupoPAS"}) {
        EXPECT_FALSE(controle<CheckListCombo>(combo).isEnabled()) << combo;
        EXPECT_EQ(0, controle<CheckListCombo>(combo).count()) << combo;
    }
    EXPECT_EQ("Abrir cadastro de grupos de PASs", controle<QPushButton>("btnCarregaGrupos").toolTip());
    EXPECT_EQ("Desmarcar todos os Grupos marcados", controle<QPushButton>("btnDesmarcaGrupos").toolTip());
    EXPECT_EQ("até", controle<QLabel>("lblAte").text());
}

TEST_F(Filtro, ExpressBoxesComeFromFaixasPesquisa) {
    abre();
    // The three bands of the demo database: tag holds the code that faixasExpressas reports for a
    // checked box.
    struct Caixa {
        const char* nome;
        QString texto;
        int tag;
        QColor cor;
    };
    for (const auto& [nome, texto, tag, cor] :
         std::vector<Caixa>{{"cbFaixaExp1", "0 a 20 min", 11, QColor(0, 128, 0)},
                            {"cbFaixaExp2", "21 a 40 min", 12, QColor(168, 100, 0)},
                            {"cbFaixaExp3", "41 a 60 min", 13, QColor(204, 64, 0)}}) {
        const QCheckBox& caixa = controle(nome);
        EXPECT_EQ(texto, caixa.text());
        EXPECT_EQ(tag, caixa.property("tag").toInt()) << nome;
        EXPECT_EQ(cor, caixa.palette().color(QPalette::WindowText)) << nome;
        EXPECT_TRUE(caixa.font().bold()) << nome;
        EXPECT_TRUE(caixa.isChecked()) << nome;
        // Each box is 120 wide and starts bold and checked.
        EXPECT_EQ(120, caixa.width()) << nome;
    }
    // No fourth box exists for three bands.
    EXPECT_EQ(nullptr, janela->findChild<QCheckBox*>("cbFaixaExp4"));
    // The first box sits at (8, 8); each next one starts 3 pixels below the bottom of the previous
    // one.
    EXPECT_EQ(QPoint(8, 8), controle("cbFaixaExp1").pos());
    EXPECT_EQ(controle("cbFaixaExp1").geometry().bottom() + 3, controle("cbFaixaExp2").y());
}

TEST_F(Filtro, ExpressBoxesStackInColumnsAndOnlyTheFirstTenCount) {
    // Twelve one-minute-wide bands overflow a single column.
    trocaFaixas(12);
    abre();
    const QCheckBox& primeira = controle("cbFaixaExp1");
    const QWidget& area = *primeira.parentWidget();
    int colunas = 1;
    // A box either stacks 3 pixels under the previous one or opens a new column 115 to the right
    // at y 8; no box may pass the bottom of its area.
    for (int n = 2; n <= 12; ++n) {
        const QCheckBox& anterior = controle("cbFaixaExp" + QString::number(n - 1));
        const QCheckBox& caixa = controle("cbFaixaExp" + QString::number(n));
        if (caixa.x() == anterior.x()) {
            EXPECT_EQ(anterior.geometry().bottom() + 3, caixa.y()) << n;
        } else {
            EXPECT_EQ(anterior.x() + 115, caixa.x()) << n;
            EXPECT_EQ(8, caixa.y()) << n;
            ++colunas;
        }
        EXPECT_LE(caixa.geometry().bottom(), area.height()) << n;
    }
    EXPECT_GT(colunas, 1);
    clica("cbFaixaExp2");
    const CriteriosFiltro c = janela->criterios();
    // Unchecking the second box puts 0 in its slot and leaves the others in place. Only ten slots
    // exist, so codes 111 and 112 of boxes 11 and 12 have nowhere to go.
    EXPECT_EQ((std::array<int, 10>{101, 0, 103, 104, 105, 106, 107, 108, 109, 110}), c.faixasExpressas);
    // Text comes from the first row's range, 0 to 9.
    EXPECT_EQ("0 a 9 min", primeira.text());
    EXPECT_EQ(QColor(255, 0, 0), primeira.palette().color(QPalette::WindowText));
}

// Checking any status box checks cbStSolic, which stays checked while one box remains. Unchecking
// the last box clears it, and unchecking cbStSolic clears all six.
TEST_F(Filtro, StatusBoxesAndTheirGroupBox) {
    abre();
    clica("cbStTermCNeg");
    EXPECT_TRUE(marcada("cbStSolic"));
    clica("cbStNInic");
    clica("cbStTermCNeg");
    EXPECT_TRUE(marcada("cbStSolic"));
    clica("cbStNInic");
    EXPECT_FALSE(marcada("cbStSolic"));
    clica("cbStInicSConc");
    clica("cbStEmAndCNeg");
    clica("cbStSolic");
    for (const char* nome : statusBoxes)
        EXPECT_FALSE(marcada(nome)) << nome;
}

// Digits, quote, bracket, percent, blank and hyphen are refused. Each field keeps one letter,
// upper-cased, so typing "cd" leaves "C". cbAlfa stays checked while either field holds a letter.
TEST_F(Filtro, LetterBoxesTakeOneUpperCaseLetter) {
    abre();
    auto& ini = controle<QLineEdit>("edtAlfaIni");
    auto& fim = controle<QLineEdit>("edtAlfaFim");
    for (const char* recusado : {"1", "'", "]", "%", " ", "-"}) {
        QTest::keyClicks(&ini, recusado);
        EXPECT_EQ("", ini.text()) << recusado;
    }
    EXPECT_FALSE(marcada("cbAlfa"));
    QTest::keyClicks(&fim, "cd");
    EXPECT_EQ("C", fim.text());
    EXPECT_TRUE(marcada("cbAlfa"));
    QTest::keyClicks(&ini, "a");
    EXPECT_EQ("A", ini.text());
    QTest::keyClick(&fim, Qt::Key_Backspace);
    EXPECT_TRUE(marcada("cbAlfa"));
    QTest::keyClick(&ini, Qt::Key_Backspace);
    EXPECT_FALSE(marcada("cbAlfa"));
}

// Checking cbAlfa puts focus on the first letter; unchecking it clears both letters.
TEST_F(Filtro, AlphabeticBoxFocusesTheFirstLetterAndClearsBoth) {
    abre();
    clica("cbAlfa");
    EXPECT_EQ(&controle<QLineEdit>("edtAlfaIni"), janela->focusWidget());
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaIni"), "b");
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaFim"), "m");
    clica("cbAlfa");
    EXPECT_EQ("", controle<QLineEdit>("edtAlfaIni").text());
    EXPECT_EQ("", controle<QLineEdit>("edtAlfaFim").text());
}

// Unchecking the only checked family checks the other, so one of the two always stays checked.
TEST_F(Filtro, OneFamilyStaysChecked) {
    abre();
    clica("cbVeic");
    EXPECT_FALSE(marcada("cbVeic"));
    EXPECT_TRUE(marcada("cbPess"));
    clica("cbPess");
    EXPECT_FALSE(marcada("cbPess"));
    EXPECT_TRUE(marcada("cbVeic"));
}

// The hour box covers the five normal and three express bands. Unchecking it clears all eight.
// Checking one band checks the hour box again, unchecking that band clears it, and checking the
// hour box restores all eight.
TEST_F(Filtro, BandBoxesFollowTheHourBoxAndBack) {
    abre();
    const QStringList faixas =
        QStringList{normalBands[0], normalBands[1], normalBands[2], normalBands[3], normalBands[4]}
        << "cbFaixaExp1"
        << "cbFaixaExp2"
        << "cbFaixaExp3";
    clica("ChbxHora");
    for (const QString& nome : faixas)
        EXPECT_FALSE(marcada(nome)) << nome.toStdString();
    clica("cbFaixaExp2");
    EXPECT_TRUE(marcada("ChbxHora"));
    clica("cbFaixaExp2");
    EXPECT_FALSE(marcada("ChbxHora"));
    clica("ChbxHora");
    for (const QString& nome : faixas)
        EXPECT_TRUE(marcada(nome)) << nome.toStdString();
}

TEST_F(Filtro, ClientButtonFillsTheActiveClientsByName) {
    // The client with the lowest code is made inactive first, so its absence from the list proves
    // the flSituacao = 1 filter.
    banco->run("UPDATE Cliente SET flSituacao = 0 WHERE cdCli = (SELECT MIN(cdCli) FROM Cliente)");
    abre();
    clica("btnCarregaClientes");
    EXPECT_EQ(
        "select cli.cdcli, c.nrcgccpf, c.dsnome, cli.cdOpGerConta from cadastropfj c inner join cliente cli "
        "on c.cdpfj = cli.cdcli where cli.flSituacao = 1 order by c.dsnome ",
        dm->qryClientes().text());
    // The expected list is read straight from the tables with the same join and order: names as
    // item text, codes under Qt::UserRole.
    const db::ResultSet ativos =
        banco->run("SELECT c.dsNome, cli.cdCli FROM CadastroPFJ c INNER JOIN Cliente cli ON "
                   "c.cdPFJ = cli.cdCli WHERE cli.flSituacao = 1 ORDER BY c.dsNome");
    auto& clientes = controle<CheckListCombo>("cbClientes");
    ASSERT_GT(ativos.rowCount(), 1);
    ASSERT_EQ(ativos.rowCount(), clientes.count());
    for (int i = 0; i < clientes.count(); ++i) {
        EXPECT_EQ(ativos.value(i, 0).toString(), clientes.itemText(i));
        EXPECT_EQ(ativos.value(i, 1).toLongLong(), clientes.itemData(i, Qt::UserRole).toLongLong());
        EXPECT_FALSE(clientes.marcado(i));
    }
    EXPECT_TRUE(clientes.isEnabled());
    // Checks set in any order are all cleared by the uncheck button.
    clientes.marca(1, true);
    clientes.marca(0, true);
    clica("btnDesmarcaClientes");
    EXPECT_FALSE(clientes.algumMarcado());
}

TEST_F(Filtro, GroupChecksEnableTheModeAndTheUncheckButton) {
    abre();
    clica("btnCarregaGrupos");
    // The load puts this exact text on qryGrupoPAS; the demo database has three active groups of
    // type 1, listed by name.
    EXPECT_EQ(
        "Select cdGrupoPAS, dsGrupoPAS from GrupoPAS (NOLOCK) where flSituacao=1 and cdTpGrupo = 1  order "
        "by dsGrupoPAS",
        dm->qryGrupoPAS().text());
    auto& grupos = controle<CheckListCombo>("cbGrupoPAS");
    ASSERT_EQ(3, grupos.count());
    EXPECT_EQ((QStringList{"EXPIRADOS", "MOTORISTAS", "VEÍCULOS"}),
              (QStringList{grupos.itemText(0), grupos.itemText(1), grupos.itemText(2)}));
    EXPECT_TRUE(grupos.isEnabled());
    auto& modo = controle<QGroupBox>("rgSelGrupoPAS");
    // Checking any group enables the mode options and the uncheck button.
    grupos.marca(1, true);
    EXPECT_TRUE(modo.isEnabled());
    EXPECT_TRUE(controle<QPushButton>("btnDesmarcaGrupos").isEnabled());
    clica("rgSelGrupoPAS1");
    EXPECT_EQ(1, indiceOpcao(modo));
    // With option 1 chosen, criterios reports gruposPAS as "1".
    EXPECT_EQ("1", janela->criterios().gruposPAS);
    // Unchecking all groups disables both again and returns the mode to option 2.
    clica("btnDesmarcaGrupos");
    EXPECT_FALSE(grupos.algumMarcado());
    EXPECT_FALSE(modo.isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnDesmarcaGrupos").isEnabled());
    EXPECT_EQ(2, indiceOpcao(modo));
}

// Looking at a list, by mouse or keyboard, leaves every choice as it was.
TEST_F(Filtro, OpeningAndClosingTheListsChangesNoCriterion) {
    abre();
    clica("btnCarregaClientes");
    clica("btnCarregaGrupos");
    // Captures only the list-driven criteria: the two code lists and the two modes.
    const auto escolhas = [this] {
        const CriteriosFiltro c = janela->criterios();
        return QStringList{c.clientes, c.gruposPAS, QString::number(c.modoClientes),
                           QString::number(c.modoGruposPAS)};
    };
    const QStringList antes = escolhas();
    // Baseline: nothing checked, client mode 0, group mode 2.
    ASSERT_EQ((QStringList{"", "", "0", "2"}), antes);
    for (const char* nome : {"cbClientes", "cbGrupoPAS"}) {
        auto& combo = controle<CheckListCombo>(nome);
        const QPoint centro = combo.mapTo(janela.get(), combo.rect().center());
        // Three ways to open and close each list: a mouse click closed with Escape, Alt+Down
        // closed with Escape, and Alt+Down closed with Return.
        const std::pair<std::function<void()>, Qt::Key> casos[] = {
            {[&] {
                 // The press and release go to the window at the combo's centre, mapped to window
                 // coordinates, as a real click would.
                 QTest::mousePress(janela->windowHandle(), Qt::LeftButton, {}, centro);
                 QTest::mouseRelease(janela->windowHandle(), Qt::LeftButton, {}, centro);
             },
             Qt::Key_Escape},
            {[&] { QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier); }, Qt::Key_Escape},
            {[&] { QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier); }, Qt::Key_Return},
        };
        for (const auto& [abreLista, fecha] : casos) {
            abreLista();
            // The popup is a separate window; it must be exposed before the closing key reaches
            // its view.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window())) << nome;
            QTest::keyClick(combo.view(), fecha);
            EXPECT_FALSE(combo.view()->isVisible()) << nome;
            EXPECT_EQ(antes, escolhas()) << nome << " " << fecha;
        }
    }
    // Escape in a popup must not also reject the dialog.
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(Filtro, FilterNeedsOneRequestType) {
    abre();
    // Unchecks all six types.
    for (const char* nome : typeBoxes)
        clica(nome);
    // The warning is answered with Ok and leaves the dialog open.
    contexto.boxes().expect(Botao::Ok);
    clica("btnFiltrar");
    ASSERT_EQ(1u, contexto.boxes().shown().size());
    EXPECT_EQ("Atenção", contexto.boxes().last().caption);
    EXPECT_EQ("Favor selecionar pelo menos um tipo de pesquisa!", contexto.boxes().last().text);
    EXPECT_EQ(Icone::Aviso, contexto.boxes().last().icon);
    EXPECT_TRUE(janela->isVisible());
    // With one type checked again, Filtrar accepts and hides the dialog.
    clica("ckbPesqNormalVal");
    clica("btnFiltrar");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(QDialog::Accepted, janela->result());
}

TEST_F(Filtro, EscapeAndCancelReject) {
    abre();
    // Escape from inside a field rejects the dialog just as Cancelar does.
    QTest::keyClick(&controle<QLineEdit>("edtAlfaIni"), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(QDialog::Rejected, janela->result());
    // The first path closed the dialog, so a new one is opened for the second.
    abre();
    clica("btnCancelar");
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(QDialog::Rejected, janela->result());
}

TEST_F(Filtro, ShowingTakesTheFamiliesAndStatusesOfTheMainWindow) {
    struct Caso {
        bool veiculos, pessoas, esperaVeiculos, esperaPessoas;
    };
    // With both families false, both end checked; otherwise the flags are copied as given.
    for (const auto& [veiculos, pessoas, esperaVeiculos, esperaPessoas] : std::vector<Caso>{
             {false, false, true, true}, {true, false, true, false}, {false, true, false, true}}) {
        // Each case builds a new dialog so nothing carries over from the last one.
        cria();
        // Two true entries of the status array check their boxes and therefore cbStSolic; focus
        // lands on Filtrar.
        janela->preparaExibicao(veiculos, pessoas, {false, true, false, false, false, true});
        mostra();
        EXPECT_EQ(esperaVeiculos, marcada("cbVeic"));
        EXPECT_EQ(esperaPessoas, marcada("cbPess"));
        EXPECT_TRUE(marcada("cbStInicSConc"));
        EXPECT_TRUE(marcada("cbStTermCNeg"));
        EXPECT_FALSE(marcada("cbStNInic"));
        EXPECT_TRUE(marcada("cbStSolic"));
        EXPECT_EQ(&controle<QPushButton>("btnFiltrar"), janela->focusWidget());
    }
}

TEST_F(Filtro, CriteriaCopyEveryChoice) {
    abre();
    // Works on a dialog that is already shown, not only before showing.
    janela->preparaExibicao(true, false, {true, false, false, false, false, false});
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaIni"), "d");
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaFim"), "f");
    // Unchecks the third normal band and the third express band, and unchecks ckbPesqExpressaVal
    // below.
    clica("chbx01");
    clica("cbFaixaExp3");
    clica("ckbPesqExpressaVal");
    clica("btnCarregaClientes");
    // Clients 0 and 2 are checked; criterios joins their UserRole codes with ", ".
    controle<CheckListCombo>("cbClientes").marca(0, true);
    controle<CheckListCombo>("cbClientes").marca(2, true);
    // Client option 1 reports Exceto and web option 0 reports Somente; with no group checked the
    // group mode stays Indiferente.
    clica("rgPesqCliente1");
    clica("rgSelPesquisaWeb0");
    const CriteriosFiltro c = janela->criterios();
    EXPECT_EQ("D", c.alfaIni);
    EXPECT_EQ("F", c.alfaFim);
    EXPECT_TRUE(c.exibeVeiculos);
    EXPECT_FALSE(c.exibePessoas);
    EXPECT_EQ((std::array<bool, 6>{true, false, false, false, false, false}), c.status);
    EXPECT_EQ((std::array<bool, 5>{true, true, false, true, true}), c.faixasNormais);
    // One slot per box: 11 and 12 for the first two, 0 for the unchecked third and for the seven
    // unused slots.
    EXPECT_EQ((std::array<int, 10>{11, 12}), c.faixasExpressas);
    EXPECT_TRUE(c.pesqExpirados && c.pesqExpressa && c.pesqNormal && c.pesqNormalVal && c.pesqExpiradosVal);
    EXPECT_FALSE(c.pesqExpressaVal);
    const auto& clientes = controle<CheckListCombo>("cbClientes");
    EXPECT_EQ(clientes.itemData(0, Qt::UserRole).toString() + ", " +
                  clientes.itemData(2, Qt::UserRole).toString(),
              c.clientes);
    EXPECT_EQ(CriteriosFiltro::Exceto, c.modoClientes);
    EXPECT_EQ("", c.gruposPAS);
    EXPECT_EQ(CriteriosFiltro::Indiferente, c.modoGruposPAS);
    EXPECT_EQ(CriteriosFiltro::Somente, c.modoWeb);
}

// A last letter alone gives no range, and a first letter alone gives a range with an empty end.
TEST_F(Filtro, NameRangeOnlyWithTheFirstLetter) {
    abre();
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaFim"), "m");
    CriteriosFiltro c = janela->criterios();
    EXPECT_EQ("", c.alfaIni);
    EXPECT_EQ("", c.alfaFim);
    QTest::keyClicks(&controle<QLineEdit>("edtAlfaIni"), "k");
    QTest::keyClick(&controle<QLineEdit>("edtAlfaFim"), Qt::Key_Backspace);
    c = janela->criterios();
    EXPECT_EQ("K", c.alfaIni);
    EXPECT_EQ("", c.alfaFim);
}

} // namespace
} // namespace quiral::test
