/*
 * Checks the log files. linhaLog escapes text so each entry keeps six lines. SelectSQL and
 * GravaArquivoLog write entries stamped with the test clock. acrescentaLog sets a file aside as .1
 * once the file has reached its size limit.
 */
#include "data/ArquivoLog.h"

#include "BancoRotinas.h"
#include "data/RotinasSql.h"
#include "support/TextosEsperados.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// A missing file gives a marker, so it is not confused with an empty one.
QString conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString("<sem arquivo>");
}

// Each entry keeps its six lines whatever the database's text holds, and the escapes read back
// one way only.
TEST(LinhaLog, LineBreaksAndControlCharactersAreEscapedAndBackslashesDoubled) {
    const struct {
        QString texto;
        QString linha;
    } casos[] = {
        {"SELECT *\nFROM Op", "SELECT *\\nFROM Op"},
        {"SELECT *\r\nFROM Op\r", "SELECT *\\r\\nFROM Op\\r"},
        {"WHERE dsPasta = 'c:\\dados'", "WHERE dsPasta = 'c:\\\\dados'"},
        {"já escrito como \\n", "já escrito como \\\\n"},
        {"a\tb", "a\\tb"},
        {QString("nulo") + QChar(0) + "fim" + QChar(0x1B), "nulo\\u0000fim\\u001B"},
        {QString("linha") + QChar(0x2028) + "outra" + QChar(0x85), "linha\\u2028outra\\u0085"},
        {"Ação: CPF 123.456.789-09 (São Paulo)", "Ação: CPF 123.456.789-09 (São Paulo)"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(caso.linha, linhaLog(caso.texto));
}

class ArquivoLog : public BancoRotinas {};

TEST_F(ArquivoLog, AStatementOfSeveralLinesIsLoggedOnOneLine) {
    const QString sql = "SELECT nada\r\nFROM TabelaQueNaoExiste\n-- c:\\pasta";
    const QString erro = erroDe(*banco, sql);
    db::Query query(*banco);
    contexto.boxes().expect();
    EXPECT_FALSE(SelectSQL(ambiente, query, sql));
    const QString log = conteudo(contexto.context().location.localFile("SelectSQL_Quiral.log"));
    EXPECT_EQ(log, entradaLog("10/03/2026 14:30:00", "SELECT nada\\r\\nFROM TabelaQueNaoExiste\\n-- c:\\\\pasta",
                              linhaLog(erro)));
    // An entry has six lines, however many the statement had.
    EXPECT_EQ(6, log.count('\n'));

    GravaArquivoLog(contexto.context().location, contexto.clock(), "BuscaID.log", "Erro no BuscaID : ",
                    "Timeout\r\n\r\nrede fora");
    EXPECT_EQ(conteudo(contexto.context().location.localFile("BuscaID.log")),
              entradaLog("10/03/2026 14:30:00", "Erro no BuscaID : ", "Timeout\\r\\n\\r\\nrede fora"));
}

// A log that reached its limit is set aside whole, replacing the one set aside before, and the
// new entry begins a new file, readable by its owner only.
TEST_F(ArquivoLog, ALogPastItsLimitIsSetAsideAndANewOneBegun) {
    // With umask 022 a default file would be readable by group and others, so the owner-only check
    // below tests the log's own permissions.
    const mode_t umaskAnterior = ::umask(022);
    const QString log = pasta.filePath("BuscaID.log");
    const QByteArray entrada(40, 'x');
    // Each entry has 41 bytes: after three the file holds 123, past 100, so the fourth append is
    // the first to set the file aside.
    const qint64 limite = 100;
    for (int i = 0; i < 3; ++i)
        acrescentaLog(log, entrada + QByteArray::number(i), limite);
    EXPECT_EQ(conteudo(log), entrada + "0" + entrada + "1" + entrada + "2");
    EXPECT_EQ(conteudo(log + ".1"), "<sem arquivo>");

    acrescentaLog(log, entrada + "3", limite);
    // The file set aside holds all three entries whole; none is cut at the limit.
    EXPECT_EQ(conteudo(log + ".1"), entrada + "0" + entrada + "1" + entrada + "2");
    EXPECT_EQ(conteudo(log), entrada + "3");
    EXPECT_EQ(QFileInfo(log).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    for (int i = 4; i < 7; ++i)
        acrescentaLog(log, entrada + QByteArray::number(i), limite);
    // The second rotation replaces the earlier .1 copy.
    EXPECT_EQ(conteudo(log + ".1"), entrada + "3" + entrada + "4" + entrada + "5");
    EXPECT_EQ(conteudo(log), entrada + "6");
    ::umask(umaskAnterior);
}

} // namespace
