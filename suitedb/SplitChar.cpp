#include "FuncoesInternas.h"
#include "db/DbError.h"

#include <QByteArray>
#include <QStringList>
#include <new>
#include <sqlite3.h>
#include <vector>

// f_SplitChar(list, separator) is a table function in the suite: one row per item, in column STR.
// SQLite reaches table functions through an eponymous virtual table whose hidden columns take
// the arguments, so "FROM dbo.f_SplitChar('1|2', '|')" reads as a table of its own.
namespace quiral::suitedb {

namespace {

enum Coluna { Str = 0, Lista = 1, Separador = 2 };

struct Cursor : sqlite3_vtab_cursor {
    std::vector<QByteArray> itens;
    size_t posicao = 0;
};

// Items lose the blanks around them and empty ones are left out, so "1| 2||" gives 1 and 2.
// Without a separator the whole list is one item.
std::vector<QByteArray> itensDe(const QString& lista, const QString& separador) {
    std::vector<QByteArray> itens;
    const QStringList partes = separador.isEmpty() ? QStringList{lista} : lista.split(separador);
    for (const QString& parte : partes)
        if (const QString item = parte.trimmed(); !item.isEmpty())
            itens.push_back(item.toUtf8());
    return itens;
}

QString textoDe(sqlite3_value* valor) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(valor)),
                             sqlite3_value_bytes(valor));
}

int conecta(sqlite3* banco, void*, int, const char* const*, sqlite3_vtab** tabela, char**) {
    const int resultado = sqlite3_declare_vtab(
        banco, "CREATE TABLE x(STR VARCHAR(8000) COLLATE TSQL, lista HIDDEN, separador HIDDEN)");
    if (resultado != SQLITE_OK)
        return resultado;
    sqlite3_vtab_config(banco, SQLITE_VTAB_INNOCUOUS);
    *tabela = new (std::nothrow) sqlite3_vtab{};
    return *tabela ? SQLITE_OK : SQLITE_NOMEM;
}

int desconecta(sqlite3_vtab* tabela) {
    delete tabela;
    return SQLITE_OK;
}

// The arguments arrive as equality constraints on the hidden columns: the list first, then the
// separator. A plan that cannot give the list yet is refused, so SQLite finds one that can.
int melhorIndice(sqlite3_vtab*, sqlite3_index_info* info) {
    int restricao[2] = {-1, -1};
    bool adiada[2] = {false, false};
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn < Lista || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (c.usable)
            restricao[c.iColumn - Lista] = i;
        else
            adiada[c.iColumn - Lista] = true;
    }
    for (int k = 0; k < 2; ++k)
        if (adiada[k] && restricao[k] < 0)
            return SQLITE_CONSTRAINT;
    int argumento = 0;
    info->idxNum = 0;
    for (int k = 0; k < 2; ++k) {
        if (restricao[k] < 0)
            continue;
        info->aConstraintUsage[restricao[k]].argvIndex = ++argumento;
        info->aConstraintUsage[restricao[k]].omit = 1;
        info->idxNum |= 1 << k;
    }
    info->estimatedCost = (info->idxNum & 1) ? 10 : 1e9;
    info->estimatedRows = (info->idxNum & 1) ? 10 : 1;
    return SQLITE_OK;
}

int abre(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    *cursor = new (std::nothrow) Cursor{};
    return *cursor ? SQLITE_OK : SQLITE_NOMEM;
}

int fecha(sqlite3_vtab_cursor* cursor) {
    delete static_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// No list (or a NULL one) gives no rows; the separator defaults to a comma.
int filtra(sqlite3_vtab_cursor* base, int idxNum, const char*, int, sqlite3_value** argumentos) {
    auto* cursor = static_cast<Cursor*>(base);
    cursor->itens.clear();
    cursor->posicao = 0;
    sqlite3_value* lista = (idxNum & 1) ? argumentos[0] : nullptr;
    sqlite3_value* separador = (idxNum & 2) ? argumentos[(idxNum & 1) ? 1 : 0] : nullptr;
    if (!lista || sqlite3_value_type(lista) == SQLITE_NULL)
        return SQLITE_OK;
    try {
        cursor->itens = itensDe(textoDe(lista), separador ? textoDe(separador) : QString(","));
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
    return SQLITE_OK;
}

int proxima(sqlite3_vtab_cursor* cursor) {
    ++static_cast<Cursor*>(cursor)->posicao;
    return SQLITE_OK;
}

int fim(sqlite3_vtab_cursor* base) {
    const auto* cursor = static_cast<Cursor*>(base);
    return cursor->posicao >= cursor->itens.size();
}

int coluna(sqlite3_vtab_cursor* base, sqlite3_context* contexto, int indice) {
    const auto* cursor = static_cast<Cursor*>(base);
    if (indice != Str)
        return SQLITE_OK; // the arguments are not read back
    const QByteArray& item = cursor->itens[cursor->posicao];
    sqlite3_result_text(contexto, item.constData(), int(item.size()), SQLITE_TRANSIENT);
    return SQLITE_OK;
}

int linha(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
    *rowid = sqlite3_int64(static_cast<Cursor*>(cursor)->posicao) + 1;
    return SQLITE_OK;
}

// No xCreate: the table exists only under its own name, called as a function.
constexpr sqlite3_module kModulo = [] {
    sqlite3_module modulo{};
    modulo.xConnect = conecta;
    modulo.xBestIndex = melhorIndice;
    modulo.xDisconnect = desconecta;
    modulo.xOpen = abre;
    modulo.xClose = fecha;
    modulo.xFilter = filtra;
    modulo.xNext = proxima;
    modulo.xEof = fim;
    modulo.xColumn = coluna;
    modulo.xRowid = linha;
    return modulo;
}();

} // namespace

void instalaSplitChar(sqlite3* banco) {
    if (sqlite3_create_module_v2(banco, "f_SplitChar", &kModulo, nullptr, nullptr) != SQLITE_OK)
        throw db::DbError(QString("Cannot register f_SplitChar: %1").arg(sqlite3_errmsg(banco)));
}

} // namespace quiral::suitedb
