#pragma once

#include "db/ResultSet.h"

#include <optional>

namespace quiral::db::tsql {
class Engine;
struct ProcedureCall;
} // namespace quiral::db::tsql

namespace quiral::suitedb {

// Several writes that must change together. Opens its own transaction only when the calling
// batch holds none; otherwise the writes belong to the caller's transaction.
class Transacao {
public:
    explicit Transacao(db::tsql::Engine& engine);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirma();

private:
    db::tsql::Engine& engine_;
    bool propria_ = false;
    bool encerrada_ = false;
};

// An integer argument the procedure cannot do without; a missing or non-numeric one is an error
// naming the procedure and the parameter.
qint64 inteiroObrigatorio(const db::tsql::ProcedureCall& chamada, int posicao, const QString& nome);

// An integer argument that may be NULL (also given as the word "null" inside a text).
std::optional<qint64> inteiroOpcional(const db::tsql::ProcedureCall& chamada, int posicao,
                                      const QString& nome);

// The first column of the first row, NULL when the statement returns no row.
QVariant valorDe(db::tsql::Engine& engine, const QString& sql, const db::Params& parametros);

// A NULL for the optional values handed to bound parameters.
QVariant comoValor(const std::optional<qint64>& valor);

} // namespace quiral::suitedb
