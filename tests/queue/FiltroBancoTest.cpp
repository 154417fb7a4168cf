/*
 * Checks the filter conditions built by montaFiltro by running them on the database through the
 * data module's own request and count queries, rather than by reading the condition text. The
 * fixture sets a condition with defineCondicaoFiltro. It then walks qryPAS and, for each distinct
 * pair of band and search type, reopens qrySolicitacoes with both values of PFJ, collecting each
 * row's request code, kind and name or plate. Each test compares those rows with what the
 * unfiltered rows, the automation table or the count statement say they should be. The condition
 * must therefore be set before qrySolicitacoes is opened.
 */
#include "BancoPesquisas.h"
#include "queue/filter/AplicarFiltro.h"
#include "support/QtPrinters.h"

#include <QSet>

namespace quiral::test {
namespace {

// One loaded request row: its code, whether the row had a vehicle code, and the plate for vehicle
// rows or the name otherwise, whose first letter the name-range checks read.
struct Linha {
    qint64 cdSolPesq;
    bool veiculo;
    QString alvo;
};

// The filtered request and count statements, sent through the module's own queries.
class FiltroNoBanco : public BancoPesquisas {
protected:
    // Default criteria for every test: persons and vehicles both shown and faixasExpressas set to
    // 11, 12 and 13, the same codes passed as the pipe-delimited list in solicitacoes and
    // contagem.
    static CriteriosFiltro padrao() {
        CriteriosFiltro c;
        c.exibeVeiculos = c.exibePessoas = true;
        c.faixasExpressas = {11, 12, 13};
        return c;
    }

    // Every request the tree would load: each band and type of qryPAS, persons and vehicles.
    std::vector<Linha> solicitacoes(const CriteriosFiltro& c) {
        // Only the condition of montaFiltro's result is used; the second argument repeats the
        // faixasExpressas codes in pipe-delimited form.
        const QString condicao = montaFiltro(c, "|11|12|13|").condicao;
        db::Query& pas = dm->qryPAS();
        pas.open();
        // qryPAS may list the same band and type pair on several rows; without vistas the pair
        // would be read again and its rows appended twice, breaking the size comparison with
        // contagem.
        QSet<std::pair<qint64, qint64>> vistas;
        std::vector<Linha> linhas;
        // Set before leFaixa reopens qrySolicitacoes, so every open of the request query in the
        // loop carries this condition.
        dm->defineCondicaoFiltro(condicao);
        db::Query& solics = dm->qrySolicitacoes();
        for (pas.first(); !pas.eof(); pas.next()) {
            const std::pair faixa{pas.field("cdFaixaHora").asInteger(), pas.field("fltipopesq").asInteger()};
            if (vistas.contains(faixa))
                continue;
            vistas.insert(faixa);
            // Every pair is read twice, once with PFJ true and once false, so rows for both
            // parameter values are collected.
            for (bool pessoa : {true, false})
                leFaixa(solics, faixa, pessoa, linhas);
        }
        return linhas;
    }

    // Binds the three parameters, reopens the shared request query and appends one Linha per row;
    // a row counts as a vehicle when cdVeic is not null, and then NRPLACA is kept instead of
    // DSNOME.
    static void leFaixa(db::Query& solics, std::pair<qint64, qint64> faixa, bool pessoa,
                        std::vector<Linha>& linhas) {
        solics.setParam("PFJ", pessoa);
        solics.setParam("FaixaHora", faixa.first);
        solics.setParam("TipoPesq", faixa.second);
        solics.open();
        for (solics.first(); !solics.eof(); solics.next()) {
            const bool veiculo = !solics.field("cdVeic").isNull();
            linhas.push_back({solics.field("cdSolPesq").asInteger(), veiculo,
                              solics.field(veiculo ? "NRPLACA" : "DSNOME").asString()});
        }
    }

    // Sets the same condition and asks contaExibidas with both flags true; tests expect the result
    // to equal the number of rows solicitacoes collects, so both statements must apply the
    // condition alike.
    qint64 contagem(const CriteriosFiltro& c) {
        dm->defineCondicaoFiltro(montaFiltro(c, "|11|12|13|").condicao);
        return dm->contaExibidas(true, true);
    }

    // Reduces rows to their request codes; a code collected more than once counts once here.
    static QSet<qint64> codigos(const std::vector<Linha>& linhas) {
        QSet<qint64> conjunto;
        for (const Linha& l : linhas)
            conjunto.insert(l.cdSolPesq);
        return conjunto;
    }

