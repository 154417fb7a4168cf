// The embedded engine against SQLite driven natively on the same data, in one run:
// a repeated key lookup (the translation comes from the cache) and the queue's request statement.
#include "db/DataHora.h"
#include "db/ResultSet.h"
#include "db/SqliteConnection.h"
#include "db/sqlite/TsqlFunctions.h"
#include "db/tsql/Catalogue.h"
#include "session/SqlPesquisas.h"
#include "support/Ratios.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

using quiral::db::ResultSet;

// Stand-ins for the suite's band functions, the same on both sides.
void bandOf(sqlite3_context* context, int, sqlite3_value** arguments) {
    // Ignores the date and the type and returns 21, 22 or 23 from cdPAS mod 3. For example, cdPAS
    // 1 gives 22, the band both request benchmarks filter on.
    sqlite3_result_int(context, 21 + sqlite3_value_int(arguments[1]) % 3);
}
void bandCaption(sqlite3_context* context, int, sqlite3_value** arguments) {
    // The caption is a local string, so SQLITE_TRANSIENT makes SQLite copy it before it is
    // destroyed.
    const std::string caption = "FAIXA " + std::to_string(sqlite3_value_int(arguments[1]));
    sqlite3_result_text(context, caption.c_str(), -1, SQLITE_TRANSIENT);
}
void noEarlierRequest(sqlite3_context* context, int, sqlite3_value**) {
    // Returns a zero-length text whatever the arguments. SQLITE_STATIC tells SQLite not to copy
    // it.
    sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

// All four functions are registered as deterministic, with arities 3, 3, 2 and 2, and the clock is
// ignored. The signature lets the same function serve as a catalogue installer for the engine and
// be called directly on the native handle.
void installBandFunctions(sqlite3* db, const quiral::db::ServerClock&) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "CalculaFaixaHoraPesquisa", 3, flags, nullptr, bandOf, nullptr, nullptr);
    sqlite3_create_function(db, "GetFaixaHoraPesquisa", 3, flags, nullptr, bandCaption, nullptr, nullptr);
    sqlite3_create_function(db, "GETULTSOLPESQVEICULO", 2, flags, nullptr, noEarlierRequest, nullptr,
                            nullptr);
    sqlite3_create_function(db, "GETULTSOLPESQPESSOA", 2, flags, nullptr, noEarlierRequest, nullptr, nullptr);
}

// Run through the engine in a single call; the statements are separated only by line breaks.
const char* const schema = R"(
CREATE TABLE PAS (cdPAS INT PRIMARY KEY, dsPAS VARCHAR(50))
CREATE TABLE CadastroPFJ (cdPFJ INT PRIMARY KEY, nrCGCCPF VARCHAR(15), dsNome VARCHAR(50))
CREATE TABLE Cliente (cdCli INT PRIMARY KEY, flEnviaResultPesq SMALLINT, vlQtMinRefPessoais SMALLINT)
CREATE TABLE Veiculo (cdVeic INT PRIMARY KEY, nrPlaca VARCHAR(8))
CREATE TABLE SolicitacaoPesquisa (cdSolPesq INT PRIMARY KEY, cdPAS INT, CdCli INT, CdPFJ INT, cdVeic INT,
  cdPropVeic INT, stSolPesq SMALLINT, DhSolPesq DATETIME, flTipoPesq SMALLINT, CdOp INT)
CREATE TABLE Pesquisa (cdPesq INT PRIMARY KEY, cdSolPesq INT, TpPesq SMALLINT, stPesq SMALLINT, cdOpAtual INT)
CREATE INDEX IX_Pesquisa_Sol ON Pesquisa (cdSolPesq)
CREATE TABLE RefPes (cdRefPes INT PRIMARY KEY, CdPesq INT, flClassifRef SMALLINT)
CREATE INDEX IX_RefPes_Pesq ON RefPes (CdPesq)
)";

// A recursive CTE yielding 1 to 1000, embedded as a subquery in each insert.
const char* const filler = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
SELECT i FROM n
)";

// The schema goes through the engine, while the rows go through the raw handle inside one
// BEGIN/COMMIT.
void fill(quiral::db::SqliteConnection& connection) {
    connection.run(schema);
    sqlite3* db = connection.handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO PAS VALUES (1, 'PERFIL A'), (2, 'PERFIL B'), (3, 'PERFIL C')", nullptr,
                 nullptr, nullptr);
    const std::string rows = std::string(filler);
    // Produces 20 clients and 1000 persons. There are 1000 requests: request i has person i,
    // client 1 + i % 20, PAS 1 + i % 3, status i % 5 (so all are below 6) and type 2. Each request
    // has three items with cdPesq 3i + k, covering 3 to 3002. There are 1000 references, on items
    // 3i.
    const std::string statements[] = {
        "INSERT INTO Cliente SELECT i, i % 2, 2 FROM (" + rows + ") WHERE i <= 20",
        "INSERT INTO CadastroPFJ SELECT i, printf('%011d', i * 7919), "
        "char(65 + i % 26) || char(65 + i % 7) || ' NOME ' || i FROM (" +
            rows + ")",
        "INSERT INTO SolicitacaoPesquisa SELECT i, 1 + i % 3, 1 + i % 20, i, NULL, NULL, i % 5, "
        "strftime('%Y-%m-%d %H:%M:%S.000', 'now', '-' || i || ' minutes'), 2, 1 FROM (" +
            rows + ")",
        "INSERT INTO Pesquisa SELECT i * 3 + k, i, k, 0, NULL FROM (" + rows +
            "), (SELECT 0 k UNION SELECT 1 UNION SELECT 2)",
        "INSERT INTO RefPes SELECT i, i * 3, i % 3 FROM (" + rows + ")",
    };
    for (const std::string& statement : statements)
        sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The request statement as the queue sends it, with the filter of a name range before its order.
