/*
 * Loads the application codes granted to an operator's group and answers whether a code is among
 * them. The statement filters by an optional prefix and orders the rows by code.
 */
#include "DireitosOperador.h"

#include "data/RotinasSql.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace quiral {

QString sqlDireitos(int operador, const QString& prefixo) {
    QString sql = QString("select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) "
                          "where cdop=%1) ")
                      .arg(operador);
    if (!prefixo.isEmpty()) {
        QString literal = prefixo;
        // Doubling each quote keeps the prefix inside the literal; the prefix "ab" yields like
        // 'ab%'.
        literal.replace('\'', "''");
        sql += " and cdapl like '" + literal + "%'";
    }
    return sql + " order by cdapl";
}

bool DireitosOperador::CarregaDireitos(AmbienteSql& ambiente, db::Connection& conexao, int operador,
                                       const QString& prefixo) {
    try {
        db::Query query(conexao);
        if (!SelectSQL(ambiente, query, sqlDireitos(operador, prefixo)))
            return false;
        if (query.isEmpty())
            return true;
        QStringList lidos;
        for (query.first(); !query.eof(); query.next())
            lidos.append(query.field("cdapl").asString());
        // The list is replaced only after every row has been read, so an error part way through
        // leaves the old codes in place.
        codigos_ = lidos;
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool DireitosOperador::TemDireito(const QString& codigo) const { return codigos_.contains(codigo, Qt::CaseInsensitive); }

} // namespace quiral
