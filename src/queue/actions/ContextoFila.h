#pragma once

class QWidget;

namespace quiral {

namespace db {
class Connection;
}
struct Platform;
struct TRegUsuario;
class AmbienteSql;
class DireitosOperador;
class TDmPesquisasNew;

// What every part of the queue works with: the platform seams, the environment, the research data
// module, the two connections besides its own, and the operator with his rights. Built once by
// the main window, with designated initialisers, and lent to each action group.
struct ContextoFila {
    const Platform& plataforma;
    AmbienteSql& ambiente;
    TDmPesquisasNew& dm;
    // The general connection: rights, the code allocator's failures, the suite's tables.
    db::Connection& geral;
    // The code allocator's connection, for new keys.
    db::Connection& contadores;
    const TRegUsuario& operador;
    // Read at each use: the operator may reload them.
    const DireitosOperador& direitos;
    // Owner of the dialogs the actions open.
    QWidget& janela;
};

} // namespace quiral
