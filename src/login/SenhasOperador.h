#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quiral {

namespace db {
class Query;
}
class AmbienteSql;

// The statement that reads the operator's current password and the four before it.
QString sqlSenhasOperador(int cdOp);
// The statement that stores the new password, bound as :NOVASENHA, shifting the history by one.
QString sqlAlteraSenha(int cdOp);

// The current password and the four before it, newest first; an empty list when the operator is
// not on record, nothing when the read failed (the failure was already logged and told).
std::optional<QStringList> LeSenhasOperador(AmbienteSql& ambiente, db::Query& query, int cdOp);

enum class GravacaoSenha { Gravada, Falhou, SemOperador };

// Stores the new password (upper-cased, as the suite keeps passwords) and stamps the change on
// the server. Falhou when the update failed (already logged and told); SemOperador when it changed
// no row.
GravacaoSenha GravaSenhaOperador(AmbienteSql& ambiente, db::Query& query, int cdOp, const QString& nova);

} // namespace quiral