QString requestStatement() {
    const QString statement = quiral::sqlpesquisas::solicitacoes();
    // Case-insensitive. Splicing the filter here turns "... WHERE x ORDER BY y" into "... WHERE x
    // AND (...) AND stsolpesq < 6 ORDER BY y".
    const qsizetype order = statement.indexOf("ORDER BY", 0, Qt::CaseInsensitive);
    return statement.left(order) +
           " AND ((sp.cdveic is null) OR (v.nrplaca like '[A-M]%'))  AND ((sp.cdpfj is null) OR (pfj.dsnome "
           "like "
           "'[A-M]%'))  AND stsolpesq < 6 " +
           statement.mid(order);
}

// The same statement written for SQLite by hand.
const char* const nativeRequest =
    "SELECT CASE WHEN sp.cdPAS = 821 THEN 0 ELSE COALESCE(sp.fltipopesq, 2) END flOrderBy, "
    "COALESCE(sp.fltipopesq, 2) flTipoPesq, "
    "CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, COALESCE(sp.fltipopesq, 2)) cdFaixaHora, "
    "GetFaixaHoraPesquisa(sp.cdpas, CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
    "COALESCE(sp.fltipopesq, 2)), COALESCE(sp.fltipopesq, 2)) dsFaixaHora, SP.*, "
    "V.NRPLACA || GETULTSOLPESQVEICULO(V.CDVEIC, SP.CDSOLPESQ) NRPLACA, PFJ.NRCGCCPF, "
    "PFJ.DSNOME || GETULTSOLPESQPESSOA(PFJ.CDPFJ, SP.CDSOLPESQ) DSNOME, P.NRCGCCPF, "
    "P.DSNOME || GETULTSOLPESQPESSOA(P.CDPFJ, SP.CDSOLPESQ) DSNOMEPROPVEIC, C.DSNOME DSNOMECLI, "
    "CLI.FLENVIARESULTPESQ, pas.cdpas, pas.dspas, cli.vlQtMinRefPessoais, "
    "COALESCE((SELECT COUNT(CdPesq) qt FROM RefPes WHERE CdPesq = (SELECT CdPesq FROM Pesquisa pe "
    "WHERE pe.cdSolPesq = sp.cdsolpesq LIMIT 1) AND flClassifRef <> 2), 0) tlRefPessoaisPositivas "
    "FROM SOLICITACAOPESQUISA SP INNER JOIN CLIENTE CLI ON CLI.CDCLI = SP.CDCLI "
    "INNER JOIN CADASTROPFJ C ON C.CDPFJ = CLI.CDCLI INNER JOIN PAS ON sp.CdPAS = PAS.CdPAS "
    "LEFT JOIN VEICULO V ON V.CDVEIC = SP.CDVEIC LEFT JOIN CADASTROPFJ P ON SP.CDPROPVEIC = P.CDPFJ "
    "LEFT JOIN CADASTROPFJ PFJ ON PFJ.CDPFJ = SP.CDPFJ "
    "WHERE ((?1 = 0 AND SP.CDPFJ IS NULL) OR (?1 = 1 AND SP.CDPFJ IS NOT NULL)) AND NOT (SP.STSOLPESQ IN (6, "
    "7, 8)) "
    "AND CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, COALESCE(sp.fltipopesq, 2)) = ?2 "
    "AND COALESCE(sp.fltipopesq, 2) = ?3 "
    "AND ((sp.cdveic is null) OR (v.nrplaca like '[A-M]%')) AND ((sp.cdpfj is null) OR (pfj.dsnome like "
    "'[A-M]%')) "
    "AND stsolpesq < 6 "
    "ORDER BY 1, 3 DESC, sp.dhSolPesq, sp.cdSolPesq LIMIT 1000";

// The T-SQL form, with a NOLOCK hint and a named parameter, that the engine must translate.
// nativeLookup is the same query with a positional parameter.
const QString lookupStatement =
    "SELECT cdPesq, cdSolPesq, TpPesq, stPesq FROM Pesquisa (NOLOCK) WHERE cdPesq = :cdPesq";
const char* const nativeLookup = "SELECT cdPesq, cdSolPesq, TpPesq, stPesq FROM Pesquisa WHERE cdPesq = ?1";

