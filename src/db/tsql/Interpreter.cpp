/*
 * Runs one parsed batch node by node and turns each node's compiled statement into results,
 * variable values and session state. interpret makes one Interpreter, whose run walks the
 * program's top-level nodes. execute wraps dispatch so that errors get a position, and dispatch
 * recurses through IF, BEGIN ... END and the other node kinds. Each statement slot is run through
 * a Lease, which borrows the program's prepared statement or prepares a private one if that
 * statement is already in use. bind fills the statement's parameters, and afterChange records new
 * identity keys and schema changes. Variables, their declared types and table variables belong to
 * this run only, and the destructor drops the table variables.
 */
#include "Interpreter.h"

#include "Identity.h"
#include "Program.h"
#include "Transactions.h"
#include "db/DataHora.h"
#include "db/DbError.h"

#include <sqlite3.h>

#include <limits>

namespace quiral::db::tsql {

namespace {

// Thrown by RETURN to unwind every nested execute call at once; run catches it and ends the batch
// normally.
struct ReturnFromBatch {};

// Folds both an invalid and a null QVariant into one invalid QVariant, so later code needs to test
// only isValid.
QVariant valueOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v : QVariant(); }

// Reads the number between the parentheses of a type, so "VARCHAR(20)" gives 20 and
// "NVARCHAR(MAX)" gives the largest int. A type with no "(" gives fallback.
int declaredLength(const QString& type, int fallback) {
    const qsizetype open = type.indexOf('(');
    if (open < 0)
        return fallback;
    const QString inner = type.mid(open + 1, type.indexOf(')') - open - 1);
    return inner == "MAX" ? std::numeric_limits<int>::max() : inner.toInt();
}

bool startsWithAny(const QString& type, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return type.startsWith(p); });
}

