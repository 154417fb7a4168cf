#pragma once

#include "db/Query.h"

namespace quiral {

struct AlvoReanalise;
struct RecursosAvisos;
struct TDadosSolic;

// The re-analysis notice: after a refusal of a person or vehicle whose latest earlier conclusion
// was an approval, every active user who requested it for a client that employs or aggregates it,
// and whose registration there has not expired, gets an HTML e-mail queued in the database; one
// without an address, and each address not of the plain form, is logged and skipped. Errors reach
// the caller.
class AvisoReanalise {
public:
    explicit AvisoReanalise(RecursosAvisos& recursos);

    void avisa(const TDadosSolic& solicitacao, bool pessoa);

private:
    bool aprovadaAntes(const TDadosSolic& solicitacao, bool pessoa);
    bool cadastroVigente(bool pessoa, int cdAlvo, int cdCli, qint64 cdPAS);
    // The recipient row a notice is for.
    struct Destino {
        const TDadosSolic& solicitacao;
        qint64 perfil;
        const AlvoReanalise& alvo;
    };
    void avisaUsuario(const QString& enderecos, const Destino& destino, const QString& situacao);
    void registra(const Destino& destino, const QString& titulo, const QString& detalhe);
    void enfileira(const QString& para, const AlvoReanalise& alvo, const QString& situacao);

    RecursosAvisos& r_;
    db::Query qryaux_;
    db::Query qryAux2_;
};

} // namespace quiral
