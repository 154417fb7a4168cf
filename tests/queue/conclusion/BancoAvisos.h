#pragma once

#include "data/TAFQuickMail.h"
#include "queue/conclusion/NotificacoesConclusao.h"
#include "queue/tree/RegUsuario.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/DadosUsuario.h"
#include "session/DireitosOperador.h"
#include "support/BancoFila.h"

#include <QRegularExpression>
#include <QWidget>

namespace quiral::test {

// The queue's small database with what the notices read: ANA SOUZA (10) a driver (profession 1,
// licence due 20/05/2027) employed by the client, BRUNO LIMA (11) a helper linked as a third
// party, ABC1234 (5) a "CAVALO MECÂNICO" aggregated to the client; the request users MARIA (15,
// with an address) and ANA (17, with another), and CARLA (20), the researcher logged in. The
// normal profile gives 180 days of validity.
class BancoAvisos : public BancoFila {
protected:
    struct Pedido {
        int cdSolPesq;
        Alvo alvo;
        int situacao = 6;
        int operador = 15;
        int perfil = 1;
        int anterior = 0;
        QString retorno = QString();
        int diasAtras = 0;
    };

    BancoAvisos();

    // A request of the client 50, concluded (statuses 6 to 8) diasAtras days ago.
    void insere(const Pedido& pedido);
    // The request as the queue's node carries it; its name has the queue's suffix.
    TDadosSolic solicitacao(const Pedido& pedido) const;
    QVariant valor(const QString& sql) const;

    // The mail handed off, its body split into lines; the hand-off is answered.
    MailMessage enviada();
    static QStringList linhas(const QString& texto) { return texto.split(QRegularExpression("\r?\n")); }

    static constexpr int pesquisador = 20;
    const TRegUsuario operador{pesquisador, "CARLA", false};
    const DireitosOperador direitos;
    QWidget janela;
    TAFQuickMail correio{contexto.mail(), contexto.boxes()};
    NotificacoesConclusao avisos{RecursosAvisos{.fila = {.plataforma = contexto.context().platform,
                                                         .ambiente = ambiente,
                                                         .dm = *dm,
                                                         .geral = *geral,
                                                         .contadores = *geral,
                                                         .operador = operador,
                                                         .direitos = direitos,
                                                         .janela = janela},
                                                .correio = correio,
                                                .configuracao = leConfiguracaoAvisos(DadosUsuario())}};
};

} // namespace quiral::test
