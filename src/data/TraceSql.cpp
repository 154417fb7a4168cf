/*
 * Writes traced SQL statements to the environment's trace sink. rastreia is the entry point: it
 * checks the trace switch, builds the origin from the query's QObject parents, then TraceSQL
 * appends a block with the clock's time, the origin, the text and an 80-dash rule. TraceSQL writes
 * nothing when there is no sink.
 */
#include "TraceSql.h"

#include "AmbienteSql.h"
#include "SaidaTrace.h"

#include <QObject>

namespace quiral {

bool TraceSQL(AmbienteSql& ambiente, const QString& texto, const QString& origem) {
    SaidaTrace* saida = ambiente.saidaTrace();
    if (!saida)
        return false;
    saida->acrescenta("-- ==> Data/Hora: " + ambiente.relogio().now().toString("dd/MM/yyyy HH:mm") + '\n' +
                      "-- ==> Origem: " + origem + '\n' + '\n' + texto + '\n' + QString(80, '-') + '\n' +
                      '\n');
    return true;
}

std::optional<QString> origemQuery(const QObject& query, const QString& rotulo) {
    const QObject* dono = query.parent();
    if (!dono)
        return std::nullopt;
    const QObject* donoDoDono = dono->parent();
    // An owner without its own parent is accepted only when it is a widget.
    if (!donoDoDono && !dono->isWidgetType())
        return std::nullopt;
    const QString nomeDoDono = donoDoDono ? donoDoDono->objectName() : QString();
    // For a top-level window, the owner's owner name is empty, so the origin starts with a dot. A
    // window "FrmX" with query "Q1" gives ".FrmX.Q1 (SelectSQL)".
    return nomeDoDono + '.' + dono->objectName() + '.' + query.objectName() + rotulo;
}

void rastreia(AmbienteSql& ambiente, const QObject& query, const QString& texto, const QString& rotulo) {
    // The switch is checked first, so no origin is built while tracing is off.
    if (!ambiente.traceSql())
        return;
    if (const auto origem = origemQuery(query, rotulo))
        TraceSQL(ambiente, texto, *origem);
}

} // namespace quiral
