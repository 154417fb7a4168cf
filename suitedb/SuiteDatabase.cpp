#include "SuiteDatabase.h"

#include "Registro.h"
#include "db/tsql/Catalogue.h"
#include "db/DbError.h"
#include "db/Transacao.h"
#include "db/tsql/Script.h"

#include <QFile>

// Resources of a static library are registered by hand, once, before the first use.
static void registraRecursos() { Q_INIT_RESOURCE(suitedb); }

namespace quiral::suitedb {

std::shared_ptr<const db::tsql::Catalogue> catalogo() {
    auto catalogo = std::make_shared<db::tsql::Catalogue>();
    registraProcedimentosSessao(*catalogo);
    registraProcedimentosPesquisa(*catalogo);
    registraFuncoes(*catalogo);
    return catalogo;
}

std::unique_ptr<db::SqliteConnection> abreBanco(const QString& arquivo, db::ServerClock relogio) {
    return std::make_unique<db::SqliteConnection>(arquivo, catalogo(), std::move(relogio));
}

static QString script(const QString& nome) {
    registraRecursos();
    QFile arquivo(":/suitedb/sql/" + nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::DbError("Missing script " + nome);
    return QString::fromUtf8(arquivo.readAll());
}

// All or nothing, and one write to disk instead of one per table.
void criaEsquema(db::Connection& conexao) {
    db::Transacao transacao(conexao);
    for (const char* nome : {"Schema.sql", "Triggers.sql"})
        for (const QString& lote : db::tsql::batchesOf(script(nome)))
            conexao.run(lote);
    transacao.confirma();
}

} // namespace quiral::suitedb
