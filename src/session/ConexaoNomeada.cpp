#include "ConexaoNomeada.h"

namespace quiral {

ConexaoNomeada::ConexaoNomeada(QString nome, FabricaConexao fabrica)
    : nome_(std::move(nome)), fabrica_(std::move(fabrica)) {}

void ConexaoNomeada::open() {
    if (conexao_)
        return;
    if (antes_)
        antes_(*this);
    std::unique_ptr<db::Connection> conexao = fabrica_(configuracao_);
    conexao->open();
    if (lockTimeout_)
        conexao->setLockTimeout(*lockTimeout_);
    if (readUncommitted_)
        conexao->setReadUncommitted();
    conexao->setCommandTimeout(commandTimeout());
    conexao_ = std::move(conexao);
    if (!depois_)
        return;
    try {
        depois_(*this);
    } catch (...) {
        // A session without its options is not fit for use: the next use connects again.
        conexao_.reset();
        throw;
    }
}

void ConexaoNomeada::close() {
    if (conexao_)
        conexao_->close();
    conexao_.reset();
}

// A real connection that closed itself under a failure lost its link to the server: it is let go,
// so the next use connects again and sends the session options anew.
template <typename Trabalho> auto ConexaoNomeada::naConexao(Trabalho trabalho) {
    open();
    try {
        return trabalho(*conexao_);
    } catch (...) {
        if (conexao_ && !conexao_->isOpen())
            conexao_.reset();
        throw;
    }
}

db::ResultSet ConexaoNomeada::run(const QString& sql, const db::Params& params) {
    return naConexao([&](db::Connection& c) { return c.run(sql, params); });
}

qint64 ConexaoNomeada::rowsAffected() const { return conexao_ ? conexao_->rowsAffected() : 0; }

QVariant ConexaoNomeada::lastIdentity() {
    return naConexao([](db::Connection& c) { return c.lastIdentity(); });
}

void ConexaoNomeada::setLockTimeout(int milliseconds) {
    lockTimeout_ = milliseconds;
    if (conexao_)
        conexao_->setLockTimeout(milliseconds);
}

void ConexaoNomeada::setReadUncommitted() {
    readUncommitted_ = true;
    if (conexao_)
        conexao_->setReadUncommitted();
}

void ConexaoNomeada::setCommandTimeout(int seconds) {
    db::Connection::setCommandTimeout(seconds);
    if (conexao_)
        conexao_->setCommandTimeout(seconds);
}

void ConexaoNomeada::begin() {
    naConexao([](db::Connection& c) { c.begin(); });
}

void ConexaoNomeada::commit() {
    naConexao([](db::Connection& c) { c.commit(); });
}

// Without a connection there is no transaction left to undo.
void ConexaoNomeada::rollback() {
    if (conexao_)
        naConexao([](db::Connection& c) { c.rollback(); });
}

void ConexaoNomeada::savepoint(const QString& name) {
    naConexao([&](db::Connection& c) { c.savepoint(name); });
}

void ConexaoNomeada::rollbackToSavepoint(const QString& name) {
    naConexao([&](db::Connection& c) { c.rollbackToSavepoint(name); });
}

void ConexaoNomeada::releaseSavepoint(const QString& name) {
    naConexao([&](db::Connection& c) { c.releaseSavepoint(name); });
}

bool ConexaoNomeada::inTransaction() {
    return naConexao([](db::Connection& c) { return c.inTransaction(); });
}

} // namespace quiral
