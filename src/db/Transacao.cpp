#include "Transacao.h"

namespace quiral::db {

// Guards alive at the same time have different addresses, so nested savepoints never share a name.
static QString savepointNameFor(const Transacao* guard) {
    return QString("quiral_%1").arg(quintptr(guard), 0, 16);
}

Transacao::Transacao(Transactional& database) : database_(database) {
    if (!database_.inTransaction()) {
        database_.begin();
        return;
    }
    savepoint_ = savepointNameFor(this);
    database_.savepoint(savepoint_);
}

// Undoing must not throw from here; a transaction the database has already ended has nothing left
// to undo.
Transacao::~Transacao() {
    if (ended_)
        return;
    try {
        if (savepoint_.isEmpty())
            database_.rollback();
        else
            database_.rollbackToSavepoint(savepoint_);
    } catch (...) {
    }
}

void Transacao::confirma() {
    if (ended_)
        return;
    if (savepoint_.isEmpty())
        database_.commit();
    else
        database_.releaseSavepoint(savepoint_);
    ended_ = true;
}

} // namespace quiral::db
