// A stand-in ODBC driver for tests: it plays a database that answers batches by a script, so the
// client's walk over several results and its SQL Server statements can be seen without a server.
//
// A batch is statements separated by ";", each one of:
//   select NAME VALUE   a result set with one integer column NAME and one row holding VALUE
//   decimal NAME VALUE  the same with a DECIMAL(38, s) column, s being VALUE's decimals, read as text
//   rows COUNT          a statement that changed COUNT rows
//   fail TEXT           fails with state 42000 and TEXT
//   journal             a result set with column "statement": every statement received before it
//   anything else       succeeds with nothing to report
// The connection string's "DBMS=" names the database it claims to be.

#include <algorithm>
#include <cstring>
#include <deque>
#include <sql.h>
#include <sqlext.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty state means no error is pending, which is what SQLGetDiagRec and SQLGetDiagField test.
struct Diagnostic {
    std::string state;
    std::string text;
};

// Common base, so handleOf can reach the diagnostic of any handle type through one pointer.
struct Handle {
    Diagnostic error;
};

struct Environment : Handle {};

// dbms is read from the connection string. journal collects, in order and across batches, every
// statement run by any statement handle allocated from this connection.
struct Link : Handle {
    std::string dbms;
    std::vector<std::string> journal;
};

// An empty column means no result set. rowCount stays -1 unless a rows statement sets it, and a
// non-empty failure turns the result into an error when it becomes current. digits is the scale
// SQLDescribeCol reports.
struct Result {
    // The values index the types and sizes arrays in SQLDescribeCol, so their order must match
    // those arrays.
    enum Kind { Integer, Text, Decimal };
    std::string column;
    Kind kind = Integer;
    SQLSMALLINT digits = 0;
    std::vector<std::string> rows;
    SQLLEN rowCount = -1;
    std::string failure;
};

// pending holds results not yet reached and current the one being read; row counts rows already
// fetched, so SQLGetData reads the cell at row - 1.
struct Statement : Handle {
    Link* link = nullptr;
    std::deque<Result> pending;
    Result current;
    std::size_t row = 0;
};

// Returns empty text for all-blank input, which lets SQLExecDirect skip empty pieces between
// semicolons.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Callers check the verb prefix first; this only drops the verb's length and trims what follows.
std::string argument(const std::string& statement, const std::string& verb) {
    return trimmed(statement.substr(verb.size()));
}

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// journal is read before SQLExecDirect appends this statement, so a journal result lists only
// earlier statements. Example: "decimal price 12.345" gives column price, kind Decimal, digits 3
// and the single row '12.345'. A select value that does not read as an integer leaves 0.
Result resultOf(const std::string& statement, const std::vector<std::string>& journal) {
    Result result;
    if (startsWith(statement, "select ")) {
        std::istringstream words(argument(statement, "select"));
        long long value = 0;
        words >> result.column >> value;
        result.rows.push_back(std::to_string(value));
    } else if (startsWith(statement, "decimal ")) {
        std::istringstream words(argument(statement, "decimal"));
        std::string value;
        words >> result.column >> value;
        result.kind = Result::Decimal;
        const auto point = value.find('.');
        // The scale is the count of characters after the point: '12.345' gives 3, '7' gives 0.
        result.digits = point == std::string::npos ? 0 : SQLSMALLINT(value.size() - point - 1);
        result.rows.push_back(value);
    } else if (startsWith(statement, "rows ")) {
        result.rowCount = std::stoll(argument(statement, "rows"));
    } else if (startsWith(statement, "fail ")) {
        result.failure = argument(statement, "fail");
    } else if (statement == "journal") {
        result.column = "statement";
        result.kind = Result::Text;
        result.rows.assign(journal.begin(), journal.end());
    }
    return result;
}

// Casts to the concrete type before converting to Handle*; any type other than environment or
// connection is taken as a statement.
Handle* handleOf(SQLSMALLINT type, SQLHANDLE handle) {
    switch (type) {
    case SQL_HANDLE_ENV:
        return static_cast<Environment*>(handle);
    case SQL_HANDLE_DBC:
        return static_cast<Link*>(handle);
    default:
        return static_cast<Statement*>(handle);
    }
}

// Stores the diagnostic and returns SQL_ERROR, so callers can return its result directly.
SQLRETURN fail(Handle* handle, const std::string& state, const std::string& text) {
    handle->error = {state, text};
    return SQL_ERROR;
}

