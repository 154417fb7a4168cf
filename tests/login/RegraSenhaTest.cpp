/*
 * Tests the operator password rules against a test database. ValidaSenha is checked on a table of
 * cases and on every accepted special character and letter. The SenhasGravadas fixture seeds two
 * operators and builds an environment and query shared by the tests, which check the exact SQL
 * text, reading the current and four earlier passwords, storing a new one by shifting the others
 * down, and the expiry check with its notice.
 */
#include "data/AmbienteSql.h"
#include "db/Query.h"
#include "login/SenhasOperador.h"
#include "login/TfrmSenha.h"
#include "suitedb/BancoSessao.h"
#include "support/ConexaoRoteirizada.h"
#include "support/TestContext.h"

#include <QGuiApplication>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;

namespace {

// Six characters at least, with an unaccented letter, a digit and a listed special; accented
// letters count toward the length but not as the letter, and underscore, apostrophe and tilde are
// not specials.
TEST(ValidaSenha, NeedsSixCharactersALetterADigitASpecialAndNoBlank) {
    struct Caso {
        const char* senha;
        bool aceita;
    };
    const Caso casos[] = {
        {"A1@BCD", true},   {"a1@bcd", true},   {"A1@BC", false},  {"", false},
        {"A1@ BCD", false}, {" A1@BCD", false}, {"ABCDE@", false}, {"ABCDE1", false},
        {"12345@", false},  {"Á1@ÉÍÓ", false},  {"X1@ÉÍÓ", true},  {"ÇÃ1@ÕW", true},
        {"ABC12_", false},  {"ABC12'", false},  {"ABC12~", false}, {"ABCDEFGHI1@", true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ValidaSenha(QString::fromUtf8(caso.senha)), caso.aceita) << caso.senha;
    // Every character in this string is an accepted special.
    for (const QChar especial : QString("!@#$%&*()-=+[{}]?/;.,\\|"))
        EXPECT_TRUE(ValidaSenha(QString("ABC12") + especial)) << QString(especial).toStdString();
    // "12345@" plus any ASCII letter meets every rule, so each letter is accepted.
    for (const QChar letra : QString("abcdefghijklmnopqrstuvxwyzABCDEFGHIJKLMNOPQRSTUVXWYZ"))
        EXPECT_TRUE(ValidaSenha(QString("12345@") + letra)) << QString(letra).toStdString();
}

// Operator 15 with a full history of passwords; operator 16 beside it.
class SenhasGravadas : public BancoSessao {
protected:
    SenhasGravadas() {
        banco->run("INSERT INTO Op (cdOp, dsNomeAcesso, dsSenha, dsSenha1, dsSenha2, dsSenha3, dsSenha4, "
                   "dtAlterSenha) VALUES (15, 'MARIA', 'ATUAL@1', 'ANT1@1', 'ANT2@1', 'ANT3@1', 'ANT4@1', "
                   "'2025-12-01 08:00:00')");
        banco->run("INSERT INTO Op (cdOp, dsNomeAcesso, dsSenha) VALUES (16, 'JOAO', 'JOAO@123')");
    }

    // Returns the five password columns and the change date of one operator as a single
    // pipe-joined row, or an empty string when no row matches.
    QString senhas(int cdOp) {
        return linhas("SELECT dsSenha, dsSenha1, dsSenha2, dsSenha3, dsSenha4, dtAlterSenha FROM Op WHERE "
                      "cdOp = :op",
                      {{"op", cdOp}})
            .value(0);
    }

    TestContext contexto{"Quiral.exe"};
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(),
                         contexto.clipboard()};
    db::Query query{*banco};
};

TEST_F(SenhasGravadas, StatementsReadTheFivePasswordsAndShiftThemWithTheNewOneBound) {
    EXPECT_EQ(sqlSenhasOperador(15),
              "  SELECT DSSENHA,             DSSENHA1,            DSSENHA2,            "
              "DSSENHA3,            DSSENHA4        FROM OP             WHERE CDOP =15");
    EXPECT_EQ(sqlAlteraSenha(15),
              "UPDATE OP SET dtaltersenha = GETDATE(),                DSSENHA4 = DSSENHA3,  "
              "                    DSSENHA3 = DSSENHA2,                      DSSENHA2 = "
              "DSSENHA1,                      DSSENHA1 = DSSENHA,                       "
              "DSSENHA=:NOVASENHA WHERE CDOP=15");
    EXPECT_EQ(LeSenhasOperador(ambiente, query, 15),
              (QStringList{"ATUAL@1", "ANT1@1", "ANT2@1", "ANT3@1", "ANT4@1"}));
    // An unknown operator yields an empty list.
    EXPECT_EQ(LeSenhasOperador(ambiente, query, 99), QStringList());
}

TEST_F(SenhasGravadas, TheNewPasswordIsStoredVerbatimInUpperCaseAndNothingElseChanges) {
    // Each value contains quotes or comment markers; each must be stored upper-cased and
    // unchanged, push the previous password into the next column, and leave the other operator and
    // the row count alone.
    for (const char* nova : {"nova@1x", "A1';--", "O'1=1--", "';X9(--", "x'); drop"}) {
        const QString antes16 = senhas(16);
        const QString anterior = senhas(15).section('|', 0, 0);
        ASSERT_EQ(GravaSenhaOperador(ambiente, query, 15, nova), GravacaoSenha::Gravada) << nova;
        EXPECT_EQ(senhas(15).section('|', 0, 1), QString(nova).toUpper() + '|' + anterior) << nova;
        EXPECT_EQ(senhas(16), antes16);
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM Op").value(0), "2");
    }
    // After five saves the five columns hold the five new values, newest first, so every seeded
    // password has been pushed out.
    EXPECT_EQ(senhas(15), "X'); DROP|';X9(--|O'1=1--|A1';--|NOVA@1X|2026-03-10 14:30:00");
    EXPECT_EQ(GravaSenhaOperador(ambiente, query, 99, "nova@9"), GravacaoSenha::SemOperador);
}

TEST_F(SenhasGravadas, SenhaExpiradaAnswersThePolicyAndShowsItsNotice) {
    const QString aviso = "Sua senha de acesso expira em 4 dia(s) (14/03/2026). Cadastre uma nova senha pela "
                          "opção Troca Senha.";
    struct Caso {
        int diasDaSenha;
        bool expirada;
        bool avisa;
    };
    // The cases place the last change 10, 90 and 86 days back: 90 counts as expired, and 86 is not
    // yet expired but leaves 90 - 86 = 4 days, matching the "4 dia(s)" in the notice.
    for (const Caso caso : {Caso{10, false, false}, Caso{90, true, false}, Caso{86, false, true}}) {
        banco->run("UPDATE Op SET dtAlterSenha = :d WHERE cdOp = 15",
                   {{"d", agora.addDays(-caso.diasDaSenha)}});
        if (caso.avisa)
            contexto.boxes().expect();
        EXPECT_EQ(SenhaExpirada(*banco, contexto.boxes(), 15), caso.expirada) << caso.diasDaSenha;
    }
    // Over the three cases, only one box is shown, the notice for the 86-day case.
    EXPECT_THAT(contexto.boxes().shown(),
                ElementsAre(MessageBoxSpec{QGuiApplication::applicationDisplayName(), aviso, Icone::Nenhum,
                                           Botao::Ok, Botao::Ok}));

    // A connection built from nullptr and an empty string makes SenhaExpirada throw db::DbError
    // instead of returning an answer.
    ConexaoRoteirizada fora{nullptr, ""};
    EXPECT_THROW(SenhaExpirada(fora, contexto.boxes(), 15), db::DbError);
}

} // namespace
