#pragma once

#include <QDateTime>

namespace quiral {

namespace db {
class Connection;
}
class Clock;

// The clocks the tree is painted against. The server is asked at most once per second of the
// workstation's clock, so a paint pass costs one round trip however many nodes it draws.
class RelogioPintura {
public:
    RelogioPintura(db::Connection& conexao, const Clock& relogio);

    // The server's time: read again when the last reading is a second old, else carried forward.
    QDateTime agoraServidor();
    QDateTime agoraEstacao() const;

private:
    db::Connection& conexao_;
    const Clock& relogio_;
    QDateTime lidoEm_;
    QDateTime servidor_;
};

} // namespace quiral
