#pragma once

#include <QString>

namespace quiral::db::tsql {
class Engine;
class Catalogue;
} // namespace quiral::db::tsql

namespace quiral::suitedb::sessao {

// Holds the database's write lock from its creation until confirma(); an unconfirmed one rolls back.
// Inside a transaction the caller already began, it does nothing: the caller's transaction decides.
class TransacaoEscrita {
public:
    explicit TransacaoEscrita(db::tsql::Engine& engine);
    ~TransacaoEscrita();
    TransacaoEscrita(const TransacaoEscrita&) = delete;
    TransacaoEscrita& operator=(const TransacaoEscrita&) = delete;

    void confirma();

private:
    db::tsql::Engine& engine_;
    bool propria_;
};

// Advances the counter of that field (name without regard to case) and returns its new value.
qint64 proximoCodigo(db::tsql::Engine& engine, const QString& campo, qint64 incremento);

void registraContador(db::tsql::Catalogue& catalogo);

} // namespace quiral::suitedb::sessao
