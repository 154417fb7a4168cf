#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quiral::db {

// The largest precision of an exact number.
inline constexpr int kMaxPrecision = 38;

// A T-SQL data type: of a declared column or variable, of an expression, of a result column.
struct SqlType {
    // In the server's order of precedence, lowest first: a mixed expression takes the higher type.
    enum Kind : unsigned char {
        Unknown, // the engine could not tell; values keep the form they have
        Null,    // the literal NULL
        Binary,
        VarBinary,
        Char,
        VarChar,
        NChar,
        NVarChar,
        Text,
        NText,
        UniqueIdentifier,
        Bit,
        TinyInt,
        SmallInt,
        Int,
        BigInt,
        SmallMoney,
        Money,
        Decimal, // also NUMERIC
        Real,
        Float,
        Date,
        SmallDateTime,
        DateTime,
    };

    static constexpr int kMax = -1; // the length of VARCHAR(MAX) and its kind

    Kind kind = Unknown;
    int length = 0;    // characters of the text and binary types; kMax for MAX
    int precision = 0; // decimal digits of the exact numeric types
    int scale = 0;     // digits after the point: DECIMAL's own, 4 for the money types

    static SqlType of(Kind kind);
    static SqlType decimal(int precision, int scale);
    static SqlType text(Kind kind, int length);

    // Reads a type as written in T-SQL ("DECIMAL(10, 2)", "varchar(max)", "DEC(5)", "FLOAT(20)",
    // "INT IDENTITY(1,1)": what follows the type itself is ignored). Throws DbError worded as the
    // server words it for an unknown type or a size out of range.
    static SqlType parse(QStringView written);
    // The same, without throwing: empty when the text names no type the engine knows.
    static std::optional<SqlType> tryParse(QStringView written);

    // The type written back, lower-case, as the server names it: "decimal(10,2)", "varchar(max)".
    QString name() const;

    bool isKnown() const { return kind != Unknown && kind != Null; }
    bool isInteger() const { return kind >= Bit && kind <= BigInt; }
    bool isMoney() const { return kind == SmallMoney || kind == Money; }
    // Decimal and the money types: exact, with a fixed scale.
    bool isExact() const { return isMoney() || kind == Decimal; }
    bool isApproximate() const { return kind == Real || kind == Float; }
    bool isNumeric() const { return isInteger() || isExact() || isApproximate(); }
    bool isText() const { return kind >= Char && kind <= NText; }
    bool isPadded() const { return kind == Char || kind == NChar; }
    bool isDateTime() const { return kind >= Date && kind <= DateTime; }

    // The exact numeric form of an integer or money type (INT is DECIMAL(10,0)); itself for DECIMAL.
    SqlType asDecimal() const;

    friend bool operator==(const SqlType&, const SqlType&) = default;
};

// The type of an expression mixing two types (CASE branches, COALESCE, UNION columns): the one of
// higher precedence, with room for both (the longer text, the wider decimal).
SqlType commonType(const SqlType& a, const SqlType& b);

} // namespace quiral::db
