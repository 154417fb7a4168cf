#pragma once

#include "db/Connection.h"

#include <QDateTime>

namespace quiral::suitedb {

// What the request pieces of the demo share while they write: the running keys that the program
// would take from BuscaID.
struct ContextoDemo {
    db::Connection& conexao;
    int tarefas = 0;
    int comerciais = 0;
    int criminais = 0;
    int veiculares = 0;
};

// A research item as the demo writes it. Its state is one character: '-' free; 'd', 'm', 'j', 'a'
// reserved by DEMO, MARIA, JOAO or ANA; 'D' reserved by DEMO with its findings complete, ready to be
// concluded; '+' approved; 'x' refused.
struct ItemDemo {
    int codigo;
    int tipo;
    char estado;
    int sujeito;      // the person or company researched; the vehicle for kinds 3 and 4
    QDateTime inicio; // when the operator took it
    int operador;     // who holds or concluded it
};

// Who holds an item in that state, or who concluded it (the research operators in turn).
int operadorDoEstado(char estado, int item);

// Findings of the item's kind, as an operator records them; answers the item's negative points.
// A free item gets only what automatic lookups leave (the tax registry check).
int registraAchados(ContextoDemo& contexto, const ItemDemo& item);

// Concludes a request as the conclusion window does (6, 7 approved, 8 refused): verdict,
// consultation password, provisional expiry dates, registration status, links of the linked
// clients, and the client's consultation log.
struct ConclusaoDemo {
    int solicitacao;
    int situacao;
    QDateTime momento;
    int pessoa;  // 0 for a vehicle request
    int veiculo; // 0 for a person request
    int cliente;
    int perfil;
};
void concluiSolicitacao(ContextoDemo& contexto, const ConclusaoDemo& conclusao);

} // namespace quiral::suitedb
