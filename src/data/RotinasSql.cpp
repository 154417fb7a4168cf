/*
 * Four statement routines run SQL through a db::Query, trace it, and report failures. Each sets
 * the text, traces it through rastreia, then opens or executes it. A caught DbError goes to
 * falhou, which masks secrets, writes the log named after the routine's prefix, shows the
 * translated error and returns false. The execute pair shares executa, which closes the query
 * first and upper-cases both the text and the string parameters. The select pair passes the text
 * as given, and AdoSelectSQL rethrows compilation errors instead of reporting them.
 */
#include "RotinasSql.h"

#include "AmbienteSql.h"
#include "ArquivoLog.h"
#include "Segredos.h"
#include "TraceSql.h"
#include "TraduzErroBanco.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace quiral {

namespace {

// Masks the error once and uses that same masked text for both the log and the box. It always
// returns false, so a catch block can return its result directly.
bool falhou(AmbienteSql& ambiente, const db::Query& query, const QString& prefixo, const QString& texto,
            const QString& erro) {
    const QString erroVisivel = semSegredos(query, erro);
    GravaArquivoLog(ambiente.local(), ambiente.relogio(), nomeLogRotina(ambiente.local(), prefixo),
                    semSegredos(query, texto), erroVisivel);
    TraduzErroBanco(erroVisivel, ambiente.caixas());
    return false;
}

// Only values held as QString change: a parameter "ana" becomes "ANA". Numbers, dates and null
// values keep their value.
void maiusculasNosParametros(db::Query& query) {
    for (const QString& nome : query.parameterNames()) {
        const QVariant valor = query.param(nome);
        if (valor.typeId() == QMetaType::QString)
            query.setParam(nome, maiusculasAZ(valor.toString()));
    }
}

bool executa(AmbienteSql& ambiente, db::Query& query, const QString& texto, const QString& rotulo,
             const QString& prefixo) {
    try {
        // Any earlier result is closed before the text changes, so the new statement starts on a
        // closed query.
        query.close();
        query.setText(maiusculasAZ(texto));
        maiusculasNosParametros(query);
        // The trace gets the caller's text with secrets masked, before upper-casing.
        rastreia(ambiente, query, semSegredos(query, texto), rotulo);
        query.exec();
        return true;
    } catch (const db::DbError& erro) {
        return falhou(ambiente, query, prefixo, texto, erro.text());
    }
}

} // namespace

// Works on UTF-16 code units: 'a' (97) minus 32 gives 'A' (65). Every other character, digits and
// accented letters included, is copied unchanged.
QString maiusculasAZ(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return resultado;
}

bool erroDeCompilacao(const QString& erro) {
    // Each entry is matched as a case-insensitive substring. The first hit answers true, and an
    // empty error text answers false.
    static const QStringList sinais{"syntax",
                                    "Invalid object name",
                                    "Invalid column name",
                                    "no such table",
                                    "no such column",
                                    "Unsupported construct",
                                    "Unbalanced parenthesis",
                                    "Must declare the scalar variable"};
    for (const QString& sinal : sinais)
        if (erro.contains(sinal, Qt::CaseInsensitive))
            return true;
    return false;
}

bool SelectSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto) {
    try {
        query.setText(texto);
        rastreia(ambiente, query, semSegredos(query, texto), " (SelectSQL)");
        ambiente.areaTransferencia().copia(semSegredos(query, query.text()));
        query.open();
        return true;
    } catch (const db::DbError& erro) {
        return falhou(ambiente, query, "SelectSQL_", texto, erro.text());
    }
}

bool AdoSelectSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto) {
    try {
        query.setText(texto);
        rastreia(ambiente, query, semSegredos(query, texto), " (AdoSelectSQL)");
        query.open();
        return true;
    } catch (const db::DbError& erro) {
        // Rethrows the same DbError without logging or a box, leaving it to the caller.
        if (erroDeCompilacao(erro.message()))
            throw;
        return falhou(ambiente, query, "ADOSelectSQL_", texto, erro.text());
    }
}

bool ExecuteSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto) {
    return executa(ambiente, query, texto, " (ExecuteSQL)", "ExecuteSQL_");
}

bool AdoExecuteSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto) {
    return executa(ambiente, query, texto, " (AdoExecuteSQL)", "ADOExecuteSQL_");
}

} // namespace quiral