// Makes the next pending result current.
SQLRETURN advance(Statement* statement) {
    if (statement->pending.empty())
        return SQL_NO_DATA;
    // row is reset so fetching starts at the new result's first row.
    statement->current = statement->pending.front();
    statement->pending.pop_front();
    statement->row = 0;
    // A fail result still becomes current, so its error surfaces when the client reaches it, and
    // the results after it stay pending for SQLMoreResults.
    if (!statement->current.failure.empty())
        return fail(statement, "42000", statement->current.failure);
    return SQL_SUCCESS;
}

// The full length is reported even when the buffer is too small, and the copy is terminated
// whenever there is room: with capacity 4, 'abcdef' copies 'abc' and reports 6.
void copyText(const std::string& text, SQLCHAR* buffer, SQLSMALLINT capacity, SQLSMALLINT* length) {
    if (length)
        *length = SQLSMALLINT(text.size());
    if (buffer && capacity > 0) {
        const std::size_t count = std::min<std::size_t>(text.size(), std::size_t(capacity - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = 0;
    }
}

// Returns the text after the first entry starting with "key="; the match is case-sensitive, an
// entry with a blank before the key is not found, and a missing key gives empty text.
std::string valueOf(const std::string& connectionString, const std::string& key) {
    std::istringstream entries(connectionString);
    std::string entry;
    while (std::getline(entries, entry, ';'))
        if (startsWith(entry, key + "="))
            return entry.substr(key.size() + 1);
    return {};
}

} // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE parent, SQLHANDLE* result) {
    switch (type) {
    case SQL_HANDLE_ENV:
        *result = new Environment;
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        *result = new Link;
        return SQL_SUCCESS;
    // The statement keeps a pointer to its connection for the journal, so the connection must
    // outlive it.
    case SQL_HANDLE_STMT: {
        auto* statement = new Statement;
        statement->link = static_cast<Link*>(parent);
        *result = statement;
        return SQL_SUCCESS;
    }
    default:
        return SQL_ERROR;
    }
}

// Deletes through the concrete type named by the type argument.
SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
    switch (type) {
    case SQL_HANDLE_ENV:
        delete static_cast<Environment*>(handle);
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        delete static_cast<Link*>(handle);
        return SQL_SUCCESS;
    case SQL_HANDLE_STMT:
        delete static_cast<Statement*>(handle);
        return SQL_SUCCESS;
    default:
        return SQL_ERROR;
    }
}

// Attribute, disconnect and transaction calls are accepted and ignored.
SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLDisconnect(SQLHDBC) {
    return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC handle, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                   SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT) {
    // SQL_NTS means the text is null-terminated; otherwise inLength is its byte count.
    const std::string connectionString =
        inLength == SQL_NTS ? std::string(reinterpret_cast<const char*>(in))
                            : std::string(reinterpret_cast<const char*>(in), std::size_t(inLength));
    static_cast<Link*>(handle)->dbms = valueOf(connectionString, "DBMS");
    // The completed connection string handed back is the input unchanged.
    copyText(connectionString, out, outCapacity, outLength);
    return SQL_SUCCESS;
}

// Only the DBMS name and the ODBC version are answered; any other info type fails with HY096.
SQLRETURN SQL_API SQLGetInfo(SQLHDBC handle, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity,
                             SQLSMALLINT* length) {
    switch (type) {
    case SQL_DBMS_NAME:
        copyText(static_cast<Link*>(handle)->dbms, static_cast<SQLCHAR*>(value), capacity, length);
        return SQL_SUCCESS;
    case SQL_DRIVER_ODBC_VER:
        copyText("03.00", static_cast<SQLCHAR*>(value), capacity, length);
        return SQL_SUCCESS;
    default:
        return fail(static_cast<Link*>(handle), "HY096", "not known to the scripted driver");
    }
}

// Parameters are accepted but never stored, since scripted results do not depend on them.
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                   SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length) {
    auto* statement = static_cast<Statement*>(handle);
    const std::string batch = length == SQL_NTS
                                  ? std::string(reinterpret_cast<const char*>(text))
                                  : std::string(reinterpret_cast<const char*>(text), std::size_t(length));
    std::istringstream parts(batch);
    std::string part;
    // Each call drops results left from the previous batch and clears the old error before
    // parsing.
    statement->pending.clear();
    statement->error = {};
    // Pieces are split on every ";" with no quoting, so a fail text cannot contain one. For
    // "select a 1; rows 3; journal" three results are queued, and the journal result lists the two
    // statements before it plus any from earlier batches.
    while (std::getline(parts, part, ';')) {
        const std::string sql = trimmed(part);
        if (sql.empty())
            continue;
        statement->pending.push_back(resultOf(sql, statement->link->journal));
        statement->link->journal.push_back(sql);
    }
    // Makes the first result current, so a batch that begins with fail makes SQLExecDirect itself
    // return SQL_ERROR.
    return advance(statement);
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT handle) {
    // Gives SQL_NO_DATA once the batch is used up, or the error of a fail result it reaches.
    return advance(static_cast<Statement*>(handle));
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT option) {
    // SQL_CLOSE drops unread results; other options leave the statement as it is.
    if (option == SQL_CLOSE)
        static_cast<Statement*>(handle)->pending.clear();
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* count) {
    *count = static_cast<Statement*>(handle)->current.column.empty() ? 0 : 1;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT handle, SQLLEN* count) {
    *count = static_cast<Statement*>(handle)->current.rowCount;
    return SQL_SUCCESS;
}

