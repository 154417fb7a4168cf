/*
 * Tests how an operator's rights are loaded and how access events are logged, against the suite
 * schema in a temporary SQLite file. The fixture gives operator 15 group 2, which has three
 * application codes, and operator 16 group 4, which has one. sqlDireitos builds the statement
 * text. CarregaDireitos runs that statement through an AmbienteSql, copies it to the clipboard
 * area and replaces the code list only when rows come back. GravaLogAcesso writes one LogAcessoOp
 * row per event and writes nothing, silently, when the connection fails.
 */
#include "data/AmbienteSql.h"
#include "db/Query.h"
#include "session/DireitosOperador.h"
#include "session/LogAcesso.h"
#include "suitedb/SuiteDatabase.h"
#include "support/ConexaoRoteirizada.h"
#include "support/TestContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// Keeps only the last text copied, so a test can check what CarregaDireitos put on the clipboard.
class AreaVazia : public AreaTransferencia {
public:
    void copia(const QString& texto) override { ultimo = texto; }
    QString ultimo;
};

class Direitos : public ::testing::Test {
protected:
    // Group 2's two "50" codes are inserted out of order so the sort can be checked. Group 4 has
    // no code that starts with "50".
    Direitos() {
        suitedb::criaEsquema(*banco);
        banco->run("INSERT INTO Op (cdOp, cdGrupo, dsNomeAcesso) VALUES (15, 2, 'MARIA')");
        banco->run("INSERT INTO Op (cdOp, cdGrupo, dsNomeAcesso) VALUES (16, 4, 'WEB')");
        for (const char* codigo : {"500002001", "500001001", "400000001"})
            banco->run("INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, :c)", {{"c", codigo}});
        banco->run("INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (4, '400000002')");
    }

    // Members are built in declaration order: banco needs pasta, and ambiente needs contexto and
    // area, so those must be declared first.
    TestContext contexto{"Quiral.exe"};
    QTemporaryDir pasta;
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(pasta.filePath("suite.db"));
    AreaVazia area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
    DireitosOperador direitos;
};

// The operator code goes in as a bare number. The prefix goes in as a quoted literal with every
// single quote doubled, so the injected text stays inside the like pattern. An empty prefix drops
// the like clause but keeps the double space before order by.
TEST_F(Direitos, StatementWritesTheCodeAsNumberAndThePrefixAsLiteral) {
    EXPECT_EQ(sqlDireitos(15, "50"),
              "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op "
              "(nolock) where cdop=15)  and cdapl like '50%' order by cdapl");
    EXPECT_EQ(sqlDireitos(15, ""),
              "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op "
              "(nolock) where cdop=15)  order by cdapl");
    EXPECT_EQ(sqlDireitos(1, "5' or 'a'='a"),
              "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo "
              "from op (nolock) where cdop=1)  and cdapl like '5'' or ''a''=''a%' "
              "order by cdapl");
}

TEST_F(Direitos, LoadsTheGroupsCodesWithThePrefixInOrder) {
    EXPECT_FALSE(direitos.TemDireito("500001001"));
    EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *banco, 15, "50"));
    // The rows come back in cdapl order, 500001001 before 500002001, whatever the insert order;
    // 400000001 is left out by the prefix.
    EXPECT_EQ(direitos.codigos(), (QStringList{"500001001", "500002001"}));
    EXPECT_TRUE(direitos.TemDireito("500002001"));
    EXPECT_FALSE(direitos.TemDireito("400000001"));
    EXPECT_EQ(area.ultimo, sqlDireitos(15, "50"));
}

TEST_F(Direitos, NoCodesOrAFailedReadKeepTheOldList) {
    ASSERT_TRUE(direitos.CarregaDireitos(ambiente, *banco, 15, "50"));
    const QStringList antes = direitos.codigos();

    // Operator 16 has no "50" codes, and the quoted prefix matches nothing. Both calls still
    // return true, but neither replaces the list.
    EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *banco, 16, "50"));
    EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *banco, 15, "5' or 'a'='a"));
    EXPECT_EQ(direitos.codigos(), antes);

    // A connection with no database makes the read fail. boxes().expect() allows the error box
    // that follows, the call returns false and the old list stays.
    ConexaoRoteirizada fora{nullptr, ""};
    contexto.boxes().expect();
    EXPECT_FALSE(direitos.CarregaDireitos(ambiente, fora, 15, "50"));
    EXPECT_EQ(direitos.codigos(), antes);
}

TEST_F(Direitos, AccessLogRecordsTheEventAndStaysSilentWhenTheDatabaseIsAway) {
    GravaLogAcesso(*banco, contexto.clock(), "Quiral.exe", 15, TipoAcesso::Abertura);
    contexto.clock().set(QDateTime(QDate(2026, 3, 10), QTime(18, 2, 3)));
    GravaLogAcesso(*banco, contexto.clock(), "Quiral.exe", 15, TipoAcesso::Fechamento);
    const db::ResultSet linhas = banco->run(
        "SELECT dsModulo, cdOp, flTipoAcesso, CONVERT(VARCHAR(19), dtAcesso, 120) FROM LogAcessoOp ORDER BY "
        "cdLogAcessoOp");
    // dsModulo is the executable name without ".exe". flTipoAcesso is 0 for Abertura and 1 for
    // Fechamento. The first row carries the clock's starting time and the second the time set just
    // before it.
    EXPECT_EQ(linhas.cells, (std::vector<QVariant>{"Quiral", 15, 0, "2026-03-10 14:30:00", "Quiral", 15, 1,
                                                   "2026-03-10 18:02:03"}));

    ConexaoRoteirizada fora{nullptr, ""};
    GravaLogAcesso(fora, contexto.clock(), "Quiral.exe", 15, TipoAcesso::Abertura);
    // With no database reachable, the log write must show no message box at all.
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(Direitos, AnExecutableWithoutExtensionKeepsItsWholeName) {
    GravaLogAcesso(*banco, contexto.clock(), "Quiral", 15, TipoAcesso::Abertura);
    // A name without an extension is stored whole.
    EXPECT_EQ(banco->run("SELECT dsModulo FROM LogAcessoOp").value(0, 0), "Quiral");
}

} // namespace
