#pragma once

#include "data/AmbienteSql.h"
#include "session/TDmPesquisasNew.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quiral::test {

// The request data module of Quiral.exe on a demo database built around the test's fixed clock, which
// is also the server's: its own connection and the general one are two connections to the same file.
class BancoPesquisas : public ::testing::Test {
protected:
    BancoPesquisas() {
        suitedb::criaEsquema(*banco);
        suitedb::criaDemo(*banco, contexto.clock().now());
        geral = suitedb::abreBanco(arquivo, relogioServidor);
        dm = std::make_unique<TDmPesquisasNew>(
            ambiente, *geral, QString(),
            [this](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                return suitedb::abreBanco(arquivo, relogioServidor);
            });
    }

    QVariant valor(const QString& sql, const db::Params& params = {}) {
        const db::ResultSet r = banco->run(sql, params);
        return r.rowCount() ? r.value(0, 0) : QVariant();
    }
    QString arquivoLocal(const QString& nome) {
        QFile f(contexto.context().location.localFile(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<sem arquivo>");
    }

    TestContext contexto{"Quiral.exe"};
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath("Brintel.db");
    db::ServerClock relogioServidor = [this] { return contexto.clock().now(); };
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(arquivo, relogioServidor);
    std::unique_ptr<db::SqliteConnection> geral;
    AreaTransferenciaTeste area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
    std::unique_ptr<TDmPesquisasNew> dm;
};

} // namespace quiral::test
