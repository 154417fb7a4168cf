#pragma once

#include "ConexaoNomeada.h"
#include "DadosUsuario.h"

#include <QString>
#include <exception>
#include <memory>

namespace quiral {

struct AppContext;
class MessageBoxes;

// The start-up message of a system that cannot be reached, with the error's own text.
void avisaFalhaConexao(MessageBoxes& caixas, const std::exception& erro);

// The general data module: the session list, filled from the settings file at creation, and
// the general connections.
class Tdm {
public:
    // Without a factory the connections open what their configuration names (FabricaConexoes).
    explicit Tdm(AppContext& contexto, FabricaConexao fabrica = {});
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    DadosUsuario& dadosUsuario() { return dadosUsuario_; }
    const DadosUsuario& dadosUsuario() const { return dadosUsuario_; }
    bool terminacaoSolicitada() const { return terminacaoSolicitada_; }
    const QString& pastaTemporaria() const { return pastaTemporaria_; }

    ConexaoNomeada& AdoDbGeral() { return AdoDbGeral_; }
    ConexaoNomeada& db1() { return db1_; }
    ConexaoNomeada& Db2() { return Db2_; }
    ConexaoNomeada& ADOConnectDominio() { return ADOConnectDominio_; }

    // Value of CODUSR, for statements that record the operator.
    QString CodOperadorSessao() const { return dadosUsuario_.value("CODUSR"); }
    QString GetExeVersao() const;

    // Reconnects db1 and AdoDbGeral to the chosen domain's server; on failure says so and
    // requests termination. False when it failed.
    bool ConectaDominio(const QString& numeroIp);

private:
    void DataModuleCreate();
    void configuraConexoes();

    AppContext& contexto_;
    DadosUsuario dadosUsuario_;
    QString pastaTemporaria_;
    bool terminacaoSolicitada_ = false;
    FabricaConexao fabrica_;
    ConexaoNomeada AdoDbGeral_;
    ConexaoNomeada db1_;
    ConexaoNomeada Db2_;
    ConexaoNomeada ADOConnectDominio_;
};

} // namespace quiral
