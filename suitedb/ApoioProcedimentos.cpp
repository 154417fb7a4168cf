#include "ApoioProcedimentos.h"

#include "db/DbError.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

#include <sqlite3.h>

namespace quiral::suitedb {

Transacao::Transacao(db::tsql::Engine& engine) : engine_(engine) {
    if (sqlite3_get_autocommit(engine_.handle())) {
        engine_.run("BEGIN TRANSACTION");
        propria_ = true;
    }
}

Transacao::~Transacao() {
    if (!propria_ || encerrada_)
        return;
    try {
        engine_.run("ROLLBACK TRANSACTION");
    } catch (const db::DbError&) {
        // The failure that brought us here is the one worth reporting.
    }
}

void Transacao::confirma() {
    if (propria_)
        engine_.run("COMMIT TRANSACTION");
    encerrada_ = true;
}

static std::optional<qint64> inteiro(const QVariant& valor, bool& valido) {
    valido = true;
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty() || texto.compare("null", Qt::CaseInsensitive) == 0)
            return std::nullopt;
        const qint64 numero = texto.toLongLong(&valido);
        return valido ? std::optional(numero) : std::nullopt;
    }
    return valor.toLongLong(&valido);
}

std::optional<qint64> inteiroOpcional(const db::tsql::ProcedureCall& chamada, int posicao,
                                      const QString& nome) {
    bool valido = false;
    const auto numero = inteiro(chamada.argument(posicao, nome), valido);
    if (!valido)
        throw db::DbError(QString("%1: o parâmetro @%2 não é um número inteiro.").arg(chamada.name, nome));
    return numero;
}

qint64 inteiroObrigatorio(const db::tsql::ProcedureCall& chamada, int posicao, const QString& nome) {
    const auto numero = inteiroOpcional(chamada, posicao, nome);
    if (!numero)
        throw db::DbError(QString("%1: o parâmetro @%2 é obrigatório.").arg(chamada.name, nome));
    return *numero;
}

QVariant valorDe(db::tsql::Engine& engine, const QString& sql, const db::Params& parametros) {
    const db::ResultSet linhas = engine.run(sql, parametros);
    return linhas.rowCount() > 0 ? linhas.value(0, 0) : QVariant();
}

QVariant comoValor(const std::optional<qint64>& valor) {
    return valor ? QVariant(*valor) : QVariant();
}

} // namespace quiral::suitedb
