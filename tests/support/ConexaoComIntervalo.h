#pragma once

#include "db/Connection.h"

#include <functional>
#include <utility>

namespace quiral::test {

// Passes every statement to a real connection, and runs something once, just before the first
// statement that holds the given text: what another workstation does in between.
class ConexaoComIntervalo : public db::Connection {
public:
    ConexaoComIntervalo(db::Connection& real, QString trecho, std::function<void()> antes)
        : real_(real), trecho_(std::move(trecho)), antes_(std::move(antes)) {}

    void open() override { real_.open(); }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    db::ResultSet run(const QString& sql, const db::Params& params = {}) override {
        if (antes_ && sql.contains(trecho_))
            std::exchange(antes_, {})();
        return real_.run(sql, params);
    }
    qint64 rowsAffected() const override { return real_.rowsAffected(); }
    QVariant lastIdentity() override { return real_.lastIdentity(); }
    void setLockTimeout(int milliseconds) override { real_.setLockTimeout(milliseconds); }

private:
    db::Connection& real_;
    QString trecho_;
    std::function<void()> antes_;
};

} // namespace quiral::test
