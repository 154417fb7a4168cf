#pragma once

#include "data/AmbienteSql.h"
#include "session/TDmPesquisasNew.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/TestContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quiral::test {

// A small queue on a fresh database whose server clock stands at agora: a client (50) with its
// name, the normal and the expired profiles, three express bands (0–30, 31–60, 61–90 minutes),
// the people ANA SOUZA (10), BRUNO LIMA (11) and CARLOS DONO (12), the vehicle ABC1234 owned by
// CARLOS and the vehicle XYZ9876 without owner, and the operators MARIA (15) and ANA (17).
class BancoFila : public ::testing::Test {
protected:
    struct Item {
        int tipo;
        int situacao = 0;
        int operador = 0;
    };
    enum Alvo { ana = 10, bruno = 11, abc1234 = 5, xyz9876 = 6 };

    BancoFila();

    // An open request placed minutos ago; tipo 0 leaves flTipoPesq NULL. Items get codes
    // cdSolPesq * 10 + kind.
    void solicitacao(int cdSolPesq, Alvo alvo, int minutos, const QList<Item>& itens, int tipo = 2,
                     int perfil = 1);
    void exec(const QString& sql) const { banco->run(sql); }

    QDateTime agora{QDate(2026, 3, 10), QTime(14, 30)};
    TestContext contexto{"Quiral.exe"};
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath("Brintel.db");
    db::ServerClock relogioServidor = [this] { return agora; };
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(arquivo, relogioServidor);
    std::unique_ptr<db::SqliteConnection> geral;
    AreaTransferenciaTeste area;
    AmbienteSql ambiente{contexto.boxes(), contexto.context().location, contexto.clock(), area};
    std::unique_ptr<TDmPesquisasNew> dm;
};

} // namespace quiral::test