// An engine connection and a raw native handle on the same file. Members are destroyed in reverse
// order, so the folder goes last, after the engine connection.
struct Databases {
    QTemporaryDir folder;
    std::shared_ptr<quiral::db::tsql::Catalogue> catalogue = std::make_shared<quiral::db::tsql::Catalogue>();
    std::unique_ptr<quiral::db::SqliteConnection> engine;
    sqlite3* native = nullptr;
    QDateTime now = QDateTime::currentDateTime();

    Databases() {
        // The installer is added before the engine connection is built from the catalogue.
        catalogue->addInstaller(installBandFunctions);
        engine = std::make_unique<quiral::db::SqliteConnection>(folder.filePath("bench.db"), catalogue);
        fill(*engine);
        sqlite3_open_v2(folder.filePath("bench.db").toUtf8().constData(), &native,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The native handle is given the T-SQL functions and the band functions directly, so both
        // sides call the same user functions.
        quiral::db::installTsqlFunctions(native, nullptr, 0);
        installBandFunctions(native, {});
    }
    ~Databases() { sqlite3_close(native); }
};

// Built by whichever benchmark runs first and shared by all four, so the fill happens only once.
Databases& databases() {
    static Databases instance;
    return instance;
}

// What a native reader does with each row: the same typed values the client hands to windows
// (date-time columns as date-times).
ResultSet readNative(sqlite3_stmt* statement) {
    // Column names come first, then the cells row by row, count cells per row. Integers, floats,
    // nulls and texts are kept typed, as the client does.
    ResultSet result;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i)
        result.columns.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                result.cells.emplace_back(qint64(sqlite3_column_int64(statement, i)));
                break;
            case SQLITE_FLOAT:
                result.cells.emplace_back(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                result.cells.emplace_back();
                break;
            default: {
                const QString text =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                      sqlite3_column_bytes(statement, i));
                const char* declared = sqlite3_column_decltype(statement, i);
                // Checked case-insensitively. Computed columns have no declared type (null), so
                // they stay text.
                if (declared && QByteArray(declared).toUpper().startsWith("DATETIME"))
                    result.cells.emplace_back(quiral::db::parseDataHora(text));
                else
                    result.cells.emplace_back(text);
            }
            }
        }
    // Resetting lets the caller bind again and step the same statement on its next iteration.
    sqlite3_reset(statement);
    return result;
}

void engineLookup(benchmark::State& state) {
    auto& db = databases();
    // A reused query keeps its parameter list and changes only the value.
    quiral::db::Params params{{"cdPesq", 0}};
    int key = 0;
    for (auto _ : state) {
        // Keys cycle from 3 to 3002: key 0 gives 3, key 2999 gives 3002, and key 3000 gives 3
        // again, so every lookup finds an existing item.
        params[0].second = 3 + (key++ % 3000);
        benchmark::DoNotOptimize(db.engine->run(lookupStatement, params));
    }
}

void nativeLookupBench(benchmark::State& state) {
    auto& db = databases();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.native, nativeLookup, -1, &statement, nullptr);
    int key = 0;
    for (auto _ : state) {
        // Uses the same key sequence as engineLookup, so both sides read the same rows.
        sqlite3_bind_int(statement, 1, 3 + (key++ % 3000));
        benchmark::DoNotOptimize(readNative(statement));
    }
    sqlite3_finalize(statement);
}

void engineRequest(benchmark::State& state) {
    auto& db = databases();
    const QString statement = requestStatement();
    // Asks for requests with a person, band 22 (cdPAS 1) and type 2, the same values
    // nativeRequestBench binds to ?1, ?2 and ?3.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.engine->run(statement, {{"PFJ", 1}, {"FaixaHora", 22}, {"TipoPesq", 2}}));
}

void nativeRequestBench(benchmark::State& state) {
    auto& db = databases();
    sqlite3_stmt* statement = nullptr;
    // After SkipWithError the loop runs no iteration, and finalizing a null statement does
    // nothing.
    if (sqlite3_prepare_v2(db.native, nativeRequest, -1, &statement, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db.native));
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, 1);
        sqlite3_bind_int(statement, 2, 22);
        sqlite3_bind_int(statement, 3, 2);
        benchmark::DoNotOptimize(readNative(statement));
    }
    sqlite3_finalize(statement);
}

// The lookups report in the default unit because each takes a small fraction of a millisecond; the
// request statements report in milliseconds.
BENCHMARK(engineLookup);
BENCHMARK(nativeLookupBench);
BENCHMARK(engineRequest)->Unit(benchmark::kMillisecond);
BENCHMARK(nativeRequestBench)->Unit(benchmark::kMillisecond);

} // namespace

// Both ratios use CPU time, since wallTime is left false: engine over native for the lookup and
// for the request statement.
int main(int argc, char** argv) {
    return quiral::bench::runAndPrintRatios(argc, argv,
                                            {{"tsql-cached", "engineLookup", "nativeLookupBench"},
                                             {"tsql-request", "engineRequest", "nativeRequestBench"}});
}