// Type and size come from arrays indexed by kind: Integer reports BIGINT of 19, Text VARCHAR of
// 255 and Decimal DECIMAL of 38, with the parsed scale as digits.
SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT handle, SQLUSMALLINT, SQLCHAR* name, SQLSMALLINT capacity,
                                 SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits,
                                 SQLSMALLINT* nullable) {
    const Result& result = static_cast<Statement*>(handle)->current;
    copyText(result.column, name, capacity, length);
    constexpr SQLSMALLINT types[] = {SQL_BIGINT, SQL_VARCHAR, SQL_DECIMAL};
    constexpr SQLULEN sizes[] = {19, 255, 38};
    *type = types[result.kind];
    *size = sizes[result.kind];
    *digits = result.digits;
    *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT handle) {
    auto* statement = static_cast<Statement*>(handle);
    // Results without rows, and results whose last row has been fetched, give SQL_NO_DATA.
    if (statement->row >= statement->current.rows.size())
        return SQL_NO_DATA;
    ++statement->row;
    return SQL_SUCCESS;
}

// Only two pairings are served: integer cells as SQL_C_SBIGINT, and text or decimal cells as
// SQL_C_WCHAR. A successful SQLFetch must come first, since row - 1 picks the cell.
SQLRETURN SQL_API SQLGetData(SQLHSTMT handle, SQLUSMALLINT, SQLSMALLINT type, SQLPOINTER value,
                             SQLLEN capacity, SQLLEN* length) {
    auto* statement = static_cast<Statement*>(handle);
    const Result& result = statement->current;
    const std::string& cell = result.rows.at(statement->row - 1);
    if (type == SQL_C_SBIGINT && result.kind == Result::Integer) {
        *static_cast<long long*>(value) = std::stoll(cell);
        *length = sizeof(long long);
        return SQL_SUCCESS;
    }
    if (type == SQL_C_WCHAR && result.kind != Result::Integer) {
        // The check counts two bytes per character plus a terminator, so a 5-character cell needs
        // 12 bytes; longer text fails instead of being split across calls.
        if (SQLLEN(cell.size() + 1) * 2 > capacity)
            return fail(statement, "HY090", "text longer than the scripted driver sends in one piece");
        // Each char is widened into one SQLWCHAR.
        std::copy(cell.begin(), cell.end(), static_cast<SQLWCHAR*>(value));
        static_cast<SQLWCHAR*>(value)[cell.size()] = 0;
        *length = SQLLEN(cell.size() * 2);
        return SQL_SUCCESS;
    }
    return fail(statement, "HY003", "type not offered by the scripted driver");
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLCHAR* state,
                                SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT capacity,
                                SQLSMALLINT* length) {
    const Diagnostic& error = handleOf(type, handle)->error;
    // Only record 1 exists, and only while the handle holds an error.
    if (number != 1 || error.state.empty())
        return SQL_NO_DATA;
    // The state buffer is taken to hold a five-character SQLSTATE plus its terminator.
    copyText(error.state, state, 6, nullptr);
    *native = 0;
    copyText(error.text, text, capacity, length);
    return SQL_SUCCESS;
}

// The driver manager asks how many records there are before reading them.
SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLSMALLINT field,
                                  SQLPOINTER value, SQLSMALLINT, SQLSMALLINT*) {
    // Only the header record 0 and its SQL_DIAG_NUMBER field are answered: 1 while an error is
    // pending, otherwise 0.
    if (number != 0 || field != SQL_DIAG_NUMBER)
        return SQL_NO_DATA;
    *static_cast<SQLINTEGER*>(value) = handleOf(type, handle)->error.state.empty() ? 0 : 1;
    return SQL_SUCCESS;
}

} // extern "C"
