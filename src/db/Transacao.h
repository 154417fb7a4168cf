#pragma once

#include "Transactional.h"

#include <QString>

namespace quiral::db {

// Keeps a piece of work all or nothing: begins on creation, commits on confirma(), and undoes the
// work when dropped unconfirmed (an exception passing through). Inside a transaction already
// begun (by an outer guard or by a batch) it keeps a savepoint instead, so it undoes only its own
// work and the outer level still decides.
class Transacao {
public:
    explicit Transacao(Transactional& database);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirma();

private:
    Transactional& database_;
    // Empty when this guard holds the transaction itself.
    QString savepoint_;
    bool ended_ = false;
};

} // namespace quiral::db
