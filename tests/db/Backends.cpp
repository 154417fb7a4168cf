#include "Backends.h"

#include "db/sqlite/SqliteConnection.h"

namespace quiral::test {

std::vector<Backend> clientBackends() {
    return {
        {"sqlite", [](const QString& file) { return std::make_unique<db::SqliteConnection>(file); }},
    };
}

} // namespace quiral::test
