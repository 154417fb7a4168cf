#pragma once

#include "db/ResultSet.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

struct sqlite3;

namespace quiral::db::tsql {

class Engine;

// The arguments of one EXEC: positional ones first, then "@name = value" ones.
struct ProcedureCall {
    QString name;
    std::vector<std::pair<QString, QVariant>> arguments; // name empty for a positional argument
    // What "EXEC @v = name ..." puts in @v: the procedure's return status, 0 unless it sets one.
    mutable QVariant returnValue = 0;

    // The argument at that position, or the one of that name (without "@"); NULL when absent.
    QVariant argument(int position, const QString& name) const;
};

using Procedure = std::function<ResultSet(Engine& engine, const ProcedureCall& call)>;

// Registers a database's functions on a new connection. The clock is the connection's, the one
// GETDATE() reads; it outlives what is registered.
using Installer = std::function<void(sqlite3* db, const std::function<QDateTime()>& clock)>;

// What a database adds to the engine: procedures behind EXEC, and installers that register
// its functions, collations or triggers on each connection that opens it.
class Catalogue {
public:
    void addProcedure(const QString& name, Procedure procedure);
    const Procedure* procedure(const QString& name) const;

    void addInstaller(Installer installer) { installers_.push_back(std::move(installer)); }
    const std::vector<Installer>& installers() const { return installers_; }

private:
    QHash<QString, Procedure> procedures_; // upper-cased names
    std::vector<Installer> installers_;
};

} // namespace quiral::db::tsql
