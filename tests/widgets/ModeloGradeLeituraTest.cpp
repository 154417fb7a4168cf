/*
 * Tests ModeloGradeLeitura, a read-only table model that mostra fills from a db::ResultSet read
 * from a temporary SQLite table. Titles, hidden or visible columns, formats and lookups are keyed
 * by column name in any letter case, and they can be set before or after the rows arrive. Sections
 * follow the result's column order, less the hidden ones, and nomeDaSecao, secaoDaColuna and
 * colunaDaSecao map between sections and names or result columns. OrdemGradeLeitura sorts by each
 * value's type, NULL first when ascending. acompanha reloads the model on each DataSet open or
 * refresh and empties it on close; VerificadorModelo must report no failures.
 */
#include "widgets/ModeloGradeLeitura.h"

#include "db/DataSet.h"
#include "db/DecimalValue.h"
#include "db/SqliteConnection.h"
#include "support/VerificadorModelo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Earlier findings as a consultation reads them: numbers, exact values, dates and texts, with
// NULLs, in an order that is none of the columns' own.
class ModeloGradeLeituraTest : public testing::Test {
protected:
    void SetUp() override {
        banco.run("CREATE TABLE Achado (cdAchado INTEGER PRIMARY KEY, nrPontos INT, vlDoc DECIMAL(12,2), "
                  "dtConsulta DATETIME, dsNome VARCHAR(40), flClassif SMALLINT, dsObs VARCHAR(255))");
        // Names differ in case and accent, NULLs fall in different columns, and the numbers would
        // sort differently as text (9, 10, 100).
        banco.run(R"(INSERT INTO Achado VALUES
(1, 10, 1250.75, '2025-03-02 09:00:00', 'beta', 0, 'a'),
(2, 9, 3.10, '2025-02-15 18:30:00', 'Alfa', 2, 'b'),
(3, 100, NULL, '2024-12-31 23:59:00', 'ágata', NULL, 'c'),
(4, NULL, -20.5, NULL, 'ALFREDO', 1, 'd'))");
    }
    // Ordering by dsObs descending gives rows 4, 3, 2, 1, so model row 0 is cdAchado 4.
    db::ResultSet achados() {
        return banco.run("SELECT cdAchado, nrPontos, vlDoc, dtConsulta, dsNome, flClassif, dsObs FROM Achado "
                         "ORDER BY dsObs DESC");
    }
    // The texts of a section from the top row down.
    static QStringList coluna(const QAbstractItemModel& modelo, int secao) {
        QStringList textos;
        for (int linha = 0; linha < modelo.rowCount(); ++linha)
            textos << modelo.index(linha, secao).data().toString();
        return textos;
    }
    static QStringList titulos(const QAbstractItemModel& modelo) {
        QStringList textos;
        for (int secao = 0; secao < modelo.columnCount(); ++secao)
            textos << modelo.headerData(secao, Qt::Horizontal).toString();
        return textos;
    }

    QTemporaryDir pasta;
    db::SqliteConnection banco{pasta.filePath("grade.db")};
    ModeloGradeLeitura modelo;
    test::VerificadorModelo verificador{&modelo};
};

QString classificacao(const QVariant& codigo) {
    // QStringList::value gives an empty string for an index outside 0..2, for example code 5.
    return QStringList{"Boa", "Aceitável", "Reprovada"}.value(codigo.toInt());
}

TEST_F(ModeloGradeLeituraTest, ShowsCaptionsFormatsAndLookupsSetBeforeOrAfterTheRows) {
    modelo.defineTitulo("DSNOME", "Nome");
    // Hidden names are matched in any case: "cdachado" hides cdAchado.
    modelo.defineOcultas({"cdachado", "DSOBS"});
    int consultas = 0;
    modelo.defineConsulta("flClassif", [&consultas](const QVariant& codigo) {
        ++consultas;
        return classificacao(codigo);
    });
    modelo.mostra(achados());
    EXPECT_EQ(titulos(modelo), (QStringList{"nrPontos", "vlDoc", "dtConsulta", "Nome", "flClassif"}));
    EXPECT_EQ(coluna(modelo, 4), (QStringList{"Aceitável", "", "Reprovada", "Boa"}));
    // Four rows with one NULL code, so the lookup runs three times.
    EXPECT_EQ(consultas, 3) << "NULL shows blank without the lookup";
    // Datetimes show as dd/MM/yyyy HH:mm:ss, and the NULL in row 0 is blank.
    EXPECT_EQ(coluna(modelo, 2),
              (QStringList{"", "31/12/2024 23:59:00", "15/02/2025 18:30:00", "02/03/2025 09:00:00"}));
    // Row 0 shows "Aceitável" for display, but its EditRole keeps the raw code 1.
    EXPECT_EQ(modelo.index(0, 4).data(Qt::EditRole), 1) << "the value itself is still there";

    modelo.defineFormato("VLDOC", [](const QVariant& valor) { return "R$ " + valor.toString(); });
    modelo.defineTitulo("vlDoc", "Valor");
    // After this only the listed columns show, and they keep the result's order, so vlDoc comes
    // before dsNome although it is listed after it.
    modelo.defineVisiveis({"DSNOME", "VLDOC", "DSOBS"});
    EXPECT_EQ(titulos(modelo), (QStringList{"Valor", "Nome"})) << "the result's order, less the hidden";
    // The format adds "R$ " to the value's text (3.10 reads 3.1), and the NULL row stays blank
    // without it.
    EXPECT_EQ(coluna(modelo, 0), (QStringList{"R$ -20.5", "", "R$ 3.1", "R$ 1250.75"}));
    EXPECT_EQ(modelo.nomeDaSecao(1), "dsNome");
    EXPECT_EQ(modelo.secaoDaColuna("DSNOME"), 1);
    // dsObs is in the result but not visible, so it has no section.
    EXPECT_EQ(modelo.secaoDaColuna("dsObs"), -1);
    // Section 1 is dsNome, which is column 4 of the result.
    EXPECT_EQ(modelo.colunaDaSecao(1), 4);
    EXPECT_EQ(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);

    // An empty ResultSet clears both the rows and the columns.
    modelo.mostra({});
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.columnCount(), 0);
    EXPECT_EQ(verificador.falhas(), QStringList());
}

