#pragma once

#include "db/Query.h"

#include <QString>

namespace quiral {

class TDmPesquisasNew;

// The target's links with the clients once a request is concluded: the link it has with the
// requesting client goes to the clients linked to that client, and the links get the provisional
// expiry date. Database errors reach the caller.
class VinculosConclusao {
public:
    // pessoa: the links of a person (PFCLI), otherwise of a vehicle (VEICCLI).
    VinculosConclusao(TDmPesquisasNew& dm, bool pessoa, int cdAlvo);

    // An employee ("F") of the requesting client is an aggregate ("A") of the linked ones; no
    // link at all makes a third party ("T").
    void propaga(int cdSolPesq);
    // valor: the date as the statement writes it ('YYYY-MM-DD' or NULL). cliente > 0 dates only
    // the links with that client and its research group; 0 dates every link.
    void expira(const QString& valor, int cliente);

private:
    QString tipoVinculo(const QString& cliente);
    void vincula(const QString& vinculado, const QString& tipo);
    void executa(const QString& sql);

    TDmPesquisasNew& dm_;
    bool pessoa_;
    QString alvo_;
    db::Query qrySolPesq_;
    db::Query qryPFCLI_;
    db::Query qryVincCli_;
};

} // namespace quiral
