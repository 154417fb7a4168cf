/*
 * Tests for GravaEmail, which allocates a cdemail code through BuscaID on the first connection and
 * inserts the message into EnvioEmail on the second, stamped with the server's time. The fixture
 * seeds the company row 7, the counter cdemail at 40 and a server clock a minute ahead of the
 * workstation. An insert failure goes both to GravaEmail.log and to LogIntegracao, with every
 * parameter spelled out. A failure to get a code logs nothing here, and an exception from the
 * integration log itself reaches the caller.
 */
#include "data/GravaEmail.h"

#include "BancoRotinas.h"
#include "support/ConexaoRoteirizada.h"

using namespace quiral;
using namespace quiral::test;

namespace {

// Expected dsAcao of GravaEmail's integration rows.
const QString acaoEmail = "Entrar em contato com o desenvolvimento informando o CdLog.";
// Start of dsExcecao for every insert failure; the error and the parameter list follow it.
const QString falhaInsert = "Erro ocorrido ao efetuar INSERT na tabela ENVIOEMAIL. Exceção: ";

class GravaEmailTest : public BancoRotinas {
protected:
    GravaEmailTest() {
        banco->run("INSERT INTO EmpresaRastreamento (cdEmpRastrea, dsNome, dsExecutavel) "
                   "VALUES (7, 'BRINTEL', 'Quiral.exe')");
        // The counter stands at 40, so the first queued message gets code 41.
        banco->run("INSERT INTO Contador (nmCampo, vlContador) VALUES ('cdemail', 40)");
        // Every server-time read returns this value, so dtIncl can be told apart from the
        // workstation time of the log file.
        banco->setClock([] { return servidor; });
    }
    // The default operator "15" matches the body's text; the tests pass codes that are not numbers
    // through here.
    bool grava(const QString& codOperador = "15") {
        return GravaEmail(ambiente, *banco, *banco, codOperador, email);
    }
    // The 13 columns of each EnvioEmail row, flattened, in cdEmail order.
    std::vector<QVariant> envios() {
        return banco
            ->run("SELECT cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, dtIncl, "
                  "CdOp, flFormato, flSituacao, arAnexo FROM EnvioEmail ORDER BY cdEmail")
            .cells;
    }
    std::vector<QVariant> logIntegracao() {
        return banco
            ->run("SELECT cdEmpRastrea, dsRotina, dsRegra, dsExcecao, dsAcao, dsProcesso FROM LogIntegracao "
                  "ORDER BY cdLog")
            .cells;
    }
    // A minute ahead of the workstation, so the two clocks are told apart.
    static inline const QDateTime servidor{QDate(2026, 3, 10), QTime(14, 31, 5)};