// Each column sorts by what it holds, both ways, NULL first when ascending.
struct CasoOrdem {
    const char* coluna;
    QStringList crescente;
};

class OrdemGradeLeituraTest : public ModeloGradeLeituraTest, public testing::WithParamInterface<CasoOrdem> {};

TEST_P(OrdemGradeLeituraTest, SortsByTheValueOfItsType) {
    modelo.defineConsulta("flClassif", classificacao);
    // With one visible column, section 0 is that column.
    modelo.defineVisiveis({GetParam().coluna});
    OrdemGradeLeitura ordem(modelo);
    test::VerificadorModelo verificaOrdem{&ordem};
    modelo.mostra(achados());
    ordem.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(coluna(ordem, 0), GetParam().crescente);
    ordem.sort(0, Qt::DescendingOrder);
    QStringList decrescente = GetParam().crescente;
    std::reverse(decrescente.begin(), decrescente.end());
    EXPECT_EQ(coluna(ordem, 0), decrescente);
    EXPECT_EQ(verificaOrdem.falhas(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Colunas, OrdemGradeLeituraTest,
    testing::Values(CasoOrdem{"nrPontos", {"", "9", "10", "100"}},
                    CasoOrdem{"vlDoc", {"", "-20.5", "3.1", "1250.75"}},
                    CasoOrdem{"dtConsulta",
                              {"", "31/12/2024 23:59:00", "15/02/2025 18:30:00", "02/03/2025 09:00:00"}},
                    CasoOrdem{"dsNome", {"ágata", "Alfa", "ALFREDO", "beta"}},
                    CasoOrdem{"flClassif", {"", "Aceitável", "Boa", "Reprovada"}}),
    [](const testing::TestParamInfo<CasoOrdem>& caso) { return std::string(caso.param.coluna); });

// Where the database does not tell a column's type, its values do; an exact column holds
// integers, doubles, exact values and, past a double's digits, text.
TEST_F(ModeloGradeLeituraTest, WithoutTypesTheValuesTellHowToSort) {
    const auto exato = [](const char* texto) { return QVariant::fromValue(*db::Decimal::parse(texto)); };
    db::ResultSet linhas;
    linhas.columns = {"vlDoc", "dtConsulta"};
    // Cells run row by row, two per row: (10.5 exact, datetime), (9, date), (17-digit text, NULL),
    // (double, datetime).
    linhas.cells = {exato("10.5"),
                    QVariant(QDateTime(QDate(2025, 3, 2), QTime(9, 0))),
                    QVariant(9),
                    QVariant(QDate(2025, 2, 15)),
                    QVariant("100000000000000.01"),
                    QVariant(),
                    QVariant(98765432109876.0),
                    QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59)))};
    OrdemGradeLeitura ordem(modelo);
    modelo.mostra(linhas);
    ordem.sort(0);
    // The int, the exact value, the double and the over-long text all sort together as numbers.
    EXPECT_EQ(coluna(ordem, 0), (QStringList{"9", "10.5", "98765432109876", "100000000000000.01"}));
    ordem.sort(1);
    // A plain QDate shows as "2025-02-15" yet sorts among the datetimes by its date.
    EXPECT_EQ(coluna(ordem, 1),
              (QStringList{"", "31/12/2024 23:59:00", "2025-02-15", "02/03/2025 09:00:00"}));
}

TEST_F(ModeloGradeLeituraTest, FollowsEachLoadOfADataSet) {
    db::DataSet dados(banco);
    dados.setText("SELECT cdAchado, dsNome FROM Achado WHERE cdAchado <= :ultimo ORDER BY cdAchado");
    dados.setParam("ultimo", 2);
    modelo.defineTitulo("dsNome", "Nome");
    modelo.acompanha(dados);
    // Following the data set loads nothing until it opens.
    EXPECT_EQ(modelo.rowCount(), 0);
    dados.open();
    EXPECT_EQ(coluna(modelo, 1), (QStringList{"beta", "Alfa"}));
    EXPECT_EQ(titulos(modelo), (QStringList{"cdAchado", "Nome"}));
    dados.setParam("ultimo", 3);
    // After refresh with the new parameter the model holds three rows.
    dados.refresh();
    EXPECT_EQ(coluna(modelo, 1), (QStringList{"beta", "Alfa", "ágata"}));
    dados.close();
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(verificador.falhas(), QStringList());
}

} // namespace
