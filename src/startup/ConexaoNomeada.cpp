/*
 * A named connection that opens on first use. Every operation except close, rollback and
 * rowsAffected calls open first. open builds the connection through the factory from
 * configuracao_, applies any stored lock timeout, and runs the antes_ and depois_ hooks around it.
 */
#include "ConexaoNomeada.h"

namespace quiral {

ConexaoNomeada::ConexaoNomeada(QString nome, FabricaConexao fabrica)
    : nome_(std::move(nome)), fabrica_(std::move(fabrica)) {}

void ConexaoNomeada::open() {
    // When already open, nothing runs again: the factory and both hooks run once per connection.
    if (conexao_)
        return;
    if (antes_)
        antes_(*this);
    std::unique_ptr<db::Connection> conexao = fabrica_(configuracao_);
    conexao->open();
    // A timeout set while the connection was closed is kept and applied here, on each new
    // connection.
    if (lockTimeout_)
        conexao->setLockTimeout(*lockTimeout_);
    // conexao_ is set before depois_ runs, so the hook can use the connection through this object
    // without opening again.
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

db::ResultSet ConexaoNomeada::run(const QString& sql, const db::Params& params) {
    open();
    return conexao_->run(sql, params);
}

// 0 when there is no connection.
qint64 ConexaoNomeada::rowsAffected() const { return conexao_ ? conexao_->rowsAffected() : 0; }

QVariant ConexaoNomeada::lastIdentity() {
    open();
    return conexao_->lastIdentity();
}

void ConexaoNomeada::setLockTimeout(int milliseconds) {
    lockTimeout_ = milliseconds;
    if (conexao_)
        conexao_->setLockTimeout(milliseconds);
}

void ConexaoNomeada::begin() {
    open();
    conexao_->begin();
}

void ConexaoNomeada::commit() {
    open();
    conexao_->commit();
}

// Without a connection there is no transaction left to undo.
void ConexaoNomeada::rollback() {
    if (conexao_)
        conexao_->rollback();
}

void ConexaoNomeada::savepoint(const QString& name) {
    open();
    conexao_->savepoint(name);
}

void ConexaoNomeada::rollbackToSavepoint(const QString& name) {
    open();
    conexao_->rollbackToSavepoint(name);
}

void ConexaoNomeada::releaseSavepoint(const QString& name) {
    open();
    conexao_->releaseSavepoint(name);
}

bool ConexaoNomeada::inTransaction() {
    open();
    return conexao_->inTransaction();
}

} // namespace quiral
