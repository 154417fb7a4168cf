/*
 * Evaluates one T-SQL arithmetic operator on two operands under a declared result type.
 * typedArithmetic validates the operator, then picks a branch by the type: doubles, 64-bit
 * integers or Decimal values. Each branch rejects a zero divisor before computing and passes its
 * result to the checker for that type, so out-of-range results fail instead of wrapping.
 */
#include "TsqlExact.h"
#include "TsqlNumeric.h"

namespace quiral::db {

namespace {

SqlResult integral(char op, qint64 a, qint64 b, const SqlType& type) {
    if ((op == '/' || op == '%') && b == 0)
        failDivideByZero();
    // Widening to 128 bits keeps every sum, difference and product of two qint64 values exact, so
    // the range test sees the true result: qint64 max times 2, or qint64 min divided by -1, falls
    // outside and becomes nullopt.
    const __int128 x = a;
    const __int128 y = b;
    __int128 result = 0;
    switch (op) {
    case '+':
        result = x + y;
        break;
    case '-':
        result = x - y;
        break;
    case '*':
        result = x * y;
        break;
    case '/':
        result = x / y;
        break;
    // Only '%' reaches here, because typedArithmetic has already rejected every other operator.
    default:
        result = x % y;
    }
    const bool within =
        result >= std::numeric_limits<qint64>::min() && result <= std::numeric_limits<qint64>::max();
    return checkedInteger(within ? std::optional(qint64(result)) : std::nullopt, type);
}

SqlResult approximate(char op, double a, double b, const SqlType& type) {
    if (op == '%')
        fail("The data types float and float are incompatible in the modulo operator.");
    if (op == '/' && b == 0)
        failDivideByZero();
    const double result = op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b;
    return checkedReal(result, type);
}

// The server cuts a money product at its four decimals rather than rounding it.
std::optional<Decimal> moneyProduct(const Decimal& a, const Decimal& b, const SqlType& type) {
    // Multiplying at the sum of both scales drops no digits before the cut: 1.2345 times 2.0001 is
    // 2.46912345 at scale 8, and truncating at scale 4 gives 2.4691.
    const std::optional<Decimal> full = multiply(a, b, a.scale() + b.scale());
    return full ? full->rescaled(type.scale, Rounding::TowardZero) : std::nullopt;
}

// Money division rounds to its four decimals; decimal division cuts at the result's scale.
SqlResult exact(char op, const Decimal& a, const Decimal& b, const SqlType& type) {
    if ((op == '/' || op == '%') && b.sign() == 0)
        failDivideByZero();
    std::optional<Decimal> result;
    switch (op) {
    case '+':
        result = add(a, b, type.scale);
        break;
    case '-':
        result = subtract(a, b, type.scale);
        break;
    case '*':
        result = type.isMoney() ? moneyProduct(a, b, type) : multiply(a, b, type.scale);
        break;
    case '/':
        result = divide(a, b, type.scale, type.isMoney() ? Rounding::HalfAwayFromZero : Rounding::TowardZero);
        break;
    default:
        result = remainder(a, b, type.scale);
    }
    // A nullopt from any of the Decimal helpers is reported as overflow of the result type.
    if (!result)
        failOverflow(messageName(type));
    return exactResult(checkedFit(*result, type), type);
}

} // namespace

SqlResult typedArithmetic(SqlArgs& args) {
    const std::string_view op = args.text(0);
    const SqlType type = typeArg(args, 3);
    if (op.size() != 1 || std::string_view("+-*/%").find(op[0]) == std::string_view::npos)
        fail("tsql_arith: unknown operator '" + std::string(op) + "'.");
    // Argument 0 is the operator, 1 and 2 are the operands and 3 is the result type. The type
    // tests run in this order, and the first match decides how both operands are read.
    if (type.isApproximate())
        return approximate(op[0], floatArg(args, 1), floatArg(args, 2), type);
    if (type.isInteger())
        return integral(op[0], integerArg(args, 1, type), integerArg(args, 2, type), type);
    if (type.isExact())
        return exact(op[0], exactArg(args, 1, type, ArgScale::Own), exactArg(args, 2, type, ArgScale::Own),
                     type);
    fail("tsql_arith: no arithmetic on values of type " + type.name().toStdString() + ".");
}

} // namespace quiral::db