    // In order: sender, recipient, empty copy, subject, body, attachment path, module, format "0",
    // and an attachment that is not binary.
    DadosEmail email{"pesquisa@exemplo.com.br",
                     "cadastro@exemplo.com.br",
                     "",
                     "Alteração de situação",
                     "Motorista 'José' liberado.\nOperador: 15",
                     "/tmp/relatorio.pdf",
                     "Quiral.exe",
                     "0",
                     false};
};

// The row should hold code 41 and the seven texts as given. dtIncl should be the server time, CdOp
// 15 and both flags integer 0, and arAnexo NULL, because the attachment is a path.
TEST_F(GravaEmailTest, QueuesTheMessageWithTheServerTimeAndTheOperator) {
    ASSERT_TRUE(grava());
    const std::vector<QVariant> linha = envios();
    ASSERT_EQ(linha.size(), 13u);
    EXPECT_EQ(std::vector<QVariant>(linha.begin(), linha.begin() + 8),
              (std::vector<QVariant>{41, "pesquisa@exemplo.com.br", "cadastro@exemplo.com.br", "",
                                     "Alteração de situação", "Motorista 'José' liberado.\nOperador: 15",
                                     "/tmp/relatorio.pdf", "Quiral.exe"}));
    // Read through db::Field so the stored value is compared as a date-time.
    EXPECT_EQ(db::Field(linha[8]).asDateTime(), servidor);
    EXPECT_EQ(std::vector<QVariant>(linha.begin() + 9, linha.begin() + 12),
              (std::vector<QVariant>{15, 0, 0}));
    EXPECT_TRUE(db::Field(linha[12]).isNull());
    EXPECT_TRUE(logIntegracao().empty());
    EXPECT_EQ(arquivoLocal("GravaEmail.log"), "<sem arquivo>");
}

// The path column and the attachment column are NULLs of their own types, as the server wants them.
TEST_F(GravaEmailTest, StatementAsWrittenWithEveryValueBound) {
    // The insert is caught here so that its text and bound parameters can be read back; reply 1
    // lets it succeed.
    ConexaoRoteirizada geral{banco.get(), "Insert into EnvioEmail"};
    geral.responde({qint64(1)});
    ASSERT_TRUE(GravaEmail(ambiente, *banco, geral, "15", email));
    EXPECT_EQ(
        geral.ultimoTexto(),
        "Insert into EnvioEmail (cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, "
        "dtIncl, CdOp, flFormato, flsituacao,arAnexo)Values (:pCdEmail, :pDsDe, :pDsPara, :pDsCopia, "
        ":pDsAssunto, :pDstexto, :pDsArqAnexos, :pDsModulo, :pDtIncl, :pCdOp, :pFlFormato, "
        ":pflsituacao,:arAnexo)");
    // A NULL that keeps the QByteArray type; comparing values alone would not show the type, hence
    // the check below.
    const QVariant semAnexo(QMetaType::fromType<QByteArray>());
    EXPECT_EQ(geral.ultimosParametros(), (db::Params{{"pCdEmail", qint64(41)},
                                                     {"pDsDe", "pesquisa@exemplo.com.br"},
                                                     {"pDsPara", "cadastro@exemplo.com.br"},
                                                     {"pDsCopia", ""},
                                                     {"pDsAssunto", "Alteração de situação"},
                                                     {"pDstexto", "Motorista 'José' liberado.\nOperador: 15"},
                                                     {"pDsArqAnexos", "/tmp/relatorio.pdf"},
                                                     {"pDsModulo", "Quiral.exe"},
                                                     {"pDtIncl", servidor},
                                                     {"pCdOp", 15},
                                                     {"pFlFormato", 0},
                                                     {"pflsituacao", 0},
                                                     {"arAnexo", semAnexo}}));
    EXPECT_EQ(geral.ultimosParametros().back().second.typeId(), QMetaType::QByteArray);
}

// With anexoBinario set, the file's bytes go into arAnexo and dsArqAnexos is stored NULL; format
// "1" lands as integer 1 in flFormato.
TEST_F(GravaEmailTest, BinaryAttachmentIsStoredAndItsPathLeftNull) {
    // The explicit length keeps the embedded zero byte, where a C-string constructor would stop.
    const QByteArray conteudo("%PDF\x00\xff\x01 resultado", 18);
    QFile anexo(pasta.filePath("resultado.pdf"));
    ASSERT_TRUE(anexo.open(QIODevice::WriteOnly));
    anexo.write(conteudo);
    anexo.close();
    email.anexo = anexo.fileName();
    email.anexoBinario = true;
    email.formato = "1";

    ASSERT_TRUE(grava());
    const std::vector<QVariant> linha = envios();
    ASSERT_EQ(linha.size(), 13u);
    EXPECT_TRUE(db::Field(linha[6]).isNull());
    EXPECT_EQ(linha[10], 1);
    EXPECT_EQ(linha[12].toByteArray(), conteudo);
}

// Five zeros give no code, so GravaEmail returns false and writes no row. An unreachable allocator
// gives -2, whose own "- 4" row is then the only log row. Neither case writes EnvioEmail or
// GravaEmail.log.
TEST_F(GravaEmailTest, WithoutANewCodeNothingIsWrittenNorLoggedHere) {
    ConexaoRoteirizada semCodigo{banco.get(), "EXEC BuscaID", "NovoCod"};
    semCodigo.responde({qint64(0), qint64(0), qint64(0), qint64(0), qint64(0)});
    EXPECT_FALSE(GravaEmail(ambiente, semCodigo, *banco, "15", email));
    EXPECT_TRUE(logIntegracao().empty());

    // -2: the allocator logs its own failure, and only that.
    ConexaoRoteirizada fora{nullptr, "EXEC BuscaID"};
    EXPECT_FALSE(GravaEmail(ambiente, fora, *banco, "15", email));
    const std::vector<QVariant> registro = logIntegracao();
    ASSERT_EQ(registro.size(), 6u);
    EXPECT_EQ(registro[1], "acFuncDBV5.BuscaID - 4");

    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(arquivoLocal("GravaEmail.log"), "<sem arquivo>");
}

// A missing binary attachment fails before the insert. The exception lists each column as "name =>
// value", with dtIncl in server time, while the file entry uses workstation time and pairs the
// error with the subject.
TEST_F(GravaEmailTest, MissingBinaryAttachmentIsLoggedWithEveryParameter) {
    email.anexo = pasta.filePath("falta.pdf");
    email.anexoBinario = true;
    EXPECT_FALSE(grava());
    EXPECT_TRUE(envios().empty());

    // The message quotes the path it could not open.
    const QString erro = "Não foi possível abrir o arquivo \"" + email.anexo + "\"";
    const QString excecao =
        falhaInsert + erro +
        ". Parametros:  cdEmail => 41 dsDe => pesquisa@exemplo.com.br dsPara => "
        "cadastro@exemplo.com.br dsCopia =>  dsAssunto => Alteração de situação dsTexto => "
        "Motorista 'José' liberado.\nOperador: 15 dsArqAnexos => " +
        email.anexo + " dsModulo => Quiral.exe dtIncl => 10/03/2026 14:31:05" +
        " CdOp => 15 flFormato => 0 flSituacao => 0";
    EXPECT_EQ(logIntegracao(), (std::vector<QVariant>{7, "GravaEmail", "", excecao, acaoEmail, ""}));
    EXPECT_EQ(arquivoLocal("GravaEmail.log"),
              entradaLog("10/03/2026 14:30:00", erro, "Alteração de situação"));
}

// The operator code and the format must parse as integers. A value that does not, empty included,
// fails the insert with a message quoting it, and the parameter list still shows the raw text.
TEST_F(GravaEmailTest, CodesThatAreNoNumbersAreLogged) {
    struct Caso {
        QString codOperador;
        QString formato;
        QString erro;
    };
    for (const Caso& caso : {Caso{"MARIA", "0", "'MARIA' não é um valor inteiro válido"},
                             Caso{"", "0", "'' não é um valor inteiro válido"},
                             Caso{"15", "html", "'html' não é um valor inteiro válido"}}) {
        SCOPED_TRACE(caso.erro.toStdString());
        // Each case starts with an empty log table and no log file, so only its own entries are
        // compared.
        banco->run("DELETE FROM LogIntegracao");
        QFile::remove(contexto.context().location.localFile("GravaEmail.log"));
        email.formato = caso.formato;

        EXPECT_FALSE(grava(caso.codOperador));
        EXPECT_TRUE(envios().empty());
        const std::vector<QVariant> registro = logIntegracao();
        ASSERT_EQ(registro.size(), 6u);
        const QString excecao = registro[3].toString();
        EXPECT_TRUE(excecao.startsWith(falhaInsert + caso.erro + ". Parametros:  cdEmail => "))
            << excecao.toStdString();
        EXPECT_TRUE(excecao.endsWith(" CdOp => " + caso.codOperador + " flFormato => " + caso.formato +
                                     " flSituacao => 0"))
            << excecao.toStdString();
        EXPECT_EQ(arquivoLocal("GravaEmail.log"),
                  entradaLog("10/03/2026 14:30:00", caso.erro, "Alteração de situação"));
    }
}

// "MARIA" makes the insert fail, and recording that failure then fails too; db::DbError leaves
// GravaEmail and nothing is queued.
TEST_F(GravaEmailTest, FailingIntegrationLogReachesTheCaller) {
    ConexaoRoteirizada geral{banco.get(), " EXEC INTEGRASPINSERELOGINTEGRACAO"};
    geral.responde({QString("log fora do ar")});
    EXPECT_THROW(GravaEmail(ambiente, *banco, geral, "MARIA", email), db::DbError);
    EXPECT_TRUE(envios().empty());
}

} // namespace
