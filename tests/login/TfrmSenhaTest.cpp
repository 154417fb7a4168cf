/*
 * Tests the password-change dialog over a session database holding operator 15 (MARIA, with a
 * current and four earlier passwords) and operator 16 (JOAO, a control row whose values must never
 * change). The dialog reaches the database through ConexaoRoteirizada, which passes statements on
 * unless a test scripts an answer to the one named at construction. ConexaoComIntervalo runs a
 * hook just before a chosen statement. Tests type into dfSenha and dfConfSenha, click pbOk and
 * queue answers with caixas.expect(). They then compare the boxes shown, the focus, the field
 * contents and the stored history read back through senhas().
 */
#include "login/TfrmSenha.h"

#include "data/AmbienteSql.h"
#include "login/SenhasOperador.h"
#include "suitedb/BancoSessao.h"
#include "support/ConexaoComIntervalo.h"
#include "support/ConexaoRoteirizada.h"
#include "support/Filhos.h"
#include "support/SaidaTraceTeste.h"
#include "support/TestContext.h"
#include "support/TextosEsperados.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The rule shown for weak passwords; the cases "NOV@1" (5 characters), "NOVA @1" (a space) and
// "NOVAS@" (no digit) each break one part of it.
const QString regra = "Sua senha deve ter no mínimo 6 caracteres, contendo ao menos 1 letra, 1 número e 1 "
                      "caractere especial (ex: @, #, $, %, *). Não é permitido espaço em branco.";
// Yes is the default answer to the confirmation.
const MessageBoxSpec pergunta{"Alteração de Senha", "Confirma Atualização de Senha?", Icone::Pergunta,
                              Botao::Sim | Botao::Nao, Botao::Sim};
const MessageBoxSpec jaCadastrada{"Aviso", "Senha já cadastrada anteriormente. Digite uma nova senha!",
                                  Icone::Aviso, Botao::Ok, Botao::Ok};
const MessageBoxSpec alterada{"Aviso", "Senha Alterada com Sucesso!", Icone::Aviso, Botao::Ok, Botao::Ok};
const MessageBoxSpec naoAlterada{"Aviso", "Não foi possível Alterar a Senha!", Icone::Aviso, Botao::Ok,
                                 Botao::Ok};
const MessageBoxSpec senhasIlegiveis{
    "Aviso", "Não foi possível ler as senhas anteriores do operador. A senha não foi alterada.", Icone::Aviso,
    Botao::Ok, Botao::Ok};
const MessageBoxSpec semOperador{"Aviso", "A senha não foi alterada: operador não encontrado.", Icone::Aviso,
                                 Botao::Ok, Botao::Ok};
// The row as senhas() returns it: current password, the four earlier ones and the change date,
// joined by '|'. NULL columns appear as "NULL", as JOAO's row shows.
const QString senhasIniciais = "ATUAL@1|ANT1@1|ANT2@1|ANT3@1|ANT4@1|2025-12-01 08:00:00";

// MARIA (15) changes her password; her last five are on record. The dialog's connection passes
// everything to the database unless a test scripts an answer to the update.
class FrmSenha : public BancoSessao {
protected:
    FrmSenha() {
        banco->run("INSERT INTO Op (cdOp, dsNomeAcesso, dsSenha, dsSenha1, dsSenha2, dsSenha3, dsSenha4, "
                   "dtAlterSenha) VALUES (15, 'MARIA', 'ATUAL@1', 'ANT1@1', 'ANT2@1', 'ANT3@1', 'ANT4@1', "
                   "'2025-12-01 08:00:00')");
        // JOAO has only one earlier password, so his remaining history columns are NULL.
        banco->run(
            "INSERT INTO Op (cdOp, dsNomeAcesso, dsSenha, dsSenha1) VALUES (16, 'JOAO', 'JOAO@123', 'X')");
        // Shown so that focus checks reflect real focus.
        janela.show();
    }

    // Reads one operator's password columns and change date; takes the first row returned.
    QString senhas(int cdOp = 15) {
        return linhas("SELECT dsSenha, dsSenha1, dsSenha2, dsSenha3, dsSenha4, dtAlterSenha FROM Op WHERE "
                      "cdOp = :op",
                      {{"op", cdOp}})
            .value(0);
    }
    QLineEdit& caixa(const char* nome) { return filho<QLineEdit>(janela, nome); }
    // Both fields are cleared before typing because keyClicks appends.
    void digita(const QString& nova, const QString& confirma) {
        caixa("dfSenha").clear();
        caixa("dfConfSenha").clear();
        QTest::keyClicks(&caixa("dfSenha"), nova);
        QTest::keyClicks(&caixa("dfConfSenha"), confirma);
    }
    void salva() { QTest::mouseClick(&filho<QPushButton>(janela, "pbOk"), Qt::LeftButton); }
    // Types the password twice, says Yes, and answers the boxes that follow.
    void troca(const QString& nova, int caixasDepois = 1) {
        digita(nova, nova);
        caixas.expect(Botao::Sim);
        for (int i = 0; i < caixasDepois; ++i)
            caixas.expect();
        salva();
    }

