#pragma once

#include "db/sqlite/TsqlDates.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace quiral::suitedb {

// What a suite function returns, or binds into a query of its own: NULL, an integer or a text.
using Valor = std::variant<std::monostate, qint64, QString>;

// What the functions of one connection share: the connection's clock, and the statements they
// keep prepared between calls (a queue load calls them for every row, and preparing costs more
// than running). The connection finalizes the statements when it closes.
class RecursosConexao {
public:
    explicit RecursosConexao(const std::function<QDateTime()>& relogio) : relogio_(relogio) {}

    // The statement of the text, ready to bind; nullptr while a call further up is still reading it.
    // The texts are the functions' literals: their address names them, so a call hashes no text.
    sqlite3_stmt* livre(sqlite3* banco, const char* sql);
    // What GETDATE() answers on this connection now.
    db::Moment agora() const;
    // What le() read for the key (a function's literal, as above), kept while the database stays as
    // it was then: no statement of this connection has changed a row since, no other connection has
    // committed, and no transaction is open (it could still be rolled back). Read again otherwise.
    template <class T, class Leitura> const T& lembrado(sqlite3* banco, const char* chave, Leitura le) {
        Lembranca& lembranca = lembrancas_[chave];
        const std::optional<EstadoBanco> agora = estadoEstavel(banco);
        if (!lembranca.valor || !agora || lembranca.estado != agora) {
            lembranca.valor = std::make_shared<T>(le());
            lembranca.estado = agora;
        }
        return *static_cast<const T*>(lembranca.valor.get());
    }

private:
    struct EstadoBanco {
        qint64 mudancas = 0;
        qint64 versao = 0;
        bool operator==(const EstadoBanco&) const = default;
    };
    struct Lembranca {
        std::optional<EstadoBanco> estado;
        std::shared_ptr<const void> valor;
    };
    std::optional<EstadoBanco> estadoEstavel(sqlite3* banco);

    const std::function<QDateTime()>& relogio_;
    std::unordered_map<const char*, sqlite3_stmt*> comandos_;
    std::unordered_map<const char*, Lembranca> lembrancas_;
};

// The arguments of one call of a suite function, read as T-SQL reads them.
class Argumentos {
public:
    Argumentos(sqlite3_context* contexto, int quantidade, sqlite3_value** valores)
        : contexto_(contexto), quantidade_(quantidade), valores_(valores) {}

    int quantidade() const { return quantidade_; }
    bool nulo(int i) const;
    // NULL gives nothing; text must hold a number; decimals are truncated.
    std::optional<qint64> inteiro(int i) const;
    // NULL gives an empty text; numbers in their T-SQL form.
    QString texto(int i) const;
    // A date-time: the stored form or any text T-SQL reads, or a number of days since 1900.
    std::optional<db::Moment> momento(int i) const;
    // The connection the call runs on, for the function's own queries.
    sqlite3* banco() const;
    // What the connection's functions share; nullptr for a function registered without it.
    RecursosConexao* recursos() const;

private:
    sqlite3_context* contexto_;
    int quantidade_;
    sqlite3_value** valores_;
};

using Corpo = Valor (*)(Argumentos&);
using Execucao = void (*)(sqlite3_context*, int, sqlite3_value**);

void devolve(sqlite3_context* contexto, const Valor& valor);
void devolveErro(sqlite3_context* contexto, const char* mensagem);

// Runs a body for SQLite; failures become SQL errors instead of crossing the C boundary.
template <Corpo corpo> void executa(sqlite3_context* contexto, int quantidade, sqlite3_value** valores) {
    try {
        Argumentos argumentos(contexto, quantidade, valores);
        devolve(contexto, corpo(argumentos));
    } catch (const std::exception& erro) {
        devolveErro(contexto, erro.what());
    }
}

// Registers a function; deterministic only for those that read no table and no clock.
void registra(sqlite3* banco, const char* nome, int argumentos, bool deterministica, Execucao execucao,
              std::shared_ptr<RecursosConexao> recursos = {});

// One query of a function on its own connection, values bound by position (?1, ?2...).
class Consulta {
public:
    Consulta(sqlite3* banco, const char* sql, std::initializer_list<Valor> valores = {});
    // On the call's connection, reusing the statement prepared for the text.
    Consulta(const Argumentos& argumentos, const char* sql, std::initializer_list<Valor> valores = {});
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Moves to the next row; false after the last.
    bool proxima();
    bool nula(int coluna) const;
    qint64 inteiro(int coluna) const;
    QString texto(int coluna) const;

private:
    void liga(std::initializer_list<Valor> valores);
    void falha() const;

    sqlite3* banco_;
    sqlite3_stmt* comando_ = nullptr;
    bool reutilizado_ = false;
};

// The server clock, the one GETDATE() reads on the same connection, so a fixed clock fixes the
// functions too.
db::Moment agora(const Argumentos& argumentos);

// Reads a date-time value as T-SQL reads it; empty when it is not one.
std::optional<db::Moment> momentoDe(const QString& texto);

} // namespace quiral::suitedb
