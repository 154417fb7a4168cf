/*
 * Parses T-SQL type names as written into SqlType values, writes them back, and finds the shared
 * type of two types. Parsing goes through read. split takes the leading name and its parenthesised
 * sizes, kindNamed maps the lowered name through kNames, and a helper for each kind checks the
 * sizes and throws DbError in the server's wording. name() reuses kNames, taking the first entry
 * for a kind, so aliases such as "integer" or "numeric" are written back as "int" and "decimal".
 * commonType picks the higher kind by the enum's precedence order, then widens the text length or
 * decimal digits to fit both sides.
 */
#include "SqlType.h"

#include "DbError.h"

#include <QStringList>

#include <array>

namespace quiral::db {

namespace {

struct Named {
    const char* name;
    SqlType::Kind kind;
};

// Several names share one kind, and name() takes the first one listed. The usual spelling must
// therefore stay ahead of its aliases, so "datetime2" reads as DateTime and is written back as
// "datetime".
constexpr std::array<Named, 27> kNames = {{
    {"bit", SqlType::Bit},
    {"tinyint", SqlType::TinyInt},
    {"smallint", SqlType::SmallInt},
    {"int", SqlType::Int},
    {"integer", SqlType::Int},
    {"bigint", SqlType::BigInt},
    {"smallmoney", SqlType::SmallMoney},
    {"money", SqlType::Money},
    {"decimal", SqlType::Decimal},
    {"dec", SqlType::Decimal},
    {"numeric", SqlType::Decimal},
    {"real", SqlType::Real},
    {"float", SqlType::Float},
    {"date", SqlType::Date},
    {"smalldatetime", SqlType::SmallDateTime},
    {"datetime", SqlType::DateTime},
    {"datetime2", SqlType::DateTime},
    {"char", SqlType::Char},
    {"character", SqlType::Char},
    {"varchar", SqlType::VarChar},
    {"nchar", SqlType::NChar},
    {"nvarchar", SqlType::NVarChar},
    {"text", SqlType::Text},
    {"ntext", SqlType::NText},
    {"binary", SqlType::Binary},
    {"varbinary", SqlType::VarBinary},
    {"uniqueidentifier", SqlType::UniqueIdentifier},
}};

// Expects the name already lowered, as split gives it. "sysname" is kept out of kNames so that
// name() never writes it back; it reads as NVarChar.
std::optional<SqlType::Kind> kindNamed(const QString& lower) {
    for (const Named& named : kNames)
        if (lower == QLatin1String(named.name))
            return named.kind;
    if (lower == QLatin1String("sysname"))
        return SqlType::NVarChar;
    return std::nullopt;
}

// The name and the sizes between parentheses, of the first type in the text.
struct Written {
    QString name;
    QStringList sizes;
    bool sized = false;
};

// Only the leading word and the first parenthesised group after it are read, so "INT
// IDENTITY(1,1)" is just "int". For example, " DECIMAL( 10, 2 ) NOT NULL" gives the name
// "decimal", the sizes {"10","2"} and sized set to true. It returns empty when the text starts
// with no letter, digit or underscore, or when "(" has no ")".
std::optional<Written> split(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    while (at < text.size() && (text[at].isLetterOrNumber() || text[at] == '_'))
        ++at;
    if (at == start)
        return std::nullopt;
    Written written{text.mid(start, at - start).toString().toLower(), {}};
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at < text.size() && text[at] == '(') {
        const qsizetype close = text.indexOf(')', at);
        if (close < 0)
            return std::nullopt;
        written.sized = true;
        // The sizes are trimmed and lowered so that "MAX" matches "max". Empty parentheses give
        // one empty size, which sizeOf then rejects.
        for (const QString& size : text.mid(at + 1, close - at - 1).toString().split(','))
            written.sizes.append(size.trimmed().toLower());
    }
    return written;
}

[[noreturn]] void invalid(QStringView written) {
    throw DbError(QString("Invalid type %1.").arg(written.toString().trimmed()));
}

// Rejects text that is not an integer, and negative values. "max" fails here, so callers test for
// it first. Zero passes, and callers judge it themselves.
int sizeOf(const QString& text, QStringView written) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size < 0)
        invalid(written);
    return size;
}