// A value takes the type of the variable it is assigned to, as on the server.
QVariant coerce(const QVariant& value, const QString& type) {
    const QVariant v = valueOf(value);
    if (!v.isValid())
        return v;
    // Strings go through double before the cast to qint64, so " 3.7 " becomes 3; other values use
    // toLongLong.
    if (startsWithAny(type, {"INT", "BIGINT", "SMALLINT", "TINYINT"}))
        return v.typeId() == QMetaType::QString ? qint64(v.toString().trimmed().toDouble()) : v.toLongLong();
    // Any non-zero number becomes 1, so 5 gives 1 and 0 gives 0.
    if (type.startsWith("BIT"))
        return qint64(v.toDouble() != 0);
    // Exact values were already rounded by the statement that computed them.
    if (startsWithAny(type, {"NUMERIC", "DECIMAL", "DEC", "MONEY", "SMALLMONEY"}) && v.typeId() != QMetaType::QString)
        return v;
    // A NUMERIC-like type reaches this line only with a string, because non-strings of those types
    // returned above. Such strings become doubles here.
    if (startsWithAny(type, {"FLOAT", "REAL", "NUMERIC", "DECIMAL", "DEC", "MONEY", "SMALLMONEY"}))
        return v.toDouble();
    // DATE is matched exactly, so DATETIME and SMALLDATETIME fall through to the next test. A
    // string keeps only its first ten characters.
    if (type == "DATE")
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().left(10)) : v;
    if (startsWithAny(type, {"DATETIME", "SMALLDATETIME"})) {
        // A QDateTime, or text that parseDataHora can read, is rewritten through textoDataHora.
        // Text that cannot be parsed is kept as given.
        const QDateTime moment = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : parseDataHora(v.toString());
        return moment.isValid() ? QVariant(textoDataHora(moment)) : v;
    }
    // A character type with no length keeps one character, so 'abc' into CHAR gives 'a' and into
    // VARCHAR(2) gives 'ab'.
    if (startsWithAny(type, {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR"}))
        return v.toString().left(declaredLength(type, 1));
    return v;
}

// SET options that are accepted and have no effect. The comparison is exact and case-sensitive,
// and the parser upper-cases option names before they get here.
bool acceptedOption(const QString& name) {
    static const char* const options[] = {"ANSI_NULLS",      "ANSI_PADDING",    "ANSI_WARNINGS", "ANSI_NULL_DFLT_ON",
                                          "ARITHABORT",      "QUOTED_IDENTIFIER", "CONCAT_NULL_YIELDS_NULL",
                                          "XACT_ABORT",      "NOCOUNT",         "TRANSACTION",   "DATEFORMAT",
                                          "LANGUAGE",        "DEADLOCK_PRIORITY", "ANSI_DEFAULTS", "NUMERIC_ROUNDABORT"};
    return std::any_of(std::begin(options), std::end(options), [&](const char* o) { return name == o; });
}

// Runs one program: its variables, table variables and result live for this run only.
class Interpreter {
public:
    // Keeps references only, so the engine, program, params and sink must outlive the run.
    Interpreter(Engine& engine, Program& program, const Params& params, const Engine::ResultSink& sink)
        : engine_(engine), program_(program), params_(params), sink_(sink), transactions_(engine) {}

    // Runs after a normal end and after an error alike. It drops the temp tables behind this run's
    // table variables, ignoring any failure of the DROP, and then makes the engine forget them.
    ~Interpreter() {
        for (const QString& table : tables_)
            sqlite3_exec(engine_.handle(), ("DROP TABLE IF EXISTS temp.\"" + table + "\"").toUtf8().constData(), nullptr,
                         nullptr, nullptr);
        for (const QString& table : tables_)
            engine_.forgetTableVariable(table);
    }

    // RETURN ends the loop early with no error. The value returned is the last result set
    // produced, or an empty ResultSet if none was produced.
    ResultSet run() {
        try {
            for (const Node& node : program_.nodes)
                execute(node);
        } catch (const ReturnFromBatch&) {
        } catch (const DbError& error) {
            // Rolls back only a transaction that this run began and that SQLite still holds open
            // (autocommit off). Transactions begun outside the run are left alone, and the
            // original error is rethrown.
            if (beganTransaction_ && !sqlite3_get_autocommit(engine_.handle())) {
                sqlite3_exec(engine_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                engine_.session().transactionEnded();
            }
            throw;
        }
        return std::move(last_);
    }

private:
    // Borrows the compiled statement; a nested run of the same batch gets a statement of its own.
    class Lease {
    public:
        // A statement is busy while an outer run of the same batch is still using it. Such a
        // nested run gets a freshly prepared Statement of its own, owned by the lease. Otherwise
        // program.refresh is called with the schema and its generation before the shared statement
        // is used.
        Lease(Engine& engine, const Program& program, CompiledStatement& compiled) : compiled_(compiled) {
            sqlite3* db = engine.handle();
            if (!compiled_.busy)
                program.refresh(compiled_, engine.schema(), engine.schemaGeneration());
            if (compiled_.busy) {
                own_ = std::make_unique<Statement>(db, compiled_.sql);
                statement_ = own_.get();
                return;
            }
            // Prepared on first use and then kept in the compiled statement, so later runs reuse
            // it.
            if (!compiled_.prepared)
                compiled_.prepared = std::make_unique<Statement>(db, compiled_.sql);
            compiled_.busy = true;
            statement_ = compiled_.prepared.get();
        }
        // Only the shared statement is reset and marked free again. A private statement is
        // released by its unique_ptr.
        ~Lease() {
            if (!own_) {
                statement_->reset();
                compiled_.busy = false;
            }
        }
        Statement& operator*() const { return *statement_; }
        Statement* operator->() const { return statement_; }

    private:
        CompiledStatement& compiled_;
        std::unique_ptr<Statement> own_;
        Statement* statement_ = nullptr;
    };

    // An error that names no place of its own lies in the innermost statement that was running.
    void execute(const Node& node) {
        try {
            dispatch(node);
        } catch (const DbError& error) {
            if (error.hasOffset())
                throw;
            throw DbError(error.message(), node.position);
        }
    }

    void dispatch(const Node& node) {
        switch (node.kind) {
        // A result is produced only when the statement returned rows; INSERT, UPDATE and the like
        // yield nothing.
        case Node::Plain: {
            ResultSet rows;
            if (runSlot(node.slot, rows))
                produce(std::move(rows));
            break;
        }
        case Node::Declare:
            // A slot below zero means no initialiser, so the variable starts NULL. Declaring a
            // name again replaces its type and value.
            for (const VariableDeclaration& d : node.declarations) {
                types_.insert(d.name, d.type);
                variables_.insert(d.name, d.slot < 0 ? QVariant() : coerce(scalar(d.slot), d.type));
            }
            break;
        case Node::DeclareTable:
            // Drops any leftover table of that name and records the name before the CREATE runs,
            // so the destructor cleans up even if creation fails.
            executeDirect(engine_.handle(), ("DROP TABLE IF EXISTS temp.\"" + node.name + "\"").toUtf8().constData());
            tables_.append(node.name);
            runSlot(node.slot);
            break;
        case Node::SetVariable:
            assign(node.name, scalar(node.slot));
            break;
        case Node::SetOption:
            setOption(node);
            break;
        case Node::SelectAssign:
            selectAssign(node);
            break;
        case Node::If:
            // Only a condition equal to 1 takes the first branch. NULL reads as 0 and, like any
            // other value, takes the ELSE branch if there is one.
            if (scalar(node.slot).toLongLong() == 1)
                execute(node.children[0]);
            else if (node.children.size() > 1)
                execute(node.children[1]);
            break;
        case Node::Block:
            for (const Node& child : node.children)
                execute(child);
            break;
        case Node::Exec:
            callProcedure(node);
            break;
        case Node::Transaction:
            // The first token, when present, is the transaction or savepoint name.
            transaction(node.name, node.tokens.empty() ? QString() : node.tokens.front().text);
            break;
        case Node::Return:
            throw ReturnFromBatch();
        // PRINT is parsed but has no effect here.
        case Node::Print:
            break;
        }
    }

    // Parameter indexes start at 1. Names beginning "@__" come from the session, and other "@"
    // names come from the declared variables. Anything else loses its first character and is
    // looked up among the caller's params.
    void bind(Statement& statement) {
        for (int i = 1; i <= statement.parameterCount(); ++i) {
            const QString& name = statement.parameterName(i);
            if (name.startsWith("@__")) {
                statement.bind(i, sessionValue(name));
            } else if (name.startsWith('@')) {
                const auto it = variables_.constFind(name);
                if (it == variables_.constEnd())
                    throw DbError(QString("Must declare the scalar variable \"%1\".").arg(name));
                statement.bind(i, it.value());
            } else {
                statement.bind(i, parameter(QStringView(name).mid(1)));
            }
        }
    }

    // Any "@__" name other than the two tested here yields the session's identity.
    QVariant sessionValue(const QString& name) const {
        const Session& session = engine_.session();
        if (name == "@__rowcount")
            return session.rowCount;
        if (name == "@__trancount")
            return session.transactions;
        return session.identity;
    }

    // Matches without regard to case; the first match wins, and no match gives NULL.
    QVariant parameter(QStringView name) const {
        for (const auto& [key, value] : params_)
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                return value;
        return QVariant();
    }

    // Runs a compiled statement; true when it returned rows (read into rows).
    bool runSlot(int slot, ResultSet& rows) {
        // Statements that return rows are read in full, and the row count is the number of rows
        // read. Other statements are stepped once, and the count is SQLite's number of changed
        // rows.
        CompiledStatement& compiled = program_.statements[size_t(slot)];
        Lease statement(engine_, program_, compiled);
        bind(*statement);
        Session& session = engine_.session();
        if (statement->returnsRows()) {
            rows = statement->readAll(compiled.columns);
            session.rowCount = rows.rowCount();
            return true;
        }
        // A snapshot of the key counter, so afterChange can tell whether tsql_identity handed out
        // a key during this statement.
        const qint64 keysBefore = session.generatedKeys;
        statement->step();
        session.rowCount = sqlite3_changes64(engine_.handle());
        engine_.setRowsAffected(session.rowCount);
        afterChange(compiled, keysBefore);
        return false;
    }

    // What a statement that returns no rows leaves behind: a new key, a changed schema.
    void afterChange(const CompiledStatement& compiled, qint64 keysBefore) {
        Session& session = engine_.session();
        const QString& sql = compiled.sql;
        // After an INSERT that changed rows, the identity is the last key handed out by
        // tsql_identity if the counter moved, and SQLite's last rowid otherwise.
        if (sql.startsWith("INSERT", Qt::CaseInsensitive) && session.rowCount > 0)
            session.identity = session.generatedKeys != keysBefore
                                   ? QVariant(session.lastGenerated)
                                   : QVariant(qint64(sqlite3_last_insert_rowid(engine_.handle())));
        // Schema changes are recognised by the statement's leading keyword only.
        const bool definition = sql.startsWith("CREATE", Qt::CaseInsensitive) ||
                                sql.startsWith("DROP", Qt::CaseInsensitive) ||
                                sql.startsWith("ALTER", Qt::CaseInsensitive);
        if (!definition)
            return;
        // A table variable concerns its own batch only: the others keep their rewriting.
        if (compiled.form == CompiledStatement::Form::TableVariable) {
            engine_.forgetTableVariable(compiled.name);
            program_.tableVariableCreated(compiled.name);
        } else
            engine_.schemaChanged();
        // Resets whenever the text mentions IDENTITY anywhere, as in CREATE TABLE t (id INT
        // IDENTITY(1,1)).
        if (sql.contains("IDENTITY", Qt::CaseInsensitive))
            resetIdentity(engine_.handle(), createdTable(compiled));
    }

    // Uses the compiled name if it is set. Otherwise it takes the token after the first TABLE,
    // following dots to the last part: for "TABLE dbo . t", dbo is followed by "." so it moves two
    // tokens on to t. With no TABLE word it returns an empty name.
    static QString createdTable(const CompiledStatement& compiled) {
        if (!compiled.name.isEmpty())
            return compiled.name;
        const Tokens& t = compiled.tokens;
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i].isWord(u"TABLE")) {
                size_t name = i + 1;
                while (name + 2 < t.size() && t[name + 1].isPunct('.'))
                    name += 2;
                return t[name].text;
            }
        return QString();
    }
    void runSlot(int slot) {
        ResultSet ignored;
        runSlot(slot, ignored);
    }

    // The first column of the first row, or NULL when the statement returned no row.
    QVariant scalar(int slot) {
        ResultSet rows;
        runSlot(slot, rows);
        return rows.rowCount() > 0 ? valueOf(rows.value(0, 0)) : QVariant();
    }

    void assign(const QString& name, const QVariant& value) {
        const auto type = types_.constFind(name);
        if (type == types_.constEnd())
            throw DbError(QString("Must declare the scalar variable \"%1\".").arg(name));
        // The value takes the declared type through coerce; a name that was never declared is an
        // error.
        variables_.insert(name, coerce(value, type.value()));
    }

    // SELECT @v = ...: the last row wins; with no row the variables keep their values.
    void selectAssign(const Node& node) {
        ResultSet rows;
        runSlot(node.slot, rows);
        if (rows.rowCount() == 0)
            return;
        // Each variable takes the column at its own position in the last row, so with three rows
        // the third row's values are kept.
        for (size_t i = 0; i < node.assignedVariables.size(); ++i)
            assign(node.assignedVariables[i], rows.value(rows.rowCount() - 1, qsizetype(i)));
    }

    void setOption(const Node& node) {
        // Joins the token texts, so a "-" token followed by "1" gives "-1", which is -1. Text that
        // is not a number gives 0.
        if (node.name == "LOCK_TIMEOUT") {
            QString value;
            for (const Token& t : node.tokens)
                value += t.text;
            engine_.setLockTimeout(value.toInt());
        } else if (!acceptedOption(node.name)) {
            throw DbError(QString("Unsupported SET option '%1'").arg(node.name));
        }
    }

    // An argument with a slot is computed by its statement. Otherwise it is a literal read from
    // its last token, and two tokens mean a leading minus: "-5" gives -5. A "." or an exponent
    // marks a double, as in 1.5E2.
    QVariant argumentValue(const ExecArgument& argument) {
        if (argument.slot >= 0)
            return scalar(argument.slot);
        const Token& t = argument.value.back();
        const bool negative = argument.value.size() == 2;
        switch (t.kind) {
        case Token::Number: {
            if (t.text.contains('.') || t.text.contains('E', Qt::CaseInsensitive))
                return negative ? -t.text.toDouble() : t.text.toDouble();
            return negative ? -t.text.toLongLong() : t.text.toLongLong();
        }
        case Token::String:
            return t.text;
        case Token::Parameter:
            return parameter(t.text);
        case Token::Variable:
            // Looked up lower-cased, as the parser stores names. An undeclared variable gives
            // NULL, not an error.
            return variables_.value(t.text.toLower());
        case Token::Word:
            return t.isWord(u"NULL") ? QVariant() : QVariant(t.text);
        default:
            return QVariant();
        }
    }

    void callProcedure(const Node& node) {
        const Procedure* procedure = engine_.catalogue().procedure(node.name);
        if (!procedure)
            throw DbError(QString("Could not find stored procedure '%1'").arg(node.name));
        ProcedureCall call{node.name, {}};
        for (const ExecArgument& argument : node.arguments)
            call.arguments.emplace_back(argument.name, argumentValue(argument));
        // EXEC @r = proc stores the procedure's return value in @r through assign, so @r must be
        // declared and the value takes its type. Rows count as a result only when they have
        // columns.
        ResultSet rows = (*procedure)(engine_, call);
        if (!node.assignedVariables.empty())
            assign(node.assignedVariables.front(), call.returnValue);
        if (!rows.columns.isEmpty())
            produce(std::move(rows));
    }

    void produce(ResultSet&& rows) {
        // The sink sees every result set as it is made; last_ keeps only the latest.
        if (sink_)
            sink_(rows);
        last_ = std::move(rows);
    }

    void transaction(const QString& verb, const QString& name) {
        if (verb == "BEGIN") {
            transactions_.begin(name);
            // Set only here, which is what limits the rollback in run to transactions begun by
            // this batch.
            beganTransaction_ = true;
        } else if (verb == "COMMIT") {
            transactions_.commit();
        } else if (verb == "SAVE") {
            transactions_.save(name);
        } else {
            transactions_.rollbackNamed(name, tables_);
        }
    }

    Engine& engine_;
    Program& program_;
    const Params& params_;
    const Engine::ResultSink& sink_;
    // Variables and their declared types, both keyed by the lower-cased name including the "@".
    QHash<QString, QVariant> variables_;
    QHash<QString, QString> types_;
    // Names of this run's table variables, in order of declaration; the destructor drops each one.
    QStringList tables_;
    ResultSet last_;
    bool beganTransaction_ = false;
    Transactions transactions_;
};

} // namespace

// The Interpreter is a temporary, so its destructor drops the table variables whether run returns
// or throws.
ResultSet interpret(Engine& engine, Program& program, const Params& params, const Engine::ResultSink& sink) {
    return Interpreter(engine, program, params, sink).run();
}

} // namespace quiral::db::tsql
