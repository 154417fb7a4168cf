#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace quiral {

namespace db {
class Connection;
}

// A reopening chain that comes back to a request already walked, or that is longer than any
// real chain: the requests' data is wrong, and walking on would never end.
class CadeiaReaberturaInvalida : public std::runtime_error {
public:
    explicit CadeiaReaberturaInvalida(const QString& mensagem);
};

// The walk from a request back through the requests it reopened (cdSolAnc). Each step is
// checked against the requests already walked and against a bound.
class PercursoReabertura {
public:
    // No real chain comes near this many reopenings.
    static constexpr int limite = 1000;

    explicit PercursoReabertura(int inicio);

    // Takes the next request of the walk; throws CadeiaReaberturaInvalida, naming the requests
    // walked, when it was walked already or the walk passes the bound.
    void passa(int cdSolPesq);
    int atual() const { return percorridas_.last(); }

private:
    QList<int> percorridas_;
};

// The request the given one reopened; 0 when it reopened none.
int solicitacaoAnterior(db::Connection& conexao, int cdSolPesq);

// The first request of the chain that ends at cdSolPesq (itself when it reopened none).
int primeiraDaCadeia(db::Connection& conexao, int cdSolPesq);

} // namespace quiral
