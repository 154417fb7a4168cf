#pragma once

#include "platform/CursorEspera.h"

#include <QString>

namespace quiral {

// Tells the operator that a connection to a server is being made, so that a server that is slow
// to answer does not look like a program that never started.
class AvisoConexao {
public:
    virtual ~AvisoConexao() = default;
    // On screen before it returns: the connection blocks the program right after.
    virtual void mostra(const QString& servidor) = 0;
    virtual void fecha() = 0;
};

// The notice and the busy cursor for the life of the guard, however the connection ends.
class ConectandoAoServidor {
public:
    ConectandoAoServidor(AvisoConexao& aviso, const QString& servidor) : aviso_(aviso) {
        aviso_.mostra(servidor);
    }
    ~ConectandoAoServidor() { aviso_.fecha(); }
    ConectandoAoServidor(const ConectandoAoServidor&) = delete;
    ConectandoAoServidor& operator=(const ConectandoAoServidor&) = delete;

private:
    CursorEspera cursor_;
    AvisoConexao& aviso_;
};

} // namespace quiral
