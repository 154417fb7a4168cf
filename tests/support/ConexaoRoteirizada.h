#pragma once

#include "db/Connection.h"
#include "db/DbError.h"

#include <QStringList>

#include <deque>
#include <variant>
#include <vector>

namespace quiral::test {

// Passes statements to a real connection, except those starting with the given text, which
// get the scripted answers in turn: a one-row result with the number, or the error text thrown.
// Without a real connection every other statement fails as if the server were unreachable.
class ConexaoRoteirizada : public db::Connection {
public:
    using Resposta = std::variant<qint64, QString>;

    ConexaoRoteirizada(db::Connection* real, QString inicio, QString coluna = {})
        : real_(real), inicio_(std::move(inicio)), coluna_(std::move(coluna)) {}

    void responde(const std::vector<Resposta>& respostas) { respostas_.insert(respostas_.end(), respostas.begin(), respostas.end()); }
    int chamadas() const { return chamadas_; }
    const db::Params& ultimosParametros() const { return ultimosParametros_; }
    const QString& ultimoTexto() const { return ultimoTexto_; }

    static inline const QString inacessivel = "TCP Provider: No connection could be made to the server";

    void open() override {
        if (!real_)
            throw db::DbError(inacessivel);
    }
    void close() override {}
    bool isOpen() const override { return real_ != nullptr; }
    db::ResultSet run(const QString& sql, const db::Params& params = {}) override {
        if (!respostas_.empty() && sql.startsWith(inicio_, Qt::CaseInsensitive)) {
            ++chamadas_;
            ultimoTexto_ = sql;
            ultimosParametros_ = params;
            const Resposta resposta = respostas_.front();
            respostas_.pop_front();
            if (const QString* erro = std::get_if<QString>(&resposta))
                throw db::DbError(*erro);
            return db::ResultSet{{coluna_}, {std::get<qint64>(resposta)}};
        }
        if (!real_)
            throw db::DbError(inacessivel);
        return real_->run(sql, params);
    }
    qint64 rowsAffected() const override { return real_ ? real_->rowsAffected() : 0; }
    QVariant lastIdentity() override { return real_ ? real_->lastIdentity() : QVariant(); }
    void setLockTimeout(int milliseconds) override {
        if (real_)
            real_->setLockTimeout(milliseconds);
    }

private:
    db::Connection* real_;
    QString inicio_;
    QString coluna_;
    std::deque<Resposta> respostas_;
    int chamadas_ = 0;
    QString ultimoTexto_;
    db::Params ultimosParametros_;
};

} // namespace quiral::test
