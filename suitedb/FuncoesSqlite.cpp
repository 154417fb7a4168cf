/*
 * Implements the pieces that each suite function uses between SQLite and its own body. A call
 * enters through executa, reads its arguments through Argumentos, may run its own queries through
 * Consulta, and hands its Valor back through devolve. Functions registered with a RecursosConexao
 * share one instance per connection, reached through the registration's user data. That instance
 * caches prepared statements keyed by the address of their SQL literal. A Consulta borrows a
 * cached statement only while it is idle and returns it by resetting it in its destructor, so a
 * Consulta must be destroyed before the same text can be reused.
 */
#include "FuncoesSqlite.h"

#include "db/DbError.h"
#include "db/sqlite/TsqlFunctions.h"
#include "db/sqlite/TsqlNumbers.h"

#include <cmath>
#include <sqlite3.h>

namespace quiral::suitedb {

namespace {

QString textoSqlite(const unsigned char* texto, int bytes) {
    return QString::fromUtf8(reinterpret_cast<const char*>(texto), bytes);
}

// The message follows T-SQL's own conversion error, so callers see what the server would report;
// it is noreturn so inteiro needs no value after calling it.
[[noreturn]] void falhaConversao(const QString& texto) {
    throw db::DbError("Conversion failed when converting the varchar value '" + texto +
                      "' to data type int.");
}

} // namespace

bool Argumentos::nulo(int i) const {
    return sqlite3_value_type(valores_[i]) == SQLITE_NULL;
}

std::optional<qint64> Argumentos::inteiro(int i) const {
    switch (sqlite3_value_type(valores_[i])) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(valores_[i]);
    case SQLITE_FLOAT:
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(std::trunc(sqlite3_value_double(valores_[i])));
    }
    // Reached for TEXT and BLOB values; text that does not parse as an integer, such as "abc",
    // throws instead of giving NULL.
    const QString lido = texto(i);
    const std::optional<db::Number> numero = db::parseNumber(lido.toStdString());
    if (!numero || !std::holds_alternative<qint64>(*numero))
        falhaConversao(lido);
    return std::get<qint64>(*numero);
}

QString Argumentos::texto(int i) const {
    sqlite3_value* valor = valores_[i];
    switch (sqlite3_value_type(valor)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(valor));
    case SQLITE_FLOAT:
        return QString::fromStdString(db::realText(sqlite3_value_double(valor)));
    }
    return textoSqlite(sqlite3_value_text(valor), sqlite3_value_bytes(valor));
}

std::optional<db::Moment> Argumentos::momento(int i) const {
    const int tipo = sqlite3_value_type(valores_[i]);
    if (tipo == SQLITE_NULL)
        return std::nullopt;
    std::optional<db::Moment> lido;
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
        // A number counts days, so 1.5 is a day and a half past the base date.
        lido = db::Moment::fromDays(sqlite3_value_double(valores_[i]));
    } else {
        // Columns hold the stored form: read from the value's bytes, without a QString between.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(valores_[i]));
        lido = db::parseStoredMoment({bytes, size_t(sqlite3_value_bytes(valores_[i]))});
        // If the stored form fails to parse, the text is read as free T-SQL input, with the month
        // first.
        if (!lido)
            lido = momentoDe(texto(i));
    }
    if (!lido)
        throw db::DbError("Conversion failed when converting date and/or time from character string.");
    return lido;
}

sqlite3* Argumentos::banco() const {
    return sqlite3_context_db_handle(contexto_);
}

RecursosConexao* Argumentos::recursos() const {
    auto* recursos = static_cast<std::shared_ptr<RecursosConexao>*>(sqlite3_user_data(contexto_));
    return recursos ? recursos->get() : nullptr;
}

db::Moment RecursosConexao::agora() const {
    return db::serverNow(&relogio_);
}

std::optional<RecursosConexao::EstadoBanco> RecursosConexao::estadoEstavel(sqlite3* banco) {
    // Inside an open transaction, nothing counts as stable, so lembrado always reads again.
    if (!sqlite3_get_autocommit(banco))
        return std::nullopt;
    // Commits of other connections; those of this one are in its count of changes.
    sqlite3_stmt* versao = livre(banco, "PRAGMA main.data_version");
    if (!versao)
        return std::nullopt;
    const bool lida = sqlite3_step(versao) == SQLITE_ROW;
    const qint64 numero = lida ? sqlite3_column_int64(versao, 0) : 0;
    sqlite3_reset(versao);
    if (!lida)
        return std::nullopt;
    return EstadoBanco{sqlite3_total_changes64(banco), numero};
}

sqlite3_stmt* RecursosConexao::livre(sqlite3* banco, const char* sql) {
    // Looks up the entry by pointer, not by text: two equal strings at different addresses get
    // separate statements.
    sqlite3_stmt*& comando = comandos_[sql];
    if (!comando) {
        if (sqlite3_prepare_v3(banco, sql, -1, SQLITE_PREPARE_PERSISTENT, &comando, nullptr) != SQLITE_OK) {
            // Drops the empty entry that operator[] created, so the next call tries preparing
            // again.
            comandos_.erase(sql);
            return nullptr;
        }
        return comando;
    }
    // A statement is busy while an outer call on the stack is still stepping it; nullptr then
    // makes Consulta prepare a private copy.
    return sqlite3_stmt_busy(comando) ? nullptr : comando;
}

