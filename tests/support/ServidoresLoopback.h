#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <thread>
#include <vector>

namespace quiral::test {

// Stand-ins for a database server on 127.0.0.1, each on a port of its own chosen by the system.

// A port that refuses every connection: bound, so no one else takes it, but not listening.
class PortaRecusada {
public:
    PortaRecusada();
    ~PortaRecusada();
    PortaRecusada(const PortaRecusada&) = delete;
    PortaRecusada& operator=(const PortaRecusada&) = delete;

    int porta() const { return porta_; }

private:
    int socket_ = -1;
    int porta_ = 0;
};

// A server that takes connections and never says a word: the system completes them, no one reads.
class ServidorMudo {
public:
    ServidorMudo();
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    int porta() const { return porta_; }

private:
    int socket_ = -1;
    int porta_ = 0;
};

// A server that speaks just enough of SQL Server's protocol for the client to log in (no
// encryption), then answers the requests of each connection as its script says. Connections follow
// the scripts in turn; the last script serves every connection after it.
class ServidorTds {
public:
    enum class Acao {
        Responde, // an empty "done"
        Demora,   // no answer, but a cancellation is acknowledged, as a busy server does
        Silencia, // no answer to this or anything after it
        Fecha,    // closes the connection
    };
    // What the connection does with each request in turn; the last action repeats.
    using Roteiro = std::vector<Acao>;

    explicit ServidorTds(std::vector<Roteiro> roteiros);
    ~ServidorTds();
    ServidorTds(const ServidorTds&) = delete;
    ServidorTds& operator=(const ServidorTds&) = delete;

    int porta() const { return porta_; }
    // Logins answered so far.
    int logins() const;
    // The text of every batch that arrived, in order, whatever the answer.
    QStringList lotes() const;

private:
    struct Cliente;
    void atende();
    bool recebe(Cliente& cliente);
    bool trata(Cliente& cliente, unsigned char tipo, const QByteArray& mensagem);
    bool pedido(Cliente& cliente, unsigned char tipo, const QByteArray& mensagem);

    std::vector<Roteiro> roteiros_;
    int socket_ = -1;
    int porta_ = 0;
    int aviso_[2] = {-1, -1};
    int conexoes_ = 0;
    mutable std::mutex trava_;
    int logins_ = 0;
    QStringList lotes_;
    std::thread linha_;
};

} // namespace quiral::test
