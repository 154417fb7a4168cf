#pragma once

#include "db/Connection.h"

#include <chrono>
#include <memory>
#include <thread>

namespace quiral::bench {

// A connection as a server across a network behaves: each statement waits a fixed time on the
// wire before the database sees it. Counts the round trips.
class ConexaoComAtraso : public db::Connection {
public:
    ConexaoComAtraso(std::unique_ptr<db::Connection> conexao, std::chrono::microseconds atraso,
                     int& idasEVoltas)
        : conexao_(std::move(conexao)), atraso_(atraso), idasEVoltas_(idasEVoltas) {}

    void open() override { conexao_->open(); }
    void close() override { conexao_->close(); }
    bool isOpen() const override { return conexao_->isOpen(); }
    db::ResultSet run(const QString& sql, const db::Params& params = {}) override {
        ++idasEVoltas_;
        if (atraso_.count() > 0)
            std::this_thread::sleep_for(atraso_);
        return conexao_->run(sql, params);
    }
    qint64 rowsAffected() const override { return conexao_->rowsAffected(); }
    QVariant lastIdentity() override { return conexao_->lastIdentity(); }
    void setLockTimeout(int milliseconds) override { conexao_->setLockTimeout(milliseconds); }
    void setCommandTimeout(int seconds) override {
        db::Connection::setCommandTimeout(seconds);
        conexao_->setCommandTimeout(seconds);
    }

private:
    std::unique_ptr<db::Connection> conexao_;
    std::chrono::microseconds atraso_;
    int& idasEVoltas_;
};

} // namespace quiral::bench
