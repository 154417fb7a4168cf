#pragma once

#include "db/Connection.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace quiral {

// What a named connection connects with: an ADO-style connection string (or "FILE NAME=" of a
// data link file), the login, and the parameters of the old database handles.
struct ConfiguracaoConexao {
    QString connectionString;
    QString usuario;
    QString senha;
    QMap<QString, QString> parametros;
};

using FabricaConexao = std::function<std::unique_ptr<db::Connection>(const ConfiguracaoConexao&)>;

// One of the program's named connections: connects on first use through the factory, with its
// before- and after-connect handlers, and hands every statement to the real connection. When a
// statement finds the link to the server broken, it fails and the next use connects again; the
// failed statement is not sent again. The lock and command timeouts and the reading of uncommitted
// rows outlive reconnections.
class ConexaoNomeada : public db::Connection {
public:
    using Evento = std::function<void(ConexaoNomeada&)>;

    ConexaoNomeada(QString nome, FabricaConexao fabrica);

    const QString& nome() const { return nome_; }
    ConfiguracaoConexao& configuracao() { return configuracao_; }
    const ConfiguracaoConexao& configuracao() const { return configuracao_; }
    void setAntesDeConectar(Evento evento) { antes_ = std::move(evento); }
    void setDepoisDeConectar(Evento evento) { depois_ = std::move(evento); }

    void open() override;
    void close() override;
    bool isOpen() const override { return conexao_ != nullptr; }
    db::ResultSet run(const QString& sql, const db::Params& params = {}) override;
    qint64 rowsAffected() const override;
    QVariant lastIdentity() override;
    void setLockTimeout(int milliseconds) override;
    void setReadUncommitted() override;
    void setCommandTimeout(int seconds) override;
    // The real connection keeps the transactions in its own dialect.
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    bool inTransaction() override;

private:
    template <typename Trabalho> auto naConexao(Trabalho trabalho);

    QString nome_;
    FabricaConexao fabrica_;
    ConfiguracaoConexao configuracao_;
    Evento antes_;
    Evento depois_;
    std::unique_ptr<db::Connection> conexao_;
    std::optional<int> lockTimeout_;
    bool readUncommitted_ = false;
};

} // namespace quiral