    TestContext contexto{"Quiral.exe"};
    // A reference into contexto, which is declared above and so already built.
    ScriptedMessageBoxes& caixas = contexto.boxes();
    AmbienteSql ambiente{caixas, contexto.context().location, contexto.clock(), contexto.clipboard()};
    // Uses banco from the BancoSessao base, which is fully built before any member here.
    ConexaoRoteirizada conexao{banco.get(), "UPDATE OP"};
    // Declared last, so the dialog is built after the connection, environment and boxes it is
    // given.
    TfrmSenha janela{ambiente, conexao, caixas, 15, "MARIA"};
};

TEST_F(FrmSenha, ShowsTheOperatorAndTakesThePasswordInUpperCaseBehindStars) {
    EXPECT_EQ(janela.windowTitle(), "Alteração de Senha");
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(filho<QLabel>(janela, "lblTitulo").text(), "Alteração de Senha");
    QLineEdit& usuario = caixa("dfUsuario");
    EXPECT_EQ(usuario.text(), "MARIA");
    EXPECT_TRUE(usuario.isReadOnly());
    EXPECT_EQ(janela.focusWidget(), &caixa("dfSenha"));
    for (const char* nome : {"dfSenha", "dfConfSenha"}) {
        QLineEdit& senha = caixa(nome);
        EXPECT_EQ(senha.echoMode(), QLineEdit::Password) << nome;
        EXPECT_EQ(senha.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &senha), '*');
        // Twelve characters typed leave ten, in upper case, so both fields cap length at 10.
        QTest::keyClicks(&senha, "abc1@xyzw9k7");
        EXPECT_EQ(senha.text(), "ABC1@XYZW9") << nome;
        senha.clear();
        // insert bypasses key events, yet accented letters are still upper-cased.
        senha.insert("ação1@");
        EXPECT_EQ(senha.text(), "AÇÃO1@") << nome;
    }
    for (const auto& [rotulo, texto] :
         {std::pair{"lblUsuario", "Usuário"}, {"lblSenha", "Nova Senha"}, {"lblConfSenha", "Confirma Senha"}})
        EXPECT_EQ(filho<QLabel>(janela, rotulo).text(), texto);
    QPushButton& ok = filho<QPushButton>(janela, "pbOk");
    EXPECT_EQ(ok.text(), "&Salva");
    EXPECT_TRUE(ok.isDefault());
    // Retorna closes the dialog without asking anything.
    QTest::mouseClick(&filho<QPushButton>(janela, "pbRetorna"), Qt::LeftButton);
    EXPECT_EQ(filho<QPushButton>(janela, "pbRetorna").text(), "&Retorna");
    EXPECT_FALSE(janela.isVisible());
    EXPECT_THAT(caixas.shown(), IsEmpty());
}

