#pragma once

#include "DadosUsuario.h"

#include <QString>

namespace quiral {

struct AppContext;

// The general data module: the session list, filled from the settings file at creation.
class Tdm {
public:
    explicit Tdm(AppContext& contexto);

    DadosUsuario& dadosUsuario() { return dadosUsuario_; }
    const DadosUsuario& dadosUsuario() const { return dadosUsuario_; }
    bool terminacaoSolicitada() const { return terminacaoSolicitada_; }
    const QString& pastaTemporaria() const { return pastaTemporaria_; }

    // Value of CODUSR, for statements that record the operator.
    QString CodOperadorSessao() const { return dadosUsuario_.value("CODUSR"); }
    QString GetExeVersao() const;

private:
    void DataModuleCreate();

    AppContext& contexto_;
    DadosUsuario dadosUsuario_;
    QString pastaTemporaria_;
    bool terminacaoSolicitada_ = false;
};

} // namespace quiral
