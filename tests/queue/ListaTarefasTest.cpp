/*
 * Checks ListaTarefas, the task list model loaded from the fixture database. It covers the rows
 * with their texts, images and records, which operator's open tasks are loaded, and the sort state
 * kept by column clicks and order buttons. It also covers the header images that show that sort
 * state, and row lookup and removal. The fixture flattens each row into one string and reads the
 * two header images as a pair, so every assertion compares plain values. A VerificadorModelo on
 * the list fails the test in TearDown if it recorded a failure.
 */
#include "BancoTarefas.h"
#include "queue/tree/ImagensArvore.h"
#include "support/QtPrinters.h"
#include "support/VerificadorModelo.h"

#include <QIcon>
#include <functional>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

class ListaTarefasTest : public BancoTarefas {
protected:
    // Loads the tasks of the given operator, 15 unless a test asks for another; a later load
    // replaces the rows, as the load for 17 shows.
    void carrega(int operador = 15) { lista.CarregarTarefas(*dm, operador); }

    // The texts of a row, its image and its record.
    QString linha(int indice) const {
        const LinhaTarefa& l = lista.linha(indice);
        QStringList textos(l.textos.begin(), l.textos.end());
        // Texts joined by '|', then the image in brackets, then cdTarefa, cdPesq, cdAlvo, TpPesq
        // and cdSolPesq. E.g. " [16] 110 10 10 0 1" is image 16, task 110, search 10, target 10,
        // type 0, request 1.
        return textos.join('|') + QString(" [%1] %2 %3 %4 %5 %6")
                                      .arg(l.imagem)
                                      .arg(l.dados.cdTarefa)
                                      .arg(l.dados.cdPesq)
                                      .arg(l.dados.cdAlvo)
                                      .arg(l.dados.TpPesq)
                                      .arg(l.dados.cdSolPesq);
    }
    QStringList linhas() const {
        QStringList todas;
        for (int indice = 0; indice < lista.rowCount(); ++indice)
            todas << linha(indice);
        return todas;
    }
    std::pair<int, int> imagensCabecalho() const {
        // Pesquisa column first, date column second; -1 means that column shows no image, and its
        // DecorationRole is then invalid.
        return {lista.headerData(colPesquisa, Qt::Horizontal, ListaTarefas::ImagemRole).toInt(),
                lista.headerData(colDataSolicitacao, Qt::Horizontal, ListaTarefas::ImagemRole).toInt()};
    }

    void TearDown() override {
        EXPECT_TRUE(verificador.falhas().isEmpty()) << verificador.falhas().join('\n').toStdString();
    }

    ImagensArvore imagens;
    ListaTarefas lista{imagens};
    // Attached before any load, so every reset of the list is checked.
    VerificadorModelo verificador{&lista};
};

