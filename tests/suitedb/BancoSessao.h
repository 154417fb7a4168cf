#pragma once

#include "db/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"
#include "support/ResultText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh suite database per test, with the server clock fixed at 10/03/2026 14:30.
class BancoSessao : public testing::Test {
protected:
    BancoSessao() : banco(abre()) { quiral::suitedb::criaEsquema(*banco); }

    // Another connection to the same database file.
    std::unique_ptr<quiral::db::SqliteConnection> abre() {
        return quiral::suitedb::abreBanco(pasta.filePath("suite.db"), [this] { return agora; });
    }

    // Every row of the batch's last result as "a|b|c"; NULL as "NULL", date-times as "yyyy-MM-dd HH:mm:ss".
    QStringList linhas(const QString& sql, const quiral::db::Params& parametros = {}) {
        return quiral::test::rowTexts(banco->run(sql, parametros));
    }

    static QString texto(const QVariant& v) { return quiral::test::valueText(v); }

    // The message of the error the batch raises; empty when it runs.
    QString erro(const QString& sql, const quiral::db::Params& parametros = {}) {
        try {
            banco->run(sql, parametros);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QTemporaryDir pasta;
    QDateTime agora{QDate(2026, 3, 10), QTime(14, 30)};
    std::unique_ptr<quiral::db::SqliteConnection> banco;
};