TEST_F(FrmSenha, WhatIsTypedWrongIsRefusedAndNothingIsStored) {
    struct Caso {
        const char* nova;
        const char* confirma;
        MessageBoxSpec caixa;
        const char* foco;
        bool limpa;
    };
    const Caso casos[] = {
        {"",
         "",
         {"Nova Senha", "Preenchimento obrigatório!", Icone::Erro, Botao::Ok, Botao::Ok},
         "dfSenha",
         false},
        {"",
         "NOVA@1",
         {"Nova Senha", "Preenchimento obrigatório!", Icone::Erro, Botao::Ok, Botao::Ok},
         "dfSenha",
         false},
        {"NOVA@1",
         "",
         {"Confirma Senha", "Preenchimento obrigatório!", Icone::Erro, Botao::Ok, Botao::Ok},
         "dfConfSenha",
         false},
        {"NOVA@1",
         "NOVA@2",
         {"Aviso", "Senha confirmada incorreta!", Icone::Erro, Botao::Ok, Botao::Ok},
         "dfConfSenha",
         false},
        {"NOV@1", "NOV@1", {"Atenção", regra, Icone::Aviso, Botao::Ok, Botao::Ok}, "dfSenha", true},
        {"NOVA @1", "NOVA @1", {"Atenção", regra, Icone::Aviso, Botao::Ok, Botao::Ok}, "dfSenha", true},
        {"NOVAS@", "NOVAS@", {"Atenção", regra, Icone::Aviso, Botao::Ok, Botao::Ok}, "dfSenha", true},
    };
    for (const Caso& caso : casos) {
        digita(caso.nova, caso.confirma);
        // Focus is moved away before saving, so the focus check proves the dialog moved it.
        caixa("dfUsuario").setFocus();
        caixas.expect();
        salva();
        EXPECT_EQ(caixas.last(), caso.caixa) << caso.nova << '/' << caso.confirma;
        EXPECT_EQ(janela.focusWidget(), &caixa(caso.foco)) << caso.nova << '/' << caso.confirma;
        // Empty or mismatched fields keep what was typed; a rule violation empties both fields.
        EXPECT_EQ(caixa("dfSenha").text(), caso.limpa ? "" : caso.nova);
        EXPECT_EQ(caixa("dfConfSenha").text(), caso.limpa ? "" : caso.confirma);
    }
    digita("NOVA@1", "NOVA@1");
    // Answering No to the confirmation stores nothing and leaves the typed text and the dialog as
    // they were.
    caixas.expect(Botao::Nao);
    salva();
    EXPECT_EQ(caixas.last(), pergunta);
    EXPECT_EQ(caixa("dfSenha").text(), "NOVA@1");
    // One box per case plus the confirmation.
    EXPECT_EQ(caixas.shown().size(), std::size(casos) + 1);
    EXPECT_EQ(senhas(), senhasIniciais);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(FrmSenha, TheCurrentAndTheFourPreviousPasswordsAreRefused) {
    // Each of the five stored passwords is refused after the confirmation, and the fields are
    // emptied for a new try.
    for (const char* usada : {"ATUAL@1", "ANT1@1", "ANT2@1", "ANT3@1", "ANT4@1"}) {
        troca(usada);
        EXPECT_EQ(caixas.last(), jaCadastrada) << usada;
        EXPECT_EQ(caixa("dfSenha").text(), "");
        EXPECT_EQ(caixa("dfConfSenha").text(), "");
        EXPECT_EQ(janela.focusWidget(), &caixa("dfSenha"));
    }
    EXPECT_EQ(senhas(), senhasIniciais);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(FrmSenha, AnOlderPasswordIsTakenAndTheHistoryShifts) {
    troca("ant5@1");
    EXPECT_THAT(caixas.shown(), ElementsAre(pergunta, alterada));
    // The new password goes first, each earlier one moves one column down, ANT4@1 drops out, and
    // the change date comes from the test clock.
    EXPECT_EQ(senhas(), "ANT5@1|ATUAL@1|ANT1@1|ANT2@1|ANT3@1|2026-03-10 14:30:00");
    // JOAO's row is unchanged, so the update reaches operator 15 only.
    EXPECT_EQ(senhas(16), "JOAO@123|X|NULL|NULL|NULL|NULL");
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(FrmSenha, AHostilePasswordIsStoredAsTyped) {
    // The quote and comment marker are stored literally, and the row count shows no statement was
    // injected.
    troca("A1';--");
    EXPECT_EQ(caixas.last(), alterada);
    EXPECT_EQ(senhas(), "A1';--|ATUAL@1|ANT1@1|ANT2@1|ANT3@1|2026-03-10 14:30:00");
    EXPECT_EQ(senhas(16), "JOAO@123|X|NULL|NULL|NULL|NULL");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Op").value(0), "2");
}

// Without the last passwords the reuse check cannot run: even a reused one would get through.
TEST_F(FrmSenha, APasswordIsNotChangedWhenTheLastOnesCannotBeRead) {
    // The read of earlier passwords is answered with an error. ANT1@1 is a reused password that
    // would be refused if the history could be read.
    ConexaoRoteirizada leituraFalha{banco.get(), "  SELECT DSSENHA"};
    leituraFalha.responde({QString("leitura recusada")});
    TfrmSenha outra{ambiente, leituraFalha, caixas, 15, "MARIA"};
    outra.show();
    QTest::keyClicks(&filho<QLineEdit>(outra, "dfSenha"), "ANT1@1");
    QTest::keyClicks(&filho<QLineEdit>(outra, "dfConfSenha"), "ANT1@1");
    caixas.expect(Botao::Sim);
    caixas.expect();
    caixas.expect();
    QTest::mouseClick(&filho<QPushButton>(outra, "pbOk"), Qt::LeftButton);
    // Three boxes: the confirmation, the database error, and the notice that nothing was changed.
    ASSERT_EQ(caixas.shown().size(), 3u);
    EXPECT_EQ(caixas.shown()[1].text, "leitura recusada");
    EXPECT_EQ(caixas.last(), senhasIlegiveis);
    EXPECT_EQ(senhas(), senhasIniciais);
    EXPECT_TRUE(outra.isVisible());
    EXPECT_EQ(filho<QLineEdit>(outra, "dfSenha").text(), "ANT1@1");
}

// Whether the operator was gone before the read or went between the read and the update, nothing
// is reported as changed.
TEST_F(FrmSenha, APasswordOfAnOperatorNoLongerOnRecordIsReportedAsNotChanged) {
    // Runs twice, deleting MARIA just before the password read and then just before the update.
    // Her row is recreated at the start of each pass.
    for (const QString& antesDe : {sqlSenhasOperador(15), QString("UPDATE OP")}) {
        banco->run("DELETE FROM Op WHERE cdOp = 15");
        banco->run("INSERT INTO Op (cdOp, dsNomeAcesso, dsSenha) VALUES (15, 'MARIA', 'ATUAL@1')");
        // Another session removes MARIA just before the statement.
        ConexaoComIntervalo conexaoCaso{*banco, antesDe,
                                        [this] { banco->run("DELETE FROM Op WHERE cdOp = 15"); }};
        TfrmSenha outra{ambiente, conexaoCaso, caixas, 15, "MARIA"};
        outra.show();
        QTest::keyClicks(&filho<QLineEdit>(outra, "dfSenha"), "NOVA@1");
        QTest::keyClicks(&filho<QLineEdit>(outra, "dfConfSenha"), "NOVA@1");
        caixas.expect(Botao::Sim);
        caixas.expect();
        QTest::mouseClick(&filho<QPushButton>(outra, "pbOk"), Qt::LeftButton);
        EXPECT_EQ(caixas.last(), semOperador) << antesDe.toStdString();
        EXPECT_TRUE(outra.isVisible()) << antesDe.toStdString();
        EXPECT_EQ(outra.result(), QDialog::Rejected);
    }
    EXPECT_EQ(senhas(16), "JOAO@123|X|NULL|NULL|NULL|NULL");
    // Only JOAO remains, since the hook deleted MARIA on the last pass.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Op").value(0), "1");
}

// A database that echoes the refused value in its error, as SQL Server does on truncation.
TEST_F(FrmSenha, NoPasswordReachesTheTraceTheLogTheBoxesOrTheClipboard) {
    SaidaTraceTeste saida;
    ambiente.defineSaidaTrace(&saida);
    const QString erro =
        "String or binary data would be truncated in table 'OP', column 'DSSENHA'. Truncated "
        "value: 'NOVA@1'X'.";
    // The scripted update error echoes the typed value, as the existing comment describes.
    conexao.responde({erro});
    troca("nova@1'x", 2);
    // The password is sent as the bound parameter NOVASENHA, upper-cased, not written into the SQL
    // text.
    EXPECT_EQ(conexao.ultimosParametros(), (db::Params{{"NOVASENHA", "NOVA@1'X"}}));
    // The echoed value is replaced by '***' before the error reaches the box.
    EXPECT_EQ(caixas.shown()[1].text,
              "String or binary data would be truncated in table 'OP', column 'DSSENHA'. "
              "Truncated value: '***'.");
    EXPECT_EQ(caixas.last(), naoAlterada);
    EXPECT_EQ(senhas(), senhasIniciais);
    EXPECT_TRUE(janela.isVisible());

    // A second, successful change adds a second pair of trace blocks.
    troca("OUTRA@2");
    EXPECT_EQ(caixas.last(), alterada);
    EXPECT_EQ(senhas().section('|', 0, 0), "OUTRA@2");

    const QString bloqueio = blocoTrace(".frmSenha.QueryAux (SelectSQL)", sqlSenhasOperador(15)) +
                             blocoTrace(".frmSenha.QueryAux (ExecuteSQL)", sqlAlteraSenha(15));
    // Each of the two attempts traces the read and the update as SQL text with parameter
    // placeholders, so no value appears.
    EXPECT_EQ(saida.texto(), bloqueio + bloqueio);
    EXPECT_EQ(contexto.clipboard().texto(), sqlSenhasOperador(15));
    QFile log(contexto.context().location.localFile("ExecuteSQL_Quiral.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(log.readAll());
    // The log keeps the masked error text.
    EXPECT_TRUE(registrado.contains("Truncated value: '***'."));
    // Every captured output is finally searched for both passwords, case-insensitively.
    QStringList vistos{saida.texto(), contexto.clipboard().texto(), registrado};
    for (const MessageBoxSpec& mostrada : caixas.shown())
        vistos << mostrada.caption + mostrada.text;
    for (const QString& visto : vistos)
        for (const char* senha : {"NOVA@1", "OUTRA@2"})
            EXPECT_FALSE(visto.contains(senha, Qt::CaseInsensitive)) << visto.toStdString();
}

} // namespace
