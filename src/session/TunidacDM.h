#pragma once

#include "ConexaoNomeada.h"
#include "DadosUsuario.h"

#include <QString>

namespace quiral {

struct AppContext;

// The connection data module of the code allocator. It reads the settings file on its own
// and takes the database login from it.
class TunidacDM {
public:
    // Without a factory the connection opens what its configuration names (FabricaConexoes).
    explicit TunidacDM(AppContext& contexto, FabricaConexao fabrica = {});
    TunidacDM(const TunidacDM&) = delete;
    TunidacDM& operator=(const TunidacDM&) = delete;

    bool terminacaoSolicitada() const { return terminacaoSolicitada_; }
    ConexaoNomeada& unidacConnection() { return unidacConnection_; }
    const QString& usuarioConexao() const { return unidacConnection_.configuracao().usuario; }
    const QString& senhaConexao() const { return unidacConnection_.configuracao().senha; }

private:
    DadosUsuario configuracao_;
    bool terminacaoSolicitada_ = false;
    FabricaConexao fabrica_;
    ConexaoNomeada unidacConnection_;
};

} // namespace quiral
