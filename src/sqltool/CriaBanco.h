#pragma once

#include <QStringList>

class QTextStream;

namespace quiral::sqltool {

// quiral-sql --create-demo FILE and --create-scale FILE N: a new suite database file with the
// schema and the demo data, or with N open requests for benchmarks. Refuses a file that exists
// (1 with a message on err), removes what a failed creation left, and answers the exit code.
// Other arguments are not creation commands: answers -1.
int executaCriacao(const QStringList& argumentos, QTextStream& err);

} // namespace quiral::sqltool
