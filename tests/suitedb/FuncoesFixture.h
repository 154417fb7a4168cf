#pragma once

#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quiral::suitedb::teste {

// The server clock of every function test: Tuesday 10 March 2026, 14:00.
inline const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 0));
// A NULL argument or answer.
inline const QVariant kNulo;

// A suite database with its schema and a fixed server clock.
class BancoComRelogio : public testing::Test {
protected:
    BancoComRelogio() : banco(abreBanco(pasta.filePath("suite.db"), [] { return kAgora; })) {
        criaEsquema(*banco);
    }

    // The first column of the first row; an invalid QVariant for NULL.
    QVariant valor(const QString& sql, const db::Params& parametros = {}) {
        const db::ResultSet resultado = banco->run(sql, parametros);
        return resultado.rowCount() > 0 ? resultado.value(0, 0) : QVariant();
    }

    // The first column of every row, as text.
    QStringList coluna(const QString& sql, const db::Params& parametros = {}) {
        const db::ResultSet resultado = banco->run(sql, parametros);
        QStringList valores;
        for (qsizetype linha = 0; linha < resultado.rowCount(); ++linha)
            valores << resultado.value(linha, 0).toString();
        return valores;
    }

    // A request; a NULL QVariant leaves the column NULL.
    void solicitacao(int codigo, const db::Params& colunas) {
        QString nomes = "cdSolPesq";
        QString valores = ":cdSolPesq";
        db::Params parametros{{"cdSolPesq", codigo}};
        for (const auto& [nome, conteudo] : colunas) {
            nomes += ", " + nome;
            valores += ", :" + nome;
            parametros.emplace_back(nome, conteudo);
        }
        banco->run("INSERT INTO SolicitacaoPesquisa (" + nomes + ") VALUES (" + valores + ")", parametros);
    }

    QTemporaryDir pasta;
    std::unique_ptr<db::SqliteConnection> banco;
};

} // namespace quiral::suitedb::teste
