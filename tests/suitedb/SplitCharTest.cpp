/*
 * Tests dbo.f_SplitChar, a table function that yields one STR row per item of a separated list, on
 * the clocked fixture database: how items are trimmed and dropped, its use inside IN and per-row
 * joins, and server-style comparison of the items it returns.
 */
#include "FuncoesFixture.h"
#include "support/QtPrinters.h"

namespace quiral::suitedb::teste {

namespace {

using SplitChar = BancoComRelogio;

TEST_F(SplitChar, ListReadAsATable) {
    // Worked example: " 4 | 5||6| " split on '|' gives 4, 5 and 6, because items are trimmed and
    // empty ones dropped; only the given separator splits, an empty separator returns the whole
    // text, and empty text or NULL returns no rows.
    const struct {
        QVariant lista;
        QVariant separador;
        QStringList itens;
    } casos[] = {
        {"1|2|3", "|", {"1", "2", "3"}}, {" 4 | 5||6| ", "|", {"4", "5", "6"}}, {"a,b", ",", {"a", "b"}},
        {"a, b;c", ";", {"a, b", "c"}},  {"uma lista", "", {"uma lista"}},      {"", "|", {}},
        {QVariant(), "|", {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(coluna("SELECT STR FROM dbo.f_SplitChar(:lista, :separador)",
                         {{"lista", caso.lista}, {"separador", caso.separador}}),
                  caso.itens)
            << caso.lista.toString().toStdString();
}

// The maintenance window turns a list of cause codes into their descriptions.
TEST_F(SplitChar, CausesOfAMaintenance) {
    // Codes 1 to 4, with code 4's dsCodigo set to 'NAO USAR'.
    for (const auto& [codigo, descricao] :
         {std::pair{1, "PNEU"}, std::pair{2, "FREIO"}, std::pair{3, "MOTOR"}, std::pair{4, "NAO USAR"}})
        banco->run("INSERT INTO ComboFixa (dsChave, cdCodigo, dsCodigo, dsDesc) VALUES ('MOTMANUTVEIC', :cd, "
                   ":cod, :ds)",
                   {{"cd", codigo}, {"cod", codigo == 4 ? "NAO USAR" : "OK"}, {"ds", descricao}});
    // '3|1|4' picks codes 3, 1 and 4, and the text items still match the integer codes; 4 is
    // filtered out as 'NAO USAR', which leaves MOTOR and PNEU ordered by description.
    EXPECT_EQ(
        coluna("SELECT dsDesc FROM combofixa WHERE dschave = 'MOTMANUTVEIC' AND dscodiGo <> 'NAO USAR' AND "
               "CDCODIGO IN (SELECT STR FROM dbo.f_SplitChar('3|1|4', '|')) order by dsDesc "),
        QStringList({"MOTOR", "PNEU"}));
}

TEST_F(SplitChar, ItemsCompareAsServerText) {
    // The item 'DEF ' matches 'def' once case and trailing spaces are ignored; both the bracketed
    // and the unqualified function name resolve.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [dbo].[f_SplitChar]('abc,DEF ', ',') s WHERE s.STR = 'def'"),
              QVariant(1));
    EXPECT_EQ(valor("SELECT * FROM f_SplitChar('x', ',')"), QVariant("x"));
}

// A list held in a column, split for each row.
TEST_F(SplitChar, ListFromAnotherTable) {
    banco->run("INSERT INTO HistManutVeic (cdVeic, flSituacao, dsCausaManut) VALUES (5, 0, '1|2')");
    banco->run("INSERT INTO HistManutVeic (cdVeic, flSituacao, dsCausaManut) VALUES (6, 0, '3')");
    // The function is applied to each row's column: vehicle 5 yields two rows and vehicle 6 one.
    EXPECT_EQ(coluna("SELECT CAST(h.cdVeic AS VARCHAR(5)) + ':' + s.STR FROM HistManutVeic h, "
                     "dbo.f_SplitChar(h.dsCausaManut, '|') s ORDER BY h.cdVeic, s.STR"),
              QStringList({"5:1", "5:2", "6:3"}));
}

} // namespace

} // namespace quiral::suitedb::teste
