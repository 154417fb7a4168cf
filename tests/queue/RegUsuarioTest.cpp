/*
 * Tests that LerUsuario takes the operator's code and name from the session keys CODUSR and
 * NOMEUSR, and the administrator flag from the operator's database row. It also checks that the
 * operator query is left with its cdop parameter set to the code read, and that the row is not
 * read again while the operator stays the same.
 */
#include "queue/tree/RegUsuario.h"

#include "BancoPesquisas.h"
#include "session/DadosUsuario.h"

using namespace quiral;
using namespace quiral::test;

namespace {

class LeUsuario : public BancoPesquisas {};

TEST_F(LeUsuario, CodeAndNameFromTheSessionAndTheAdministratorFlagFromTheOperator) {
    DadosUsuario sessao;
    sessao.setValue("CODUSR", "1");
    sessao.setValue("NOMEUSR", "DEMO");
    const TRegUsuario demo = LerUsuario(*dm, sessao);
    EXPECT_EQ(demo.codigo, 1);
    EXPECT_EQ(demo.nome, "DEMO");
    EXPECT_TRUE(demo.administrador);

    sessao.setValue("CODUSR", "15");
    sessao.setValue("NOMEUSR", "MARIA");
    const TRegUsuario maria = LerUsuario(*dm, sessao);
    EXPECT_EQ(maria.codigo, 15);
    EXPECT_FALSE(maria.administrador);
    EXPECT_EQ(dm->qryInfoAdOp().param("cdop").toInt(), 15);
}

TEST_F(LeUsuario, TheOperatorsRowIsReadAgainOnlyWhenTheOperatorChanged) {
    DadosUsuario sessao;
    sessao.setValue("CODUSR", "1");
    EXPECT_TRUE(LerUsuario(*dm, sessao).administrador);
    // The flag is cleared in the database, but operator 1 is unchanged, so the earlier answer is
    // still returned.
    banco->run("UPDATE Op SET flAdministrador = 0 WHERE cdOp = 1");
    EXPECT_TRUE(LerUsuario(*dm, sessao).administrador);
}

} // namespace