    // Request keys with tpOcorrencia 1 in AutomacaoOcorrencia, read directly from the table as the
    // reference the web modes are checked against.
    QSet<qint64> web() {
        QSet<qint64> conjunto;
        const db::ResultSet r = banco->run("SELECT cdChave FROM AutomacaoOcorrencia WHERE tpOcorrencia = 1");
        for (qsizetype i = 0; i < r.rowCount(); ++i)
            conjunto.insert(r.value(i, 0).toLongLong());
        return conjunto;
    }
};

// True when the upper-cased first character lies between ini and fim inclusive; an empty text is
// never in range. E.g. "bruno lima" gives 'B', inside A..C.
bool noIntervalo(const QString& texto, QChar ini, QChar fim) {
    return !texto.isEmpty() && texto.front().toUpper() >= ini && texto.front().toUpper() <= fim;
}

TEST_F(FiltroNoBanco, NameRangeKeepsPlatesAndNamesStartingInIt) {
    const std::vector<Linha> todas = solicitacoes(padrao());
    CriteriosFiltro c = padrao();
    c.alfaIni = "A";
    c.alfaFim = "C";
    const std::vector<Linha> filtradas = solicitacoes(c);
    QSet<qint64> esperadas;
    for (const Linha& l : todas)
        if (noIntervalo(l.alvo, 'A', 'C'))
            esperadas.insert(l.cdSolPesq);
    // Guards against an empty expectation: the fixture data must have targets inside the range,
    // and fewer codes than the unfiltered ones, so the equality below means something.
    ASSERT_FALSE(esperadas.isEmpty());
    EXPECT_LT(esperadas.size(), codigos(todas).size());
    EXPECT_EQ(esperadas, codigos(filtradas));
    // The range applies to plates and names alike, so at least one vehicle row and one person row
    // must survive it.
    EXPECT_TRUE(std::ranges::any_of(filtradas, [](const Linha& l) { return l.veiculo; }));
    EXPECT_TRUE(std::ranges::any_of(filtradas, [](const Linha& l) { return !l.veiculo; }));
    // Compared with the number of rows, not of distinct codes.
    EXPECT_EQ(qint64(filtradas.size()), contagem(c));
}

TEST_F(FiltroNoBanco, HostileLettersRunAsTheLettersAroundThem) {
    CriteriosFiltro hostil = padrao();
    // A quote and a bracket as the range ends are expected to give exactly the unfiltered codes.
    hostil.alfaIni = "'";
    hostil.alfaFim = "]";
    EXPECT_EQ(codigos(solicitacoes(padrao())), codigos(solicitacoes(hostil)));
    hostil.alfaIni = "A";
    // The test expects a non-empty result in which every target starts with A, as with the range A
    // to A.
    hostil.alfaFim = "' OR 1=1 --";
    const std::vector<Linha> soA = solicitacoes(hostil);
    ASSERT_FALSE(soA.empty());
    for (const Linha& l : soA)
        EXPECT_TRUE(noIntervalo(l.alvo, 'A', 'A')) << l.alvo.toStdString();
}

TEST_F(FiltroNoBanco, WebModesSelectByTheAutomationOccurrence) {
    const QSet<qint64> daWeb = web();
    CriteriosFiltro c = padrao();
    c.modoWeb = CriteriosFiltro::Indiferente;
    const QSet<qint64> todas = codigos(solicitacoes(c));
    c.modoWeb = CriteriosFiltro::Somente;
    const QSet<qint64> somente = codigos(solicitacoes(c));
    c.modoWeb = CriteriosFiltro::Exceto;
    const QSet<qint64> exceto = codigos(solicitacoes(c));
    ASSERT_FALSE(somente.isEmpty());
    ASSERT_FALSE(exceto.isEmpty());
    // Somente must equal the Indiferente codes intersected with the automation keys, and Exceto
    // their difference.
    EXPECT_EQ(somente, todas & daWeb);
    EXPECT_EQ(exceto, todas - daWeb);
    // The count under the default criteria matches the Exceto size, so the default web mode is
    // expected to leave the automation requests out.
    EXPECT_EQ(qint64(exceto.size()), contagem(padrao()));
}

TEST_F(FiltroNoBanco, EveryConditionRunsOnTheRequestAndCountStatements) {
    CriteriosFiltro c = padrao();
    // Sets every kind of criterion at once; the only check is that request rows and count agree,
    // which needs each part of the condition to run on both statements.
    c.status = {true, true, true, true, true, true};
    c.pesqNormalVal = false;
    c.clientes = "1001, 1002";
    c.gruposPAS = "1, 3";
    c.modoGruposPAS = CriteriosFiltro::Exceto;
    c.alfaIni = "B";
    const std::vector<Linha> linhas = solicitacoes(c);
    EXPECT_EQ(qint64(linhas.size()), contagem(c));
}

} // namespace
} // namespace quiral::test
