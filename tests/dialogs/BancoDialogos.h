#pragma once

#include "suitedb/BancoPesquisa.h"
#include "support/Filhos.h"
#include "support/TestContext.h"

#include <QWidget>

// The research database of the procedures' tests (clock at 10/03/2026 14:30; client 50 demands
// three positive personal references, 51 none; driver ANA SOUZA), seen by the dialogs through a
// connection of their own, as the queue's is, with the program's seams scripted.
class BancoDialogos : public BancoPesquisa {
protected:
    template <typename T> static T& filho(const QWidget& janela, const QString& nome) {
        return quiral::test::filho<T>(janela, nome);
    }

    quiral::test::TestContext contexto{"Quiral.exe"};
    quiral::test::ScriptedMessageBoxes& caixas = contexto.boxes();
    std::unique_ptr<quiral::db::SqliteConnection> fila = abre();
};
