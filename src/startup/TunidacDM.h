#pragma once

#include "DadosUsuario.h"

#include <QString>

namespace quiral {

struct AppContext;

// The connection data module of the code allocator. It reads the settings file on its own
// and takes the database login from it.
class TunidacDM {
public:
    explicit TunidacDM(AppContext& contexto);

    bool terminacaoSolicitada() const { return terminacaoSolicitada_; }
    const QString& usuarioConexao() const { return usuario_; }
    const QString& senhaConexao() const { return senha_; }

private:
    DadosUsuario configuracao_;
    QString usuario_;
    QString senha_;
    bool terminacaoSolicitada_ = false;
};

} // namespace quiral
