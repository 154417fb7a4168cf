/*
 * Checks how database error texts become explanations for the user. Each case in the first test
 * runs TraduzErroBanco against a fresh ScriptedMessageBoxes and inspects the last box shown: its
 * text, caption, icon and buttons. The timeout and lost-link cases call explicacaoErroBanco
 * directly and compare the returned text, with no dialog involved. End-of-table notices must show
 * nothing at all. Upper-case accented text must come back unchanged.
 */
#include "data/TraduzErroBanco.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TextosEsperados.h"

#include <gtest/gtest.h>

using namespace quiral;
using quiral::test::duplicidade;

namespace {

// Expected explanations are compared whole, so any change in wording or punctuation fails the
// tests. duplicidade and the timeout and lost-link texts come from the test support namespace
// instead.
const QString emUso = "Este registro está sendo referenciado em outros cadastros e não pode ser excluído!";
const QString obrigatorio = "Campo obrigatório não foi preenchido. Verifique!";
const QString aspas = "Não utilize aspas!";
const QString bloqueio = "Outro usuário está alterando um registro que você está tentando acessar. Aguarde "
                         "alguns momentos e tente novamente.";
const QString semCorrespondencia =
    "Valor atribuído para um campo com referência em outra tabela não possui correspondência.";

// One input error text paired with the exact explanation it must produce.
struct CasoTraducao {
    QString error;
    QString explanation;
};

TEST(TraduzErroBanco, FirstMatchingRuleDecides) {
    const QString duplicateKey = "Cannot insert duplicate key row in object 'dbo.Tarefa'.";
    // The expectations pin down which rule wins when several could match. For example, "both
    // duplicate key and duplicate value" gives plain duplicidade, while "duplicate. key found" and
    // the "Cannot insert duplicate key row" text get "\n\nMensagem do sistema: " plus the raw
    // error appended. A text that no rule matches, like the syntax error, comes back as it is.
    const std::vector<CasoTraducao> cases{
        {"The DELETE statement conflicted: violation of FOREIGN KEY constraint", emUso},
        {"Key violation: duplicate value", duplicidade},
        {"violation of PRIMARY or UNIQUE KEY constraint", duplicidade},
        {"Field value required", obrigatorio},
        {"Missing right quote", aspas},
        {"Field requires non-null values", obrigatorio},
        {"Key value for constraint FK_X", emUso},
        {"Cannot insert a null into column dsNome", obrigatorio},
        {"The column does not allow nulls.", obrigatorio},
        {"Erro: lock time-out na tabela", bloqueio},
        {"LOCK TIMEOUT", bloqueio},
        {"Cannot DELETE master record", emUso},
        {"Attempt to insert the value NULL", emUso},
        {duplicateKey, duplicidade + "\n\nMensagem do sistema: " + duplicateKey},
        {"duplicate. key found", duplicidade + "\n\nMensagem do sistema: duplicate. key found"},
        {"ORA-00383 something", emUso},
        {"error 00805", duplicidade},
        {"error 00382", semCorrespondencia},
        {"error 00341", obrigatorio},
        {"Há valores duplicados na chave", duplicidade},
        {"Master has detail records", emUso},
        {"O registro não pode ser excluído", emUso},
        {"Não é possível excluir o registro", emUso},
        {"Master record missing", emUso},
        {"cannot insert a null", obrigatorio},
        {"both duplicate key and duplicate value", duplicidade},
        {"Incorrect syntax near 'FROM'.", "Incorrect syntax near 'FROM'."},
    };
    for (const auto& [error, explanation] : cases) {
        // A new box set for each case, primed with expect() before the call, so last() can only be
        // the dialog this error produced.
        test::ScriptedMessageBoxes boxes;
        boxes.expect();
        TraduzErroBanco(error, boxes);
        // Streaming the input text means a failure names the case that broke, since they all share
        // one loop.
        EXPECT_EQ(explanation, boxes.last().text) << error.toStdString();
        // Every translated error is shown the same way: an information icon, a single OK button
        // and this caption.
        EXPECT_EQ("Informação do Banco de Dados", boxes.last().caption);
        EXPECT_EQ(Icone::Informacao, boxes.last().icon);
        EXPECT_EQ(Botoes(Botao::Ok), boxes.last().buttons);
    }
}

// Both back ends' words for a statement given up and for a lost link, before any other rule.
TEST(TraduzErroBanco, TimeoutsAndLostLinksAreExplained) {
    // A link failure followed by an [HYT00] "Timeout expired" line gives tempoEsgotado, whereas a
    // link failure followed by another cause gives conexaoPerdida. A link failure also beats a
    // duplicate-key text in the same message.
    const std::vector<CasoTraducao> cases{
        {"Query timeout expired", test::tempoEsgotado},
        {"[HYT00] [FreeTDS][SQL Server]Timeout expired", test::tempoEsgotado},
        {"[08S01] Communication link failure\n[HYT00] [FreeTDS][SQL Server]Timeout expired", test::tempoEsgotado},
        {"[08S01] Communication link failure\n[01000] [FreeTDS][SQL Server]Unexpected EOF from the server",
         test::conexaoPerdida},
        {"[08S01] [FreeTDS][SQL Server]Communication link failure", test::conexaoPerdida},
        {"Cannot connect with \"Driver=FreeTDS;Server=10.0.0.5;PWD=***;\": [08S01] [FreeTDS][SQL Server]Unable "
         "to connect: Adaptive Server is unavailable or does not exist\n[08001] [FreeTDS][SQL Server]Unable to "
         "connect to data source",
         test::conexaoPerdida},
        {"[08S01] Communication link failure\nCannot insert duplicate key row", test::conexaoPerdida},
    };
    for (const auto& [error, explanation] : cases)
        EXPECT_EQ(explanation, explicacaoErroBanco(error)) << error.toStdString();
}

// No expect() is primed here, and shown() must stay empty. These notices are dropped even when
// they sit inside a longer text, as in the second call.
TEST(TraduzErroBanco, EndOfTableNoticesShowNothing) {
    test::ScriptedMessageBoxes boxes;
    TraduzErroBanco("At end of table", boxes);
    TraduzErroBanco("Cannot DELETE: At beginning of table", boxes);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(TraduzErroBanco, AccentedCapitalsAreNotFolded) {
    // Upper-casing leaves accented letters alone, so only the lower-case accent matches.
    EXPECT_EQ(QString("NÃO PODE SER EXCLUÍDO"), explicacaoErroBanco("NÃO PODE SER EXCLUÍDO"));
}

} // namespace
