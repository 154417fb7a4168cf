/*
 * Tests for ServerNow, SpidConexao and SituacaoCadastral, which each read one value from the
 * database, checked against the real database and, for the first two, an unreachable connection.
 */
#include "BancoRotinas.h"
#include "data/LeitoresValor.h"
#include "support/ConexaoRoteirizada.h"

using namespace quiral;
using namespace quiral::test;

namespace {

using LeitoresValor = BancoRotinas;

TEST_F(LeitoresValor, ServerNowReadsTheServerOrFallsBackToTheLocalClock) {
    const QDateTime servidor(QDate(2026, 5, 1), QTime(9, 15, 30));
    // With the server clock set, ServerNow returns it; a null database falls back to the local
    // test clock.
    banco->setClock([servidor] { return servidor; });
    EXPECT_EQ(ServerNow(*banco, contexto.clock()), servidor);
    ConexaoRoteirizada fora{nullptr, ""};
    EXPECT_EQ(ServerNow(fora, contexto.clock()), contexto.clock().now());
}

TEST_F(LeitoresValor, SpidIsTheConnectionsNumberOrEmpty) {
    EXPECT_EQ(SpidConexao(ambiente, *banco), valor("SELECT @@SPID").toString());
    EXPECT_FALSE(SpidConexao(ambiente, *banco).isEmpty());
    ConexaoRoteirizada fora{nullptr, ""};
    // An unreachable connection shows a box, gives an empty SPID and still copies its statement to
    // the clipboard area.
    contexto.boxes().expect();
    EXPECT_EQ(SpidConexao(ambiente, fora), "");
    EXPECT_EQ(area.texto(), "Select @@SPID SPID");
}

TEST_F(LeitoresValor, SituacaoCadastralAsksTheFunctionWithTheCode) {
    for (const qint16 codigo : {qint16(0), qint16(1), qint16(-3)})
        EXPECT_EQ(SituacaoCadastral(ambiente, *banco, codigo),
                  valor("SELECT dbo.F_SITUACAOCADASTRAL(:c)", {{"c", codigo}}).toString());
    // The area holds the last statement, with the code written in as a literal.
    EXPECT_EQ(area.texto(), "SELECT dbo.F_SITUACAOCADASTRAL(-3)");
    EXPECT_FALSE(SituacaoCadastral(ambiente, *banco, 1).isEmpty());
}

} // namespace