void devolve(sqlite3_context* contexto, const Valor& valor) {
    if (const auto* numero = std::get_if<qint64>(&valor)) {
        sqlite3_result_int64(contexto, *numero);
    } else if (const auto* texto = std::get_if<QString>(&valor)) {
        const QByteArray bytes = texto->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since bytes is freed when this block ends.
        sqlite3_result_text64(contexto, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
    } else {
        sqlite3_result_null(contexto);
    }
}

void devolveErro(sqlite3_context* contexto, const char* mensagem) {
    sqlite3_result_error(contexto, mensagem, -1);
}

void registra(sqlite3* banco, const char* nome, int argumentos, bool deterministica, Execucao execucao,
              std::shared_ptr<RecursosConexao> recursos) {
    // Innocuous: none of them writes, so the schema's triggers and views may call them as the server's do.
    const int opcoes = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministica ? SQLITE_DETERMINISTIC : 0);
    // Each registration holds the connection's resources; SQLite lets go of them with the connection.
    auto* dados = recursos ? new std::shared_ptr<RecursosConexao>(std::move(recursos)) : nullptr;
    // The unary plus turns the capture-free lambda into the plain function pointer that SQLite
    // expects as the destructor.
    const auto solta = [](void* p) { delete static_cast<std::shared_ptr<RecursosConexao>*>(p); };
    if (sqlite3_create_function_v2(banco, nome, argumentos, opcoes, dados, execucao, nullptr, nullptr,
                                   dados ? +solta : nullptr) != SQLITE_OK)
        throw db::DbError(QString("Cannot register the function %1: %2").arg(nome, sqlite3_errmsg(banco)));
}

Consulta::Consulta(sqlite3* banco, const char* sql, std::initializer_list<Valor> valores) : banco_(banco) {
    if (sqlite3_prepare_v2(banco, sql, -1, &comando_, nullptr) != SQLITE_OK)
        falha();
    liga(valores);
}

Consulta::Consulta(const Argumentos& argumentos, const char* sql, std::initializer_list<Valor> valores)
    : banco_(argumentos.banco()) {
    if (RecursosConexao* recursos = argumentos.recursos())
        comando_ = recursos->livre(banco_, sql);
    // Records whether the statement belongs to the cache, which decides between reset and finalize
    // in the destructor.
    reutilizado_ = comando_ != nullptr;
    if (!comando_ && sqlite3_prepare_v2(banco_, sql, -1, &comando_, nullptr) != SQLITE_OK)
        falha();
    liga(valores);
}

void Consulta::liga(std::initializer_list<Valor> valores) {
    // SQLite numbers parameters from 1, so {alvo, solicitacao} fills ?1 and ?2. A monostate binds
    // nothing and leaves the parameter NULL.
    int posicao = 1;
    for (const Valor& valor : valores) {
        int resultado = SQLITE_OK;
        if (const auto* numero = std::get_if<qint64>(&valor))
            resultado = sqlite3_bind_int64(comando_, posicao, *numero);
        else if (const auto* texto = std::get_if<QString>(&valor))
            resultado =
                sqlite3_bind_text(comando_, posicao, texto->toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (resultado != SQLITE_OK)
            falha();
        ++posicao;
    }
}

Consulta::~Consulta() {
    if (reutilizado_) {
        // Reset and cleared bindings return the statement to the cache idle, so the next call
        // starts from NULL parameters.
        sqlite3_reset(comando_);
        sqlite3_clear_bindings(comando_);
        return;
    }
    sqlite3_finalize(comando_);
}

bool Consulta::proxima() {
    const int resultado = sqlite3_step(comando_);
    // Any other code throws, and executa turns that into the function's SQL error.
    if (resultado != SQLITE_ROW && resultado != SQLITE_DONE)
        falha();
    return resultado == SQLITE_ROW;
}

bool Consulta::nula(int coluna) const {
    return sqlite3_column_type(comando_, coluna) == SQLITE_NULL;
}

qint64 Consulta::inteiro(int coluna) const {
    return sqlite3_column_int64(comando_, coluna);
}

QString Consulta::texto(int coluna) const {
    // The text is fetched before the byte count, so the count measures the converted UTF-8 form.
    const unsigned char* texto = sqlite3_column_text(comando_, coluna);
    return textoSqlite(texto, sqlite3_column_bytes(comando_, coluna));
}

void Consulta::falha() const {
    throw db::DbError(QString::fromUtf8(sqlite3_errmsg(banco_)));
}

db::Moment agora(const Argumentos& argumentos) {
    const RecursosConexao* recursos = argumentos.recursos();
    // Only functions registered with resources can read the clock; any other function fails here.
    if (!recursos)
        throw db::DbError("The function was registered without the connection's clock.");
    return recursos->agora();
}

std::optional<db::Moment> momentoDe(const QString& texto) {
    return db::parseMoment(texto.toStdString(), db::DateOrder::MonthDayYear);
}

} // namespace quiral::suitedb
