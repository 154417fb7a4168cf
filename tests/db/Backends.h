#pragma once

#include "db/Connection.h"

#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace quiral::test {

// A way to reach a database file through one of the client's back ends.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<db::Connection>(const QString& file)> connect;
};

inline void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Every back end that the client-level tests run against.
std::vector<Backend> clientBackends();

} // namespace quiral::test
