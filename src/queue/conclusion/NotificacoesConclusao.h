#pragma once

#include "AvisoReanalise.h"
#include "AvisosConclusao.h"

#include <QString>

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;
class Clock;
class DadosUsuario;
class MessageBoxes;
class TAFQuickMail;
class TDmPesquisasNew;

// The company's addresses and numbers the notices carry; settings of the settings file.
struct ConfiguracaoAvisos {
    QString remetente;
    QString fone;
    QString fax;
    QString radio;
    QString site;
};

ConfiguracaoAvisos leConfiguracaoAvisos(const DadosUsuario& configuracao);

struct RecursosAvisos {
    AmbienteSql& ambiente;
    TDmPesquisasNew& dm;
    db::Connection& adoDbGeral;
    MessageBoxes& caixas;
    const Clock& relogio;
    TAFQuickMail& correio;
    // The logged-in operator.
    int operador;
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
