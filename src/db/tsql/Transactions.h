#pragma once

#include <QStringList>

namespace quiral::db::tsql {

class Engine;

// BEGIN, COMMIT and ROLLBACK as the server counts them: only the outermost BEGIN starts a
// transaction and only the outermost COMMIT ends it; ROLLBACK undoes it all, except the rows of
// table variables, which the server keeps.
class Transactions {
public:
    explicit Transactions(Engine& engine) : engine_(engine) {}

    void begin();
    void commit();
    // tableVariables: the temporary tables standing for the batch's table variables.
    void rollback(const QStringList& tableVariables);

private:
    Engine& engine_;
};

} // namespace quiral::db::tsql