// defaultLength applies when there are no parentheses; parse passes 1, so "varchar" alone is
// varchar(1). MAX or -1 is accepted only for the varying kinds, so "char(max)" is invalid. A
// length of zero is invalid. The limit is 4000 for the national kinds and 8000 for the rest,
// binary included: "nvarchar(5000)" throws the size message naming 4000.
SqlType sizedText(SqlType::Kind kind, const Written& w, QStringView written, int defaultLength) {
    const bool national = kind == SqlType::NChar || kind == SqlType::NVarChar;
    const bool varying = kind == SqlType::VarChar || kind == SqlType::NVarChar || kind == SqlType::VarBinary;
    if (!w.sized)
        return SqlType::text(kind, defaultLength);
    if (w.sizes.size() != 1)
        invalid(written);
    if (w.sizes[0] == QLatin1String("max") || w.sizes[0] == QLatin1String("-1")) {
        if (!varying)
            invalid(written);
        return SqlType::text(kind, SqlType::kMax);
    }
    const int length = sizeOf(w.sizes[0], written);
    const int limit = national ? 4000 : 8000;
    if (length == 0)
        invalid(written);
    if (length > limit)
        throw DbError(QString("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (%3).")
                          .arg(length)
                          .arg(w.name)
                          .arg(limit));
    return SqlType::text(kind, length);
}

// Unsized means decimal(18,0), and "DEC(5)" means decimal(5,0). More than two sizes is invalid. A
// negative scale has already failed in sizeOf, and a scale above the precision throws, as
// "decimal(5,6)" does.
SqlType sizedDecimal(const Written& w, QStringView written) {
    if (!w.sized)
        return SqlType::decimal(18, 0);
    if (w.sizes.size() > 2)
        invalid(written);
    const int precision = sizeOf(w.sizes[0], written);
    const int scale = w.sizes.size() == 2 ? sizeOf(w.sizes[1], written) : 0;
    if (precision < 1 || precision > kMaxPrecision)
        throw DbError(QString("Column or parameter has a precision of %1, which is not valid: it must be between 1 "
                              "and %2.")
                          .arg(precision)
                          .arg(kMaxPrecision));
    if (scale > precision)
        throw DbError(QString("The scale (%1) for column or parameter must be within the range 0 to %2.")
                          .arg(scale)
                          .arg(precision));
    return SqlType::decimal(precision, scale);
}

// FLOAT(1) to FLOAT(24) is REAL; up to 53, FLOAT.
SqlType sizedFloat(const Written& w, QStringView written) {
    if (!w.sized)
        return SqlType::of(SqlType::Float);
    // Anything other than exactly one size leaves bits at 0, which falls into the range error.
    // "FLOAT(20)" gives Real and "FLOAT(53)" gives Float.
    const int bits = w.sizes.size() == 1 ? sizeOf(w.sizes[0], written) : 0;
    if (bits < 1 || bits > 53)
        throw DbError(QString("Invalid type %1: the precision of FLOAT must be between 1 and 53.")
                          .arg(written.toString().trimmed()));
    return SqlType::of(bits <= 24 ? SqlType::Real : SqlType::Float);
}

// With throwing false, only an unknown name returns empty; size errors in the helpers still throw,
// and tryParse catches them. The message names the lowered word when split found one, and the
// whole text otherwise.
std::optional<SqlType> read(QStringView written, int defaultLength, bool throwing) {
    const std::optional<Written> w = split(written);
    const std::optional<SqlType::Kind> kind = w ? kindNamed(w->name) : std::nullopt;
    if (!kind) {
        if (!throwing)
            return std::nullopt;
        throw DbError(QString("Type %1 is not a defined system type.").arg(w ? w->name : written.toString()));
    }
    switch (*kind) {
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::Binary:
    case SqlType::VarBinary:
        return sizedText(*kind, *w, written, defaultLength);
    case SqlType::Decimal:
        return sizedDecimal(*w, written);
    case SqlType::Float:
        return sizedFloat(*w, written);
    case SqlType::Text:
    case SqlType::NText:
        // Any sizes after text or ntext are ignored; these kinds always hold kMax.
        return SqlType::text(*kind, SqlType::kMax);
    default:
        // The remaining kinds take no size, except DateTime, so "datetime2(7)" is accepted and its
        // size is dropped.
        if (w->sized && *kind != SqlType::DateTime)
            invalid(written);
        return SqlType::of(*kind);
    }
}

} // namespace

