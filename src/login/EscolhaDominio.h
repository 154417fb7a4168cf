#pragma once

#include <QString>
#include <functional>

namespace quiral {

class Tdm;
class TunidacDM;
namespace db {
struct ResultSet;
}

// A working domain's record, as SPRETORNADOMINIOS gives it.
struct RegistroDominio {
    QString dsDataBaseName;
    QString dsNumeroIP;
    QString dsNomeAliasBDE;
    QString dsLoginBanco;
    QString dsNomeDominio;
    QString dsSiteWebService;
    QString dsSenhaBanco;
};

RegistroDominio registroDominio(const db::ResultSet& dominios, qsizetype linha);

// Points the session and the connections at the chosen domain and reconnects (ConectaDominio).
// aliasConfere is the login dialog's alias check; when it fails nothing is reconnected.
// False when the check or the connection failed.
bool escolheDominio(Tdm& dm, TunidacDM& unidac, const RegistroDominio& dominio, const QString& nomeMostrado,
                    const std::function<bool()>& aliasConfere);

} // namespace quiral
