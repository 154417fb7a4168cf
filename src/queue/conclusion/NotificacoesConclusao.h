#pragma once

#include "AvisoReanalise.h"
#include "AvisosConclusao.h"
#include "queue/actions/ContextoFila.h"

#include <QString>

namespace quiral {

class DadosUsuario;
class TAFQuickMail;

// The company's addresses and numbers the notices carry; settings of the settings file.
struct ConfiguracaoAvisos {
    QString remetente;
    QString fone;
    QString fax;
    QString radio;
    QString site;
};

ConfiguracaoAvisos leConfiguracaoAvisos(const DadosUsuario& configuracao);

// What the notices use: the queue's context (its operator sends them), the mail sender and the
// company's details.
struct RecursosAvisos {
    ContextoFila fila;
    TAFQuickMail& correio;
    ConfiguracaoAvisos configuracao;
};

// The result e-mail, the consultation record and the re-analysis notice.
class NotificacoesConclusao : public AvisosConclusao {
public:
    explicit NotificacoesConclusao(RecursosAvisos recursos);

    void enviaEmailResultado(const TDadosSolic& solicitacao, bool pessoa, int resultado,
                             const QString& senha) override;
    void avisaReanalise(const TDadosSolic& solicitacao, bool pessoa) override;

private:
    RecursosAvisos r_;
    AvisoReanalise reanalise_;
};

} // namespace quiral
