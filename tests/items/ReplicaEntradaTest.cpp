/*
 * Tests the two pieces that copy a saved entry. replicaGravadas hooks an EdicaoEntradas so that
 * each gravada signal hands a callback the entry's code and its former value. executaReplica runs
 * the copy procedure with named parameters. The first test drives the hook over a one-row SQLite
 * table; the second records, through a scripted connection, the statement text and the values
 * bound to it.
 */
#include "items/ReplicaEntrada.h"

#include "data/AmbienteSql.h"
#include "db/DataSet.h"
#include "items/EdicaoEntradas.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/ConexaoRoteirizada.h"
#include "support/TestContext.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// The copy is told the entry's former code as the statement will carry it: a whole number, or
// "null" for a new entry and for any other former value, so no text of the entry reaches it.
TEST(ReplicaEntrada, TheCopyIsToldTheFormerCodeOrNull) {
    // Each case gives the stored former value, whether the entry counts as new, and the text the
    // callback must receive after "7 ".
    const struct {
        const char* nome;
        QVariant anterior;
        bool inserida;
        const char* dito;
    } casos[] = {
        {"codigo", 102, false, "102"},
        {"codigo em texto", "101", false, "101"},
        {"vazio", "", false, "null"},
        {"nulo", QVariant(), false, "null"},
        {"texto hostil", "1; DELETE FROM Pesquisa", false, "null"},
        {"entrada nova", 102, true, "null"},
    };
    test::TestContext contexto;
    const auto banco = suitedb::abreBanco(QDir(contexto.folder()).filePath("replica.db"));
    // cdTipo is VARCHAR, so a code stored as text ("101") and text that is not a number can both
    // be stored.
    banco->run("CREATE TABLE Entrada (cdEntrada INT, cdTipo VARCHAR(40))");
    db::DataSet dados(*banco);
    dados.setText("SELECT cdEntrada, cdTipo FROM Entrada");
    EdicaoEntradas edicao(dados, {contexto.boxes(), contexto.clock(), 15, {}}, {});
    QStringList ditos;
    // The hook is attached once and serves every case; a null former value is written as "null".
    replicaGravadas(edicao, "cdEntrada", "cdTipo", [&](qint64 chave, const QVariant& anterior) {
        ditos.append(QString("%1 %2").arg(chave).arg(anterior.isNull() ? "null" : anterior.toString()));
    });
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ditos.clear();
        banco->run("DELETE FROM Entrada");
        // The case's value is bound rather than spliced into the SQL, so even the text case is
        // stored as-is.
        banco->run("INSERT INTO Entrada VALUES (7, :tipo)", {{"tipo", caso.anterior}});
        // Reopening reloads row 7, and edit puts the dataset in the state in which the hook reads
        // the current row.
        dados.close();
        dados.open();
        dados.edit();
        // gravada is emitted directly with the case's flag, with no real save behind it.
        emit edicao.gravada(caso.inserida);
        // For example, "codigo em texto" stores "101" and expects "7 101", while "entrada nova"
        // stores 102 yet expects "7 null".
        EXPECT_EQ(QStringList{QString("7 ") + caso.dito}, ditos);
    }
}

// The codes reach the copy's procedure as bound values, the former one as NULL when there is none.
TEST(ReplicaEntrada, TheProcedureGetsItsCodesAsBoundValues) {
    test::TestContext contexto;
    test::AreaTransferenciaTeste area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
    test::ConexaoRoteirizada conexao(nullptr, "EXEC PESQREPLICAHISTCRIMINAL");
    conexao.responde({0, 0});
    const QString sql = "EXEC PESQREPLICAHISTCRIMINAL :chave, :cdPesq, :cdOp, :anterior";
    // One run with a numeric former code and one with a null QVariant.
    for (const QVariant& anterior : {QVariant(qint64(157)), QVariant()}) {
        executaReplica(ambiente, conexao, sql, {7, 22, 15, anterior});
        // The recorded text shows the placeholder names in upper case.
        EXPECT_EQ(conexao.ultimoTexto(), "EXEC PESQREPLICAHISTCRIMINAL :CHAVE, :CDPESQ, :CDOP, :ANTERIOR");
        QStringList valores;
        // Names are lowered and the list sorted, so the check ignores the case and order the
        // connection reports them in.
        for (const auto& [nome, valor] : conexao.ultimosParametros())
            valores << nome.toLower() + "=" + (valor.isNull() ? "NULL" : valor.toString());
        valores.sort();
        EXPECT_EQ(valores, (QStringList{"anterior=" + (anterior.isNull() ? QString("NULL") : "157"),
                                        "cdop=15", "cdpesq=22", "chave=7"}));
    }
    // One call per run.
    EXPECT_EQ(conexao.chamadas(), 2);
}

} // namespace