// The money kinds get precision 19 or 10 with scale 4, the same digits asDecimal gives them. Every
// other kind keeps zeros.
SqlType SqlType::of(Kind kind) {
    SqlType type{kind};
    if (kind == Money || kind == SmallMoney) {
        type.precision = kind == Money ? 19 : 10;
        type.scale = 4;
    }
    return type;
}

SqlType SqlType::decimal(int precision, int scale) { return SqlType{Decimal, 0, precision, scale}; }

SqlType SqlType::text(Kind kind, int length) { return SqlType{kind, length}; }

// With throwing set, read either returns a value or throws, so the dereference always has a value.
SqlType SqlType::parse(QStringView written) { return *read(written, 1, true); }

// Catching DbError here also turns size errors, such as "varchar(0)", into empty.
std::optional<SqlType> SqlType::tryParse(QStringView written) {
    try {
        return read(written, 1, false);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

// Decimal always shows both numbers, for example "decimal(18,0)". The sized text and binary kinds
// show their length or "max". text and ntext show no length, although they hold kMax.
QString SqlType::name() const {
    if (kind == Unknown || kind == Null)
        return kind == Null ? "null" : "unknown";
    QString text;
    for (const Named& named : kNames)
        if (named.kind == kind) {
            text = named.name;
            break;
        }
    if (kind == Decimal)
        return QString("%1(%2,%3)").arg(text).arg(precision).arg(scale);
    const bool sized = kind == Char || kind == VarChar || kind == NChar || kind == NVarChar || kind == Binary ||
                       kind == VarBinary;
    if (sized)
        return QString("%1(%2)").arg(text, length == kMax ? QString("max") : QString::number(length));
    return text;
}

// The integer kinds become the decimal digits of their largest value, for example Int as
// decimal(10,0). The money kinds keep scale 4. Every other kind, approximate ones included, is
// returned unchanged.
SqlType SqlType::asDecimal() const {
    switch (kind) {
    case Bit:
        return decimal(1, 0);
    case TinyInt:
        return decimal(3, 0);
    case SmallInt:
        return decimal(5, 0);
    case Int:
        return decimal(10, 0);
    case BigInt:
        return decimal(19, 0);
    case SmallMoney:
        return decimal(10, 4);
    case Money:
        return decimal(19, 4);
    default:
        return *this;
    }
}

// NULL yields the other side, and NULL with NULL stays NULL. Either side Unknown gives Unknown. On
// equal kinds the higher is a.
SqlType commonType(const SqlType& a, const SqlType& b) {
    if (a.kind == SqlType::Null || b.kind == SqlType::Null)
        return a.kind == SqlType::Null ? b : a;
    if (!a.isKnown() || !b.isKnown())
        return SqlType{};
    const SqlType& higher = a.kind >= b.kind ? a : b;
    // Two text kinds give the higher kind with the longer length, or MAX if either side has it:
    // varchar(10) with nvarchar(20) gives nvarchar(20), and varchar(max) with char(5) gives
    // varchar(max).
    if (higher.isText() && a.isText() && b.isText()) {
        const bool unlimited = a.length == SqlType::kMax || b.length == SqlType::kMax;
        const SqlType::Kind kind = higher.kind == SqlType::Char && a.kind != b.kind ? SqlType::VarChar : higher.kind;
        return SqlType::text(kind, unlimited ? SqlType::kMax : std::max(a.length, b.length));
    }
    // This branch applies only when the higher kind is Decimal, so int with money stays money. For
    // example, int with decimal(5,2) gives x = decimal(10,0) and scale 2. The integral digits are
    // max(10,3) = 10, so the result is decimal(12,2). The precision is capped at 38 while the
    // scale is kept.
    if (higher.kind == SqlType::Decimal && (a.isInteger() || a.isExact()) && (b.isInteger() || b.isExact())) {
        const SqlType x = a.asDecimal();
        const SqlType y = b.asDecimal();
        const int scale = std::max(x.scale, y.scale);
        const int integral = std::max(x.precision - x.scale, y.precision - y.scale);
        return SqlType::decimal(std::min(kMaxPrecision, integral + scale), scale);
    }
    // Every other mix takes the higher type as it is, for example int with float gives float.
    return higher;
}

} // namespace quiral::db
