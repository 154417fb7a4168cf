#pragma once

#include <QString>

namespace quiral {

// Where the SQL trace is written while tracing is on (the debug window, in the program).
class SaidaTrace {
public:
    virtual ~SaidaTrace() = default;
    // Appends one trace block as it is.
    virtual void acrescenta(const QString& bloco) = 0;
};

} // namespace quiral