TEST_F(ListaTarefasTest, RowsOfEveryKindForPersonsOwnersAndVehicles) {
    solicitacao(1, ana, 10, {{0}, {1}, {2}, {5}, {6}});
    solicitacao(2, abc1234, 12, {{1}, {2}, {3}, {4}, {6}});
    for (int cdPesq : {10, 11, 12, 15, 16, 21, 22, 23, 24, 26})
        tarefa(100 + cdPesq, cdPesq);
    carrega();
    const QString ana =
        "ANA SOUZA|000.001|10/03/2026 14:20:00|%1|TRANSPORTES ALFA|PESQUISA NORMAL - 00:00:00 (NOVO)";
    const QString dono = "CARLOS DONO [ABC1234]|000.002|10/03/2026 14:18:00|%1|TRANSPORTES ALFA|PESQUISA "
                         "NORMAL - 00:00:00 (NOVO)";
    const QString placa =
        "ABC1234|000.002|10/03/2026 14:18:00|%1|TRANSPORTES ALFA|PESQUISA NORMAL - 00:00:00 (NOVO)";
    // Unordered. Request 2 splits into owner rows, which show the name with the plate in brackets
    // and cdAlvo 12, and the Licenciamento and Proprietário rows, which show the plate alone with
    // cdAlvo 5.
    EXPECT_THAT(linhas(), UnorderedElementsAre(ana.arg("Referências pessoais") + " [16] 110 10 10 0 1",
                                               ana.arg("Referências comerciais") + " [17] 111 11 10 1 1",
                                               ana.arg("Antecedentes") + " [18] 112 12 10 2 1",
                                               ana.arg("CNH") + " [20] 115 15 10 5 1",
                                               ana.arg("Receita Federal") + " [17] 116 16 10 6 1",
                                               dono.arg("Referências comerciais") + " [17] 121 21 12 1 2",
                                               dono.arg("Antecedentes") + " [18] 122 22 12 2 2",
                                               placa.arg("Licenciamento") + " [22] 123 23 5 3 2",
                                               placa.arg("Proprietário") + " [21] 124 24 5 4 2",
                                               dono.arg("Receita Federal") + " [17] 126 26 12 6 2"));
    const QModelIndex primeira = lista.index(0, colPesquisa);
    EXPECT_EQ(lista.data(primeira, ListaTarefas::ImagemRole).toInt(), lista.linha(0).imagem);
    // The image number is also served as an icon in the Pesquisa column, while other columns give
    // no decoration.
    EXPECT_FALSE(lista.data(primeira, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(lista.data(lista.index(0, colTipoPesquisa), Qt::DecorationRole).isValid());
    // Rows can be selected but not edited.
    EXPECT_EQ(lista.flags(primeira), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

TEST_F(ListaTarefasTest, OnlyTheOperatorsOpenTasksOldestRequestFirst) {
    solicitacao(1, ana, 10, {{0}, {2}});
    solicitacao(2, bruno, 70, {{0}}, 1);
    solicitacao(3, xyz9876, 40, {{3}, {4}});
    tarefa(1, 10);
    tarefa(2, 20);
    tarefa(3, 33);
    // Tasks 4 and 5 are expected to be left out for operator 15: task 4 is given operator 17, and
    // task 5 an extra final argument 1.
    tarefa(4, 12, 17);
    tarefa(5, 34, 15, 1);
    carrega();
    // Oldest request first. In these rows the third argument of solicitacao goes back that many
    // minutes from 14:30, so 70 is older than 40, which is older than 10 (14:20).
    EXPECT_THAT(captions(lista), ElementsAre("BRUNO LIMA", "XYZ9876", "ANA SOUZA"));
    EXPECT_EQ(lista.linha(0).textos[colFaixaHorario], "PESQUISA EXPRESSA - 01:01 A 01:30");
    EXPECT_EQ(lista.linha(1).textos[colDataSolicitacao], "10/03/2026 13:50:00");
    // The initial state shows its image on the date column only.
    EXPECT_EQ(imagensCabecalho(), std::pair(-1, 26));
    EXPECT_EQ(lista.headerData(colSolicitacao, Qt::Horizontal).toString(), "N° Solicitação");
    EXPECT_FALSE(lista.headerData(colPesquisa, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_FALSE(
        lista.headerData(colDataSolicitacao, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    carrega(17);
    EXPECT_THAT(captions(lista), ElementsAre("ANA SOUZA"));
}

TEST_F(ListaTarefasTest, DatesSortAsTextDayFirst) {
    // 23 * 1440 minutes is 23 days before 10/03/2026 14:30, which is 15/02/2026; 8 days gives
    // 02/03/2026.
    solicitacao(1, ana, 23 * 1440, {{0}});
    solicitacao(2, bruno, 8 * 1440, {{0}});
    solicitacao(3, xyz9876, 0, {{3}});
    tarefa(1, 10);
    tarefa(2, 20);
    tarefa(3, 33);
    carrega();
    EXPECT_THAT(captions(lista), ElementsAre("ANA SOUZA", "BRUNO LIMA", "XYZ9876"));
    // Ascending by date compares the day-first text, so 02/03 comes before 10/03 before 15/02,
    // although 15/02 is the oldest date.
    lista.btnOrdemDataSolicASCClick();
    QStringList datas;
    for (int indice = 0; indice < lista.rowCount(); ++indice)
        datas << lista.linha(indice).textos[colDataSolicitacao];
    EXPECT_THAT(datas, ElementsAre("02/03/2026 14:30:00", "10/03/2026 14:30:00", "15/02/2026 14:30:00"));
}

// One step of the sort walk: the action to run, then the expected last column, direction, captions
// and header images.
struct PassoOrdem {
    const char* nome;
    std::function<void(ListaTarefas&)> faz;
    int coluna;
    bool crescente;
    QStringList ordem;
    std::pair<int, int> imagens;
};

TEST_F(ListaTarefasTest, ColumnClicksFlipTheLastColumnAndButtonsSetTheDirectionTheyName) {
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, bruno, 20, {{0}});
    solicitacao(3, abc1234, 30, {{3}});
    solicitacao(4, abc1234, 40, {{1}});
    // Lower-casing one name checks that name order ignores case: bruno lima must sort between ANA
    // SOUZA and CARLOS DONO rather than after them.
    exec("UPDATE CadastroPFJ SET dsNome = 'bruno lima' WHERE CdPFJ = 11");
    for (int cdSolPesq = 1; cdSolPesq <= 4; ++cdSolPesq)
        tarefa(cdSolPesq, cdSolPesq * 10 + (cdSolPesq == 3 ? 3 : cdSolPesq == 4 ? 1 : 0));
    carrega();
    const QString carlos = "CARLOS DONO [ABC1234]";
    const QStringList nomes{"ABC1234", "ANA SOUZA", "bruno lima", carlos};
    const QStringList nomesAoContrario{carlos, "bruno lima", "ANA SOUZA", "ABC1234"};
    // Requests 4, 3, 2 and 1 from oldest to newest, shown as the owner row, the plate row, bruno
    // lima and ANA SOUZA.
    const QStringList datas{carlos, "ABC1234", "bruno lima", "ANA SOUZA"};
    const QStringList datasAoContrario{"ANA SOUZA", "bruno lima", "ABC1234", carlos};
    const auto clique = [](int coluna) {
        return [coluna](ListaTarefas& l) { l.lvTarefasColumnClick(coluna); };
    };
    // A click on the last sorted column flips the direction, while a click on another column keeps
    // it. Buttons set the direction they name, even when repeated. In these steps the header
    // images change only with the buttons.
    const PassoOrdem passos[] = {
        {"Pesquisa", clique(colPesquisa), colPesquisa, true, nomes, {-1, 26}},
        {"Pesquisa again", clique(colPesquisa), colPesquisa, false, nomesAoContrario, {-1, 26}},
        {"date keeps the direction",
         clique(colDataSolicitacao),
         colDataSolicitacao,
         false,
         datasAoContrario,
         {-1, 26}},
        {"btnOrdemNomeASC", &ListaTarefas::btnOrdemNomeASCClick, colPesquisa, true, nomes, {26, -1}},
        {"btnOrdemNomeASC twice", &ListaTarefas::btnOrdemNomeASCClick, colPesquisa, true, nomes, {26, -1}},
        {"btnOrdemNomeDESC",
         &ListaTarefas::btnOrdemNomeDESCClick,
         colPesquisa,
         false,
         nomesAoContrario,
         {27, -1}},
        {"btnOrdemDataSolicASC",
         &ListaTarefas::btnOrdemDataSolicASCClick,
         colDataSolicitacao,
         true,
         datas,
         {-1, 26}},
        {"date after its button",
         clique(colDataSolicitacao),
         colDataSolicitacao,
         false,
         datasAoContrario,
         {-1, 26}},
    };
    // Before any sort there is no last column and the direction is ascending.
    EXPECT_EQ(std::pair(lista.ultimaColuna(), lista.crescente()), std::pair(-1, true));
    for (const PassoOrdem& passo : passos) {
        SCOPED_TRACE(passo.nome);
        passo.faz(lista);
        EXPECT_EQ(std::pair(lista.ultimaColuna(), lista.crescente()),
                  std::pair(passo.coluna, passo.crescente));
        EXPECT_EQ(captions(lista), passo.ordem);
        EXPECT_EQ(imagensCabecalho(), passo.imagens);
    }
}

TEST_F(ListaTarefasTest, AnEmptyListIgnoresColumnClicks) {
    carrega();
    // Clicking a column with no rows leaves the sort state untouched.
    lista.lvTarefasColumnClick(colPesquisa);
    EXPECT_EQ(std::pair(lista.ultimaColuna(), lista.crescente()), std::pair(-1, true));
    EXPECT_TRUE(lista.vazia());
    EXPECT_EQ(lista.solicitacoes(), "");
}

TEST_F(ListaTarefasTest, LookupsRemovalAndTheRequestsText) {
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, bruno, 20, {{0}, {2}});
    solicitacao(3, xyz9876, 30, {{3}});
    tarefa(7, 10);
    tarefa(8, 20);
    tarefa(9, 33);
    carrega();
    // Each request code between pipes, in row order, oldest request 3 first.
    EXPECT_EQ(lista.solicitacoes(), "|3||2||1|");
    EXPECT_EQ(lista.linhaDaTarefa(8), 1);
    // ANA's request is the newest, so search 10 is on row 2; codes not in the list give -1.
    EXPECT_EQ(lista.linhaDaPesquisa(10), 2);
    EXPECT_EQ(lista.linhaDaTarefa(10), -1);
    EXPECT_EQ(lista.linhaDaPesquisa(22), -1);
    // remove takes a row index: row 1 (BRUNO LIMA) goes, and the out-of-range 5 is expected to
    // change nothing.
    lista.remove(1);
    lista.remove(5);
    EXPECT_THAT(captions(lista), ElementsAre("XYZ9876", "ANA SOUZA"));
    EXPECT_EQ(lista.solicitacoes(), "|3||1|");
    // After removal the rows below shift up, so task 7 moves from row 2 to row 1.
    EXPECT_EQ(lista.linhaDaTarefa(7), 1);
}

} // namespace
