/*
 * Gives each test an empty suite database, with its schema, in a temporary folder. It also wires
 * an AmbienteSql to the context's boxes, location and clock and to a test clipboard. Helpers read
 * local files and single values and build the expected log entries.
 */
#pragma once

#include "data/AmbienteSql.h"
#include "db/Query.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quiral::test {

// The program Quiral.exe with its statement environment, on an empty suite database.
class BancoRotinas : public ::testing::Test {
protected:
    // Runs after every member is built, so banco already exists.
    BancoRotinas() { suitedb::criaEsquema(*banco); }

    QString arquivoLocal(const QString& nome) {
        QFile arquivo(contexto.context().location.localFile(nome));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString("<sem arquivo>");
    }
    QVariant valor(const QString& sql, const db::Params& params = {}) {
        const db::ResultSet r = banco->run(sql, params);
        // No row gives a null QVariant.
        return r.rowCount() ? r.value(0, 0) : QVariant();
    }
    // An entry is a line of 52 '=', the time, the title, a line of 52 '+', the message and a
    // closing line of 52 '='; these six lines give the six newlines the tests count.
    static QString entradaLog(const QString& dataHora, const QString& titulo, const QString& mensagem) {
        return QString(52, '=') + "\nData/Hora: " + dataHora + "\n" + titulo + "\n" + QString(52, '+') + "\n" +
               mensagem + "\n" + QString(52, '=') + "\n";
    }

    TestContext contexto{"Quiral.exe"};
    QTemporaryDir pasta;
    // Declared after pasta because it uses pasta's path, and members are built in declaration
    // order.
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(pasta.filePath("suite.db"));
    AreaTransferenciaTeste area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
};

} // namespace quiral::test
