/*
 * Infers SQL Server result types for literals and built-in function calls. literalType works from
 * the token kind. functionType looks the upper-cased name up in a static table that maps each
 * function to a rule, then derives the type from that rule and the argument types. A name missing
 * from the table gives a default SqlType.
 */
#include "ExpressionTypes.h"

#include <QHash>

namespace quiral::db::tsql {

namespace {

// "1E3" is float and "1.50" is decimal(3,2). "0.5" loses its leading zero, so its precision is
// max(1, 0 + 1) = 1, giving decimal(1,1).
SqlType numberType(const QString& text) {
    if (text.contains('e', Qt::CaseInsensitive))
        return SqlType::of(SqlType::Float);
    const qsizetype point = text.indexOf('.');
    if (point >= 0) {
        const int scale = int(text.size() - point - 1);
        QString integral = text.left(point);
        while (integral.startsWith('0'))
            integral.remove(0, 1);
        // The precision is the integral digits plus the scale, at least 1.
        return SqlType::decimal(std::max(1, int(integral.size()) + scale), scale);
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok && value <= std::numeric_limits<qint32>::max())
        return SqlType::of(SqlType::Int);
    // Reached for values above the int range or beyond qint64; "3000000000" gives decimal(10,0),
    // and the precision is capped at 38.
    return SqlType::decimal(std::min(38, int(text.size())), 0);
}

// The ISNULL rule: the first argument whose kind is not Null. When all are NULL it is the first
// argument's type, and with no arguments it is the default type.
SqlType firstKnown(const std::vector<SqlType>& arguments) {
    for (const SqlType& type : arguments)
        if (type.kind != SqlType::Null)
            return type;
    return arguments.empty() ? SqlType{} : arguments.front();
}

// Folds the arguments from index from onward through commonType, starting from Null; an empty
// range stays Null.
SqlType common(const std::vector<SqlType>& arguments, size_t from) {
    SqlType type = SqlType::of(SqlType::Null);
    for (size_t i = from; i < arguments.size(); ++i)
        type = commonType(type, arguments[i]);
    return type;
}

// Text functions answer varchar, or nvarchar for national text, as long as their first argument.
SqlType textResult(const std::vector<SqlType>& arguments) {
    const SqlType first = arguments.empty() ? SqlType{} : arguments.front();
    const bool national = first.kind == SqlType::NChar || first.kind == SqlType::NVarChar || first.kind == SqlType::NText;
    // A non-text first argument, or a text of length 0, gives 8000: UPPER on varchar(20) gives
    // varchar(20), while CONCAT(1, 'a') gives varchar(8000).
    const int length = first.isText() && first.length != 0 ? first.length : 8000;
    return SqlType::text(national ? SqlType::NVarChar : SqlType::VarChar, length);
}

enum class Rule { Int, BigInt, Float, DateTime, Text, First, FirstKnown, Common, Third, Ceiling, Guid, Identity };

const QHash<QString, Rule>& rules() {
    // Built once, on first use.
    static const QHash<QString, Rule> table{
        {"LEN", Rule::Int},           {"CHARINDEX", Rule::Int},     {"PATINDEX", Rule::Int},
        {"DATEDIFF", Rule::Int},      {"DATEPART", Rule::Int},      {"YEAR", Rule::Int},
        {"MONTH", Rule::Int},         {"DAY", Rule::Int},           {"ISNUMERIC", Rule::Int},
        {"ISDATE", Rule::Int},        {"DATALENGTH", Rule::Int},    {"COUNT", Rule::Int},
        {"ASCII", Rule::Int},         {"UNICODE", Rule::Int},       {"COUNT_BIG", Rule::BigInt},
        {"LEFT", Rule::Text},         {"RIGHT", Rule::Text},        {"SUBSTRING", Rule::Text},
        {"UPPER", Rule::Text},        {"LOWER", Rule::Text},        {"LTRIM", Rule::Text},
        {"RTRIM", Rule::Text},        {"TRIM", Rule::Text},         {"REPLACE", Rule::Text},
        {"REPLICATE", Rule::Text},    {"SPACE", Rule::Text},        {"STUFF", Rule::Text},
        {"REVERSE", Rule::Text},      {"CHAR", Rule::Text},         {"CONCAT", Rule::Text},
        {"STR", Rule::Text},          {"DATENAME", Rule::Text},     {"NCHAR", Rule::Text},
        {"GETDATE", Rule::DateTime},  {"GETUTCDATE", Rule::DateTime}, {"SYSDATETIME", Rule::DateTime},
        {"DATEADD", Rule::Third},     {"ISNULL", Rule::FirstKnown}, {"NULLIF", Rule::First},
        {"COALESCE", Rule::Common},   {"MIN", Rule::First},         {"MAX", Rule::First},
        {"ABS", Rule::First},         {"SUM", Rule::First},         {"AVG", Rule::First},         {"ROUND", Rule::First},       {"SIGN", Rule::First},
        {"CEILING", Rule::Ceiling},   {"FLOOR", Rule::Ceiling},     {"POWER", Rule::First},
        {"SQRT", Rule::Float},        {"LOG", Rule::Float},         {"EXP", Rule::Float},
        {"RAND", Rule::Float},        {"PI", Rule::Float},          {"LOG10", Rule::Float},
        {"NEWID", Rule::Guid},        {"SCOPE_IDENTITY", Rule::Identity}, {"IDENT_CURRENT", Rule::Identity},
    };
    return table;
}

} // namespace

SqlType literalType(const Token& token) {
    switch (token.kind) {
    case Token::Number:
        // The money flag gives Money whatever the digits are.
        return token.money ? SqlType::of(SqlType::Money) : numberType(token.text);
    case Token::String:
        return SqlType::text(token.national ? SqlType::NVarChar : SqlType::VarChar,
                             std::max<int>(1, int(token.text.size())));
    case Token::Word:
        // Any other word gives the default type.
        return token.isWord(u"NULL") ? SqlType::of(SqlType::Null) : SqlType{};
    default:
        return SqlType{};
    }
}

SqlType functionType(const QString& upper, const std::vector<SqlType>& arguments) {
    const auto rule = rules().constFind(upper);
    if (rule == rules().constEnd())
        return SqlType{};
    const SqlType first = arguments.empty() ? SqlType{} : arguments.front();
    switch (*rule) {
    case Rule::Int:
        return SqlType::of(SqlType::Int);
    case Rule::BigInt:
        return SqlType::of(SqlType::BigInt);
    case Rule::Float:
        return SqlType::of(SqlType::Float);
    case Rule::DateTime:
        return SqlType::of(SqlType::DateTime);
    case Rule::Text:
        return textResult(arguments);
    case Rule::First:
        return first;
    case Rule::FirstKnown:
        return firstKnown(arguments);
    case Rule::Common:
        return common(arguments, 0);
    case Rule::Third:
        // DATEADD keeps its third argument's type when that is a date or time type, and otherwise
        // answers datetime.
        return arguments.size() > 2 && arguments[2].isDateTime() ? arguments[2] : SqlType::of(SqlType::DateTime);
    case Rule::Ceiling:
        // CEILING on decimal(5,2) gives decimal(5,0); any other type is kept.
        return first.kind == SqlType::Decimal ? SqlType::decimal(first.precision, 0) : first;
    case Rule::Guid:
        return SqlType::of(SqlType::UniqueIdentifier);
    case Rule::Identity:
        return SqlType::decimal(38, 0);
    }
    return SqlType{};
}

} // namespace quiral::db::tsql
