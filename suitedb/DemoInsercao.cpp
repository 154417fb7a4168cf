/*
 * Writes demo rows by column name, then moves the key counters past the highest keys the demo
 * wrote.
 */
#include "DemoInsercao.h"

#include <QStringList>

namespace quiral::suitedb {

// Each column name doubles as its parameter name: a row with a = 1 and b = 2 into T gives INSERT
// INTO T (a, b) VALUES (:a, :b).
void insere(db::Connection& conexao, const char* tabela, Linha linha) {
    QStringList colunas;
    QStringList marcas;
    db::Params valores;
    for (const auto& [coluna, valor] : linha) {
        colunas.append(coluna);
        marcas.append(QString(":") + coluna);
        valores.emplace_back(coluna, valor);
    }
    conexao.run(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(", "), marcas.join(", ")),
                valores);
}

// Counter name (as BuscaID is asked for it) and the key column it hands out.
struct Contagem {
    const char* contador;
    const char* tabela;
    const char* coluna;
};

static constexpr Contagem contagens[] = {
    {"cdtarefa", "Tarefa", "cdTarefa"},
    {"cdhistcomerc", "HistComercial", "cdHistComerc"},
    {"cdhistcrim", "HistCriminal", "cdHistCrim"},
    {"cdhistrestrveic", "HistRestrVeic", "cdHistRestrVeic"},
};

// Two statements in one text share :nome. The counter's row is deleted, then rewritten with the
// column's maximum, or with 0 when the table is empty.
void atualizaContadores(db::Connection& conexao) {
    for (const Contagem& c : contagens)
        conexao.run(QString("DELETE FROM Contador WHERE nmCampo = :nome "
                            "INSERT INTO Contador (nmCampo, vlContador) SELECT :nome, ISNULL(MAX(%1), 0) FROM %2")
                        .arg(c.coluna, c.tabela),
                    {{"nome", c.contador}});
}

} // namespace quiral::suitedb
