/*
 * Tests the commercial-reference window for item 21. Entries live in HistComercial, and each
 * entry's documents live in DocsRestricao. grdEntradas lists the entries, and grdDocumentos
 * follows the selected entry. Saving an entry also writes a copy into item 31, the other open item
 * of the same person. A document being typed counts as a pending change: moving, concluding,
 * saving, focusing the other grid and closing all ask about it. The helpers seed rows, type into
 * fields and queue the box answers. linhas reads the grid texts, while documentos reads the stored
 * documents.
 */
#include "items/refcom/TfrmCadRefComNew.h"

#include "JanelaItemFixture.h"
#include "app/RegistroJanelasItens.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "support/Filhos.h"
#include "support/ResultText.h"
#include "widgets/CaixaValor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace quiral::test {
namespace {

// ANA's commercial references item 21 and another open one (31) that receives the replicas,
// two restriction kinds and a kind of the former commercial table.
class RefComTest : public JanelaItemFixture {
protected:
    // The tests show that index 0 of cmbTpRestr is 102, whose default body is SPC, and index 1 is
    // 101.
    RefComTest() {
        solicitacao(2, ana, 5, {{1, 1, 15}});
        solicitacao(3, ana, 4, {{1, 1, 17}});
        exec(R"(
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (101, 'NADA CONSTA', 0, 'SERASA', 1, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (102, 'CHEQUE SEM FUNDOS', 4, 'SPC', 1, 1)
INSERT INTO TipoRestrCom (cdTpRestrComerc, dsTpRestrComerc) VALUES (7, 'PROTESTO (CADASTRO ANTIGO)')
)");
    }
    void abre() {
        janela = std::make_unique<TfrmCadRefComNew>(recursos());
        janela->inicializa(21);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    // A seeded entry has the body SERASA, cdTpRestrComerc -1 and operator 17. cdPesq defaults to
    // item 21.
    void entrada(int cdHistComerc, int cdTpRestr, const QString& dtConsulta, int cdPesq = 21) {
        banco->run(
            "INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, "
            "dsObs, dtConsulta, CdOp) VALUES (:c, :p, 10, :t, -1, 'SERASA', 'obs', :d, 17)",
            {{"c", cdHistComerc}, {"p", cdPesq}, {"t", cdTpRestr}, {"d", dtConsulta}});
    }
    // vlDoc goes into the SQL unquoted, so it must be a numeric literal with a dot, such as
    // 1250.75.
    void documento(int cdHistComerc, const QString& nrDoc, const QString& vlDoc) {
        exec(QString("INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc, vlDoc, CdOp) VALUES (%1, "
                     "10, 0, "
                     "'%2', %3, 17)")
                 .arg(cdHistComerc)
                 .arg(nrDoc, vlDoc));
    }
    QAction& acao(const char* nome) { return filho<QAction>(*janela, nome); }
    template <typename T = QLineEdit> T& caixa(const char* nome) { return filho<T>(*janela, nome); }
    void escolhe(const char* combo, int indice) {
        QComboBox& lista = caixa<QComboBox>(combo);
        lista.setCurrentIndex(indice);
        emit lista.activated(indice);
    }
    // selectAll before insert makes the typed text replace the old one rather than add to it.
    void digita(const char* nome, const QString& texto) {
        QLineEdit& edit = caixa(nome);
        edit.setFocus();
        edit.selectAll();
        // Typed as a paste would type it: keyClicks takes Latin letters only.
        edit.insert(texto);
    }
    // Yes to the save question, then OK to each warning that follows.
    void salva(int avisos = 0) {
        contexto.boxes().expect(Botao::Sim);
        for (int aviso = 0; aviso < avisos; ++aviso)
            contexto.boxes().expect();
        acao("actSalvar").trigger();
    }
    // Reads what a grid shows, not what is stored. Cells are joined by '|' and empty cells are
    // kept, as in Cheque|850101|1.250,75|||||||.
    QStringList linhas(const char* grade) {
        QAbstractItemModel& modelo = *caixa<QTableView>(grade).model();
        QStringList todas;
        for (int linha = 0; linha < modelo.rowCount(); ++linha) {
            QStringList celulas;
            for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                celulas << modelo.index(linha, coluna).data().toString();
            todas << celulas.join("|");
        }
        return todas;
    }

    // A complete document typed under the current entry, not yet stored.
    void digitaDocumento(const QString& numero) {
        caixa<QPushButton>("btnInsereDoc").click();
        escolhe("cmbTpDoc", 0);
        digita("edtNrDoc", numero);
        digita("edtVlDoc", "10,00");
    }
    QStringList documentos() {
        return rowTexts(banco->run("SELECT cdHistComerc, nrDoc FROM DocsRestricao ORDER BY nrDoc"));
    }

    std::unique_ptr<TfrmCadRefComNew> janela;
};

// A document being typed is part of what the save question asks about, wherever it is asked.
TEST_F(RefComTest, APendingDocumentIsAskedAboutWhenMovingConcludingOrSaving) {
    entrada(1, 102, "2026-03-10 10:00:00");
    entrada(2, 101, "2026-03-10 11:00:00");
    abre();
    digitaDocumento("M-1");
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    contexto.boxes().expect(Botao::Sim);
    QTest::keyClick(janela.get(), Qt::Key_F4);
    EXPECT_EQ(documentos(), QStringList{"1|M-1"});
    EXPECT_EQ(linhas("grdDocumentos"), QStringList{}) << "the move went on to the second entry";

    digitaDocumento("C-2");
    contexto.boxes().expect(Botao::Sim);
    contexto.modal().expect("frmConcPesqNew", [](QDialog&) { return QDialog::Rejected; });
    acao("actConcluir").trigger();
    EXPECT_EQ(documentos(), (QStringList{"2|C-2", "1|M-1"}));

    digita("edtDsOrgaoInf", "SPC BRASIL");
    digita("edtNrDoc", "S-3");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect(Botao::Sim);
    acao("actSalvar").trigger();
    EXPECT_EQ(documentos(), (QStringList{"1|M-1", "2|S-3"}));
    EXPECT_EQ(rowTexts(banco->run("SELECT dsOrgaoInf FROM HistComercial WHERE cdHistComerc = 2")),
              QStringList{"SPC BRASIL"});
    EXPECT_FALSE(acao("actSalvar").isEnabled());
}

// Novo is off while an entry change is pending. After each save, both Novo and Excluir come back.
TEST_F(RefComTest, AfterASaveNovoAndExcluirAreOfferedAgain) {
    entrada(1, 102, "2026-03-10 10:00:00");
    abre();
    digita("edtDsOrgaoInf", "SPC BRASIL");
    EXPECT_FALSE(acao("actNovo").isEnabled());
    salva();
    EXPECT_TRUE(acao("actNovo").isEnabled());
    EXPECT_TRUE(acao("actExcluir").isEnabled());
    acao("actNovo").trigger();
    escolhe("cmbTpRestr", 0);
    salva();
    EXPECT_TRUE(acao("actNovo").isEnabled());
    EXPECT_TRUE(acao("actExcluir").isEnabled());
}

// Sim to the first question and Não to the second store the entry and leave the document.
TEST_F(RefComTest, ClosingAsksAboutTheEntryBeforeItsDocument) {
    entrada(1, 102, "2026-03-10 10:00:00");
    documento(1, "F-0", "10");
    abre();
    digita("edtDsOrgaoInf", "SPC BRASIL");
    digita("edtNrDoc", "F-1");
    contexto.boxes().expect(Botao::Sim);
    contexto.boxes().expect(Botao::Nao);
    janela->reject();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(rowTexts(banco->run("SELECT dsOrgaoInf FROM HistComercial WHERE cdPesq = 21")),
              QStringList{"SPC BRASIL"});
    EXPECT_EQ(documentos(), QStringList{"1|F-0"});
}

// Picking a kind fills the body with its default. The save question has only Sim and Não. Two rows
// follow: item 21 and its copy in item 31, equal apart from the key. Changing the kind afterwards
// must reach the copy too.
TEST_F(RefComTest, ANewEntryTakesTheKindsBodyIsReplicatedAndAChangedKindReachesTheReplica) {
    abre();
    acao("actNovo").trigger();
    escolhe("cmbTpRestr", 0);
    EXPECT_EQ(caixa("edtDsOrgaoInf").text(), "SPC");
    digita("edtDsOrgaoInf", "SPC BRASIL");
    salva();
    EXPECT_EQ(contexto.boxes().last().buttons, Botao::Sim | Botao::Nao);
    const char* entradas =
        "SELECT cdHistComerc > 0, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, CdOp, "
        "dtConsulta FROM HistComercial ORDER BY cdPesq";
    EXPECT_EQ(rowTexts(banco->run(entradas)),
              (QStringList{"1|21|10|102|-1|SPC BRASIL|15|2026-03-10 15:00:00",
                           "1|31|10|102|-1|SPC BRASIL|15|2026-03-10 15:00:00"}));
    EXPECT_EQ(linhas("grdEntradas"), QStringList{"CHEQUE SEM FUNDOS|SPC BRASIL"});
    escolhe("cmbTpRestr", 1);
    salva();
    EXPECT_EQ(rowTexts(banco->run("SELECT cdPesq, cdTpRestr FROM HistComercial ORDER BY cdPesq")),
              (QStringList{"21|101", "31|101"}));
}

// An empty body is reported first. Once a body is typed, the missing kind is reported next. Salvar
// stays on, and no row is written.
TEST_F(RefComTest, TheBodyIsCheckedBeforeTheKind) {
    abre();
    acao("actNovo").trigger();
    salva(1);
    EXPECT_EQ(contexto.boxes().last().text,
              " O campo \"Órgão de Informação\" está vazio, \r\n preencha corretamente antes de salvá-lo ");
    digita("edtDsOrgaoInf", "SERASA");
    salva(1);
    EXPECT_EQ(contexto.boxes().last().text,
              " O campo \"Tipo de Restrição\" está vazio,   \r\n preencha corretamente antes de salvá-lo ");
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM HistComercial")), QStringList{"0"});
}

// Entry 2 has no current kind, so its old commercial kind's description is shown. Amounts use a
// thousands dot and a decimal comma. After actProximo, the documents grid shows only entry 2's
// document.
TEST_F(RefComTest, DocumentsFollowTheSelectedEntryAndAnOlderKindShowsItsFormerDescription) {
    entrada(1, 102, "2026-03-10 10:00:00");
    entrada(2, 101, "2026-03-10 11:00:00");
    exec("UPDATE HistComercial SET cdTpRestr = NULL, cdTpRestrComerc = 7 WHERE cdHistComerc = 2");
    documento(1, "850101", "1250.75");
    documento(1, "850102", "2080.75");
    documento(2, "990001", "99.9");
    abre();
    EXPECT_EQ(linhas("grdEntradas"),
              (QStringList{"CHEQUE SEM FUNDOS|SERASA", "PROTESTO (CADASTRO ANTIGO)|SERASA"}));
    EXPECT_EQ(linhas("grdDocumentos"),
              (QStringList{"Cheque|850101|1.250,75|||||||", "Cheque|850102|2.080,75|||||||"}));
    acao("actProximo").trigger();
    EXPECT_EQ(linhas("grdDocumentos"), QStringList{"Cheque|990001|99,90|||||||"});
}

// Each failed save names the next empty field in a fixed order: kind, then number, then value.
// Each one moves the focus to grdDocumentos before the next gap is filled. The CAST shows the
// amount stored exactly. Index 1 of cmbTpDoc is stored as tpDoc 1 and shown as Duplicata.
TEST_F(RefComTest, ADocumentIsCheckedInOrderAndItsAmountStoredExactly) {
    entrada(1, 102, "2026-03-10 10:00:00");
    abre();
    caixa<QPushButton>("btnInsereDoc").click();
    const char* mensagens[] = {
        " O campo \"Tipo de Documento\" está vazio, \r\n preencha corretamente antes de salvá-lo ",
        " O campo \"Número do Documento\" está vazio, \r\n preencha corretamente antes de salvá-lo ",
        " O campo \"Valor do Documento\" está vazio, \r\n preencha corretamente antes de salvá-lo ",
    };
    const std::function<void()> corrige[] = {[this] { escolhe("cmbTpDoc", 1); },
                                             [this] { digita("edtNrDoc", "DM-778"); },
                                             [this] { digita("edtVlDoc", "1234567,89"); }};
    for (int passo = 0; passo < 3; ++passo) {
        salva(1);
        EXPECT_EQ(contexto.boxes().last().text, mensagens[passo]);
        EXPECT_EQ(QApplication::focusWidget(), &caixa<QTableView>("grdDocumentos"));
        corrige[passo]();
    }
    auto* data = janela->findChild<QWidget*>("dtRegOcorrencia");
    ASSERT_NE(data, nullptr);
    salva();
    EXPECT_EQ(rowTexts(banco->run(
                  "SELECT cdHistComerc, CdPFJ, tpDoc, nrDoc, CAST(vlDoc AS VARCHAR(30)), flSituacao, "
                  "CdOp, dtIncl FROM DocsRestricao")),
              QStringList{"1|10|1|DM-778|1234567.89|0|15|2026-03-10 15:00:00"});
    EXPECT_EQ(linhas("grdDocumentos"), QStringList{"Duplicata|DM-778|1.234.567,89|||||||"});
}

// With no entries, clicking the disabled button must not make anything savable.
// abreDaConsulta(false, false) hides the document delete button.
TEST_F(RefComTest, NoDocumentWithoutAnEntryAndNoDocumentDeleteWithoutTheRightToEdit) {
    abre();
    EXPECT_FALSE(caixa<QPushButton>("btnInsereDoc").isEnabled());
    caixa<QPushButton>("btnInsereDoc").click();
    EXPECT_FALSE(acao("actSalvar").isEnabled());
    janela.reset();
    entrada(1, 102, "2026-03-10 10:00:00");
    abre();
    EXPECT_TRUE(caixa<QPushButton>("btnInsereDoc").isEnabled());
    EXPECT_FALSE(caixa<QPushButton>("btnExcluiDoc").isHidden());
    janela->abreDaConsulta(false, false);
    EXPECT_TRUE(caixa<QPushButton>("btnExcluiDoc").isHidden());
}

// Focusing the documents grid with a changed body asks and saves on Sim. Closing with a half-typed
// document then asks a two-button question, and Não stores no document.
TEST_F(RefComTest, GoingToTheDocumentsOrClosingAsksAboutWhatIsPending) {
    entrada(1, 102, "2026-03-10 10:00:00");
    abre();
    digita("edtDsOrgaoInf", "SERASA S.A.");
    contexto.boxes().expect(Botao::Sim);
    caixa<QTableView>("grdDocumentos").setFocus();
    EXPECT_EQ(contexto.boxes().last().text, "Salvar as alterações para o registro?");
    EXPECT_EQ(rowTexts(banco->run("SELECT dsOrgaoInf FROM HistComercial WHERE cdPesq = 21")),
              QStringList{"SERASA S.A."});
    caixa<QPushButton>("btnInsereDoc").click();
    digita("edtNrDoc", "77");
    EXPECT_TRUE(acao("actSalvar").isEnabled());
    contexto.boxes().expect(Botao::Nao);
    janela->reject();
    EXPECT_EQ(contexto.boxes().last().buttons, Botao::Sim | Botao::Nao);
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM DocsRestricao")), QStringList{"0"});
}

// While a document is being typed, Novo and Excluir are off. Moving the focus to the entries grid
// asks. Não discards the document and brings Novo back.
TEST_F(RefComTest, InTheDocumentsNovoAndExcluirRestAndLeavingThemAsksAboutAPendingDocument) {
    entrada(1, 102, "2026-03-10 10:00:00");
    abre();
    EXPECT_TRUE(acao("actNovo").isEnabled());
    caixa<QPushButton>("btnInsereDoc").click();
    digita("edtNrDoc", "77");
    EXPECT_FALSE(acao("actNovo").isEnabled());
    EXPECT_FALSE(acao("actExcluir").isEnabled());
    contexto.boxes().expect(Botao::Nao);
    caixa<QTableView>("grdEntradas").setFocus();
    EXPECT_EQ(contexto.boxes().last().text, "Salvar as alterações para o registro?");
    EXPECT_FALSE(acao("actSalvar").isEnabled());
    EXPECT_TRUE(acao("actNovo").isEnabled());
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM DocsRestricao")), QStringList{"0"});
}

// Request 4 adds a vehicle item, 41. The person item opens pf(10) and the vehicle item opens
// veic(5). Both kinds must be registered with the queue.
TEST_F(RefComTest, CadastroOpensThePersonOrTheVehicleAndBothKindsAreRegistered) {
    solicitacao(4, abc1234, 3, {{1, 1, 15}});
    QStringList macros;
    RecursosJanelaItem r = recursos();
    r.executarCadastro = [&macros](const QString& macro) { macros << macro; };
    for (int item : {21, 41}) {
        TfrmCadRefComNew janela(r);
        janela.inicializa(item);
        filho<QAction>(janela, "actAbrirCad").trigger();
    }
    EXPECT_EQ(macros, (QStringList{"pf(10)", "veic(5)"}));
    JanelasPesquisa janelas(contexto.modal());
    registraJanelasItens(janelas, recursos());
    EXPECT_TRUE(janelas.temJanela(1));
    EXPECT_TRUE(janelas.temJanela(2));
}

// The first entry's three documents go first, then the entry itself. The grid then reloads onto
// entry 2 and its single document.
TEST_F(RefComTest, DeletingAnEntryDeletesItsDocumentsFirst) {
    entrada(1, 102, "2026-03-10 10:00:00");
    entrada(2, 101, "2026-03-10 11:00:00");
    for (const char* numero : {"1", "2", "3"})
        documento(1, numero, "10");
    documento(2, "4", "10");
    abre();
    contexto.boxes().expect(Botao::Ok);
    acao("actExcluir").trigger();
    EXPECT_EQ(rowTexts(banco->run("SELECT cdHistComerc, nrDoc FROM DocsRestricao")), QStringList{"2|4"});
    EXPECT_EQ(rowTexts(banco->run("SELECT cdHistComerc FROM HistComercial")), QStringList{"2"});
    EXPECT_EQ(linhas("grdDocumentos"), QStringList{"Cheque|4|10,00|||||||"});
}

// The documents go with their entry or stay with it.
TEST_F(RefComTest, AnEntryThatCannotBeDeletedKeepsItsDocuments) {
    entrada(1, 102, "2026-03-10 10:00:00");
    for (const char* numero : {"1", "2", "3"})
        documento(1, numero, "10");
    exec("CREATE TRIGGER trRecusa BEFORE DELETE ON HistComercial BEGIN SELECT RAISE(ABORT, 'exclusao "
         "recusada'); END");
    abre();
    contexto.boxes().expect(Botao::Ok);
    contexto.boxes().expect();
    acao("actExcluir").trigger();
    EXPECT_TRUE(contexto.boxes().last().text.contains("exclusao recusada"));
    EXPECT_EQ(documentos(), (QStringList{"1|1", "1|2", "1|3"}));
    EXPECT_EQ(rowTexts(banco->run("SELECT cdHistComerc FROM HistComercial")), QStringList{"1"});
    EXPECT_EQ(linhas("grdDocumentos").size(), 3);
    EXPECT_EQ(linhas("grdEntradas"), QStringList{"CHEQUE SEM FUNDOS|SERASA"});
}

// Each text goes into each field in turn. The stored value must equal the text cut to that field's
// size, and no warning is expected. Op still holding 2 rows shows that no text ran as SQL. All
// entry saves edit the one entry of item 21. The entry memo keeps the whole long text, while the
// document memo refuses anything over 255 characters with a warning.
TEST_F(RefComTest, HostileTextIsStoredExactlyOrRefusedWithAClearMessage) {
    entrada(1, 102, "2026-03-10 10:00:00");
    const QString longo = QString(300, u'x') + "ção€😀";
    const QString textos[] = {"O'Brien \"aspas\"", "x; DELETE FROM Op; --", "/* nota */ ção€😀", longo};
    const struct {
        const char* caixa;
        const char* coluna;
        const char* tabela;
        int tamanho;
    } campos[] = {{"edtDsOrgaoInf", "dsOrgaoInf", "HistComercial", 50},
                  {"edtNrDoc", "nrDoc", "DocsRestricao", 100},
                  {"edtNrBancoNome", "nrBancoNome", "DocsRestricao", 50},
                  {"edtNrAgencia", "nrAgencia", "DocsRestricao", 50},
                  {"edtDsAlineaMotivo", "dsAlineaMotivo", "DocsRestricao", 30},
                  {"edtDsCidadeOcorrencia", "dsCidadeOcorrencia", "DocsRestricao", 50}};
    abre();
    for (const auto& campo : campos)
        for (const QString& texto : textos) {
            // Each document field gets a fresh complete document. The read-back therefore takes
            // the highest key, which is the one just saved.
            const bool documento = QString(campo.tabela) == "DocsRestricao";
            if (documento) {
                caixa<QPushButton>("btnInsereDoc").click();
                escolhe("cmbTpDoc", 0);
                digita("edtNrDoc", "1");
                digita("edtVlDoc", "1,00");
            }
            digita(campo.caixa, texto);
            salva();
            const QString guardado = banco
                                         ->run(QString("SELECT %1 FROM %2 ORDER BY %3 DESC")
                                                   .arg(campo.coluna, campo.tabela,
                                                        documento ? "cdDocsRestricao" : "cdHistComerc"))
                                         .value(0, 0)
                                         .toString();
            EXPECT_EQ(guardado, texto.left(campo.tamanho)) << campo.caixa << " " << texto.toStdString();
        }
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM Op")), QStringList{"2"});
    EXPECT_EQ(rowTexts(banco->run("SELECT COUNT(*) FROM HistComercial WHERE cdPesq = 21")), QStringList{"1"});
    for (const QString& texto : {QString("-- /* ção€😀 */ ';"), longo}) {
        auto& memo = caixa<QPlainTextEdit>("memDsObs");
        memo.setFocus();
        memo.selectAll();
        memo.insertPlainText(texto);
        salva();
        EXPECT_EQ(banco->run("SELECT dsObs FROM HistComercial WHERE cdPesq = 21").value(0, 0).toString(),
                  texto);
    }
    caixa<QPushButton>("btnInsereDoc").click();
    escolhe("cmbTpDoc", 0);
    digita("edtNrDoc", "1");
    digita("edtVlDoc", "1,00");
    auto& observacao = caixa<QPlainTextEdit>("memDsObsDoc");
    observacao.setFocus();
    observacao.insertPlainText(longo);
    salva(1);
    EXPECT_EQ(contexto.boxes().last().text, " O campo \"Observações\" aceita até 255 caracteres. ");
    observacao.selectAll();
    observacao.insertPlainText("ção€😀 '; --");
    salva();
    EXPECT_EQ(
        banco->run("SELECT dsObs FROM DocsRestricao ORDER BY cdDocsRestricao DESC").value(0, 0).toString(),
        "ção€😀 '; --");
}

// Entries of other items (7 and 8) of the same person form the history, newest first, with dates
// shown as dd/MM/yyyy. The history documents grid follows the selected history row. Selecting row
// 1 shows the X1 document: tpDoc 5 has no kind text, and the dtBaixa column is filled. The memo
// shows that row's observation.
TEST_F(RefComTest, EarlierFindingsShowWithTheDocumentsOfTheSelectedOne) {
    entrada(5, 102, "2025-11-03 09:00:00", 7);
    entrada(6, 101, "2025-10-03 09:00:00", 8);
    exec("UPDATE HistComercial SET cdTpRestr = NULL, cdTpRestrComerc = 7, dsObs = 'antiga' WHERE "
         "cdHistComerc = 6");
    documento(5, "850101", "1250.75");
    exec("INSERT INTO DocsRestricao (cdHistComerc, CdPFJ, tpDoc, nrDoc, vlDoc, dtBaixa, CdOp) VALUES "
         "(6, 10, 5, 'X1', 3, '2025-12-01', 15)");
    abre();
    EXPECT_EQ(linhas("grdHistorico"),
              (QStringList{"ANA|03/11/2025 09:00:00|CHEQUE SEM FUNDOS|SERASA",
                           "ANA|03/10/2025 09:00:00|PROTESTO (CADASTRO ANTIGO)|SERASA"}));
    EXPECT_EQ(linhas("grdDocumentosHistorico"), QStringList{"Cheque|850101|1.250,75||ANA"});
    caixa<QTableView>("grdHistorico").selectRow(1);
    EXPECT_EQ(linhas("grdDocumentosHistorico"), QStringList{"|X1|3,00|01/12/2025|MARIA"});
    EXPECT_EQ(caixa<QPlainTextEdit>("memObsHistorico").toPlainText(), "antiga");
    EXPECT_EQ(janela->windowTitle(), "Pesquisa de referências comerciais");
}

} // namespace
} // namespace quiral::test
